#include <gtest/gtest.h>

#include <functional>

#include "bellwort/model/area_page.h"
#include "bellwort/model/city_page.h"
#include "bellwort/model/corps_page.h"
#include "bellwort/model/item_page.h"
#include "bellwort/model/player_page.h"
#include "bellwort/model/unit_page.h"
#include "fixture.h"
#include "scratch_dir.h"

namespace bellwort::test {
namespace {

using model::Workspace;

// Every row of each page's lists shown and stored as shown, page by page.
const std::vector<std::pair<const char*, std::function<void(Workspace&)>>>& Pages() {
  static const std::vector<std::pair<const char*, std::function<void(Workspace&)>>> pages = {
      {"forces, each stored while the list shows another force's diplomacy",
       [](Workspace& ws) {
         for (const auto& row : ws.corpsList.rows) {
           const auto shown = model::CorpsPage::Show(ws, row.record).form;
           model::CorpsPage::Store(ws, row.record, shown, shown);
         }
       }},
      {"forces",
       [](Workspace& ws) {
         for (const auto& row : ws.corpsList.rows) {
           model::BuildFriendList(ws, row.record);  // as choosing the corps in the list does
           const auto shown = model::CorpsPage::Show(ws, row.record).form;
           model::CorpsPage::Store(ws, row.record, shown, shown);
         }
       }},
      {"cities",
       [](Workspace& ws) {
         for (const auto& row : ws.cityList.rows) {
           const auto shown = model::CityPage::Show(ws, row.record).form;
           model::CityPage::Store(ws, row.record, shown, shown);
         }
       }},
      {"garrisons",
       [](Workspace& ws) {
         for (int unit = 0; unit < 1000; ++unit) {
           const auto shown = model::CityPage::ShowGarrison(ws, unit);
           model::CityPage::StoreGarrison(ws, unit, shown, shown);
         }
       }},
      {"areas",
       [](Workspace& ws) {
         for (const auto& row : ws.areaList.rows) {
           const auto shown = model::AreaPage::Show(ws, row.record).form;
           model::AreaPage::Store(ws, row.record, shown, shown);
         }
       }},
      {"items",
       [](Workspace& ws) {
         for (const auto& row : ws.itemList.rows) {
           const auto shown = model::ItemPage::Show(ws, row.record);
           model::ItemPage::Store(ws, row.record, shown, shown);
         }
       }},
      {"units",
       [](Workspace& ws) {
         for (const auto& row : ws.unitList.rows) {
           const auto shown = model::UnitPage::Show(ws, row.record).form;
           model::UnitPage::Store(ws, row.record, shown, shown);
         }
       }},
      {"troops",
       [](Workspace& ws) {
         for (int unit = 0; unit < 1000; ++unit) {
           const auto shown = model::UnitPage::ShowTroop(ws, unit).form;
           model::UnitPage::StoreTroop(ws, unit, shown, shown);
         }
       }},
      {"player",
       [](Workspace& ws) {
         const auto player = model::PlayerPage::Show(ws).form;
         model::PlayerPage::Store(ws, player, player);
       }},
  };
  return pages;
}

// The first offset at which two images differ, or -1.
long FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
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
    EXPECT_FALSE(ws.corpsList.rows.empty());
    EXPECT_FALSE(ws.cityList.rows.empty());
    EXPECT_FALSE(ws.itemList.rows.empty());
    for (const auto& [page, storeAll] : Pages()) {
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

}  // namespace
}  // namespace bellwort::test
