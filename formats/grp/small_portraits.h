// The small (64 x 80) portraits as the save editors read them: straight from
// fixed places in the historical archive, and through the entry table of the
// appended archive. Nothing read from an archive is trusted: a face that is
// not there whole, not 64 x 80, or whose packed data does not unpack exactly,
// is no face.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "formats/grp/bitmap.h"

namespace formats::grp {

constexpr int kSmallFaceWidth = 64;
constexpr int kSmallFaceHeight = 80;
constexpr size_t kSmallFacePixels = static_cast<size_t>(kSmallFaceWidth) * kSmallFaceHeight;
constexpr size_t kSmallFaceBytes = kSmallFacePixels + kPaletteBytes;  // 6144

// The historical small archive holds its 1541 faces unpacked, one after
// another, right behind its entry table.
constexpr size_t kHistoricalSmallFacesStart = 37260;

// Whether `bytes` start as a portrait container does.
bool IsGrpContainer(std::span<const uint8_t> bytes);

// Face `index` (an image index, not a face number) of the historical archive.
std::optional<IndexedBitmap> HistoricalSmallFace(std::span<const uint8_t> archive, int index);

// The faces of an appended archive: its entry count / 5, where the count only
// takes the records that fit in the file before the first entry's data, so a
// wild count cannot make image bytes pass for records.
int AppendedFaceCount(std::span<const uint8_t> archive);

// The small image of appended face `n` (face number 2000 + n).
std::optional<IndexedBitmap> AppendedSmallFace(std::span<const uint8_t> archive, int n);

}  // namespace formats::grp
