// The record each of Quillmere's pages shows and the officer-list state,
// reset before every load.
#pragma once

#include <bitset>
#include <vector>

#include "formats/save/layout.h"

namespace quillmere::model {

struct PageState {
  static constexpr int kNoArmyCity = static_cast<int>(formats::save::kCityCount);
  static constexpr int kNoOutCast = static_cast<int>(formats::save::kOfficerCount);

  int CurPrsn = 0, CurItem = 0, CurCity = 0, CurFort = 0, CurForce = 0, CurRelation = 0, CurGroup = 0;
  int CurArmyCity = kNoArmyCity;
  int CurOutCast = kNoOutCast;
  int CurArmy = -1;
  int PickMode = 0;
  bool SpyOption = false;
  std::bitset<formats::save::kOfficerCount> PrsnListed;
  std::bitset<formats::save::kOfficerCount> PrsnSelected;

  void Reset();
  // The officer page edits the officers of the search list's selected rows;
  // the lowest becomes the current officer (which stays when none is selected).
  void SelectOfficers(const std::vector<int>& officers);
};

}  // namespace quillmere::model
