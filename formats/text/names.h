// The names the editors show for the game's numbered things, in UTF-8. The
// short enumerations that the save layout itself names live in
// formats/save/names.h; they are offered here too, beside the long lists.
// The simplified lists are those of the GBK editors; the traditional lists
// and the officers' traditional names those of the Big5 editor. Every entry
// encodes in its editor's code page (GBK or Big5).
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "formats/save/layout.h"

namespace formats::text {

using save::kOfficerCount;

// Officer n: the simplified name, and the traditional name as surname and
// given name. Player-made officers 650..759 are empty: the save names them.
struct OfficerName {
  std::string_view simplified;
  std::string_view surname;
  std::string_view given;
};

std::span<const OfficerName, kOfficerCount> OfficerNameTable();

// Cities 0..49.
std::span<const std::string_view> CityNames();
// Country names of a force (`ForceName`) 0..41.
std::span<const std::string_view> CountryNames();
// Forts and passes 0..68.
std::span<const std::string_view> FortNames();
// Items (treasures) 0..199.
std::span<const std::string_view> ItemNames();
// Item kinds (`ItemSort`) 0..25.
std::span<const std::string_view> ItemKinds();
// Troop types 0..13.
std::span<const std::string_view> TroopTypes();
// Weapon bits 0..6.
std::span<const std::string_view> WeaponNames();
// Force titles (`ForceDegree`) 0..7.
std::span<const std::string_view> ForceTitles();
// Corps policies (`GroupGuide`) 0..8.
std::span<const std::string_view> GroupPolicies();
// Regions, the targets of the policy 地方攻略.
std::span<const std::string_view> Regions();
// Provinces, the targets of the policy 州攻略.
std::span<const std::string_view> Provinces();
// Fort facilities (`FortSort`) 0..4.
std::span<const std::string_view> FortFacilities();
// Traditional edition: places 0..118, the 50 cities then the 69 forts.
std::span<const std::string_view> PlaceNames();
// Traditional edition: items 0..199 (192 and 193 are both 銅馬車).
std::span<const std::string_view> TraditionalItemNames();

namespace data {
extern const OfficerName kOfficerNames[kOfficerCount];
}  // namespace data

}  // namespace formats::text
