// Everything Bellwort's pages share: the open save's bytes (`SaveBuffer`),
// the caches built from them at every load, the lists of the seven pages and
// the one sort state of the window.
//
//   Workspace ws;
//   ws.buffer.Take(bytes);
//   ws.Rebuild();              // what a load shows: every list, in order, with its selection
//   OfficerPage::Show(ws, ws.officerList.SelectedRecord());
#pragma once

#include <cstdint>

#include "bellwort/model/corps.h"
#include "bellwort/model/lists.h"
#include "bellwort/model/names.h"
#include "bellwort/model/place_counts.h"
#include "formats/save/traditional_image.h"

namespace bellwort::model {

struct Workspace {
  formats::save::TraditionalImage buffer;  // SaveBuffer
  bool loaded = false;                     // DocumentLoaded: pages and commands work only once a save is open

  Names names;
  CorpsDirectory corps;
  PlaceCounts places;

  SortState sort;
  ListModel officerList;   // AllSoldierList
  ListModel corpsList;     // AllKingList
  ListModel friendList;    // KingFriendList (the selected corps' force)
  int friendListForce = -1;  // the force friendList was built for; -1: none
  ListModel cityList;      // AllCityList
  ListModel garrisonList;  // AllCitySoldierList (the selected city)
  ListModel areaList;      // AllAreaList
  ListModel itemList;      // AllItemList
  ListModel unitList;      // AllTeamList
  ListModel troopList;     // AllTeamSoldierList (the selected unit)

  // The year ages are counted from and activation works with: `StartYear`.
  int StartYear() const;
  // The officer the player controls, if it names one.
  int PlayerOfficer() const;

  // After a save was read into `buffer`: the caches and every list, in the
  // order a load builds them, each with its first selection.
  void Rebuild();
};

}  // namespace bellwort::model
