/*
 * Reads and writes 8-bit uncompressed Windows bitmaps as IndexedBitmap. ReadBmp8 reads the file
 * header, then the info header, then the colour table placed just after the info header, then the
 * pixel rows at the offset the file header gives. Each span is checked against the file through
 * ByteReader, and the first problem found comes back as a BmpError. WriteBmp8 always builds the
 * same layout: a 14-byte file header, a 40-byte info header, a full 1024-byte colour table, then
 * rows padded to four bytes, with the last picture row first.
 */
#include "formats/grp/bmp.h"

#include <algorithm>

#include "formats/bytes.h"

namespace formats::grp {
namespace {

constexpr uint64_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;  // BITMAPINFOHEADER; later versions extend it
constexpr uint32_t kUncompressed = 0;
constexpr uint32_t kPixelsPerMetre = 3780;  // 96 dpi
constexpr uint16_t kBitmapMagic = 0x4D42;   // "BM"

struct InfoHeader {
  uint32_t size = 0;
  int32_t width = 0;
  int32_t height = 0;
  uint16_t planes = 0;
  uint16_t bitCount = 0;
  uint32_t compression = 0;
  uint32_t clrUsed = 0;
};

// Rounds a row up to a multiple of four bytes: a width of 33 gives 36, and a width of 32 stays 32.
uint64_t RowStride(uint64_t width) { return (width + 3) & ~uint64_t{3}; }

// Sets `error` only when the caller passed one, and returns nothing, so each check can return its
// result directly.
std::optional<IndexedBitmap> Fail(BmpError* error, BmpError why) {
  if (error) *error = why;
  return std::nullopt;
}

}  // namespace

// Every offset and length from the headers is worked out in 64 bits and
// checked against the file before it is used: a header near 2^32 cannot wrap
// to a small position on a 32-bit size_t.
std::optional<IndexedBitmap> ReadBmp8(std::span<const uint8_t> file, BmpError* error) {
  // Reset first, so a successful read reports kNone rather than an earlier value.
  if (error) *error = BmpError::kNone;
  ByteReader r(file);
  const uint16_t magic = r.U16();
  r.Skip(8);  // file size and two reserved words: not trusted, not needed
  const uint32_t pixelsAt = r.U32();
  // A file shorter than the 14-byte file header fails here, together with a wrong signature.
  if (!r.Ok() || magic != kBitmapMagic) return Fail(error, BmpError::kNotABitmap);

  InfoHeader h;
  r.Read(h.size);
  r.Read(h.width);
  r.Read(h.height);
  r.Read(h.planes);
  r.Read(h.bitCount);
  r.Read(h.compression);
  r.Skip(12);  // image size and resolution
  r.Read(h.clrUsed);
  // A header size below 40 turns away the smaller core header as well as a truncated info header.
  if (!r.Ok() || h.size < kInfoHeaderSize) return Fail(error, BmpError::kUnsupportedHeader);
  if (h.bitCount != 8) return Fail(error, BmpError::kNot8Bit);
  if (h.compression != kUncompressed) return Fail(error, BmpError::kCompressed);

  // A negative height means the rows run top-down.
  const bool topDown = h.height < 0;
  const int64_t width = h.width;
  // Negated in 64 bits: the lowest int32 height becomes 2^31 here rather than overflowing, and the
  // size check then refuses it.
  const int64_t height = topDown ? -int64_t{h.height} : int64_t{h.height};
  if (width <= 0 || height == 0 || width > kMaxImageDimension || height > kMaxImageDimension)
    return Fail(error, BmpError::kUnsupportedSize);
  if (h.clrUsed > 256) return Fail(error, BmpError::kBadColourCount);
  // A count of 0 means a full table. A 16-colour table fills only the first 64 palette bytes, and
  // the rest stay zero from the bitmap's value-initialised palette.
  const uint64_t colours = h.clrUsed == 0 ? 256 : h.clrUsed;

  IndexedBitmap bitmap(static_cast<int>(width), static_cast<int>(height));
  // The colour table follows the info header, whatever its version.
  if (!r.Seek(kFileHeaderSize + uint64_t{h.size})) return Fail(error, BmpError::kColourTableCut);
  const auto table = r.Take(colours * 4);
  if (!r.Ok()) return Fail(error, BmpError::kColourTableCut);
  std::copy(table.begin(), table.end(), bitmap.palette.begin());

  const uint64_t stride = RowStride(static_cast<uint64_t>(width));
  if (!r.Seek(pixelsAt)) return Fail(error, BmpError::kPixelsCut);
  // At most 4096 rows of 4096 bytes, so the product cannot overflow 64 bits before Take checks it.
  const auto pixels = r.Take(stride * static_cast<uint64_t>(height));
  if (!r.Ok()) return Fail(error, BmpError::kPixelsCut);
  const auto rowBytes = static_cast<size_t>(width), stride32 = static_cast<size_t>(stride);
  for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
    // Bottom-up files store the last row first: with a height of 3, picture row 0 comes from file
    // row 2.
    const size_t fileRow = topDown ? y : static_cast<size_t>(height) - 1 - y;
    std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(stride32 * fileRow), rowBytes,
                bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * y));
  }
  return bitmap;
}

std::vector<uint8_t> WriteBmp8(const IndexedBitmap& bitmap) {
  // Refuses any size ReadBmp8 would refuse, and any pixel count that does not match the size, so
  // the copy loop stays in bounds. An empty vector means failure.
  if (bitmap.width <= 0 || bitmap.height <= 0 || bitmap.width > kMaxImageDimension ||
      bitmap.height > kMaxImageDimension ||
      bitmap.pixels.size() != static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height))
    return {};
  const size_t width = static_cast<size_t>(bitmap.width), height = static_cast<size_t>(bitmap.height);
  const size_t stride = static_cast<size_t>(RowStride(width));
  const size_t pixelBytes = stride * height;
  const size_t pixelsAt = kFileHeaderSize + kInfoHeaderSize + kPaletteBytes;
  // Zero-filled, so the padding at the end of each row needs no writes of its own.
  std::vector<uint8_t> out(pixelsAt + pixelBytes, 0);
  ByteWriter w(out);
  w.Write(kBitmapMagic);
  // The whole file size, which fits in 32 bits for pictures of at most 4096 by 4096.
  w.Write(static_cast<uint32_t>(out.size()));
  w.Write(uint32_t{0});
  w.Write(static_cast<uint32_t>(pixelsAt));
  w.Write(kInfoHeaderSize);
  w.Write(static_cast<int32_t>(bitmap.width));
  w.Write(static_cast<int32_t>(bitmap.height));
  w.Write(uint16_t{1});
  w.Write(uint16_t{8});
  w.Write(kUncompressed);
  // The image size is the padded pixel bytes, not width times height.
  w.Write(static_cast<uint32_t>(pixelBytes));
  w.Write(kPixelsPerMetre);
  w.Write(kPixelsPerMetre);
  w.Write(uint32_t{0});  // colours used: 0 means all 256
  w.Write(uint32_t{0});
  w.WriteBytes(bitmap.palette);
  for (size_t y = 0; y < height; ++y)
    std::copy_n(bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(width * y), width,
                out.begin() + static_cast<std::ptrdiff_t>(pixelsAt + stride * (height - 1 - y)));
  return out;
}

}  // namespace formats::grp
