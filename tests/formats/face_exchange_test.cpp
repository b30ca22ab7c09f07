/*
 * Tests the SXF and SFX face exchange formats, which convert between FaceImages (up to five
 * indexed pictures plus a frame X and Y) and file bytes through WriteSxf, ReadSxf, WriteSfx and
 * ReadSfx. Pattern gives each pixel a value from its position and kind, and Block computes, apart
 * from the writer, the exact bytes a picture must become. With these, the SXF layout is checked at
 * fixed offsets, and an SFX file is built by hand at its offsets. Failure tests read
 * ExchangeResult for the error, the failing kind, and the actual and expected sizes. The frame is
 * clamped to 0..79 and 0..59 both when reading and when writing.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "formats/bytes.h"
#include "formats/grp/face_exchange.h"

namespace formats::grp {
namespace {

using Bytes = std::vector<uint8_t>;

// Each kind also indexes the five-entry records table in the SXF layout test.
constexpr int kKinds[] = {ikLarge, ikSmall, ikSmallLeft, ikSmallRight, ikTiny};

// A picture whose every pixel and palette byte says where it is and which kind it belongs to.
IndexedBitmap Pattern(int kind, int width, int height, uint8_t fourth = 0x5A) {
  IndexedBitmap b(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) b.At(x, y) = static_cast<uint8_t>(x * 7 + y * 13 + kind * 31);
  for (size_t i = 0; i < b.palette.size(); ++i)
    b.palette[i] = i % 4 == 3 ? fourth : static_cast<uint8_t>(i * 3 + static_cast<size_t>(kind));
  return b;
}

FaceImages FullFace(int frameX, int frameY) {
  FaceImages face;
  for (int kind : kKinds) face.images[static_cast<size_t>(kind)] = Pattern(kind, ImageWidth(kind), ImageHeight(kind));
  face.frameX = frameX;
  face.frameY = frameY;
  return face;
}

// The unpacked block a picture of `kind` becomes: its top-left kind-sized part, the fourth palette bytes 0.
Bytes Block(const IndexedBitmap& b, int kind) {
  Bytes out;
  // The loops run to the kind's size, not the picture's, so a larger picture adds only its
  // top-left part.
  for (int y = 0; y < ImageHeight(kind); ++y)
    for (int x = 0; x < ImageWidth(kind); ++x) out.push_back(b.At(x, y));
  for (size_t i = 0; i < b.palette.size(); ++i) out.push_back(i % 4 == 3 ? 0 : b.palette[i]);
  return out;
}

// Reads a little-endian 32-bit field at a byte offset; the caller must keep at + 4 within the
// buffer.
uint32_t U32(const Bytes& b, size_t at) { return LoadLE<uint32_t>(b.data() + at); }

TEST(Sxf, WrittenFileFollowsTheLayoutByteForByte) {
  const FaceImages face = FullFace(79, 59);
  const Bytes file = *WriteSxf(face);
  // 79500 = a 140-byte head plus blocks of 58624 + 3 × 6144 + 2304 bytes.
  ASSERT_EQ(file.size(), 79500u);
  EXPECT_EQ(0, std::memcmp(file.data(), "SXF\0", 4));
  EXPECT_EQ(U32(file, 4), 1u);
  EXPECT_EQ(U32(file, 8), 0u);
  EXPECT_EQ(U32(file, 12), 0u);
  EXPECT_EQ(U32(file, 16), 0u);
  // Bytes 42 and 43 hold frame X 79 (0x4F) and frame Y 59 (0x3B); they are bytes at+22 and at+23
  // of the large record, whose at is 20.
  EXPECT_EQ(file[42], 0x4F);
  EXPECT_EQ(file[43], 0x3B);

  struct Record {
    uint32_t width, height, size, offset;
  };
  const Record records[] = {
      {240, 240, 58624, 140}, {64, 80, 6144, 58764}, {64, 80, 6144, 64908}, {64, 80, 6144, 71052}, {32, 40, 2304, 77196}};
  for (int kind : kKinds) {
    const Record& r = records[kind];
    // Records are 24 bytes from offset 20, so the fifth ends at 20 + 5 × 24 = 140, where the first
    // block starts.
    const size_t at = 20 + 24 * static_cast<size_t>(kind);
    EXPECT_EQ(U32(file, at), r.width) << kind;
    EXPECT_EQ(U32(file, at + 4), r.height) << kind;
    EXPECT_EQ(U32(file, at + 8), r.size) << kind;
    EXPECT_EQ(U32(file, at + 12), r.size) << kind;
    EXPECT_EQ(U32(file, at + 16), r.offset) << kind;
    EXPECT_EQ(file[at + 20], 1) << kind;
    EXPECT_EQ(file[at + 21], 3) << kind;
    if (kind != ikLarge) {
      // The upper 16 bits of this field are bytes at+22 and at+23, the frame bytes in the large
      // record.
      EXPECT_EQ(U32(file, at + 20) >> 16, 0u) << "only the large record carries the frame";
    }
    const Bytes expected = Block(*face.images[static_cast<size_t>(kind)], kind);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), file.begin() + r.offset)) << kind;
  }
}

TEST(Sxf, ReimportRestoresPicturesPalettesWithFourthBytesZeroAndFrame) {
  const FaceImages face = FullFace(12, 34);
  ExchangeResult result;
  const auto back = ReadSxf(*WriteSxf(face), &result);
  ASSERT_TRUE(back) << static_cast<int>(result.error);
  EXPECT_EQ(back->frameX, 12);
  EXPECT_EQ(back->frameY, 34);
  for (int kind : kKinds) {
    const IndexedBitmap& was = *face.images[static_cast<size_t>(kind)];
    const IndexedBitmap& now = *back->images[static_cast<size_t>(kind)];
    EXPECT_EQ(now.width, ImageWidth(kind));
    EXPECT_EQ(now.pixels, was.pixels) << kind;
    for (size_t i = 0; i < now.palette.size(); ++i)
      ASSERT_EQ(now.palette[i], i % 4 == 3 ? 0 : was.palette[i]) << kind << " palette byte " << i;
  }
}

TEST(Sxf, LargerPicturesAreCutToTheirTopLeftPart) {
  FaceImages face = FullFace(0, 0);
  // A 100 × 90 left picture is larger than 64 × 80; only its top-left 64 × 80 part goes into the
  // block at 64908.
  face.images[ikSmallLeft] = Pattern(ikSmallLeft, 100, 90);
  const Bytes file = *WriteSxf(face);
  const Bytes expected = Block(*face.images[ikSmallLeft], ikSmallLeft);
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), file.begin() + 64908));
  // (63, 79) is the bottom-right pixel of the part that was kept.
  EXPECT_EQ(ReadSxf(file)->images[ikSmallLeft]->At(63, 79), face.images[ikSmallLeft]->At(63, 79));
}

TEST(Sxf, ExportNeedsEveryPictureAtLeastItsKindsSize) {
  struct Case {
    int kind;
    int width, height;  // 0: the picture is missing
    ExchangeError error;
  };
  // Each case breaks one kind, either by removing it or by making it one pixel short in one
  // dimension: 31 against 32 wide, 79 against 80 high, 239 against 240 wide even at 300 high.
  const Case cases[] = {
      {ikLarge, 0, 0, ExchangeError::kMissingImage},        {ikSmallLeft, 0, 0, ExchangeError::kMissingImage},
      {ikTiny, 31, 40, ExchangeError::kImageTooSmall},      {ikSmall, 64, 79, ExchangeError::kImageTooSmall},
      {ikLarge, 239, 300, ExchangeError::kImageTooSmall},
  };
  for (const Case& c : cases) {
    FaceImages face = FullFace(1, 1);
    auto& picture = face.images[static_cast<size_t>(c.kind)];
    if (c.width == 0)
      picture.reset();
    else
      picture = Pattern(c.kind, c.width, c.height);
    ExchangeResult result;
    EXPECT_FALSE(WriteSxf(face, &result)) << c.kind;
    EXPECT_EQ(result.error, c.error) << c.kind;
    // The result names the kind that failed.
    EXPECT_EQ(result.kind, c.kind);
  }
}

TEST(Sxf, ForeignOrShortFilesAreRefused) {
  const Bytes good = *WriteSxf(FullFace(3, 4));
  struct Case {
    const char* what;
    Bytes file;
    ExchangeError error;
  };
  Bytes wrongSignature = good;
  wrongSignature[3] = ' ';
  Bytes sfxLike = good;
  // The signature now reads SFX followed by a zero, the other format, which ReadSxf must still
  // refuse.
  sfxLike[1] = 'F';
  sfxLike[2] = 'X';
  const Case cases[] = {
      {"empty", {}, ExchangeError::kNotSxf},
      {"three bytes of the signature", {'S', 'X', 'F'}, ExchangeError::kNotSxf},
      {"no zero after SXF", wrongSignature, ExchangeError::kNotSxf},
      {"SFX letters", sfxLike, ExchangeError::kNotSxf},
      {"one byte short", Bytes(good.begin(), good.end() - 1), ExchangeError::kTooShort},
      {"only the head", Bytes(good.begin(), good.begin() + 140), ExchangeError::kTooShort},
  };
  for (const Case& c : cases) {
    ExchangeResult result;
    EXPECT_FALSE(ReadSxf(c.file, &result)) << c.what;
    EXPECT_EQ(result.error, c.error) << c.what;
  }
  ExchangeResult result;
  // For a short file the result reports the size given and the full size needed.
  ReadSxf(Bytes(good.begin(), good.begin() + 140), &result);
  EXPECT_EQ(result.size, 140u);
  EXPECT_EQ(result.expected, 79500u);

  Bytes longer = good;
  longer.resize(good.size() + 10, 0xEE);
  // Bytes past the layout are ignored; only a minimum length is required.
  EXPECT_TRUE(ReadSxf(longer)) << "bytes after the layout are not read";
}

// An SFX file built at the offsets of its layout, without the writer under test.
Bytes BuildSfx(uint8_t frameX, uint8_t frameY, const FaceImages& face) {
  // 73224 = an 8-byte head + 2304 tiny + 6144 small + 6144 small-right + 58624 large; the 0xCC
  // filler stays wherever no block is written.
  Bytes file(73224, 0xCC);
  // The frame bytes sit at offsets 4 and 5 of the head.
  file[4] = frameX;
  file[5] = frameY;
  const std::pair<int, size_t> blocks[] = {{ikTiny, 8}, {ikSmall, 2312}, {ikSmallRight, 8456}, {ikLarge, 14600}};
  for (auto [kind, at] : blocks) {
    const Bytes b = Block(*face.images[static_cast<size_t>(kind)], kind);
    std::copy(b.begin(), b.end(), file.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return file;
}

TEST(Sfx, ReadsFourImagesAndTheFrameFromTheirPlaces) {
  const FaceImages face = FullFace(0, 0);
  const auto read = ReadSfx(BuildSfx(20, 30, face));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->frameX, 20);
  EXPECT_EQ(read->frameY, 30);
  // SFX stores no small-left image, so its optional stays empty.
  EXPECT_FALSE(read->images[ikSmallLeft]) << "an SFX file has no small-left image";
  for (int kind : {ikLarge, ikSmall, ikSmallRight, ikTiny}) {
    ASSERT_TRUE(read->images[static_cast<size_t>(kind)]) << kind;
    EXPECT_EQ(read->images[static_cast<size_t>(kind)]->pixels, face.images[static_cast<size_t>(kind)]->pixels) << kind;
  }
  // The writer's output has the same length as the hand-built layout.
  EXPECT_EQ(WriteSfx(face, nullptr)->size(), 73224u);
  EXPECT_EQ(ReadSfx(*WriteSfx(face))->images[ikLarge]->pixels, face.images[ikLarge]->pixels);
}

TEST(Sfx, ShortFilesAreRefused) {
  ExchangeResult result;
  EXPECT_FALSE(ReadSfx(Bytes(73223, 0), &result));
  EXPECT_EQ(result.error, ExchangeError::kTooShort);
  EXPECT_EQ(result.expected, 73224u);
  // An empty file fails too; its error is not checked here.
  EXPECT_FALSE(ReadSfx(Bytes{}, &result));
}

TEST(ExchangeFiles, FrameBytesAreClampedWhateverTheFileHolds) {
  const FaceImages face = FullFace(0, 0);
  Bytes sxf = *WriteSxf(face);
  // The pairs are one over each limit, the largest byte value, and over-limit X with zero Y.
  const std::pair<uint8_t, uint8_t> frames[] = {{80, 60}, {255, 255}, {200, 0}};
  for (auto [x, y] : frames) {
    sxf[42] = x;
    sxf[43] = y;
    const auto fromSxf = ReadSxf(sxf);
    EXPECT_EQ(fromSxf->frameX, std::min<int>(x, 79));
    EXPECT_EQ(fromSxf->frameY, std::min<int>(y, 59));
    const auto fromSfx = ReadSfx(BuildSfx(x, y, face));
    EXPECT_EQ(fromSfx->frameX, std::min<int>(x, 79));
    EXPECT_EQ(fromSfx->frameY, std::min<int>(y, 59));
  }
  // The writer clamps as well: 500 becomes 79 and -3 becomes 0.
  FaceImages wild = FullFace(500, -3);
  const Bytes written = *WriteSxf(wild);
  EXPECT_EQ(written[42], 79);
  EXPECT_EQ(written[43], 0);
}

}  // namespace
}  // namespace formats::grp
