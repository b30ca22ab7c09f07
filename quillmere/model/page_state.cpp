#include "quillmere/model/page_state.h"

#include <algorithm>

namespace quillmere::model {

void PageState::Reset() {
  SpyOption = false;
  CurPrsn = CurItem = CurCity = CurForce = CurRelation = CurFort = CurGroup = 0;
  CurArmyCity = kNoArmyCity;
  CurOutCast = kNoOutCast;
  CurArmy = -1;
  PickMode = 0;
  PrsnListed.set();
  PrsnSelected.reset();
}

void PageState::SelectOfficers(const std::vector<int>& officers) {
  PrsnSelected.reset();
  const int count = static_cast<int>(PrsnSelected.size());
  int lowest = count;
  for (int n : officers) {
    if (n < 0 || n >= count) continue;
    PrsnSelected.set(static_cast<size_t>(n));
    lowest = std::min(lowest, n);
  }
  if (lowest < count) CurPrsn = lowest;
}

}  // namespace quillmere::model
