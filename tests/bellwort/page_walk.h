// A walk over every page of Bellwort as the window has them: each row of each
// list shown and stored as it was shown. For the tests of untouched stores
// and the fuzz target over any save.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "bellwort/model/area_page.h"
#include "bellwort/model/city_page.h"
#include "bellwort/model/corps_page.h"
#include "bellwort/model/item_page.h"
#include "bellwort/model/officer_page.h"
#include "bellwort/model/player_page.h"
#include "bellwort/model/unit_page.h"
#include "bellwort/model/workspace.h"

namespace bellwort::test {

// Every row of each page's lists shown and stored as shown, page by page.
using PageWalk = std::pair<const char*, std::function<void(model::Workspace&)>>;
// Builds the list once on first use and returns the same named walks each time. Each walk runs
// over one workspace, and the walks are meant to run in order on it, so later pages start from
// what earlier stores left.
inline const std::vector<PageWalk>& PageWalks() {
  using model::Workspace;
  // Function-local static, so the lambdas are built once and the vector is shared by every caller.
  static const std::vector<PageWalk> pages = {
      {"officers",
       [](Workspace& ws) {
         // Officers are walked by number over the whole range, not by list rows, so unlisted
         // officers are stored as well.
         for (int n = 0; n < model::kOfficerCount; ++n) {
           const auto shown = model::OfficerPage::Show(ws, n).form;
           model::OfficerPage::Store(ws, n, shown, shown);
           model::OfficerPage::StoreTroops(ws, n, shown, shown);
         }
       }},
      {"forces, each stored while the list shows another force's diplomacy",
       [](Workspace& ws) {
         // The friend list is not rebuilt here, so each corps is stored while it still holds
         // whatever force the last build left. An unchanged store must not write that other
         // force's diplomacy into this corps.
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
         // Cities, areas, items and units follow their list rows, so only records the lists show
         // are stored.
         for (const auto& row : ws.cityList.rows) {
           const auto shown = model::CityPage::Show(ws, row.record).form;
           model::CityPage::Store(ws, row.record, shown, shown);
         }
       }},
      {"garrisons",
       [](Workspace& ws) {
         // Garrisons are walked by unit number from 0 to 999, independent of any list, so units
         // not shown anywhere are stored too.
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
         // Troops are walked over the same 1000 unit numbers as garrisons.
         for (int unit = 0; unit < 1000; ++unit) {
           const auto shown = model::UnitPage::ShowTroop(ws, unit).form;
           model::UnitPage::StoreTroop(ws, unit, shown, shown);
         }
       }},
      {"player",
       [](Workspace& ws) {
         // The player page has a single record, so one show and one unchanged store cover it.
         const auto player = model::PlayerPage::Show(ws).form;
         model::PlayerPage::Store(ws, player, player);
       }},
  };
  return pages;
}

}  // namespace bellwort::test
