#include "bellwort/model/workspace.h"

#include "bellwort/model/area_page.h"
#include "bellwort/model/city_page.h"
#include "bellwort/model/corps_page.h"
#include "bellwort/model/item_page.h"
#include "bellwort/model/officer_list.h"
#include "bellwort/model/unit_page.h"

namespace bellwort::model {

namespace f = formats::save::fields;

int Workspace::StartYear() const { return static_cast<int>(buffer.Get(f::StartYear, 0)); }

int Workspace::PlayerOfficer() const {
  const auto n = static_cast<int>(buffer.Get(f::PlayerPrsn, 0));
  return IsOfficer(n) ? n : -1;
}

void Workspace::Rebuild() {
  loaded = true;
  names.Refresh(buffer);
  corps.Build(buffer);
  places.Build(buffer);
  BuildCorpsList(*this);
  BuildCityList(*this);
  BuildAreaList(*this);
  BuildItemList(*this);
  BuildUnitList(*this);
  BuildOfficerList(*this);
  // The corps the player leads, else the player's own corps, else the first.
  const int player = PlayerOfficer();
  int row = -1;
  for (size_t r = 0; r < corpsList.rows.size() && player >= 0 && row < 0; ++r)
    if (corps.Entry(corpsList.rows[r].record).leader == player) row = static_cast<int>(r);
  if (row < 0 && player >= 0) row = corpsList.RowOf(static_cast<int>(buffer.Get(f::PrsnGroup, static_cast<size_t>(player))));
  if (row >= 0) corpsList.Select(row);
  BuildFriendList(*this, corpsList.SelectedRecord());
  BuildGarrisonList(*this, cityList.SelectedRecord());
  BuildTroopList(*this, unitList.SelectedRecord());
}

}  // namespace bellwort::model
