// One small portrait straight from the game's historical small-portrait
// archive ("GRP\GrpFaceS.s10"), as the traditional-edition editors show it:
// two positioned reads at the entry's fixed place, without reading the rest of
// the archive, made into a 64 x 80 8-bit Windows bitmap.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/grp/small_portraits.h"

namespace formats::grp {

// The archive under a game folder, whatever case the disk gives its name.
inline constexpr const char* kSmallPortraitArchive = "GRP\\GrpFaceS.s10";
// Portrait indices the editors read: 0..831.
inline constexpr int kPortraitCount = 832;
inline constexpr size_t kPortraitBitmapSize = 6198;
inline constexpr size_t kPortraitPixelsOffset = 1078;

// Where portrait `p` lies in the archive: its pixels, then its palette.
constexpr uint64_t PortraitOffset(int p) {
  return kHistoricalSmallFacesStart + uint64_t{kSmallFaceBytes} * static_cast<uint64_t>(p);
}

// The bitmap of one entry's bytes (5120 pixels top row first, then the
// 1024-byte palette): "BM", 6198 bytes, pixels at 1078, 64 x 80 x 8 bits,
// 3780 pixels per metre, the palette as stored, the rows bottom-up.
std::vector<uint8_t> PortraitBitmap(std::span<const uint8_t> pixels, std::span<const uint8_t> palette);

// Empties `stream` and fills it with portrait `p`'s bitmap. False, with
// `stream` unchanged, when `p` is not 0..831 or the archive cannot be opened,
// is not a container of 1541 entries, or ends before the portrait does.
bool LoadPortrait(std::vector<uint8_t>& stream, int p, const std::string& gameFolder);

}  // namespace formats::grp
