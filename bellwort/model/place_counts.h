// How many officers each city has: in office (ruler to ordinary officer), free
// (在野), and away with a field army. The city list shows them; every change
// of an officer's status counts again.
#pragma once

#include <array>
#include <string>

#include "formats/save/traditional_image.h"

namespace bellwort::model {

struct PlaceCount {
  int inOffice = 0;
  int free = 0;
  int away = 0;
};

class PlaceCounts {
 public:
  static constexpr int kNowhere = 50;  // officers without a home city

  void Build(const formats::save::TraditionalImage& image);
  const PlaceCount& Of(int city) const;  // kNowhere for anything but a city
  // "在任": in office less away (at least 0), "/", in office.
  std::string InOfficeText(int city) const;
  std::string FreeText(int city) const;

 private:
  std::array<PlaceCount, 51> counts_{};
};

}  // namespace bellwort::model
