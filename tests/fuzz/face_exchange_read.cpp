// Both exchange-file readers on any bytes: each says why it refuses exactly
// when it refuses, keeps the frame within the editor's bounds, and what the
// SXF reader accepts writes and reads back the same.
#include <cstddef>
#include <cstdint>

#include "formats/grp/face_exchange.h"

namespace {

using namespace formats::grp;

void CheckFrame(const FaceImages& face) {
  if (face.frameX < 0 || face.frameX > kMaxFrameX || face.frameY < 0 || face.frameY > kMaxFrameY) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> file(data, size);
  ExchangeResult result;
  if (auto sfx = ReadSfx(file, &result); sfx.has_value() != static_cast<bool>(result)) {
    __builtin_trap();
  } else if (sfx) {
    CheckFrame(*sfx);
    if (sfx->images[ikSmallLeft] || !sfx->images[ikLarge] || !sfx->images[ikTiny]) __builtin_trap();
  }
  auto sxf = ReadSxf(file, &result);
  if (sxf.has_value() != static_cast<bool>(result)) __builtin_trap();
  if (!sxf) return 0;
  CheckFrame(*sxf);
  const auto written = WriteSxf(*sxf, &result);
  if (!written || written->size() != kSxfFileSize) __builtin_trap();
  const auto again = ReadSxf(*written);
  if (!again || again->frameX != sxf->frameX || again->frameY != sxf->frameY) __builtin_trap();
  for (int kind = 0; kind < kImageKindCount; ++kind)
    if (again->images[static_cast<size_t>(kind)]->pixels != sxf->images[static_cast<size_t>(kind)]->pixels)
      __builtin_trap();
  return 0;
}
