// The GRP loader on any bytes, then every entry decoded and the whole
// container written and read back.
#include <cstddef>
#include <cstdint>

#include "formats/grp/facefile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  formats::grp::TFaceFile archive;
  if (!archive.LoadFromBytes({data, size})) return 0;
  for (int i = 0; i < archive.Count(); ++i) {
    formats::grp::IndexedBitmap picture;
    archive.DecodeImage(i, picture);
  }
  auto bytes = archive.Serialize(/*saveEmpty=*/true);
  if (!bytes) return 0;
  formats::grp::TFaceFile again;
  if (!again.LoadFromBytes(*bytes)) __builtin_trap();
  if (again.Serialize(true) != bytes) __builtin_trap();
  return 0;
}
