// The pages' tables against what uses them: the models' forms, the pick
// targets and the lists.
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>

#include "editor/page_table.h"
#include "formats/save/save_document.h"
#include "game.h"
#include "quillmere/model/army_page.h"
#include "quillmere/model/city_page.h"
#include "quillmere/model/force_page.h"
#include "quillmere/model/fort_page.h"
#include "quillmere/model/item_page.h"
#include "quillmere/model/officer_page.h"
#include "quillmere/model/pick.h"
#include "quillmere/model/player_page.h"
#include "quillmere/model/search_page.h"

namespace quillmere::model {
namespace {

// Pairs a page name, used only in failure messages, with a reference to the table that page's
// Table() returns.
struct NamedTable {
  const char* page;
  const editor::PageTable& table;
};

// The eight tables checked by the table-wide tests below. A page missing from this list skips the
// uniqueness, entry and pick-label checks.
std::vector<NamedTable> Tables() {
  return {{"officer", OfficerPage::Table()}, {"player", PlayerPage::Table()}, {"search", SearchList::Table()},
          {"item", ItemPage::Table()},       {"city", CityPage::Table()},     {"force", ForcePage::Table()},
          {"army", ArmyPage::Table()},       {"fort", FortPage::Table()}};
}

// The lists are built from default-constructed names, corps and armies. A combo that its page does
// not fill must still give entries from these empty sources.
TEST(PageTables, ControlNamesAreUniqueAndCombosHaveEntries) {
  editor::OfficerNames names;
  editor::CorpsList corps;
  editor::FieldArmies armies;
  const editor::ListContext lists{names, corps, armies};
  for (const auto& [page, table] : Tables()) {
    // seen is rebuilt for each table, so the same control name may appear on two different pages.
    std::set<std::string_view> seen;
    for (const auto& row : table.Rows()) {
      EXPECT_TRUE(seen.insert(row.control).second) << page << ": " << row.control << " twice";
      // kPageFills combos are skipped because their page supplies their entries when it shows, so
      // the table alone cannot list them.
      if (row.widget == editor::Widget::kCombo && row.source != editor::Source::kPageFills) {
        EXPECT_FALSE(editor::Entries(row, lists).empty()) << row.control;
      }
      if (row.field) {
        // element indexes into the field's elements, so it must stay below Elements().
        EXPECT_LT(row.element, row.field->Elements()) << row.control;
      }
    }
  }
}

// Shows the officer page with no officer, one officer and three officers selected. Each form must
// pass CheckKnows, and each row bound to a field must appear in one of the form's maps.
TEST(PageTables, WhatThePagesShowIsInTheirTables) {
  auto doc = std::make_unique<formats::save::SaveDocument>();
  doc->GroupForce.fill(0xFF);
  PageState pages;
  // Reset gives the page state its defaults before SelectOfficers changes the selection.
  pages.Reset();
  editor::OfficerNames names;
  const auto corps = editor::CorpsList::Build(*doc, names);
  const auto armies = editor::FieldArmies::Build(*doc);
  // Officers 700 and 800 are in the selection as well as 3, so the form is built from more than
  // one officer.
  for (auto selection : {std::vector<int>{}, std::vector<int>{3}, std::vector<int>{3, 700, 800}}) {
    pages.SelectOfficers(selection);
    const auto form = OfficerPage::Show(*doc, pages, {names, corps, armies});
    EXPECT_NO_THROW(OfficerPage::Table().CheckKnows(form));
    // Every field row shows something, so nothing a page holds goes unshown.
    for (const auto& row : OfficerPage::Table().Rows()) {
      if (!row.field) continue;
      const std::string name(row.control);
      // count returns 0 or 1 for each map, so the sum is nonzero exactly when the control is in
      // the text, choice or check map.
      EXPECT_TRUE(form.text.count(name) + form.choice.count(name) + form.check.count(name)) << name;
    }
  }
  // Unlike the officer page, every player-page row is checked here, not only the rows bound to a
  // field.
  const auto player = PlayerPage::Show(*doc, pages, names);
  EXPECT_NO_THROW(PlayerPage::Table().CheckKnows(player));
  for (const auto& row : PlayerPage::Table().Rows())
    EXPECT_TRUE(player.text.count(std::string(row.control)) + player.choice.count(std::string(row.control)) +
                player.check.count(std::string(row.control)))
        << row.control;
}

// Seeds the game with a force, a corps and field army 302, and collects each table with a form its
// page shows. All the forms are checked with CheckKnows at the end.
TEST(PageTables, ThePlacePagesShowOnlyWhatTheirTablesKnow) {
  testing::Game game;
  game.AddForce(0, 335, 0);
  game.AddCorps(1, 0, 2, 17);
  game.FieldArmy(302);
  game.Rebuild();
  const auto& d = game.Doc();
  auto& pages = game.pages;
  const auto lists = game.Lists();
  std::vector<std::pair<const editor::PageTable*, Form>> shown = {
      {&ItemPage::Table(), ItemPage::Show(d, 3, lists.Context())},
      {&CityPage::Table(), CityPage::Show(d, 3, lists)},
      {&FortPage::Table(), FortPage::Show(d, 3, lists)},
  };
  // Force 0 and force 1 are each shown twice, as a force and as a relation. CurForce must be set
  // before each Show, because the pages read it.
  for (int force : {0, 1}) {
    pages.CurForce = force;
    shown.push_back({&ForcePage::Table(), ForcePage::ShowForce(d, pages, lists)});
    shown.push_back({&ForcePage::Table(), ForcePage::ShowRelation(d, pages, game.forces)});
  }
  // Three corps indexes are shown, each after CurGroup is set to it.
  for (int corps : {0, 1, 2}) {
    pages.CurGroup = corps;
    shown.push_back({&ForcePage::Table(), ForcePage::ShowCorps(d, pages, lists)});
  }
  // The army page is shown once with field army 302 chosen and once with city 4 chosen. Both
  // states must give forms that the table knows.
  ArmyPage::ChooseFieldArmy(pages, 302);
  shown.push_back({&ArmyPage::Table(), ArmyPage::Show(d, pages, lists)});
  ArmyPage::ChooseCity(pages, 4);
  shown.push_back({&ArmyPage::Table(), ArmyPage::Show(d, pages, lists)});
  for (const auto& [table, form] : shown) EXPECT_NO_THROW(table->CheckKnows(form));
}

// Checks the links from pick target to table: the target's page has a table, the table has the
// target's combo, and that row carries the target's label. The next test checks the opposite
// direction.
TEST(PageTables, EveryPickTargetHasItsPurpleLabelOnItsPage) {
  const std::pair<int, const editor::PageTable*> pagesWithTables[] = {
      {kOfficerPage, &OfficerPage::Table()}, {kItemPage, &ItemPage::Table()}, {kCityPage, &CityPage::Table()},
      {kForcePage, &ForcePage::Table()},     {kArmyPage, &ArmyPage::Table()}};
  for (const auto& target : kPickTargets) {
    if (target.page == kPlayerPage) continue;  // the player page places its label itself
    const editor::PageTable* table = nullptr;
    // Linear lookup by page number; a page that is not listed leaves table null.
    for (const auto& [page, t] : pagesWithTables)
      if (page == target.page) table = t;
    // ASSERT ends the test here so that Has is never called through a null table.
    ASSERT_TRUE(table) << target.label;
    ASSERT_TRUE(table->Has(target.combo)) << target.combo;
    EXPECT_EQ(table->Find(target.combo).pickLabel, target.label);
  }
}

// Each row with a nonempty pickLabel must lead, through PickTargetOfLabel, to a target whose combo
// is that row's own control.
TEST(PageTables, EveryPurpleLabelIsAPickTargetOfItsCombo) {
  for (const auto& [page, table] : Tables())
    for (const auto& row : table.Rows()) {
      if (row.pickLabel.empty()) continue;
      const auto target = PickTargetOfLabel(row.pickLabel);
      // ASSERT keeps target from being dereferenced when no target has the label.
      ASSERT_TRUE(target) << row.pickLabel;
      EXPECT_EQ(target->combo, row.control);
    }
}

}  // namespace
}  // namespace quillmere::model
