// The city, area, unit and player pages: a city's target, garrisons and the
// officers moved into it, the facility given to unheld areas, the troop
// filter, and the player's records when the controlled officer changes.
#include <gtest/gtest.h>

#include "bellwort/model/area_page.h"
#include "bellwort/model/city_page.h"
#include "bellwort/model/officer_rules.h"
#include "bellwort/model/player_page.h"
#include "bellwort/model/texts.h"
#include "bellwort/model/unit_page.h"
#include "fixture.h"

namespace bellwort::test {
namespace {

namespace f = formats::save::fields;
using model::CityPage;

constexpr int kAttack = 0, kDevelop = 1;  // 都市攻略, 內政向上
// The target box's entry for no city: choosing it stores 0xFF, as the "無 chosen" case checks.
constexpr int kNoCityItem = 50;

// City 49 of corps 0, its policy and target.
SaveBytes CityFixture(uint32_t policy, uint32_t aim) {
  // Offsets 29 and 30 of city 49 hold the policy and the target that every check reads back.
  SaveBytes save;
  save.UseForce(0);
  save.Corps(0, 0, 1, 10);
  save.U8(City(49) + 2, 0);
  save.U8(City(49) + 29, policy);
  save.U8(City(49) + 30, aim);
  return save;
}

TEST(CityPageTest, TheTargetIsACityOnlyForCityAttackAndNoneIsFF) {
  struct Case {
    const char* what;
    uint32_t policy, aim;
    int policyItem, aimItem;  // -2: as shown
    uint32_t aimAfter;
  };
  // The target survives a store only under 都市攻略: switching a city aimed at 7 to 內政向上 leaves 0xFF,
  // and choosing 都市攻略 with no target item (-1) keeps the 0xFF already there.
  const Case cases[] = {
      {"都市攻略 of city 49, untouched", kAttack, 49, -2, -2, 49},
      {"都市攻略 with none, untouched", kAttack, 0xFF, -2, -2, 0xFF},
      {"無 chosen", kAttack, 7, -2, kNoCityItem, 0xFF},
      {"city 49 chosen", kAttack, 7, -2, 49, 49},
      {"內政向上 chosen", kAttack, 7, kDevelop, -2, 0xFF},
      {"都市攻略 chosen, nothing aimed", kDevelop, 0xFF, kAttack, -1, 0xFF},
      {"內政向上, untouched", kDevelop, 0xFF, -2, -2, 0xFF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto ws = Loaded(CityFixture(c.policy, c.aim));
    const auto view = CityPage::Show(*ws, 49);
    EXPECT_EQ(view.aimEnabled, c.policy == kAttack);
    auto form = view.form;
    if (c.policyItem != -2) {
      form.choice["ComboCity1"] = c.policyItem;
      // Called after the policy choice and before Store, as the page does when the policy box
      // changes.
      CityPage::PolicyChosen(form);
    }
    if (c.aimItem != -2) form.choice["ComboCity2"] = c.aimItem;
    // Store gets both the edited form and the form as shown, so it can tell which boxes changed.
    ASSERT_TRUE(CityPage::Store(*ws, 49, form, view.form).ok());
    EXPECT_EQ(SaveBytes(ws->buffer.FileBytes()).Get8(City(49) + 30), c.aimAfter);
  }
}

TEST(CityPageTest, CityFortyNineHasTheLastTwentyGarrisonsAndMaxTroopsWithNoneKeepsTheType) {
  auto ws = Loaded(CityFixture(kAttack, 0xFF));
  // City 49's garrisons are units 980 to 999, the last twenty records.
  model::BuildGarrisonList(*ws, 49);
  ASSERT_EQ(ws->garrisonList.rows.size(), 20u);
  EXPECT_EQ(ws->garrisonList.rows.front().record, 980);
  EXPECT_EQ(ws->garrisonList.rows.back().record, 999);

  struct Case {
    int typeItem;
    uint32_t kind;
  };
  const int none = static_cast<int>(model::kTroopTypes.size()) - 1;
  for (const auto& c : {Case{3, 3}, Case{none, 0xFF}}) {
    SCOPED_TRACE(c.typeItem);
    SaveBytes save = CityFixture(kAttack, 0xFF);
    // Every garrison starts at kind 6, so both the chosen type and the none entry must overwrite
    // it: type 3 stores 3, none stores 0xFF.
    for (int unit = 980; unit < 1000; ++unit) save.U8(Army(unit) + 4, 6);
    ws = Loaded(save);
    CityPage::FillAllGarrisons(*ws, 49, c.typeItem);
    const SaveBytes after(ws->buffer.FileBytes());
    for (int unit = 980; unit < 1000; ++unit) {
      EXPECT_EQ(after.Get8(Army(unit) + 4), c.kind) << unit;
      EXPECT_EQ(after.Get16(Army(unit) + 5), 10000u) << unit;
    }
    // Unit 979, just before city 49's garrisons, is untouched.
    EXPECT_EQ(after.Get8(Army(979) + 4), save.Get8(Army(979) + 4));
  }
}

TEST(CityPageTest, MinimumKeepsTheMaximumDefence) {
  auto ws = Loaded(CityFixture(kAttack, 0xFF));
  const auto shown = CityPage::Show(*ws, 49).form;
  auto form = shown;
  // false asks for the minimum fill, yet the defence box gets 4000, stored at offset 23 while
  // offset 21 becomes 0.
  CityPage::FillCity(form, false);
  EXPECT_EQ(form.Text("EditCity9"), "4000");
  ASSERT_TRUE(CityPage::Store(*ws, 49, form, shown).ok());
  const SaveBytes after(ws->buffer.FileBytes());
  EXPECT_EQ(after.Get16(City(49) + 23), 4000u);
  EXPECT_EQ(after.Get16(City(49) + 21), 0u);
}

// Officers 0..11 are free; 12..759 have not appeared yet.
TEST(CityPageTest, AllFreeOfficersMovedToACityAreTwelveAndNoSpecialPerson) {
  SaveBytes save = CityFixture(kAttack, 0xFF);
  // Offsets 18 and 19 set this way keep officers 12 to 759 out of the free ones, so only 0..11
  // move.
  for (int n = 12; n < 760; ++n) {
    save.U8(Officer(n) + 19, 0xFF);
    save.U8(Officer(n) + 18, 0);
  }
  auto ws = Loaded(save);
  const auto message = CityPage::AllFreeToCity(*ws, 49);
  EXPECT_NE(message.find("所有在野武將(12)個為一般"), std::string::npos) << message;
  const SaveBytes after(ws->buffer.FileBytes());
  for (int n = 0; n < 12; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(after.Get8(Officer(n) + 2), 0u);    // corps
    EXPECT_EQ(after.Get16(Officer(n) + 3), 49u);  // where
    EXPECT_EQ(after.Get8(Officer(n) + 5), 49u);   // home
    EXPECT_EQ(after.Get8(Officer(n) + 19), static_cast<uint32_t>(model::kOrdinary));
  }
  // Officer 12 keeps corps 0xFF: the officers not yet appeared stay out of the move.
  EXPECT_EQ(after.Get8(Officer(12) + 2), 0xFFu);
  for (size_t at = Officer(760); at < Officer(832); ++at) ASSERT_EQ(after.bytes[at], save.bytes[at]) << at;
  // The city list's in-office cell for city 49 is refreshed from the places data after the move.
  EXPECT_EQ(ws->cityList.rows[49].cells[model::kCityColInOffice], ws->places.InOfficeText(49));
}

TEST(AreaPageTest, AFacilityGoesToEveryUnheldAreaOnly) {
  SaveBytes save;
  save.UseForce(0);
  save.Corps(0, 0, 1, 10);
  // Three of the 69 areas are held by corps 0 with facility 3; the other 66 are unheld.
  for (int a : {0, 30, 68}) {
    save.U8(Fort(a) + 2, 0);  // held by corps 0
    save.U8(Fort(a) + 1, 3);
  }
  auto ws = Loaded(save);
  auto form = model::AreaPage::Show(*ws, 1).form;
  form.choice["ComboAreaItem"] = 1;
  EXPECT_NE(model::AreaPage::FillCaption(form).find("砦"), std::string::npos);
  const auto message = model::AreaPage::FillUnheld(*ws, form);
  // The message counts 66 areas filled: 69 less the three held.
  EXPECT_NE(message.find("(66)"), std::string::npos) << message;
  const SaveBytes after(ws->buffer.FileBytes());
  for (int a = 0; a < 69; ++a) EXPECT_EQ(after.Get8(Fort(a) + 1), a == 0 || a == 30 || a == 68 ? 3u : 1u) << a;

  // With the last entry, 無, FillUnheld reports nothing and leaves every byte as it was.
  form.choice["ComboAreaItem"] = static_cast<int>(model::kFacilities.size()) - 1;  // 無
  const auto before = ws->buffer.FileBytes();
  EXPECT_TRUE(model::AreaPage::FillUnheld(*ws, form).empty());
  EXPECT_EQ(ws->buffer.FileBytes(), before);
}

// Officer 5 leads a field army in city 3; units 1000.. are troops.
TEST(UnitPageTest, TroopsAreThoseOfTheLeaderOrOfOfficersBesideHimAndNobodyNeverMatches) {
  SaveBytes save;
  save.U16(OutCast(5) + 2, 5);
  for (int n : {5, 6}) save.U16(Officer(n) + 3, 3);
  save.U16(Officer(7) + 3, 4);
  struct Troop {
    int unit, owner;
    bool listed;
  };
  // Only troops owned by the leader or by an officer in his city are listed; officer 7 elsewhere,
  // numbers past the officers (900, 0x7FFF) and officer 831 are not.
  const Troop troops[] = {{1000, 5, true},      {1001, 6, true},      {1002, 7, false},
                          {1003, 900, false},   {1004, 0x7FFF, false}, {1005, 831, false}};
  for (const auto& t : troops) {
    save.U16(Army(t.unit) + 2, static_cast<uint32_t>(t.owner));
    save.U8(Army(t.unit) + 4, 1);
  }
  auto ws = Loaded(save);
  model::BuildTroopList(*ws, 5);
  std::vector<int> listed;
  for (const auto& row : ws->troopList.rows) listed.push_back(row.record);
  EXPECT_EQ(listed, (std::vector<int>{1000, 1001}));
  // Owners out of range are turned away without the buffer counting a stray read.
  EXPECT_EQ(ws->buffer.StrayAccesses(), 0u);

  // A troop whose leader becomes "無" is nobody's, and gone from the list.
  const auto shown = model::UnitPage::ShowTroop(*ws, 1001).form;
  auto form = shown;
  // The no-officer entry stores 0xFFFF as the owner, and the rebuilt list leaves troop 1001 out.
  form.choice["ComboTeam1"] = model::kNoOfficerItem;
  ASSERT_TRUE(model::UnitPage::StoreTroop(*ws, 1001, form, shown).ok());
  EXPECT_EQ(SaveBytes(ws->buffer.FileBytes()).Get16(Army(1001) + 2), 0xFFFFu);
  model::BuildTroopList(*ws, 5);
  ASSERT_EQ(ws->troopList.rows.size(), 1u);
  EXPECT_EQ(ws->troopList.rows.front().record, 1000);
}

// The experience and battle boxes, filled, then stored with the officer as
// shown (kept), with no officer to show (kept) or with another one (all 0).
TEST(PlayerPageTest, OnlyAnotherOfficerZeroesTheRecords) {
  struct Case {
    const char* what;
    uint32_t player;
    int chosen;  // -2: as shown
    bool zeroed;
  };
  // Player 0xFFFF shows no officer; storing as shown keeps the records just as for officer 20, and
  // only choosing 21 zeroes them.
  const Case cases[] = {{"the same officer", 20, -2, false},
                        {"no officer to show", 0xFFFF, -2, false},
                        {"another officer", 20, 21, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SaveBytes save;
    save.U16(kPlayer, c.player);
    auto ws = Loaded(save);
    auto shown = model::PlayerPage::Show(*ws).form;
    auto filled = shown;
    // FillBest fills the boxes, and this first Store writes them so the second starts from filled
    // records.
    model::PlayerPage::FillBest(filled);
    ASSERT_TRUE(model::PlayerPage::Store(*ws, filled, shown).ok());
    // Shown again so the second Store compares with the stored state, not with the filled form.
    shown = model::PlayerPage::Show(*ws).form;
    auto form = shown;
    if (c.chosen != -2) form.choice["ComboPlayerSoldier"] = c.chosen;
    ASSERT_TRUE(model::PlayerPage::Store(*ws, form, shown).ok());
    const auto after = model::PlayerPage::Show(*ws).form;
    for (int box : {11, 12, 13, 14, 15, 16, 17, 21, 22, 23, 24, 25, 26, 31, 32, 33, 34, 35, 36, 37, 38, 39}) {
      const std::string name = "EditPlayer" + std::to_string(box);
      EXPECT_EQ(after.Text(name), c.zeroed ? "0" : filled.Text(name)) << name;
    }
    EXPECT_EQ(SaveBytes(ws->buffer.FileBytes()).Get16(kPlayer), c.chosen == -2 ? c.player : 21u);
    // Box 7 is not among the zeroed boxes and shows 50000 in every case.
    EXPECT_EQ(after.Text("EditPlayer7"), "50000");
  }
}

}  // namespace
}  // namespace bellwort::test
