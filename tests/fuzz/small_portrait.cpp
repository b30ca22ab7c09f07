// Any bytes as the game folder's small-portrait archive: LoadPortrait either
// gives the whole 6198-byte bitmap of a portrait that lies inside the file, or
// refuses and leaves the stream as it was; never a portrait past the end.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "formats/grp/bmp.h"
#include "formats/grp/load_portrait.h"

namespace {

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    const auto f = std::filesystem::temp_directory_path() / ("fuzz_small_portrait_" + std::to_string(::getpid()));
    std::filesystem::create_directories(f / "GRP");
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(Folder(), ignored);
    });
    return f;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace grp = formats::grp;
  {
    std::ofstream out(Folder() / "GRP" / "GrpFaceS.s10", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const int last = size > grp::kHistoricalSmallFacesStart
                       ? static_cast<int>((size - grp::kHistoricalSmallFacesStart) / grp::kSmallFaceBytes)
                       : 0;
  for (const int p : {-1, 0, 1, last - 1, last, grp::kPortraitCount - 1, grp::kPortraitCount}) {
    const std::vector<uint8_t> sentinel = {1, 2, 3};
    std::vector<uint8_t> stream = sentinel;
    if (!grp::LoadPortrait(stream, p, Folder().string())) {
      if (stream != sentinel) __builtin_trap();
      continue;
    }
    if (p < 0 || p >= grp::kPortraitCount || grp::PortraitOffset(p) + grp::kSmallFaceBytes > size) __builtin_trap();
    if (stream.size() != grp::kPortraitBitmapSize) __builtin_trap();
    const auto picture = grp::ReadBmp8(stream);
    if (!picture || picture->width != 64 || picture->height != 80) __builtin_trap();
  }
  return 0;
}
