// The small-portrait readers on any bytes: they never read out of bounds,
// count no more faces than the table can hold, and agree with the container
// wherever both give a picture.
#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/grp/facefile.h"
#include "formats/grp/small_portraits.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace grp = formats::grp;
  const std::span<const uint8_t> archive(data, size);
  const int faces = grp::AppendedFaceCount(archive);
  if (faces < 0 || (faces > 0 && static_cast<uint64_t>(faces) * 5 * grp::kGrpInfoSize > size)) __builtin_trap();

  grp::TGrpFile container;
  const bool loaded = static_cast<bool>(container.LoadFromBytes(archive));
  for (int n = 0; n < faces && n < 64; ++n) {
    const auto face = grp::AppendedSmallFace(archive, n);
    if (!face) continue;
    if (face->width != grp::kSmallFaceWidth || face->height != grp::kSmallFaceHeight) __builtin_trap();
    grp::IndexedBitmap picture;
    const int entry = n * grp::kImagesPerFace + grp::ikSmall;
    if (loaded && container.InRange(entry) && container.DecodeImage(entry, picture) && !(picture == *face))
      __builtin_trap();
  }
  for (int index : {0, 1, 1540, 1541}) {
    const auto face = grp::HistoricalSmallFace(archive, index);
    if (face && (face->width != grp::kSmallFaceWidth || face->pixels.size() != grp::kSmallFacePixels)) __builtin_trap();
  }
  return 0;
}
