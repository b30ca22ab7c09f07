/*
 * Counts, for each home city, the persons below kFirstSpecialPerson who are in office or free, and
 * those whose current city is 50 or more. Slot kNowhere gathers every home number outside the 50
 * cities.
 */
#include "bellwort/model/place_counts.h"

#include <algorithm>

#include "bellwort/model/names.h"

namespace bellwort::model {

namespace f = formats::save::fields;

void PlaceCounts::Build(const formats::save::TraditionalImage& image) {
  counts_.fill(PlaceCount{});
  for (size_t n = 0; n < static_cast<size_t>(kFirstSpecialPerson); ++n) {
    const uint32_t home = image.Get(f::PrsnHomeCity, n);
    // Any home of 50 or above lands in the kNowhere slot, so the index never passes the array.
    auto& count = counts_[home < static_cast<uint32_t>(kNowhere) ? home : kNowhere];
    const uint32_t degree = image.Get(f::PrsnDegree, n);
    // Degrees 0..3 are in office. Degree 4 counts as free only with live 2, so degree 4 with live
    // 1 (unfound) adds to neither count.
    if (degree <= 3)
      ++count.inOffice;
    else if (degree == 4 && image.Get(f::PrsnLive, n) == 2)
      ++count.free;
    const uint32_t at = image.Get(f::PrsnCurCity, n);
    // Away is counted apart from office, so it can exceed inOffice; InOfficeText clamps the
    // difference at 0.
    if (at >= 50 && at <= 0xFFFE) ++count.away;
  }
}

const PlaceCount& PlaceCounts::Of(int city) const {
  return counts_[city >= 0 && city < kNowhere ? static_cast<size_t>(city) : static_cast<size_t>(kNowhere)];
}

std::string PlaceCounts::InOfficeText(int city) const {
  const auto& c = Of(city);
  return std::to_string(std::max(c.inOffice - c.away, 0)) + "/" + std::to_string(c.inOffice);
}

std::string PlaceCounts::FreeText(int city) const { return std::to_string(Of(city).free); }

}  // namespace bellwort::model
