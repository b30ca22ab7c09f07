/*
 * Holds the 832 names the officer lists show. These are the built-in simplified names, except that
 * new officers 650..759 get their names from the save's Big5 surname and given name after a load.
 * Name, Numbered and the three list builders all read this one array.
 */
#include "quillmere/model/officer_names.h"

#include "formats/text/names.h"
#include "quillmere/model/name_text.h"

namespace quillmere {

bool IsNewOfficer(int n) { return n >= kFirstNewOfficer && n < kFirstSpecialPerson; }
bool IsSpecialPerson(int n) { return n >= kFirstSpecialPerson && n < kOfficerCount; }

OfficerNames::OfficerNames() {
  auto table = formats::text::OfficerNameTable();
  for (int n = 0; n < kOfficerCount; ++n) names_[n] = std::string(table[n].simplified);
  for (int n = kFirstNewOfficer; n < kFirstSpecialPerson; ++n)
    names_[n] = "新" + std::to_string(n - kFirstNewOfficer + 1);
}

std::string NewOfficerName(const formats::save::SaveDocument& doc, int n) {
  // The document's name arrays start at the first new officer, so n must lie in 650..759.
  size_t i = static_cast<size_t>(n - kFirstNewOfficer);
  return ShowBig5Text(doc.PrsnXing[i]) + ShowBig5Text(doc.PrsnMing[i]);
}

void OfficerNames::RefreshOne(const formats::save::SaveDocument& doc, int n) {
  if (!IsNewOfficer(n)) return;
  std::string name = NewOfficerName(doc, n);
  // When the file holds an empty name, the officer keeps a 新 placeholder so it is not listed
  // blank.
  names_[n] = name.empty() ? "新" + std::to_string(n - kFirstNewOfficer) : name;
}

void OfficerNames::Refresh(const formats::save::SaveDocument& doc) {
  for (int n = kFirstNewOfficer; n < kFirstSpecialPerson; ++n) RefreshOne(doc, n);
}

const std::string& OfficerNames::Name(int n) const {
  static const std::string none = kNoneText;
  return n >= 0 && n < kOfficerCount ? names_[n] : none;
}

std::string OfficerNames::Numbered(int n) const { return std::to_string(n) + "." + Name(n); }

std::vector<std::string> OfficerNames::PlainList() const {
  std::vector<std::string> list(names_.begin(), names_.end());
  // The 无 entry lands at index 832, the same number as kNoOfficerEntry.
  list.push_back(kNoneText);
  return list;
}

std::vector<std::string> OfficerNames::NumberedList() const {
  std::vector<std::string> list;
  list.reserve(kOfficerCount);
  for (int n = 0; n < kOfficerCount; ++n) list.push_back(Numbered(n));
  return list;
}

std::vector<std::string> OfficerNames::NumberedListWithNone() const {
  auto list = NumberedList();
  list.push_back(kNoneText);
  return list;
}

}  // namespace quillmere
