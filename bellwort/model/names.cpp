#include "bellwort/model/names.h"

#include "bellwort/model/texts.h"
#include "formats/text/names.h"

namespace bellwort::model {

namespace f = formats::save::fields;

bool IsOfficer(int n) { return n >= 0 && n < kOfficerCount; }

std::string Padded(int value, int digits) {
  std::string text = std::to_string(value < 0 ? -value : value);
  if (text.size() < static_cast<size_t>(digits)) text.insert(0, static_cast<size_t>(digits) - text.size(), '0');
  return value < 0 ? "-" + text : text;
}

Names::Names() {
  const auto table = formats::text::OfficerNameTable();
  for (size_t n = 0; n < surnames_.size(); ++n) {
    surnames_[n] = std::string(table[n].surname);
    givens_[n] = std::string(table[n].given);
  }
  Renumber();
}

void Names::Refresh(const formats::save::TraditionalImage& image) {
  for (int n = kFirstNewOfficer; n < kFirstSpecialPerson; ++n) {
    const auto i = static_cast<size_t>(n);
    surnames_[i] = image.Name(f::PrsnXing, i);
    givens_[i] = surnames_[i].empty() ? "號武將" : image.Name(f::PrsnMing, i);
  }
  Renumber();
}

void Names::Renumber() {
  numbered_.clear();
  numbered_.reserve(kOfficerCount);
  for (int n = 0; n < kOfficerCount; ++n) numbered_.push_back(Numbered(n));
  numberedWithNone_ = numbered_;
  numberedWithNone_.emplace_back(kNone);
}

const std::string& Names::Surname(int n) const {
  static const std::string none;
  return IsOfficer(n) ? surnames_[static_cast<size_t>(n)] : none;
}

const std::string& Names::Given(int n) const {
  static const std::string none;
  return IsOfficer(n) ? givens_[static_cast<size_t>(n)] : none;
}

std::string Names::Name(int n) const {
  if (!IsOfficer(n)) return std::string(kNone);
  return surnames_[static_cast<size_t>(n)] + givens_[static_cast<size_t>(n)];
}

std::string Names::NameOrDashes(int n) const { return IsOfficer(n) ? Name(n) : std::string(kDashes); }

std::string Names::Numbered(int n) const { return Padded(n, 3) + "." + Name(n); }

std::string PlaceName(int place) {
  const auto places = formats::text::PlaceNames();
  return place >= 0 && static_cast<size_t>(place) < places.size() ? std::string(places[static_cast<size_t>(place)])
                                                                  : std::string(kDashes);
}

std::string CityName(int city) { return city >= 0 && city < kCityCount ? PlaceName(city) : std::string(kDashes); }

const std::vector<std::string>& CityItems() {
  static const std::vector<std::string> items = [] {
    std::vector<std::string> list;
    for (int c = 0; c < kCityCount; ++c) list.push_back(Padded(c, 2) + "." + PlaceName(c));
    return list;
  }();
  return items;
}

std::string ItemName(int item) {
  const auto items = formats::text::TraditionalItemNames();
  return item >= 0 && static_cast<size_t>(item) < items.size() ? std::string(items[static_cast<size_t>(item)])
                                                               : std::string(kDashes);
}

}  // namespace bellwort::model
