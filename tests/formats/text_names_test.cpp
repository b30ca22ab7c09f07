/*
 * Tests the built-in name lists and the officer name table. It checks the size of each list, fixed
 * entries at known positions, and that every name encodes in its editor's code page: GBK for
 * simplified lists, Big5 for the traditional ones. Officer entries hold a simplified full name
 * next to a traditional surname and given name, and a run of indices is left empty. The last test
 * runs every named officer through the Big5↔GBK text converters. It requires the set of officers
 * whose names do not round-trip to match two fixed lists exactly.
 */
#include <gtest/gtest.h>
#include <set>

#include "formats/text/encoding.h"
#include "formats/text/jislib.h"
#include "formats/text/names.h"

namespace formats::text {
namespace {

TEST(TextNames, ListSizes) {
  // Pairs each list size with a label, so a failure names the list.
  const std::pair<const char*, size_t> sizes[] = {
      {"cities", CityNames().size()},       {"countries", CountryNames().size()},
      {"forts", FortNames().size()},        {"items", ItemNames().size()},
      {"item kinds", ItemKinds().size()},   {"troop types", TroopTypes().size()},
      {"weapons", WeaponNames().size()},    {"titles", ForceTitles().size()},
      {"policies", GroupPolicies().size()}, {"regions", Regions().size()},
      {"provinces", Provinces().size()},    {"fort facilities", FortFacilities().size()},
      {"places", PlaceNames().size()},      {"traditional items", TraditionalItemNames().size()},
  };
  // The expected sizes are in the same order as the pairs above. Both arrays must be edited
  // together.
  const size_t expected[] = {50, 42, 69, 200, 26, 14, 7, 8, 9, 6, 17, 5, 119, 200};
  for (size_t i = 0; i < std::size(sizes); ++i) EXPECT_EQ(sizes[i].second, expected[i]) << sizes[i].first;
}

TEST(TextNames, AnchorRows) {
  const std::pair<std::string_view, std::string_view> anchors[] = {
      {CityNames()[0], "襄平"},
      {CityNames()[49], "交趾"},
      {CountryNames()[41], "倭"},
      {FortNames()[0], "乐浪"},
      {FortNames()[68], "合浦"},
      {ItemNames()[0], "赤兔马"},
      {ItemNames()[199], "铜雀"},
      {ItemKinds()[25], "玉玺"},
      {TroopTypes()[13], "青州兵"},
      {PlaceNames()[33], "宛"},
      {PlaceNames()[43], "秣陵"},
      {PlaceNames()[50], "樂浪"},
      {PlaceNames()[118], "合浦"},
      {TraditionalItemNames()[192], "銅馬車"},
      {TraditionalItemNames()[193], "銅馬車"},
      {TraditionalItemNames()[199], "銅雀"},
  };
  for (const auto& [actual, expected] : anchors) EXPECT_EQ(actual, expected);
}

TEST(TextNames, OfficerAnchorRows) {
  struct Row {
    size_t officer;
    std::string_view simplified, surname, given;
  };
  const Row rows[] = {
      {0, "阿会喃", "阿", "會喃"},
      {1, "韦昭", "韋", "昭"},
      {2, "伊籍", "伊", "籍"},
      {3, "尹赏", "伊", "賞"},
      {4, "尹大目", "尹", "大目"},
      {12, "袁熙", "袁", "熙"},
      {649, "庐植", "廬", "植"},
      {760, "灵帝", "靈", "帝"},
      {761, "少帝", "少", "帝"},
      {762, "献帝", "獻", "帝"},
      {822, "乌丸大将", "烏丸", "大將"},
      {823, "乌丸武将", "烏丸", "武將"},
      {824, "羌大将", "羌", "大將"},
      {825, "羌武将", "羌", "武將"},
      {826, "山越大将", "山越", "大將"},
      {827, "山越武将", "山越", "武將"},
      {828, "南蛮大将", "南蠻", "大將"},
      {829, "南蛮武将", "南蠻", "武將"},
      {830, "倭人", "倭", "人"},
      {831, "异民族", "異", "族"},
      // Compound surnames keep both characters.
      {76, "夏侯威", "夏侯", "威"},
      {223, "司马懿", "司馬", "懿"},
      {285, "诸葛亮", "諸葛", "亮"},
  };
  const auto table = OfficerNameTable();
  for (const auto& row : rows) {
    EXPECT_EQ(table[row.officer].simplified, row.simplified) << row.officer;
    EXPECT_EQ(table[row.officer].surname, row.surname) << row.officer;
    EXPECT_EQ(table[row.officer].given, row.given) << row.officer;
  }
  // Indices 650 to 759 are empty slots, with all three strings empty.
  for (size_t n = 650; n < 760; ++n) {
    EXPECT_TRUE(table[n].simplified.empty() && table[n].surname.empty() && table[n].given.empty()) << n;
  }
}

// Every name fits its editor's code page, and a traditional name part fits
// the 5-byte name field with its NUL.
TEST(TextNames, EveryNameEncodes) {
  const std::span<const std::string_view> simplified[] = {
      CityNames(),   CountryNames(), FortNames(),     ItemNames(), ItemKinds(), TroopTypes(),
      WeaponNames(), ForceTitles(),  GroupPolicies(), Regions(),   Provinces(), FortFacilities()};
  for (const auto& list : simplified) {
    // Encode returns an optional, so this checks that every character has a GBK code.
    for (std::string_view name : list) EXPECT_TRUE(Encode(Codepage::Gbk, std::string(name))) << name;
  }
  for (const auto& list : {PlaceNames(), TraditionalItemNames()}) {
    for (std::string_view name : list) EXPECT_TRUE(Encode(Codepage::Big5, std::string(name))) << name;
  }
  for (const auto& officer : OfficerNameTable()) {
    EXPECT_TRUE(Encode(Codepage::Gbk, std::string(officer.simplified))) << officer.simplified;
    for (std::string_view part : {officer.surname, officer.given}) {
      const auto big5 = Encode(Codepage::Big5, std::string(part));
      ASSERT_TRUE(big5.has_value()) << part;
      // Four bytes is two Big5 characters, leaving room for the NUL in the 5-byte field.
      EXPECT_LE(big5->size(), 4u) << part;
      // A part is empty exactly when the officer is unnamed, so an unnamed officer has both parts
      // empty and a named one has neither.
      EXPECT_EQ(big5->empty(), officer.simplified.empty()) << officer.simplified;
    }
  }
}

// A Big5 name shown through the code table reads as the simplified name, and
// the simplified name stored back gives the Big5 name, except for the
// officers listed here: the two editions name them differently (3, 788, 831),
// the simplified list keeps a traditional form (於, 麴, 乾, 脩, 甯, 璿), or a
// name keeps a character that is usually converted (于, 冲, 党, 咨, 辟, 斗, 后).
TEST(TextNames, CodeTableAgreesWithTheNameTables) {
  // Officers whose Big5 name, converted to GBK, does not give their simplified name.
  const std::set<size_t> shownOtherwise = {3, 49, 123, 357, 472, 486, 607, 788, 831};
  // Officers whose simplified name, converted to Big5, does not give their traditional parts.
  const std::set<size_t> storedOtherwise = {3, 6, 7, 253, 337, 465, 470, 619, 763, 786, 787, 788, 793, 831};
  std::set<size_t> showDiffers, storeDiffers;
  const auto table = OfficerNameTable();
  // kOfficerCount bounds the walk. Empty slots are skipped.
  for (size_t n = 0; n < kOfficerCount; ++n) {
    if (table[n].simplified.empty()) continue;
    // Dereferencing is sound only because EveryNameEncodes checks that every part encodes.
    const auto big5 = *Encode(Codepage::Big5, std::string(table[n].surname) + std::string(table[n].given));
    const auto gbk = *Encode(Codepage::Gbk, std::string(table[n].simplified));
    auto shown = big5;
    // The buffers hold no NUL, so the conversion runs to the end of the buffer.
    Big5ToGbkText(shown);
    if (shown != gbk) showDiffers.insert(n);
    auto stored = gbk;
    GbkToBig5Text(stored);
    if (stored != big5) storeDiffers.insert(n);
  }
  // Exact set equality: a new mismatch fails the test, and so does a listed officer that now
  // converts cleanly.
  EXPECT_EQ(showDiffers, shownOtherwise);
  EXPECT_EQ(storeDiffers, storedOtherwise);
}

}  // namespace
}  // namespace formats::text
