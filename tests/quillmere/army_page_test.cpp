// The unit page: what its three lists show, confirming units and field
// armies, and the reinforcement buttons with their troop types drawn from a
// generator the test controls.
#include "quillmere/model/army_page.h"

#include <gtest/gtest.h>

#include "game.h"

namespace quillmere::model {
namespace {

namespace save = formats::save;
using editor::Form;
using testing::Game;

// Hands out the given numbers in turn.
RandomNumbers Sequence(std::vector<uint32_t> numbers) {
  // The shared state lets every copy of the function advance one position; the index wraps with
  // modulo, so the numbers repeat.
  auto state = std::make_shared<std::pair<std::vector<uint32_t>, size_t>>(std::move(numbers), 0);
  return [state] { return state->first[state->second++ % state->first.size()]; };
}

// Collects each row's record number in list order, so tests can compare whole lists.
std::vector<int> Records(const std::vector<editor::ReportRow>& rows) {
  std::vector<int> records;
  for (const auto& row : rows) records.push_back(row.record);
  return records;
}

// Confirm rebuilds the game's derived lists after writing, so a later Show or UnitRows sees the
// change.
class ArmyPageTest : public ::testing::Test {
 protected:
  save::SaveDocument& Doc() { return game_.Doc(); }
  void Unit(size_t u, int16_t owner, uint8_t kind, uint16_t count) {
    Doc().ArmyOwner[u] = owner;
    Doc().ArmyKind[u] = kind;
    Doc().ArmyCount[u] = count;
  }
  Form Show() { return ArmyPage::Show(Doc(), game_.pages, game_.Lists()); }
  editor::ConfirmResult Confirm(const Form& form, const Form& shown) {
    auto result = ArmyPage::Confirm(Doc(), game_.pages, form, shown, game_.Lists());
    game_.Rebuild();
    return result;
  }

  Game game_;
};

// 303 is led by 302, so only 302 is listed as a field army. Its units show in order 1000 and 1003,
// followed by a pinned "新建" row for free slot 1002, since 1001 belongs to 303. Choosing city 5
// starts at unit 100 and shows twenty slots; slot 101 shows kind 3 as "骑兵".
TEST_F(ArmyPageTest, TheListsShowGarrisonsFieldArmiesAndTheirUnits) {
  game_.FieldArmy(302);
  Doc().OutCastLeader[303] = 302;  // led by someone else: not a field army of its own
  Doc().OutCastMoney[302] = 500;
  Unit(1000, 302, 0, 3000);
  Unit(1001, 303, 3, 4000);
  Unit(1003, 302, 6, 5000);
  Unit(5 * 20 + 1, 5, 3, 2000);
  game_.Rebuild();
  const auto armies = ArmyPage::OutCastRows(Doc(), game_.Lists());
  ASSERT_EQ(Records(armies), std::vector<int>{302});
  EXPECT_EQ(armies[0].cells, (std::vector<std::string>{"302", game_.names.Name(302), "--", "500", "0", "0", "0"}));

  ArmyPage::ChooseFieldArmy(game_.pages, 302);
  auto units = ArmyPage::UnitRows(Doc(), game_.pages);
  EXPECT_EQ(Records(units), (std::vector<int>{1000, 1003, 1002}));
  EXPECT_TRUE(units.back().pinned);
  EXPECT_EQ(units.back().cells, (std::vector<std::string>{"1002", "新建", "0", "0", "0"}));

  ArmyPage::ChooseCity(game_.pages, 5);
  EXPECT_EQ(game_.pages.CurArmy, 100);
  EXPECT_EQ(game_.pages.CurOutCast, PageState::kNoOutCast);
  units = ArmyPage::UnitRows(Doc(), game_.pages);
  ASSERT_EQ(units.size(), 20u);
  EXPECT_EQ(units[0].cells, (std::vector<std::string>{"100", "--", "0", "0", "0"}));
  EXPECT_EQ(units[1].cells, (std::vector<std::string>{"101", "骑兵", "2000", "0", "0"}));
  const auto buttons = ArmyPage::Enabled(Doc(), game_.pages);
  EXPECT_TRUE(buttons.city && buttons.unit && !buttons.fieldArmy);
}

// With nothing chosen, the boxes show leader 0, money 0 and StartY -1, and all three reinforce
// buttons are disabled.
TEST_F(ArmyPageTest, WithoutAFieldArmyTheBoxesReadOfficerZeroAndNoPlace) {
  ArmyPage::ChooseNothing(game_.pages);
  const Form form = Show();
  EXPECT_EQ(form.Choice("ComboBox_ArmyLeader"), 0);
  EXPECT_EQ(form.Text("Edit_ArmyMoney"), "0");
  EXPECT_EQ(form.Text("Edit_ArmyStartY"), "-1");
  EXPECT_EQ(form.Choice("ComboBox_ArmyBingzhong"), 0);
  EXPECT_EQ(form.Text("Edit_ArmyBingshu"), "0");
  const auto buttons = ArmyPage::Enabled(Doc(), game_.pages);
  EXPECT_FALSE(buttons.city || buttons.unit || buttons.fieldArmy);
}

// Field army 302 has no units, so only new slot 1000 is offered. Combo index 4 is stored as kind
// 3, since index 0 is "--", and box CB_AB2 sets weapon bit 0x02. After confirming, 1000 joins 302
// and 1001 becomes the new row.
TEST_F(ArmyPageTest, ANewUnitJoinsItsFieldArmyOnConfirm) {
  game_.FieldArmy(302);
  game_.Rebuild();
  ArmyPage::ChooseFieldArmy(game_.pages, 302);
  auto units = ArmyPage::UnitRows(Doc(), game_.pages);
  ASSERT_EQ(Records(units), std::vector<int>{1000});
  game_.pages.CurArmy = 1000;
  EXPECT_TRUE(ArmyPage::IsNewUnit(Doc(), game_.pages));
  EXPECT_FALSE(ArmyPage::Enabled(Doc(), game_.pages).unit);  // "部队增强" does not act on "新建"
  const Form shown = Show();
  Form form = shown;
  form.choice["ComboBox_ArmyBingzhong"] = 4;  // 骑兵
  form.text["Edit_ArmyBingshu"] = "3000";
  form.check["CB_AB2"] = editor::Tri::Checked;
  ASSERT_TRUE(Confirm(form, shown).ok());
  EXPECT_EQ(Doc().ArmyOwner[1000], 302);
  EXPECT_EQ(Doc().ArmyKind[1000], 3);
  EXPECT_EQ(Doc().ArmyCount[1000], 3000);
  EXPECT_EQ(Doc().ArmyWeapons[1000], 0x02);
  EXPECT_EQ(Records(ArmyPage::UnitRows(Doc(), game_.pages)), (std::vector<int>{1000, 1001}));
}

// In a scenario, slots 1000 to 1049 belong to army 11 and slot 1050 is marked absent. Army 10 is
// therefore shown no rows at all, not even a new-unit row.
TEST_F(ArmyPageTest, AScenarioOffersOnlyTheUnitSlotsItHolds) {
  Doc().layout = save::Layout::Scenario;
  game_.FieldArmy(10);
  for (size_t u = 1000; u < 1050; ++u) Unit(u, 11, 0, 100);
  Unit(1050, -1, save::kNone8, 0);  // a slot a scenario does not have
  game_.Rebuild();
  ArmyPage::ChooseFieldArmy(game_.pages, 10);
  EXPECT_TRUE(ArmyPage::UnitRows(Doc(), game_.pages).empty());
}

// A new leader takes the units that have troops, while empty slot 1001 stays with 302. The army's
// leader and X position are written, and the rebuilt leader list is empty. Choosing no officer
// then releases every unit of army 400, empty ones included, and sets its leader to -1.
TEST_F(ArmyPageTest, ANewLeaderTakesTheUnitsAndNoneReleasesThem) {
  game_.FieldArmy(302);
  Unit(1000, 302, 0, 3000);
  Unit(1001, 302, save::kNone8, 0);
  game_.Rebuild();
  ArmyPage::ChooseFieldArmy(game_.pages, 302);
  const Form shown = Show();
  EXPECT_EQ(shown.Choice("ComboBox_ArmyLeader"), 302);
  Form form = shown;
  form.choice["ComboBox_ArmyLeader"] = 303;
  form.text["Edit_ArmyX"] = "140";
  ASSERT_TRUE(Confirm(form, shown).ok());
  EXPECT_EQ(Doc().ArmyOwner[1000], 303);
  EXPECT_EQ(Doc().ArmyOwner[1001], 302);  // an empty unit stays
  EXPECT_EQ(Doc().OutCastLeader[302], 303);
  EXPECT_EQ(Doc().OutCastX[302], 140);
  EXPECT_TRUE(game_.armies.leaders.empty());

  game_.FieldArmy(400);
  Unit(1002, 400, 1, 100);
  Unit(1003, 400, save::kNone8, 0);
  game_.Rebuild();
  ArmyPage::ChooseFieldArmy(game_.pages, 400);
  const Form shown2 = Show();
  form = shown2;
  form.choice["ComboBox_ArmyLeader"] = editor::kNoOfficerEntry;
  ASSERT_TRUE(Confirm(form, shown2).ok());
  EXPECT_EQ(Doc().ArmyOwner[1002], -1);
  EXPECT_EQ(Doc().ArmyOwner[1003], -1);
  EXPECT_EQ(Doc().OutCastLeader[400], -1);
}

// City 3's slots start at 60. Medium strength raises slot 61 to 100 experience and morale, keeps
// slot 60's higher count and experience, and gives empty slot 62 type 21 % 9 with 5000 troops. It
// reaches the first five slots; strong reaches ten, with 10000 troops and weapons 0xFF.
TEST_F(ArmyPageTest, ReinforcingACityRaisesButNeverLowers) {
  for (size_t i = 0; i < 5; ++i) Unit(60 + i, 3, 2, 8000);
  Unit(62, 3, save::kNone8, 0);
  Doc().ArmyExp[60] = 150;
  ArmyPage::ChooseCity(game_.pages, 3);
  ASSERT_TRUE(ArmyPage::ReinforceCity(Doc(), game_.pages, Sequence({21}), ArmyPage::Strength::kMedium));
  EXPECT_EQ(Doc().ArmyCount[60], 8000);
  EXPECT_EQ(Doc().ArmyExp[60], 150);
  EXPECT_EQ(Doc().ArmyExp[61], 100);
  EXPECT_EQ(Doc().ArmyMorale[61], 100);
  EXPECT_EQ(Doc().ArmyKind[62], 21 % 9);  // an empty slot gets a type
  EXPECT_EQ(Doc().ArmyCount[62], 5000);
  EXPECT_EQ(Doc().ArmyKind[61], 2);        // a slot with troops keeps its type
  EXPECT_EQ(Doc().ArmyKind[65], save::kNone8);  // beyond the first five

  ASSERT_TRUE(ArmyPage::ReinforceCity(Doc(), game_.pages, Sequence({27}), ArmyPage::Strength::kStrong));
  EXPECT_EQ(Doc().ArmyKind[65], 27 % 14);
  EXPECT_EQ(Doc().ArmyCount[69], 10000);
  EXPECT_EQ(Doc().ArmyWeapons[69], 0xFF);
  EXPECT_EQ(Doc().ArmyKind[70], save::kNone8);

  // With nothing chosen the call returns false and the rendered document is unchanged.
  ArmyPage::ChooseNothing(game_.pages);
  const auto before = game_.Render();
  EXPECT_FALSE(ArmyPage::ReinforceCity(Doc(), game_.pages, Sequence({1}), ArmyPage::Strength::kStrong));
  EXPECT_EQ(game_.Render(), before);
}

// City 2 is in corps 1, which a force uses, so all ten of its slots get type 13 % 8, 10000 troops
// and morale 200, and slot 40's weapons are kept. City 4's corps 9 is unused, so slot 80 stays
// empty. A later medium pass leaves slot 40's type as it was.
TEST_F(ArmyPageTest, ReinforcingAllCitiesReachesTheCitiesOfCorpsInUse) {
  game_.AddForce(0, 335, 1);
  auto& d = Doc();
  d.CityGroup[2] = 1;
  d.CityGroup[4] = 9;  // a corps slot nobody uses
  Unit(40, 2, 3, 100);
  d.ArmyWeapons[40] = 0x05;
  ArmyPage::ReinforceAllCities(d, Sequence({13}), ArmyPage::Strength::kStrong);
  for (size_t u = 40; u < 50; ++u) {
    EXPECT_EQ(d.ArmyKind[u], 13 % 8) << u;  // every slot, troops or not
    EXPECT_EQ(d.ArmyCount[u], 10000) << u;
    EXPECT_EQ(d.ArmyMorale[u], 200) << u;
  }
  EXPECT_EQ(d.ArmyWeapons[40], 0x05);  // weapons stay
  EXPECT_EQ(d.ArmyKind[50], save::kNone8);
  EXPECT_EQ(d.ArmyKind[80], save::kNone8);  // city 4

  ArmyPage::ReinforceAllCities(d, Sequence({4}), ArmyPage::Strength::kMedium);
  EXPECT_EQ(d.ArmyKind[40], 13 % 8);
  EXPECT_EQ(d.ArmyKind[80], save::kNone8);
}

// Only 302's units change: empty slot 1000 gets type 17 % 9, and 1001 keeps type 5 with 10000
// troops and all weapons, while 303's unit 1002 is untouched. The money goes to 999999 and the
// form's box shows it. ReinforceUnit then restores 1001's weapons and updates the troop count and
// weapon checks on the form.
TEST_F(ArmyPageTest, ReinforcingAUnitAndAFieldArmy) {
  game_.FieldArmy(302);
  Unit(1000, 302, save::kNone8, 0);
  Unit(1001, 302, 5, 100);
  Unit(1002, 303, 5, 100);
  game_.Rebuild();
  ArmyPage::ChooseFieldArmy(game_.pages, 302);
  Form form = Show();
  ASSERT_TRUE(ArmyPage::ReinforceFieldArmy(Doc(), game_.pages, Sequence({17}), form));
  EXPECT_EQ(Doc().ArmyKind[1000], 17 % 9);
  EXPECT_EQ(Doc().ArmyKind[1001], 5);
  EXPECT_EQ(Doc().ArmyCount[1001], 10000);
  EXPECT_EQ(Doc().ArmyWeapons[1001], 0xFF);
  EXPECT_EQ(Doc().ArmyCount[1002], 100);
  EXPECT_EQ(Doc().OutCastMoney[302], 999999u);
  EXPECT_EQ(form.Text("Edit_ArmyFood"), "999999");

  game_.pages.CurArmy = 1001;
  Doc().ArmyWeapons[1001] = 0;
  ASSERT_TRUE(ArmyPage::ReinforceUnit(Doc(), game_.pages, form));
  EXPECT_EQ(Doc().ArmyWeapons[1001], 0xFF);
  EXPECT_EQ(form.Text("Edit_ArmyBingshu"), "10000");
  EXPECT_EQ(form.Check("CB_ABAll"), editor::Tri::Checked);
  EXPECT_EQ(form.Check("CB_AB7"), editor::Tri::Checked);
}

}  // namespace
}  // namespace quillmere::model
