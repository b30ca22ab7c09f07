// Picking an officer for a field of another page: a double click on the
// field's purple label opens the search page, and the officer chosen there
// comes back into the field's box.
#pragma once

#include <optional>
#include <string_view>

namespace quillmere::model {

inline constexpr int kPlayerPage = 0, kSearchPage = 1, kOfficerPage = 2, kItemPage = 3, kCityPage = 4, kForcePage = 5,
                     kArmyPage = 6, kFortPage = 7;

struct PickTarget {
  int mode;                // PickMode while the pick is in progress
  std::string_view label;  // the purple label's control
  std::string_view combo;  // the box that receives the officer
  int page;                // the page that holds it
};

inline constexpr PickTarget kPickTargets[] = {
    {1, "Label_CityMayor", "ComboBox_CityMayor", kCityPage},
    {2, "Label_Family", "ComboBox_Family", kOfficerPage},
    {3, "Label_Father", "ComboBox_Father", kOfficerPage},
    {4, "Label_Mother", "ComboBox_Mother", kOfficerPage},
    {5, "Label_Another", "ComboBox_Another", kOfficerPage},
    {6, "Label_Brother", "ComboBox_Brother", kOfficerPage},
    {7, "Label_Enemy", "ComboBox_Enemy", kOfficerPage},
    {8, "Label_ItemOwner", "ComboBox_ItemOwner", kItemPage},
    {9, "Label_Player", "ComboBox_Player", kPlayerPage},
    {10, "Label_ArmyLeader", "ComboBox_ArmyLeader", kArmyPage},
    {11, "Label_ForceKing", "ComboBox_ForceKing", kForcePage},
    {12, "Label_GroupLeader", "ComboBox_GroupLeader", kForcePage},
};

inline std::optional<PickTarget> PickTargetOf(int mode) {
  for (const auto& t : kPickTargets)
    if (t.mode == mode) return t;
  return std::nullopt;
}

inline std::optional<PickTarget> PickTargetOfLabel(std::string_view label) {
  for (const auto& t : kPickTargets)
    if (t.label == label) return t;
  return std::nullopt;
}

}  // namespace quillmere::model
