// The names every page shows: officers (the built-in table, and the names the
// save gives officers 650..759), cities and areas, items; and the items of the
// officer and city boxes that every page shares.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "formats/save/layout.h"
#include "formats/save/traditional_image.h"

namespace bellwort::model {

inline constexpr int kOfficerCount = static_cast<int>(formats::save::kOfficerCount);
inline constexpr int kFirstNewOfficer = static_cast<int>(formats::save::kFirstNewOfficer);
inline constexpr int kFirstSpecialPerson = static_cast<int>(formats::save::kFirstSpecialPerson);
inline constexpr int kCityCount = static_cast<int>(formats::save::kCityCount);
inline constexpr int kAreaCount = static_cast<int>(formats::save::kFortCount);
inline constexpr int kPlaceCount = kCityCount + kAreaCount;  // places 0..118
inline constexpr int kItemCount = static_cast<int>(formats::save::kItemCount);
// The "無" item that ends every officer box but the player's.
inline constexpr int kNoOfficerItem = kOfficerCount;
// The "無" item after the 50 cities.
inline constexpr int kNoCityItem = kCityCount;

bool IsOfficer(int n);  // 0..831: anything else names nobody

class Names {
 public:
  Names();

  // Officers 650..759 from the save: surname and given name, trimmed; a slot
  // without a surname is named "號武將".
  void Refresh(const formats::save::TraditionalImage& image);

  const std::string& Surname(int n) const;
  const std::string& Given(int n) const;
  // Surname and given name; "無" for a number that names nobody.
  std::string Name(int n) const;
  // Nobody is "------" where a list shows a name.
  std::string NameOrDashes(int n) const;
  // "007.曹操": the officer boxes' item.
  std::string Numbered(int n) const;
  // Whether the officer list shows officer n (it has a surname).
  bool Listed(int n) const { return IsOfficer(n) && !Surname(n).empty(); }

  // The 832 numbered names; with "無" after them.
  const std::vector<std::string>& OfficerItems() const { return numbered_; }
  const std::vector<std::string>& OfficerItemsWithNone() const { return numberedWithNone_; }

 private:
  std::array<std::string, formats::save::kOfficerCount> surnames_, givens_;
  std::vector<std::string> numbered_, numberedWithNone_;
  void Renumber();
};

// Place p (cities 0..49, areas 50..118); "------" for any other number.
std::string PlaceName(int place);
std::string CityName(int city);  // "------" beyond the cities
// "07.北海": the city boxes' item; the 50 of them.
const std::vector<std::string>& CityItems();
std::string ItemName(int item);

// printf-style zero padding without printf: "%.3d".
std::string Padded(int value, int digits);

}  // namespace bellwort::model
