/*
 * Tests TraditionalImage, the byte image of a traditional-edition save, through its field
 * accessors and its file import and export. Locate, Set and Get address a field by its FieldDef, a
 * record number and an element within the field. StrayAccesses counts reads and writes aimed at
 * records beyond their tables, and each test checks that counter next to the raw Bytes(). Take
 * loads a file, refusing the short size unless asked. FileLayout and FileBytes report the layout
 * taken and rebuild the file from the image.
 */
#include "formats/save/traditional_image.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace formats::save {
namespace {

namespace f = fields;
namespace tr = traditional;

// Offsets as the traditional edition's save lays them out, written out here
// apart from the layout tables.
constexpr size_t kForces = 2489, kCities = 51183, kArmies = 19683, kOfficers = 61142, kNewOfficers = 117692,
                 kSpecials = 149042, kOutCasts = 192042, kItems = 271902, kPlayer = 274302, kFriends = 274605;

// One expected placement: a field, its record and element, and the image offset it must land on.
// Tests that expect no placement leave offset 0.
struct Place {
  const FieldDef* field;
  size_t record;
  size_t element;
  size_t offset;
};

TEST(TraditionalImageTest, FieldsLieWhereTheSaveKeepsThem) {
  // Offsets are table start plus record size times index, plus the field's place in the record.
  // PrsnFace of officer 649 is at 61142 + 87*649 + 8 = 117613. Officer 650 starts the new-officer
  // table at 117692, which equals 61142 + 87*650. Officers 650 to 759 use 285-byte records, and
  // 760 onward use 31-byte special records, so officer 831 is special record 71.
  const Place places[] = {
      {&tr::Def(tr::ReadingId::PrsnNumber), 0, 0, kOfficers},
      {&f::PrsnFace, 649, 0, kOfficers + 87 * 649 + 8},
      {&f::PrsnFace, 650, 0, kNewOfficers + 8},
      {&f::PrsnFace, 760, 0, kSpecials + 7},
      {&f::PrsnCurCity, 831, 0, kSpecials + 31 * 71 + 2},
      {&f::PrsnXing, 759, 4, kNewOfficers + 285 * 109 + 106 + 4},
      {&tr::Def(tr::ReadingId::PrsnBelief), 650, 0, kNewOfficers + 95},
      {&tr::Def(tr::ReadingId::PrsnAbilityKind), 759, 0, kNewOfficers + 285 * 109 + 96},
      {&f::ForceRelation, 1, 4, kForces + 66 + 15 + 4},
      {&f::ForceRelation, 4, 1, kForces + 66 * 4 + 15 + 1},
      {&tr::Def(tr::ReadingId::ArmyTraining), 1000, 0, kArmies + 14 * 1000 + 7},
      {&tr::Def(tr::ReadingId::CityAimByte), 49, 0, kCities + 184 * 49 + 30},
      {&tr::Def(tr::ReadingId::ItemImageByte), 199, 0, kItems + 12 * 199 + 10},
      {&tr::Def(tr::ReadingId::OutCastEndY), 831, 0, kOutCasts + 66 * 831 + 64},
      {&tr::Def(tr::ReadingId::PlayerMoneyLow), 0, 0, kPlayer + 2},
      {&tr::Def(tr::ReadingId::PlayerDebateStreak), 0, 0, kPlayer + 75},
      {&f::PlayerExp, 0, 12, kPlayer + 91},
      {&f::PrsnFriend, 831, 0, kFriends + 831},
      {&f::StartYear, 0, 0, 842},
      {&f::ElapsedTime, 0, 0, 899},
  };
  // A fresh image for the whole list, so a later Set must not disturb an earlier field's check.
  TraditionalImage image;
  for (const auto& p : places) {
    SCOPED_TRACE(std::string(p.field->name) + "[" + std::to_string(p.record) + "]");
    // Locate yields an optional offset (dereferenced elsewhere), and it is compared with the
    // expected offset here.
    EXPECT_EQ(image.Locate(*p.field, p.record, p.element), p.offset);
    // 0xA5 fits in one byte, so even a wider field reads it back unchanged, and its lowest byte
    // sits at the located offset.
    image.Set(*p.field, p.record, p.element, 0xA5);
    EXPECT_EQ(image.Bytes()[p.offset], 0xA5);
    EXPECT_EQ(image.Get(*p.field, p.record, p.element), 0xA5u);
  }
  // Every placement above is inside its table, so none counts as stray.
  EXPECT_EQ(image.StrayAccesses(), 0u);
}

// A record that lacks a field is neither stored nor counted as stray: Holds is false, Set is
// dropped, and Get reads 0.
TEST(TraditionalImageTest, ARecordWithoutTheFieldHoldsNothingAndIsNoStray) {
  TraditionalImage image;
  // A copy of the untouched image, compared at the end to show that no Set wrote anything.
  std::vector<uint8_t> before(image.Bytes().begin(), image.Bytes().end());
  const Place absent[] = {
      {&tr::Def(tr::ReadingId::PrsnBelief), 649, 0, 0},  // historical officers have no new-officer bytes
      {&f::PrsnXing, 12, 0, 0},                          // ... and no names
      {&f::PrsnWuli, 770, 0, 0},                         // special persons keep few fields
      {&f::PrsnXing, 770, 0, 0},
  };
  for (const auto& p : absent) {
    SCOPED_TRACE(std::string(p.field->name) + "[" + std::to_string(p.record) + "]");
    EXPECT_FALSE(image.Holds(*p.field, p.record));
    // 7 would show up in the bytes if this write landed anywhere.
    image.Set(*p.field, p.record, 0, 7);
    EXPECT_EQ(image.Get(*p.field, p.record), 0u);
  }
  EXPECT_TRUE(std::equal(before.begin(), before.end(), image.Bytes().begin()));
  EXPECT_EQ(image.StrayAccesses(), 0u);
}

// Records or elements past the end of their table are refused. Each refused Get returns 0, and
// each refused Get or Set adds one to StrayAccesses.
TEST(TraditionalImageTest, RecordsBeyondTheirTablesAreNeverReadOrWritten) {
  std::vector<uint8_t> file(kLongSaveSize);
  // Counting bytes give the taken file varied contents, so a stray write of 0 would most likely
  // change FileBytes at the end.
  std::iota(file.begin(), file.end(), uint8_t{1});
  TraditionalImage image;
  ASSERT_EQ(image.Take(file), TakeError::kNone);
  const Place stray[] = {
      {&f::PrsnFace, 832, 0, 0},   // officer numbers end at 831, though the image goes on
      {&f::PrsnFace, 900, 0, 0},
      {&f::PrsnGroup, 0xFFFE, 0, 0},
      {&f::ArmyKind, 2250, 0, 0},
      {&f::CityGroup, 50, 0, 0},
      {&f::ForceRelation, 50, 0, 0},
      {&f::ForceRelation, 0, 50, 0},  // an element beyond the field
      {&f::PlayerPrsn, 1, 0, 0},
  };
  for (const auto& p : stray) {
    SCOPED_TRACE(std::string(p.field->name) + "[" + std::to_string(p.record) + "][" + std::to_string(p.element) + "]");
    const size_t strays = image.StrayAccesses();
    EXPECT_EQ(image.Get(*p.field, p.record, p.element), 0u);
    image.Set(*p.field, p.record, p.element, 0);
    // One read plus one write per case, hence two more strays.
    EXPECT_EQ(image.StrayAccesses(), strays + 2);
  }
  // The refused writes left the taken file byte for byte as it was.
  EXPECT_EQ(image.FileBytes(), file);
}

// A value wider than its field keeps only its low-order bytes, little-endian, and the following
// byte stays 0. For example, 300 is 0x12C, so the one-byte PrsnWuli keeps 0x2C. 70000 is 0x11170,
// so the two-byte PrsnGongji keeps 70 11. -1 becomes FF FF. 0x1234567890 in the four-byte
// CityMoney drops its 0x12.
TEST(TraditionalImageTest, NumbersAreWrittenAsTheirLowOrderBytes) {
  struct Case {
    const FieldDef* field;
    int64_t value;
    std::vector<uint8_t> bytes;  // at the field, and the byte after it
  };
  const Case cases[] = {
      {&f::PrsnWuli, 300, {0x2C, 0x00}},
      {&f::PrsnGongji, 70000, {0x70, 0x11, 0x00}},
      {&f::PrsnGongji, -1, {0xFF, 0xFF, 0x00}},
      {&f::CityMoney, 0x1234567890, {0x90, 0x78, 0x56, 0x34, 0x00}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field->name) + " = " + std::to_string(c.value));
    TraditionalImage image;
    image.Set(*c.field, 1, 0, c.value);
    // Record 1 holds every field listed here, so Locate has a value to dereference.
    const size_t at = *image.Locate(*c.field, 1);
    EXPECT_EQ(std::vector<uint8_t>(image.Bytes().begin() + at, image.Bytes().begin() + at + c.bytes.size()), c.bytes);
  }
}

// Take accepts only kLongSaveSize unless acceptShort is passed, and a refused Take leaves the
// previously taken file in place.
TEST(TraditionalImageTest, OnlyALongSaveIsTakenUnlessShortOnesAreAsked) {
  std::vector<uint8_t> first(kLongSaveSize, 1);
  TraditionalImage image;
  ASSERT_EQ(image.Take(first), TakeError::kNone);
  // The short size is refused here because acceptShort is not given, and an empty file is refused
  // too.
  for (size_t size : {size_t{kShortSaveSize}, size_t{kLongSaveSize + 1}, size_t{kLongSaveSize - 1}, size_t{0}}) {
    SCOPED_TRACE(size);
    EXPECT_EQ(image.Take(std::vector<uint8_t>(size, 2)), TakeError::kWrongSize);
    EXPECT_EQ(image.FileBytes(), first);
  }
}

// The short file splits at 17 and 1024. Bytes 0–16 keep their offsets, bytes 17–1023 move up by
// 824 (17 to 841), and the rest move up by 1465 (1024 to 2489).
TEST(TraditionalImageTest, AShortSaveMapsIntoTheImageAndBackInThreePieces) {
  std::vector<uint8_t> file(kShortSaveSize);
  // i*7 plus i/256 varies across each 256-byte block, so a piece placed at the wrong shift would
  // not match.
  for (size_t i = 0; i < file.size(); ++i) file[i] = static_cast<uint8_t>(i * 7 + i / 256);
  TraditionalImage image;
  ASSERT_EQ(image.Take(file, /*acceptShort=*/true), TakeError::kNone);
  EXPECT_EQ(image.FileLayout(), ImageLayout::kShort);
  const std::pair<size_t, size_t> fileToImage[] = {{0, 0}, {16, 16}, {17, 841}, {1023, 1847}, {1024, 2489},
                                                   {kShortSaveSize - 1, 280712}};
  for (const auto& [from, to] : fileToImage) EXPECT_EQ(image.Bytes()[to], file[from]) << from;
  // What the short file does not have keeps what the image held.
  EXPECT_EQ(image.Bytes()[17], 0);
  EXPECT_EQ(image.Bytes()[2488], 0);
  EXPECT_EQ(image.Bytes()[280713], 0);
  // FileBytes cuts the three pieces back out, giving the short file rather than the long image.
  EXPECT_EQ(image.FileBytes(), file);
}

// Name decodes the field's bytes as Big5 up to the first NUL and trims blanks from both ends. A
// NUL first gives an empty name, and a field with no NUL uses all five bytes.
TEST(TraditionalImageTest, NamesAreBig5UpToTheirNulWithBlanksTrimmed) {
  struct Case {
    std::vector<uint8_t> field;  // the 5 bytes of PrsnXing
    std::string name;
  };
  const Case cases[] = {
      {{0xA7, 0xF5, 0, 0xA4, 0x40}, "李"},        // what follows the NUL is not the name
      {{' ', 0xA9, 0xA8, ' ', 0}, "岳"},           // blanks round it
      {{0xA5, 0x71, 0xB0, 0xA8, 'X'}, "司馬X"},     // five bytes without a NUL
      {{0, 0xA7, 0xF5, 0, 0}, ""},
  };
  for (const auto& c : cases) {
    TraditionalImage image;
    // Officer 655 is in the new-officer table, which holds PrsnXing, and the name is written one
    // element per byte.
    for (size_t i = 0; i < 5; ++i) image.Set(f::PrsnXing, 655, i, c.field[i]);
    EXPECT_EQ(image.Name(f::PrsnXing, 655), c.name);
  }
}

// TableOfField finds a field's table from its name. PrsnFace and PrsnMing show that officer fields
// are split between two tables.
TEST(TraditionalImageTest, FieldsAreFoundByName) {
  EXPECT_EQ(TableOfField(f::GroupAim), TableId::GroupRecord);
  EXPECT_EQ(TableOfField(f::PrsnMing), TableId::NewPrsnRecord);
  EXPECT_EQ(TableOfField(f::PrsnFace), TableId::PrsnRecord);
  EXPECT_EQ(TableOfField(tr::Def(tr::ReadingId::ItemImageByte)), TableId::ItemRecord);
  // A FieldDef whose name matches no known field yields nullopt.
  FieldDef unknown;
  unknown.name = "NoSuchField";
  EXPECT_EQ(TableOfField(unknown), std::nullopt);
}

}  // namespace
}  // namespace formats::save
