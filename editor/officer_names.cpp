/*
 * Keeps one display name per officer number, plus two prebuilt numbered lists for the combo boxes.
 * The constructor takes names from the built-in table in the chosen script, then numbers the new
 * officers from 1. Refresh and SetNewOfficerNames replace the new officers' names and rebuild both
 * lists. RenameNewOfficer patches only one officer's entries. SetNewOfficerName alone leaves the
 * numbered lists as they were until a rebuild runs.
 */
#include "editor/officer_names.h"

#include "formats/text/field_text.h"
#include "formats/text/names.h"

namespace editor {

bool IsNewOfficer(int n) { return n >= kFirstNewOfficer && n < kFirstSpecialPerson; }
bool IsSpecialPerson(int n) { return n >= kFirstSpecialPerson && n < kOfficerCount; }

namespace {

// The first new officer gets 新1.
std::string StandIn(int n) { return "新" + std::to_string(n - kFirstNewOfficer + 1); }

}  // namespace

OfficerNames::OfficerNames(Script script) : script_(script) {
  auto table = formats::text::OfficerNameTable();
  for (int n = 0; n < kOfficerCount; ++n) {
    const auto& entry = table[static_cast<size_t>(n)];
    // Simplified takes the table's single name; traditional joins surname and given name.
    names_[static_cast<size_t>(n)] = script_ == Script::kSimplified ? std::string(entry.simplified)
                                                                     : std::string(entry.surname) + std::string(entry.given);
  }
  // Replaces whatever the table held for the new officers.
  for (int n = kFirstNewOfficer; n < kFirstSpecialPerson; ++n) names_[static_cast<size_t>(n)] = StandIn(n);
  Renumbered();
}

std::string NewOfficerName(const formats::save::SaveDocument& doc, int n) {
  size_t i = static_cast<size_t>(n - kFirstNewOfficer);
  // Surname and given name are each decoded from Big5 and joined with no separator.
  return formats::text::DecodeBig5AsGbk(doc.PrsnXing[i]) + formats::text::DecodeBig5AsGbk(doc.PrsnMing[i]);
}

void OfficerNames::SetNewOfficerName(int n, const std::string& name) {
  if (!IsNewOfficer(n)) return;
  // A loaded officer without a name counts from 0 (新0 is officer 650), unlike
  // the stand-ins before any file, which count from 1.
  names_[static_cast<size_t>(n)] = name.empty() ? "新" + std::to_string(n - kFirstNewOfficer) : name;
}

void OfficerNames::RenameNewOfficer(int n, const std::string& name) {
  if (!IsNewOfficer(n)) return;
  SetNewOfficerName(n, name);
  const auto at = static_cast<size_t>(n);
  // Index n is the same in both lists, because the with-none list only adds a last entry.
  numbered_[at] = numberedWithNone_[at] = Numbered(n);
}

void OfficerNames::SetNewOfficerNames(std::span<const std::string> names) {
  // Names beyond the last new officer are ignored; with fewer names, the remaining officers keep
  // theirs.
  for (size_t i = 0; i < names.size() && IsNewOfficer(kFirstNewOfficer + static_cast<int>(i)); ++i)
    SetNewOfficerName(kFirstNewOfficer + static_cast<int>(i), names[i]);
  Renumbered();
}

void OfficerNames::RefreshOne(const formats::save::SaveDocument& doc, int n) { RenameNewOfficer(n, NewOfficerName(doc, n)); }

void OfficerNames::Refresh(const formats::save::SaveDocument& doc) {
  for (int n = kFirstNewOfficer; n < kFirstSpecialPerson; ++n) SetNewOfficerName(n, NewOfficerName(doc, n));
  Renumbered();
}

const std::string& OfficerNames::Name(int n) const {
  // A static string, so the returned reference stays valid for numbers out of range.
  static const std::string none = kNoneText;
  return n >= 0 && n < kOfficerCount ? names_[static_cast<size_t>(n)] : none;
}

std::string OfficerNames::Numbered(int n) const { return std::to_string(n) + "." + Name(n); }

void OfficerNames::Renumbered() {
  numbered_.clear();
  numbered_.reserve(kOfficerCount);
  // Entry n is officer n, so a combo box index is the officer number.
  for (int n = 0; n < kOfficerCount; ++n) numbered_.push_back(Numbered(n));
  numberedWithNone_ = numbered_;
  // "无" lands at index kOfficerCount, which is kNoOfficerEntry.
  numberedWithNone_.push_back(kNoneText);
}

std::vector<std::string> OfficerNames::PlainList() const {
  std::vector<std::string> list(names_.begin(), names_.end());
  list.push_back(kNoneText);
  return list;
}

const std::vector<std::string>& OfficerNames::NumberedList() const { return numbered_; }
const std::vector<std::string>& OfficerNames::NumberedListWithNone() const { return numberedWithNone_; }

}  // namespace editor
