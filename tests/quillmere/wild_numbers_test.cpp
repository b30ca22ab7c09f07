// Numbers from a file that index other tables may be anything: out of range
// they count as none, on every page and in every list, and confirming what a
// page showed writes nothing back.
#include <gtest/gtest.h>

#include "game.h"
#include "quillmere/model/army_page.h"
#include "quillmere/model/city_page.h"
#include "quillmere/model/force_page.h"
#include "quillmere/model/fort_page.h"
#include "quillmere/model/item_page.h"

namespace quillmere::model {
namespace {

namespace save = formats::save;
using editor::Form;
using testing::Game;

// Starts every test from a document whose index fields point outside their tables. Two forces are
// added, then corps, forces, officers, cities, forts, items and field armies get numbers beyond
// the tables those numbers index. Each page must show these as none.
class WildNumbersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game_.AddForce(0, 10, 0);
    game_.AddForce(2, 20, 2);
    auto& d = game_.Doc();
    d.GroupLeader[0] = 900;  // force 0 has no ruler
    d.GroupGuide[0] = 50;
    d.GroupAim[0] = 200;
    d.GroupForce[1] = 70;  // a corps of no force
    d.GroupOrder[1] = 1;
    d.GroupLeader[1] = 30;
    d.ForceHost[2] = 60;
    d.ForceOutCast[2] = 1;
    // Gives officer 20, whose name the second force carries in the force list, a field-army
    // record, so that the out-of-range city written next is read from a record that exists.
    game_.FieldArmy(20);
    d.OutCastCity[20] = 200;
    d.PrsnGroup[5] = 200;
    d.CityGroup[3] = 99;
    d.CityMayor[2] = 900;
    d.CitySize[2] = 8;
    d.FortGroup[4] = 77;
    d.FortSort[4] = 200;
    d.ItemOwner[0] = 900;
    d.ItemSort[0] = 99;
    // Leader 5000 and owner 3000 are far past any officer number, and kind 77 is past its list.
    d.OutCastLeader[6] = 5000;
    d.ArmyOwner[1000] = 3000;
    d.ArmyKind[1000] = 77;
    // Officer 5's corps number was set to 200 above. This field army therefore lists a corps that
    // does not exist.
    game_.FieldArmy(5);
    // Runs after every write, so the lists the tests read (forces, corps, armies) are built from
    // the planted values and not from the clean document.
    game_.Rebuild();
  }

  // Holds the document, the pages' cursors and the derived lists that every test reads.
  Game game_;
};

// Rows and list entries print "--" where an index names nothing. The force list names a force with
// no valid ruler "无".
TEST_F(WildNumbersTest, ListsShowNone) {
  const auto& d = game_.Doc();
  // Force 0's ruler field holds 900, which is beyond every officer, so its entry is "无". The
  // second force is named after officer 20.
  EXPECT_EQ(game_.forces.names, (std::vector<std::string>{"无", game_.names.Name(20)}));
  EXPECT_EQ(game_.corps.EntryOf(1), game_.names.Name(30) + "=1=");  // a first corps names its own leader
  EXPECT_EQ(CityPage::RowOf(d, game_.Lists(), 3).cells[3], "--");
  EXPECT_EQ(CityPage::RowOf(d, game_.Lists(), 2).cells[2], "--");
  EXPECT_EQ(CityPage::RowOf(d, game_.Lists(), 2).cells[4], "--");
  EXPECT_EQ(FortPage::RowOf(d, game_.Lists(), 4).cells[2], "--");
  EXPECT_EQ(FortPage::RowOf(d, game_.Lists(), 4).cells[3], "--");
  EXPECT_EQ(ItemPage::RowOf(d, game_.names, 0).cells[2], "--");
  EXPECT_EQ(ItemPage::RowOf(d, game_.names, 0).cells[3], "--");
  // Exactly two rows are expected, one for each FieldArmy call in SetUp. The leader 5000 and owner
  // 3000 entries must add no row.
  const auto armies = ArmyPage::OutCastRows(d, game_.Lists());
  ASSERT_EQ(armies.size(), 2u);
  EXPECT_EQ(armies[0].cells[2], "--");  // officer 5's corps number names no corps
}

// A choice box that meets an out-of-range number shows one of three things, depending on its list:
// -1 (nothing chosen), 0 (the list's own none or unknown entry), or kNoOfficerEntry for officer
// lists.
TEST_F(WildNumbersTest, BoxesShowNone) {
  const auto& d = game_.Doc();
  auto& pages = game_.pages;
  pages.CurForce = 0;
  Form force = ForcePage::ShowForce(d, pages, game_.Lists());
  EXPECT_EQ(force.Choice("ComboBox_ForceKing"), -1);
  EXPECT_EQ(force.Choice("ComboBox_OutCastCity"), -1);  // no ruler, no field-army record
  EXPECT_EQ(force.Text("Edit_OutCastMoney"), "");
  pages.CurForce = 1;
  force = ForcePage::ShowForce(d, pages, game_.Lists());
  // For the second force, the out-of-range host and field-army city both fall to entry 0 rather
  // than to -1.
  EXPECT_EQ(force.Choice("ComboBox_ForceHost"), 0);
  EXPECT_EQ(force.Choice("ComboBox_OutCastCity"), 0);  // 未知
  pages.CurGroup = 0;
  Form corps = ForcePage::ShowCorps(d, pages, game_.Lists());
  // Leader 900 falls to the officer list's none entry, guide 50 to entry 0, and aim 200 to nothing
  // chosen.
  EXPECT_EQ(corps.Choice("ComboBox_GroupLeader"), editor::kNoOfficerEntry);
  EXPECT_EQ(corps.Choice("ComboBox_GroupGuide"), 0);
  EXPECT_EQ(corps.Choice("ComboBox_GroupAim"), -1);
  pages.CurGroup = 1;
  EXPECT_EQ(ForcePage::ShowCorps(d, pages, game_.Lists()).Choice("ComboBox_GroupForce"), -1);
  EXPECT_EQ(CityPage::Show(d, 3, game_.Lists()).Choice("ComboBox_CityGroup"), 0);
  EXPECT_EQ(CityPage::Show(d, 2, game_.Lists()).Choice("ComboBox_CityMayor"), editor::kNoOfficerEntry);
  EXPECT_EQ(FortPage::Show(d, 4, game_.Lists()).Choice("ComboBox_FortGroup"), 0);
  EXPECT_EQ(ItemPage::Show(d, 0, game_.Lists().Context()).Choice("ComboBox_ItemOwner"), editor::kNoOfficerEntry);
}

// Every page is shown and then confirmed with the same form as both the edited and the shown form.
// Afterwards the rendered document must equal the render taken before any confirmation, so no
// out-of-range value may be rewritten.
TEST_F(WildNumbersTest, ConfirmingWhatWasShownChangesNothing) {
  auto& d = game_.Doc();
  auto& pages = game_.pages;
  // Taken before any Show or Confirm, so that the comparison at the end covers every page.
  const auto before = game_.Render();
  const auto lists = game_.Lists();
  int follow = -1;
  // The bound is inclusive, so one page past the last listed force is shown and confirmed too.
  for (int p = 0; p <= game_.forces.Count(); ++p) {
    pages.CurForce = p;
    const Form shown = ForcePage::ShowForce(d, pages, lists);
    // Passing `shown` twice means no box differs from what the page displayed.
    const auto result = ForcePage::ConfirmForce(d, pages, shown, shown, lists, &follow);
    EXPECT_FALSE(result.error) << p;
    // Every relation of the current force with each listed force is shown and set back unchanged.
    for (pages.CurRelation = 0; pages.CurRelation < game_.forces.Count(); ++pages.CurRelation)
      EXPECT_FALSE(ForcePage::SetRelation(d, pages, ForcePage::ShowRelation(d, pages, game_.forces), game_.forces)
                       .error);
  }
  for (pages.CurGroup = 0; pages.CurGroup < static_cast<int>(game_.corps.slots.size()); ++pages.CurGroup) {
    const Form shown = ForcePage::ShowCorps(d, pages, lists);
    EXPECT_TRUE(ForcePage::ConfirmCorps(d, pages, shown, shown, lists, &follow).ok()) << pages.CurGroup;
  }
  for (int c = 0; c < static_cast<int>(save::kCityCount); ++c) {
    const Form shown = CityPage::Show(d, c, lists);
    EXPECT_TRUE(CityPage::Confirm(d, c, shown, shown, lists).ok());
  }
  for (int f = 0; f < static_cast<int>(save::kFortCount); ++f) {
    const Form shown = FortPage::Show(d, f, lists);
    EXPECT_TRUE(FortPage::Confirm(d, f, shown, shown, lists).ok());
  }
  for (int i = 0; i < static_cast<int>(save::kItemCount); ++i) {
    const Form shown = ItemPage::Show(d, i, lists.Context());
    EXPECT_TRUE(ItemPage::Confirm(d, i, shown, shown, lists.Context()).ok());
  }
  // Visits each field army's leader and confirms every existing unit row.
  for (int k : game_.armies.leaders) {
    ArmyPage::ChooseFieldArmy(pages, k);
    for (const auto& row : ArmyPage::UnitRows(d, pages)) {
      if (row.pinned) continue;  // confirming "新建" creates a unit
      pages.CurArmy = row.record;
      const Form shown = ArmyPage::Show(d, pages, lists);
      EXPECT_TRUE(ArmyPage::Confirm(d, pages, shown, shown, lists).ok());
    }
  }
  // The city army page is confirmed for every city, including the out-of-range ones.
  for (int c = 0; c < static_cast<int>(save::kCityCount); ++c) {
    ArmyPage::ChooseCity(pages, c);
    const Form shown = ArmyPage::Show(d, pages, lists);
    EXPECT_TRUE(ArmyPage::Confirm(d, pages, shown, shown, lists).ok());
  }
  // Any byte written back by any of the confirmations above would make the two renders differ.
  EXPECT_EQ(game_.Render(), before);
}

}  // namespace
}  // namespace quillmere::model
