#include "formats/grp/bmp.h"

#include <algorithm>
#include <cstdlib>

#include "formats/bytes.h"

namespace formats::grp {
namespace {

constexpr size_t kFileHeaderSize = 14;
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
  uint32_t imageSize = 0;
  int32_t xPelsPerMeter = 0;
  int32_t yPelsPerMeter = 0;
  uint32_t clrUsed = 0;
  uint32_t clrImportant = 0;
};

size_t RowStride(int width) { return (static_cast<size_t>(width) + 3) & ~size_t{3}; }

std::optional<IndexedBitmap> Fail(std::string* error, const char* message) {
  if (error) *error = message;
  return std::nullopt;
}

}  // namespace

std::optional<IndexedBitmap> ReadBmp8(std::span<const uint8_t> file, std::string* error) {
  ByteReader r(file);
  const uint16_t magic = r.U16();
  r.Skip(8);  // file size and two reserved words: not trusted, not needed
  const uint32_t pixelsAt = r.U32();
  if (!r.Ok() || magic != kBitmapMagic) return Fail(error, "不是BMP位图文件！");

  InfoHeader h;
  r.Read(h.size);
  r.Read(h.width);
  r.Read(h.height);
  r.Read(h.planes);
  r.Read(h.bitCount);
  r.Read(h.compression);
  r.Skip(12);  // image size and resolution
  r.Read(h.clrUsed);
  if (!r.Ok() || h.size < kInfoHeaderSize) return Fail(error, "不支持的BMP位图格式！");
  if (h.bitCount != 8) return Fail(error, kNot256ColourMessage);
  if (h.compression != kUncompressed) return Fail(error, "不支持压缩的BMP位图！");

  // A negative height means the rows run top-down.
  const bool topDown = h.height < 0;
  const int64_t height = std::abs(int64_t{h.height});
  if (h.width <= 0 || height == 0 || h.width > kMaxImageDimension || height > kMaxImageDimension)
    return Fail(error, "BMP位图尺寸不受支持！");
  if (h.clrUsed > 256) return Fail(error, "BMP位图已损坏！");
  const uint32_t colours = h.clrUsed == 0 ? 256 : h.clrUsed;

  IndexedBitmap bitmap(h.width, static_cast<int>(height));
  r.Seek(kFileHeaderSize + h.size);
  if (!r.ReadBytes(std::span(bitmap.palette).first(colours * 4))) return Fail(error, "BMP位图已损坏！");

  const size_t stride = RowStride(h.width);
  if (pixelsAt > file.size() || stride * static_cast<size_t>(height) > file.size() - pixelsAt)
    return Fail(error, "BMP位图已损坏！");
  for (int y = 0; y < bitmap.height; ++y) {
    const int fileRow = topDown ? y : bitmap.height - 1 - y;
    const uint8_t* row = file.data() + pixelsAt + stride * static_cast<size_t>(fileRow);
    std::copy_n(row, h.width, bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(y) * h.width);
  }
  return bitmap;
}

std::vector<uint8_t> WriteBmp8(const IndexedBitmap& bitmap) {
  const size_t stride = RowStride(bitmap.width);
  const size_t pixelBytes = stride * static_cast<size_t>(bitmap.height);
  const size_t pixelsAt = kFileHeaderSize + kInfoHeaderSize + kPaletteBytes;
  std::vector<uint8_t> out(pixelsAt + pixelBytes, 0);
  ByteWriter w(out);
  w.Write(kBitmapMagic);
  w.Write(static_cast<uint32_t>(out.size()));
  w.Write(uint32_t{0});
  w.Write(static_cast<uint32_t>(pixelsAt));
  w.Write(kInfoHeaderSize);
  w.Write(static_cast<int32_t>(bitmap.width));
  w.Write(static_cast<int32_t>(bitmap.height));
  w.Write(uint16_t{1});
  w.Write(uint16_t{8});
  w.Write(kUncompressed);
  w.Write(static_cast<uint32_t>(pixelBytes));
  w.Write(kPixelsPerMetre);
  w.Write(kPixelsPerMetre);
  w.Write(uint32_t{0});  // colours used: 0 means all 256
  w.Write(uint32_t{0});
  w.WriteBytes(bitmap.palette);
  for (int y = 0; y < bitmap.height; ++y) {
    const uint8_t* src = bitmap.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(bitmap.width);
    std::copy_n(
        src, bitmap.width,
        out.begin() + static_cast<std::ptrdiff_t>(pixelsAt + stride * static_cast<size_t>(bitmap.height - 1 - y)));
  }
  return out;
}

}  // namespace formats::grp
