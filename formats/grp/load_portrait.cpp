/*
 * Loads one small portrait from the small-portrait archive and wraps it in an 8-bit bitmap.
 * IsSmallArchive first checks the archive's signature, the entry count stored at byte 12 and the
 * file length. Two positioned ReadAt calls then fetch the entry's palette and pixels, and
 * PortraitBitmap lays them out. Each ReadAt seeks for itself, so the reads do not depend on where
 * IsSmallArchive left the stream.
 */
#include "formats/grp/load_portrait.h"

#include <algorithm>
#include <array>
#include <fstream>

#include "formats/bytes.h"
#include "formats/fileio.h"
#include "formats/grp/grpfile.h"

namespace formats::grp {

namespace {

constexpr int32_t kHistoricalSmallEntries = 1541;

// Reads `out.size()` bytes at `offset`; false when the file ends first.
bool ReadAt(std::ifstream& file, uint64_t offset, std::span<uint8_t> out) {
  file.seekg(static_cast<std::streamoff>(offset));
  file.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
  // A short read sets eof or fail, so good() already rejects it; gcount also guards the byte
  // count.
  return file.good() && static_cast<size_t>(file.gcount()) == out.size();
}

// The archive is the game's small-portrait container: its signature, its
// 1541 entries, and long enough to hold portrait `p` whole.
bool IsSmallArchive(std::ifstream& file, int p) {
  std::array<uint8_t, 16> head{};
  if (!ReadAt(file, 0, head)) return false;
  if (!std::equal(kGrpMagic.begin(), kGrpMagic.end(), head.begin())) return false;
  if (LoadLE<int32_t>(head.data() + 12) != kHistoricalSmallEntries) return false;
  file.seekg(0, std::ios::end);
  const auto size = static_cast<uint64_t>(file.tellg());
  // The file must reach the end of entry p + 1's start, which is the end of portrait p's pixels
  // and palette. For p = 0 that is kHistoricalSmallFacesStart + kSmallFaceBytes bytes.
  return file.good() && size >= PortraitOffset(p + 1);
}

}  // namespace

std::vector<uint8_t> PortraitBitmap(std::span<const uint8_t> pixels, std::span<const uint8_t> palette) {
  // The buffer is zero-filled, so a short palette or skipped rows stay black.
  std::vector<uint8_t> bmp(kPortraitBitmapSize, 0);
  ByteWriter w(bmp);
  w.Write<uint16_t>(0x4D42);  // "BM"
  w.Write<uint32_t>(kPortraitBitmapSize);
  w.Write<uint32_t>(0);
  w.Write<uint32_t>(kPortraitPixelsOffset);
  // 40 is the BITMAPINFOHEADER size. The positive height below marks the rows as bottom-up, and
  // compression 0 means uncompressed.
  w.Write<uint32_t>(40);
  w.Write<int32_t>(kSmallFaceWidth);
  w.Write<int32_t>(kSmallFaceHeight);
  w.Write<uint16_t>(1);
  w.Write<uint16_t>(8);
  w.Write<uint32_t>(0);
  w.Write<uint32_t>(kSmallFacePixels);
  w.Write<uint32_t>(3780);
  w.Write<uint32_t>(3780);
  w.Write<uint32_t>(0);
  w.Write<uint32_t>(0);
  w.WriteBytes(palette.first(std::min(palette.size(), kPaletteBytes)));
  // Bitmap rows run bottom-up: row r is the entry's row 79 - r.
  for (int r = 0; r < kSmallFaceHeight; ++r) {
    // For r = 0 this is 79 * 64 = 5056, the start of the entry's last row.
    const size_t from = static_cast<size_t>(kSmallFaceHeight - 1 - r) * kSmallFaceWidth;
    // Row r = 0 needs the last source row, so a pixel span shorter than the full picture stops the
    // loop at once and leaves every row zero.
    if (from + kSmallFaceWidth > pixels.size()) break;
    std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(from), kSmallFaceWidth,
                bmp.begin() + static_cast<std::ptrdiff_t>(kPortraitPixelsOffset + size_t(r) * kSmallFaceWidth));
  }
  return bmp;
}

bool LoadPortrait(std::vector<uint8_t>& stream, int p, const std::string& gameFolder) {
  if (p < 0 || p >= kPortraitCount) return false;
  std::ifstream file(PathFromUtf8(ResolveGamePath(gameFolder, kSmallPortraitArchive)), std::ios::binary);
  if (!file || !IsSmallArchive(file, p)) return false;
  std::vector<uint8_t> pixels(kSmallFacePixels), palette(kPaletteBytes);
  // The palette follows the 5120 pixel bytes inside the entry.
  if (!ReadAt(file, PortraitOffset(p) + kSmallFacePixels, palette) || !ReadAt(file, PortraitOffset(p), pixels))
    return false;
  // `stream` is assigned only here, so every failure above leaves it as it was.
  stream = PortraitBitmap(pixels, palette);
  return true;
}

}  // namespace formats::grp
