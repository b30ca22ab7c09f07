/*
 * Tests the officer file reader against byte images built by hand, filled with random bytes and
 * then written at fixed offsets. These offsets are independent of the reader's field table. The
 * tests cover field offsets and widths, reads of every kind of field, values cut to their width,
 * refusal of short files, and extra bytes kept at the end. They also check that storing leaves the
 * header and the gaps between fields alone. When storing, a record whose type byte is not 0xFF has
 * its mark byte set to 1, and a record with type 0xFF keeps its mark. Bytes() returns the buffer
 * as it stands, while StoredBytes() applies that marking.
 */
#include "formats/tperson/tperson.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace formats::tperson {
namespace {

namespace f = fields;

// Files built byte by byte at offsets written out here, independent of the
// field table the reader uses: record r starts at 4 + 260 r.
struct Image {
  std::vector<uint8_t> bytes;
  // Seeding the generator with the size makes two images of the same size identical byte for byte.
  // The tests rely on this when they build an expected image.
  explicit Image(size_t size = 28604) : bytes(size) {
    std::mt19937 rng(size);
    for (auto& b : bytes) b = static_cast<uint8_t>(rng());
  }
  // Byte offset of a record field: 4 + 260·record + offset, so 28604 bytes cover records 0 to 109.
  static size_t At(size_t record, size_t offset) { return 4 + 260 * record + offset; }
  Image& U8(size_t record, size_t offset, uint8_t v) {
    // at() throws on an out-of-range offset instead of silently writing past the buffer.
    bytes.at(At(record, offset)) = v;
    return *this;
  }
  Image& U16(size_t record, size_t offset, uint16_t v) {
    // Little-endian: the low byte goes at offset and the high byte at offset + 1.
    return U8(record, offset, v & 0xFF).U8(record, offset + 1, static_cast<uint8_t>(v >> 8));
  }
  uint8_t Byte(size_t record, size_t offset) const { return bytes.at(At(record, offset)); }
};

// Records a failure when the bytes are refused and returns an empty file instead.
TPersonFile Loaded(std::vector<uint8_t> bytes) {
  auto file = TPersonFile::FromBytes(std::move(bytes));
  EXPECT_TRUE(file.has_value());
  return file ? std::move(*file) : TPersonFile();
}

TEST(TPersonLayout, FieldsLieWhereTheGameKeepsThem) {
  struct Case {
    const FieldDef& field;
    size_t offset, width, elements;
  };
  const Case cases[] = {
      {f::PrsnFace, 0, 2, 1},        {f::PrsnFather, 2, 2, 1},      {f::PrsnEnemy, 12, 2, 1},
      {f::PrsnBornYear, 14, 2, 1},   {f::PrsnShengwang, 20, 2, 1},  {f::PrsnTongshuai, 22, 2, 1},
      {f::PrsnMeili, 30, 2, 1},      {f::PrsnGender, 35, 1, 1},     {f::PrsnXiangxing, 40, 1, 1},
      {f::PrsnTask, 46, 1, 1},       {f::PrsnSkills, 47, 1, 6},     {f::TPrsnMark, 62, 1, 1},
      {f::TPrsnSame, 64, 2, 1},      {f::TPrsnBelief, 70, 1, 1},    {f::TPrsnType, 71, 1, 1},
      {f::PrsnXing, 81, 1, 5},       {f::PrsnZi, 91, 1, 5},         {f::PrsnYin, 96, 1, 11},
      {f::PrsnStoryText, 107, 1, 153},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.field.offset, c.offset) << c.field.name;
    EXPECT_EQ(c.field.width, c.width) << c.field.name;
    EXPECT_EQ(c.field.Elements(), c.elements) << c.field.name;
  }
  EXPECT_EQ(FindField("PrsnWuli"), &f::PrsnWuli);
  // FindField returns nullptr for a name that is not in this file's field table.
  EXPECT_EQ(FindField("PrsnArmyKind"), nullptr);  // a save's field, not this file's
}

TEST(TPersonFile, ReadsEveryKindOfFieldAtItsOffset) {
  Image image;
  // Writes 16-bit fields, 8-bit fields and the last record (109), so the test covers width and the
  // ends of the file.
  image.U16(0, 0, 2003).U16(109, 24, 99).U8(5, 71, 0xFF).U8(7, 35, 1).U16(3, 64, 760);
  // The skills array holds 11, 22, …, 66, so element 5 reads 0x66.
  for (size_t b = 0; b < 6; ++b) image.U8(2, 47 + b, static_cast<uint8_t>(0x11 * (b + 1)));
  const char name[] = "\xA7\xF5";  // 李 in Big5
  image.U8(4, 81, name[0]).U8(4, 82, name[1]).U8(4, 83, 0);
  const TPersonFile file = Loaded(image.bytes);
  EXPECT_EQ(file.Get(f::PrsnFace, 0), 2003);
  EXPECT_EQ(file.Get(f::PrsnWuli, 109), 99);
  EXPECT_EQ(file.Get(f::TPrsnType, 5), 0xFF);
  EXPECT_EQ(file.Get(f::PrsnGender, 7), 1);
  EXPECT_EQ(file.Get(f::TPrsnSame, 3), 760);
  EXPECT_EQ(file.Get(f::PrsnSkills, 2, 5), 0x66);
  EXPECT_EQ(file.FieldBytes(f::PrsnXing, 4)[0], 0xA7);
  EXPECT_EQ(file.FieldBytes(f::PrsnXing, 4).size(), 5u);
  // The story text is the longest field at 153 bytes. Record 109 ends at the last byte of the
  // file.
  EXPECT_EQ(file.FieldBytes(f::PrsnStoryText, 109).size(), 153u);
  EXPECT_EQ(file.Header()[0], image.bytes[0]);
}

TEST(TPersonFile, ValuesAreCutToTheFieldsWidth) {
  TPersonFile file = Loaded(Image().bytes);
  file.Set(f::PrsnTongshuai, 0, 0, 70000);
  file.Set(f::PrsnXiangxing, 0, 0, 300);
  // 70000 − 65536 = 4464 and 300 − 256 = 44: the value wraps to the field's width.
  EXPECT_EQ(file.Get(f::PrsnTongshuai, 0), 4464);
  EXPECT_EQ(file.Get(f::PrsnXiangxing, 0), 44);
  // Neither spills into its neighbour.
  Image expected;
  expected.U16(0, 22, 4464).U8(0, 40, 44);
  // Bytes() returns the buffer without marking, so only the two fields differ from the fresh
  // random image.
  EXPECT_EQ(file.Bytes(), expected.bytes);
}

TEST(TPersonFile, FilesShorterThanTheGamesAreRefused) {
  // Empty, header only, and one byte short: each is refused, and the result reports kTooShort
  // along with the given size.
  for (size_t size : {size_t{0}, size_t{4}, size_t{28603}}) {
    LoadResult result;
    EXPECT_FALSE(TPersonFile::FromBytes(std::vector<uint8_t>(size), &result).has_value()) << size;
    EXPECT_EQ(result.error, LoadError::kTooShort);
    EXPECT_EQ(result.size, size);
  }
}

TEST(TPersonFile, LongerFilesKeepTheirExtraBytes) {
  Image image(28604 + 37);
  TPersonFile file = Loaded(image.bytes);
  // An edit forces the file to be rebuilt, and the 37 trailing bytes must survive it.
  file.Set(f::PrsnStoryText, 109, 152, 0);  // the last byte of the last record
  auto stored = file.StoredBytes();
  ASSERT_EQ(stored.size(), image.bytes.size());
  EXPECT_TRUE(std::equal(stored.end() - 37, stored.end(), image.bytes.end() - 37));
}

TEST(TPersonFile, EditingEveryFieldLeavesTheHeaderAndKeptBytesAlone) {
  const Image original;
  TPersonFile file = Loaded(original.bytes);
  for (size_t r = 0; r < kRecordCount; ++r)
    for (const FieldDef* field : kFields)
      for (size_t e = 0; e < field->Elements(); ++e) file.Set(*field, r, e, ~file.Get(*field, r, e));
  const auto stored = file.StoredBytes();
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(stored[i], original.bytes[i]) << "header byte " << i;
  // Half-open byte ranges inside a record that no field covers. Editing fields must never touch
  // them.
  const std::pair<size_t, size_t> kept[] = {{32, 35}, {53, 62}, {63, 64}, {66, 70}, {72, 81}};
  for (size_t r = 0; r < kRecordCount; ++r)
    for (auto [from, to] : kept)
      for (size_t at = from; at < to; ++at)
        ASSERT_EQ(stored[Image::At(r, at)], original.Byte(r, at)) << "record " << r << " byte " << at;
}

TEST(TPersonFile, StoringMarksEveryRecordWithATypeAndNoOther) {
  struct Case {
    uint8_t type, mark, storedMark;
  };
  // Type 0xFF keeps its mark, even a nonzero one such as 7. Any other type, 0xFE included, stores
  // a mark of 1.
  const Case cases[] = {{0xFF, 0, 0}, {0xFF, 7, 7}, {0, 0, 1}, {5, 0, 1}, {3, 1, 1}, {0xFE, 9, 1}};
  Image image;
  for (size_t r = 0; r < std::size(cases); ++r) image.U8(r, 71, cases[r].type).U8(r, 62, cases[r].mark);
  const auto stored = Loaded(image.bytes).StoredBytes();
  Image expected = image;
  for (size_t r = 0; r < std::size(cases); ++r) expected.U8(r, 62, cases[r].storedMark);
  // The remaining records hold random bytes, so the same rule is applied to each of them.
  for (size_t r = std::size(cases); r < kRecordCount; ++r)
    if (image.Byte(r, 71) != 0xFF) expected.U8(r, 62, 1);
  EXPECT_EQ(stored, expected.bytes);
}

TEST(TPersonFile, AFileWhoseMarksAgreeStoresBackUnchanged) {
  Image image;
  // Sets the mark to 1 wherever the type is not 0xFF, so the marking has nothing left to change.
  for (size_t r = 0; r < kRecordCount; ++r) image.U8(r, 62, image.Byte(r, 71) == 0xFF ? image.Byte(r, 62) : 1);
  EXPECT_EQ(Loaded(image.bytes).StoredBytes(), image.bytes);
}

}  // namespace
}  // namespace formats::tperson
