/*
 * Checks the small layout helpers: how location codes split into kinds, the bit order of skill,
 * weapon and ally masks, the fallbacks of name lists, and which table holds each officer's record.
 */
#include <gtest/gtest.h>

#include "formats/save/layout.h"
#include "formats/save/names.h"

namespace formats::save {
namespace {

// Codes 0 to 49 are cities, 50 to 881 are field armies numbered code - 50 (881 gives 831), and
// anything above stays Unknown with its code; FieldArmyLocation adds the 50 back, so 302 gives
// 352.
TEST(LocationCode, SplitsIntoCityFieldArmyAndUnknown) {
  struct Case {
    uint16_t code;
    LocationKind kind;
    uint16_t number;
  };
  for (const Case c : {Case{0, LocationKind::City, 0}, Case{49, LocationKind::City, 49},
                       Case{50, LocationKind::FieldArmy, 0}, Case{881, LocationKind::FieldArmy, 831},
                       Case{882, LocationKind::Unknown, 882}, Case{0xFFFF, LocationKind::Unknown, 0xFFFF}}) {
    const Location l = DecodeLocation(c.code);
    EXPECT_EQ(l.kind, c.kind) << c.code;
    EXPECT_EQ(l.number, c.number) << c.code;
  }
  EXPECT_EQ(FieldArmyLocation(302), 352);
}

// Skill bit n is 0x80 >> n, weapon bit n is 1 << n, and the count of non-empty skill names must
// equal kSkillsInUse.
TEST(SkillBits, MostSignificantBitFirst) {
  EXPECT_EQ(SkillMask(0), 0x80);  // 突击 in byte 0
  EXPECT_EQ(SkillMask(7), 0x01);  // 医师 in byte 5
  EXPECT_EQ(names::kSkills[0][0], "突击");
  EXPECT_EQ(names::kSkills[5][7], "医师");
  // Weapons run the other way: 冲车 is the lowest bit.
  EXPECT_EQ(WeaponMask(0), 0x01);
  EXPECT_EQ(WeaponMask(6), 0x40);
  EXPECT_EQ(names::kWeapons[0], "冲车");
  size_t named = 0;
  for (const auto& byte : names::kSkills)
    for (auto name : byte) named += !name.empty();
  EXPECT_EQ(named, names::kSkillsInUse);
}

TEST(AllySet, LeastSignificantBitFirst) {
  // Ally n sets bit n % 8 of byte n / 8: 9 gives 0x02 in byte 1, and 49 gives 0x02 in byte 6.
  AllySet allies{};
  SetAlly(allies, 9, true);
  SetAlly(allies, 49, true);
  EXPECT_EQ(allies, (AllySet{0, 0x02, 0, 0, 0, 0, 0x02}));
  EXPECT_TRUE(IsAlly(allies, 9));
  EXPECT_FALSE(IsAlly(allies, 8));
}

TEST(Names, ValuesBeyondTheListShowTheirFallback) {
  // 13 lies inside kTroopTypes, while 0xFF lies past it and gives the fallback text that was
  // passed in.
  EXPECT_EQ(names::NameOr(names::kTroopTypes, 13, names::kNoneText), "青州兵");
  EXPECT_EQ(names::NameOr(names::kTroopTypes, 0xFF, names::kNoneText), "无");
  EXPECT_EQ(names::NameOrLast(names::kYili, 9), "很高");
  EXPECT_EQ(names::NameOrLast(names::kHan, 3), "重视");
}

TEST(OfficerRecord, EachRangeHasItsTable) {
  EXPECT_EQ(OfficerRecord(Layout::Long, 650).offset, 117692u);
  EXPECT_EQ(OfficerRecord(Layout::Long, 760).offset, 149042u);
  // 649 * 87 = 56463, so this record starts at 116140 and ends right where the short new-officer
  // table begins at 116227.
  EXPECT_EQ(OfficerRecord(Layout::Short, 649).offset, 59677u + 649 * 87);
  EXPECT_EQ(OfficerRecord(Layout::Scenario, 760).offset, 65915u);
  EXPECT_EQ(OfficerRecord(Layout::Short, 831).table, TableId::SpecialPrsnRecord);
}

}  // namespace
}  // namespace formats::save
