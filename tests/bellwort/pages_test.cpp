/*
 * Tests the non-officer pages: every page walk over two demo saves, the player page's spy action
 * and date boxes, corps colours and diplomacy, and how choosing none is stored in item, troop and
 * garrison boxes. Each test loads a save into a Workspace, shows a page, edits a copy of the shown
 * form and stores it against the shown form. It then checks the file bytes, usually that exactly
 * the expected bytes changed. The demo test runs every PageWalk in order on one workspace and
 * checks the file after each.
 */
#include <gtest/gtest.h>

#include "bellwort/model/city_page.h"
#include "bellwort/model/corps_page.h"
#include "bellwort/model/item_page.h"
#include "bellwort/model/texts.h"
#include "bellwort/model/unit_page.h"
#include "bellwort/model/player_page.h"
#include "fixture.h"
#include "page_walk.h"
#include "scratch_dir.h"

namespace bellwort::test {
namespace {

using model::Workspace;

// The first offset at which two images differ, or -1.
long FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  // Compares up to the shorter length; if that prefix matches but the sizes differ, the answer is
  // the shorter length, e.g. {1,2} against {1,2,3} gives 2.
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i]) return static_cast<long>(i);
  return a.size() == b.size() ? -1 : static_cast<long>(std::min(a.size(), b.size()));
}

TEST(DemoPagesTest, EveryPageStoredUntouchedKeepsTheFileAndReadsNothingOutside) {
  test_support::ScratchDir dir("bellwort_pages");
  for (const char* name : {"Save003.s10", "Save005.s10"}) {
    SCOPED_TRACE(name);
    const auto file = DemoSave(dir.Path().string(), name);
    Workspace ws;
    ASSERT_EQ(ws.buffer.Take(file), formats::save::TakeError::kNone);
    ws.Rebuild();
    // The walks below store list rows, so empty lists would let them pass without storing
    // anything.
    EXPECT_FALSE(ws.corpsList.rows.empty());
    EXPECT_FALSE(ws.cityList.rows.empty());
    EXPECT_FALSE(ws.itemList.rows.empty());
    // Walks run one after another on the same workspace; a difference is reported under the walk
    // that first made it, with its offset.
    for (const auto& [page, storeAll] : PageWalks()) {
      storeAll(ws);
      EXPECT_EQ(FirstDifference(ws.buffer.FileBytes(), file), -1) << page;
      EXPECT_EQ(ws.buffer.StrayAccesses(), 0u) << page;
    }
  }
}

TEST(PlayerPageTest, SpiesEverywhereWritesTheCitiesAndTheTailOnly) {
  SaveBytes save;
  auto ws = Loaded(save);
  model::PlayerPage::SpiesEverywhere(*ws);
  const auto after = ws->buffer.FileBytes();
  for (size_t at = 0; at < after.size(); ++at) {
    // The first 50 bytes from kSpy become 3 and the next 50 become 0xFF; every other byte must
    // equal the loaded save.
    const uint8_t expected = at >= kSpy && at < kSpy + 50 ? 3 : at >= kSpy + 50 && at < kSpy + 100 ? 0xFF : save.bytes[at];
    ASSERT_EQ(after[at], expected) << at;
  }
}

// The date boxes: D = typed date - start date, in days of 30-day months.
TEST(PlayerPageTest, TheDateMovesTheElapsedTimeOrTheStartAndRefusesNoDate) {
  struct Case {
    const char *year, *month, *day;
    bool stored;
    uint32_t elapsed;     // eighths of a day, when stored
    uint32_t startMonth;  // the start's month afterwards
  };
  // The fixture starts at 200-3-10 with nothing elapsed.
  const Case cases[] = {{"200", "4", "25", true, 8 * 45, 3},
                        {"200", "3", "10", true, 0, 3},
                        {"199", "12", "1", true, 0, 12},
                        {"200", "13", "1", false, 0, 3},
                        {"200", "5", "31", false, 0, 3},
                        {"200", "0", "5", false, 0, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.year) + "-" + c.month + "-" + c.day);
    SaveBytes save;
    save.U16(kStartYear, 200);
    save.U8(kStartMonth, 3);
    save.U8(kStartDay, 10);
    auto ws = Loaded(save);
    const auto shown = model::PlayerPage::Show(*ws).form;
    auto form = shown;
    form.text["EditPlayer1"] = c.year;
    form.text["EditPlayer2"] = c.month;
    form.text["EditPlayer3"] = c.day;
    const auto result = model::PlayerPage::Store(*ws, form, shown);
    const auto after = ws->buffer.FileBytes();
    // A store succeeds exactly when it returns no error. A refused date must leave every byte of
    // the file as it was.
    EXPECT_EQ(!result.error, c.stored) << result.error.value_or("");
    if (!c.stored) {
      EXPECT_EQ(after, save.bytes);
      continue;
    }
    SaveBytes stored(after);
    EXPECT_EQ(stored.Get32(kElapsed), c.elapsed);
    EXPECT_EQ(stored.Get8(kStartMonth), c.startMonth);
  }
}

TEST(CorpsPageTest, AColourTakenFromAnotherCorpsGivesItTheOldColour) {
  SaveBytes save;
  save.UseForce(2);
  save.UseForce(7);
  // Corps 9 and 12 both use colour 7. Taking 7 for corps 3 gives its old colour 2 to corps 9 only,
  // and corps 12 keeps 7.
  save.Corps(3, 2, 1, 10);
  save.Corps(9, 7, 1, 11);
  save.Corps(12, 7, 2, 12);
  auto ws = Loaded(save);
  const auto shown = model::CorpsPage::Show(*ws, 3).form;
  auto form = shown;
  form.choice["ComboKingColor"] = 7;
  model::CorpsPage::Store(*ws, 3, form, shown);
  const SaveBytes after(ws->buffer.FileBytes());
  EXPECT_EQ(after.Get8(Group(3) + 1), 7u);
  EXPECT_EQ(after.Get8(Group(9) + 1), 2u);
  EXPECT_EQ(after.Get8(Group(12) + 1), 7u) << "only one corps gives its colour back";
}

TEST(CorpsPageTest, FriendshipIsWrittenBothWaysAndTheAllianceOnlyInTheForceShown) {
  SaveBytes save;
  save.UseForce(1);
  save.UseForce(4);
  save.Corps(0, 1, 1, 5);
  save.Corps(1, 4, 1, 6);
  auto ws = Loaded(save);
  model::BuildFriendList(*ws, 0);
  int row = -1;
  for (size_t r = 0; r < ws->friendList.rows.size(); ++r)
    if (ws->friendList.rows[r].record == 4) row = static_cast<int>(r);
  ASSERT_GE(row, 0);
  // The friendship and alliance are set on the friend row for force 4 while corps 0 of force 1 is
  // shown. The store then writes them along with an otherwise unchanged form.
  model::CorpsPage::SetFriendship(*ws, row, 55);
  model::CorpsPage::SetAlly(*ws, row, true);
  const auto shown = model::CorpsPage::Show(*ws, 0).form;
  model::CorpsPage::Store(*ws, 0, shown, shown);
  const SaveBytes after(ws->buffer.FileBytes());
  // Friendship 55 is written in both directions. The alliance sets bit 4 (1 << 4) in force 1's
  // byte at +8 only, and exactly these three bytes change in the whole file.
  EXPECT_EQ(after.Get8(2574), 55u);
  EXPECT_EQ(after.Get8(2769), 55u);
  EXPECT_EQ(after.Get8(Force(1) + 8), 1u << 4);
  EXPECT_EQ(after.Get8(Force(4) + 8), 0u);
  size_t changed = 0;
  for (size_t at = 0; at < after.bytes.size(); ++at) changed += after.bytes[at] != save.bytes[at];
  EXPECT_EQ(changed, 3u);
}

// "無" chosen in a box: nobody is 0xFFFF, no troop type 0xFF, and an item kind
// of none keeps the kind stored (there is no byte for it).
TEST(PagesTest, NoneChosenWritesNobodyOrNoTypeAndKeepsAnItemsKind) {
  // A unit of the demo's first field army, which the troop list shows.
  test_support::ScratchDir dir("bellwort_none");
  // A demo save is used because its first field army gives the troop list a row; the asserts make
  // sure the leader and troop type are not already none, so the checks below prove a write.
  SaveBytes save(DemoSave(dir.Path().string(), "Save003.s10"));
  auto ws = Loaded(save);
  ASSERT_FALSE(ws->troopList.rows.empty());
  const int unit = ws->troopList.rows.front().record;
  ASSERT_NE(save.Get16(Army(unit) + 2), 0xFFFFu);
  ASSERT_NE(save.Get8(Army(unit) + 4), 0xFFu);
  // The item kind and garrison type are preset in the save, and the workspace is loaded again so
  // it reads them.
  save.U8(Item(3) + 1, 5);
  save.U8(Army(6) + 4, 3);
  ws = Loaded(save);

  auto item = model::ItemPage::Show(*ws, 3);
  const auto itemShown = item;
  // The last entry of kItemKinds is none. It has no stored byte, so item 3 must keep kind 5.
  item.choice["ComboItemType"] = static_cast<int>(model::kItemKinds.size()) - 1;
  model::ItemPage::Store(*ws, 3, item, itemShown);

  const auto troopShown = model::UnitPage::ShowTroop(*ws, unit).form;
  auto troop = troopShown;
  // None for the leader writes 0xFFFF, and the last troop type, none, writes 0xFF, in the troop
  // record and in garrison 6 alike.
  troop.choice["ComboTeam1"] = model::kNoOfficerItem;
  troop.choice["ComboTeam2"] = static_cast<int>(model::kTroopTypes.size()) - 1;
  model::UnitPage::StoreTroop(*ws, unit, troop, troopShown);

  const auto garrisonShown = model::CityPage::ShowGarrison(*ws, 6);
  auto garrison = garrisonShown;
  garrison.choice["ComboCitySoldierType"] = static_cast<int>(model::kTroopTypes.size()) - 1;
  model::CityPage::StoreGarrison(*ws, 6, garrison, garrisonShown);

  const SaveBytes after(ws->buffer.FileBytes());
  EXPECT_EQ(after.Get8(Item(3) + 1), 5u);
  EXPECT_EQ(after.Get16(Army(unit) + 2), 0xFFFFu);
  EXPECT_EQ(after.Get8(Army(unit) + 4), 0xFFu);
  EXPECT_EQ(after.Get8(Army(6) + 4), 0xFFu);
}

}  // namespace
}  // namespace bellwort::test
