/*
 * Tests ReadBmp8 and WriteBmp8 on 8-bit palette bitmaps. BuildBmp lays out a file from the header
 * values in BmpShape. Each refusal case changes one shape field, or patches one header word of a
 * good file, and expects one BmpError back through the optional out-parameter, with non-empty text
 * from BmpErrorText. Round trips over several widths check row padding. Two fixture tests run the
 * external identify and convert commands to check both directions against another program, and are
 * skipped when those commands are absent.
 */
#include "formats/grp/bmp.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "formats/bytes.h"
#include "formats/fileio.h"
#include "formats/grp/messages_zh.h"
#include "scratch_dir.h"

namespace formats::grp {
namespace {

using Bytes = std::vector<uint8_t>;

// An 8-bit bitmap file built from header values; rows are given top first
// and written in the order `topDown` asks, padded to four bytes.
struct BmpShape {
  int32_t width = 3;
  // A positive height means rows are stored bottom-up; a negative one means top-down. rows is
  // always given top row first.
  int32_t height = 2;
  uint16_t bitCount = 8;
  uint32_t compression = 0;
  // 0 stands for a full table of 256 colours.
  uint32_t clrUsed = 0;
  // The colour table starts right after this header, at 14 + infoSize.
  uint32_t infoSize = 40;
  std::vector<Bytes> rows = {{1, 2, 3}, {4, 5, 6}};
};

// The file header is 14 bytes, then the info header, then the colour table (colours × 4), then the
// rows. For the default shape the pixels start at 14 + 40 + 1024 = 1078 and each row takes 4
// bytes, so the file is 1086 bytes.
Bytes BuildBmp(const BmpShape& s) {
  const uint32_t colours = s.clrUsed == 0 ? 256 : s.clrUsed;
  // Rounds the width up to a multiple of four: width 3 gives 4, width 5 gives 8.
  const size_t stride = (static_cast<size_t>(s.width) + 3) / 4 * 4;
  const size_t pixelsAt = 14 + s.infoSize + colours * 4;
  Bytes out(pixelsAt, 0);
  out[0] = 'B';
  out[1] = 'M';
  StoreLE<uint32_t>(&out[10], static_cast<uint32_t>(pixelsAt));
  StoreLE<uint32_t>(&out[14], s.infoSize);
  StoreLE<int32_t>(&out[18], s.width);
  StoreLE<int32_t>(&out[22], s.height);
  StoreLE<uint16_t>(&out[26], 1);
  StoreLE<uint16_t>(&out[28], s.bitCount);
  StoreLE<uint32_t>(&out[30], s.compression);
  StoreLE<uint32_t>(&out[46], s.clrUsed);
  for (uint32_t c = 0; c < colours; ++c) {
    // Entry c is blue c, green 0, red 255 − c, so entry 7 reads blue 7 and red 248, as the first
    // read test checks.
    out[14 + s.infoSize + 4 * c] = static_cast<uint8_t>(c);            // blue
    out[14 + s.infoSize + 4 * c + 2] = static_cast<uint8_t>(255 - c);  // red
  }
  const bool topDown = s.height < 0;
  for (size_t i = 0; i < s.rows.size(); ++i) {
    // A bottom-up file stores the last given row first.
    Bytes row = s.rows[topDown ? i : s.rows.size() - 1 - i];
    row.resize(std::min<size_t>(stride, 64), 0xEE);  // a wild width gets no real rows
    out.insert(out.end(), row.begin(), row.end());
  }
  // The total size at offset 2 is written last, once all rows have been appended.
  StoreLE<uint32_t>(&out[2], static_cast<uint32_t>(out.size()));
  return out;
}

// Both heights must yield the same top-first pixels. error starts as a failure, so the test also
// sees the reader set kNone on success.
TEST(ReadBmp8, ReadsBottomUpAndTopDownRowsTopFirst) {
  for (int32_t height : {2, -2}) {
    SCOPED_TRACE(height);
    BmpShape shape;
    shape.height = height;
    BmpError error = BmpError::kNotABitmap;
    auto b = ReadBmp8(BuildBmp(shape), &error);
    ASSERT_TRUE(b.has_value()) << static_cast<int>(error);
    EXPECT_EQ(error, BmpError::kNone);
    EXPECT_EQ(b->width, 3);
    EXPECT_EQ(b->height, 2);
    EXPECT_EQ(b->pixels, (Bytes{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(b->palette[4 * 7], 7);
    EXPECT_EQ(b->palette[4 * 7 + 2], 248);
  }
}

// Only entries 0 to 6 come from the file: entry 6 has red 255 − 6 = 249, and entry 7 stays zero.
TEST(ReadBmp8, ShortColourTableLeavesTheOtherEntriesBlack) {
  BmpShape shape;
  shape.clrUsed = 7;
  shape.infoSize = 124;  // a later header version: the table follows it
  auto b = ReadBmp8(BuildBmp(shape));
  ASSERT_TRUE(b.has_value());
  EXPECT_EQ(b->palette[4 * 6 + 2], 249);
  EXPECT_EQ(b->palette[4 * 7 + 2], 0);
  EXPECT_EQ(b->pixels, (Bytes{1, 2, 3, 4, 5, 6}));
}

TEST(ReadBmp8, RefusesWhatItCannotImport) {
  // Builds a file from the default shape after one change to it.
  auto shape = [](auto change) {
    BmpShape s;
    change(s);
    return BuildBmp(s);
  };
  // A good file with one header field set afterwards: values that would not
  // even lay out a file.
  auto patched = [](size_t at, uint32_t value) {
    Bytes file = BuildBmp(BmpShape{});
    StoreLE<uint32_t>(&file[at], value);
    return file;
  };
  // File offsets of the pixel offset, the info header size and the colour count.
  constexpr size_t kPixelsAtField = 10, kInfoSizeField = 14, kClrUsedField = 46;
  const Bytes good = BuildBmp(BmpShape{});
  const uint32_t pixelsAt = LoadLE<uint32_t>(&good[kPixelsAtField]);
  // Drops the last pixel byte.
  Bytes cut = good;
  cut.resize(cut.size() - 1);
  Bytes notBmp = good;
  notBmp[0] = 'X';
  struct Case {
    const char* name;
    Bytes file;
    BmpError error;
  };
  // Worked sizes: 40 bytes is shorter than the 54 that the file and info headers need; 0x40000001
  // × 4 is 2^32 + 4, which wraps to 4 in 32 bits; and 14 + 40 + 1000 bytes ends before the table's
  // end at 1078.
  const Case cases[] = {
      {"24-bit", shape([](BmpShape& s) { s.bitCount = 24; }), BmpError::kNot8Bit},
      {"4-bit", shape([](BmpShape& s) { s.bitCount = 4; }), BmpError::kNot8Bit},
      {"run-length packed", shape([](BmpShape& s) { s.compression = 1; }), BmpError::kCompressed},
      {"pixels cut short", cut, BmpError::kPixelsCut},
      {"not a bitmap", notBmp, BmpError::kNotABitmap},
      {"empty", Bytes{}, BmpError::kNotABitmap},
      {"info header cut short", Bytes(good.begin(), good.begin() + 40), BmpError::kUnsupportedHeader},
      {"huge width", shape([](BmpShape& s) { s.width = 0x7FFFFFFF; }), BmpError::kUnsupportedSize},
      {"zero height", shape([](BmpShape& s) { s.height = 0; }), BmpError::kUnsupportedSize},
      {"most negative height", shape([](BmpShape& s) { s.height = INT32_MIN; }), BmpError::kUnsupportedSize},
      {"colour count beyond 256", shape([](BmpShape& s) { s.clrUsed = 100000; }), BmpError::kBadColourCount},
      {"colour count whose table size wraps", patched(kClrUsedField, 0x40000001), BmpError::kBadColourCount},
      {"core header", shape([](BmpShape& s) { s.infoSize = 12; }), BmpError::kUnsupportedHeader},
      {"colour table cut short", Bytes(good.begin(), good.begin() + 14 + 40 + 1000), BmpError::kColourTableCut},
      // 14 + the header size is 2^32: with 32-bit arithmetic the table would
      // be read from the start of the file.
      {"header size reaching 2^32", patched(kInfoSizeField, 0xFFFFFFF2u), BmpError::kColourTableCut},
      {"header size near 2^32", patched(kInfoSizeField, 0xFFFFFFFFu), BmpError::kColourTableCut},
      {"pixels beyond the end", patched(kPixelsAtField, 0xFFFFFFFFu), BmpError::kPixelsCut},
      // Pixels at 2^32 - 8, 8 bytes long: the end wraps to 0 in 32 bits.
      {"pixels ending at 2^32", patched(kPixelsAtField, 0xFFFFFFF8u), BmpError::kPixelsCut},
      {"pixels starting at the end", patched(kPixelsAtField, static_cast<uint32_t>(good.size())), BmpError::kPixelsCut},
      {"pixels one byte late", patched(kPixelsAtField, pixelsAt + 1), BmpError::kPixelsCut},
  };
  // error starts as kNone, so each case proves the reader set the expected value.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BmpError error = BmpError::kNone;
    EXPECT_FALSE(ReadBmp8(c.file, &error).has_value());
    EXPECT_EQ(error, c.error);
    EXPECT_FALSE(BmpErrorText(error).empty());
  }
  // Checks the exact text of one error in full.
  EXPECT_EQ(BmpErrorText(BmpError::kNot8Bit), "非256色位图！");
}

TEST(ReadBmp8, PixelsMayStartAnywhereTheyFit) {
  // The pixel offset decides, not the end of the colour table: here a gap of
  // four bytes, and the rows end exactly at the end of the file.
  Bytes file = BuildBmp(BmpShape{});
  const uint32_t pixelsAt = LoadLE<uint32_t>(&file[10]);
  // Four filler bytes go where the rows began, and the offset moves from 1078 to 1082, so the rows
  // now end at the file's last byte.
  file.insert(file.begin() + pixelsAt, {0xAA, 0xAA, 0xAA, 0xAA});
  StoreLE<uint32_t>(&file[10], pixelsAt + 4);
  auto b = ReadBmp8(file);
  ASSERT_TRUE(b.has_value());
  EXPECT_EQ(b->pixels, (Bytes{1, 2, 3, 4, 5, 6}));
}

// Pixel (x, y) holds x*3 + y*17 wrapped to a byte. Palette entry i is blue i, green i/2, red 255 −
// i, so every index has its own colour.
IndexedBitmap Gradient(int w, int h) {
  IndexedBitmap b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.At(x, y) = static_cast<uint8_t>(x * 3 + y * 17);
  for (int i = 0; i < 256; ++i) {
    b.palette[4 * i] = static_cast<uint8_t>(i);
    b.palette[4 * i + 1] = static_cast<uint8_t>(i / 2);
    b.palette[4 * i + 2] = static_cast<uint8_t>(255 - i);
  }
  return b;
}

TEST(WriteBmp8, WritesWhatReadBmp8ReadsBackAtEveryRowPadding) {
  for (int width : {1, 2, 3, 4, 5, 32, 64, 240}) {
    SCOPED_TRACE(width);
    const IndexedBitmap b = Gradient(width, 7);
    const Bytes file = WriteBmp8(b);
    // Header and table take 1078 bytes, plus the padded row times 7: width 5 gives 1078 + 8 × 7 =
    // 1134.
    EXPECT_EQ(file.size(), 1078 + (static_cast<size_t>(width) + 3) / 4 * 4 * 7);
    auto back = ReadBmp8(file);
    ASSERT_TRUE(back.has_value());
    // Equality covers the size, the pixels and the palette.
    EXPECT_EQ(*back, b);
  }
}

TEST(WriteBmp8, WritesNothingForWhatIsNotAPicture) {
  // 15 pixels do not fit 4 × 4; neither that nor an empty bitmap produces any bytes.
  IndexedBitmap mismatched = Gradient(4, 4);
  mismatched.pixels.pop_back();
  EXPECT_TRUE(WriteBmp8(mismatched).empty());
  EXPECT_TRUE(WriteBmp8(IndexedBitmap{}).empty());
}

TEST(WriteBmp8, HeaderOfASmallPortrait) {
  const Bytes file = WriteBmp8(Gradient(64, 80));
  // 1078 + 64 × 80 = 6198; 64 is already a multiple of four, so there is no padding.
  EXPECT_EQ(file.size(), 6198u);
  EXPECT_EQ(LoadLE<uint32_t>(&file[2]), 6198u);
  EXPECT_EQ(LoadLE<uint32_t>(&file[10]), 1078u);
  EXPECT_EQ(LoadLE<int32_t>(&file[22]), 80) << "bottom-up";
  EXPECT_EQ(LoadLE<uint16_t>(&file[28]), 8);
  // Offset 1078 is the first pixel byte; stored bottom-up, it belongs to row 79.
  EXPECT_EQ(file[1078], Gradient(64, 80).At(0, 79)) << "the first stored row is the bottom one";
}

// ImageMagick, as a program outside ours, agrees on what an 8-bit BMP is.
class BmpWithImageMagick : public ::testing::Test {
 protected:
  void SetUp() override {
    // A non-zero return from system means the identify command could not run.
    if (std::system("identify -version > /dev/null 2>&1") != 0) GTEST_SKIP() << "ImageMagick is not installed";
  }
  // Collects the command's standard output; it returns empty if popen fails.
  static std::string Run(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[256];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
    return out;
  }
  test_support::ScratchDir scratch_{"bmp_im"};
  std::filesystem::path dir_ = scratch_.Path();
};

TEST_F(BmpWithImageMagick, OurBitmapIsAn8BitPaletteImageToIt) {
  const std::string path = (dir_ / "ours.bmp").string();
  ASSERT_TRUE(WriteFileReplacing(path, WriteBmp8(Gradient(64, 80)), false));
  const std::string info = Run("identify -verbose '" + path + "'");
  EXPECT_NE(info.find("Geometry: 64x80"), std::string::npos) << info;
  EXPECT_NE(info.find("Depth: 8-bit"), std::string::npos) << info;
  EXPECT_NE(info.find("Class: PseudoClass"), std::string::npos) << info;
  EXPECT_NE(info.find("Colormap entries: 256"), std::string::npos) << info;
  // And the pixel at (5, 70) has the colour our palette gives its index.
  const uint8_t index = Gradient(64, 80).At(5, 70);
  const std::string pixel = Run("convert '" + path + "' -format '%[pixel:p{5,70}]' info:");
  char expected[64];
  // The expected colour comes from Gradient's palette: red 255 − index, green index/2, blue index.
  std::snprintf(expected, sizeof expected, "srgb(%d,%d,%d)", 255 - index, index / 2, index);
  EXPECT_EQ(pixel, expected);
}

// (40 colours: with 16 or fewer it would write 4 bits per pixel.)
TEST_F(BmpWithImageMagick, ItsEightBitBitmapImports) {
  const std::string path = (dir_ / "theirs.bmp").string();
  // "&& echo ok" prints ok only if convert succeeded, which the next line checks.
  const std::string made =
      Run("convert -size 7x40 gradient:red-blue -fill lime -draw 'point 6,4' -type Palette -compress None BMP3:'" +
          path + "' && echo ok");
  ASSERT_EQ(made, "ok\n");
  BmpError error = BmpError::kNone;
  auto b = ReadBmp8(*ReadFileBytes(path, kMaxFileBytes), &error);
  ASSERT_TRUE(b.has_value()) << static_cast<int>(error);
  ASSERT_EQ(b->width, 7);
  ASSERT_EQ(b->height, 40);
  auto colour = [&](int x, int y) {
    // Palette entries are stored blue, green, red; the lambda returns them as red, green, blue.
    const uint8_t* e = &b->palette[4 * static_cast<size_t>(b->At(x, y))];
    return std::array<int, 3>{e[2], e[1], e[0]};
  };
  // Row 0 is read as the top row, where the gradient is red; the bottom row is blue, and the drawn
  // point is pure green.
  EXPECT_EQ(colour(0, 0), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(colour(0, 39), (std::array<int, 3>{0, 0, 255}));
  EXPECT_EQ(colour(6, 4), (std::array<int, 3>{0, 255, 0}));
}

}  // namespace
}  // namespace formats::grp
