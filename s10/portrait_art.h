// Portraits drawn by our own deterministic generator, for the demo archives
// and the benchmarks: varied faces, hair, headwear, beards, clothing colours
// and palettes. The same seed draws the same officer at every size.
#pragma once

#include <cstdint>

#include "formats/grp/bitmap.h"

namespace s10cli::art {

enum class Pose { kFront, kLeft, kRight };

formats::grp::IndexedBitmap DrawPortrait(uint32_t seed, int width, int height, Pose pose = Pose::kFront);

}  // namespace s10cli::art
