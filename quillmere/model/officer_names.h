// The names every officer list of Quillmere shows: the built-in table for the
// historical officers and special persons, the file's own names for the
// officers the player created. Also the two list forms the combo boxes hold.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "formats/save/save_document.h"

namespace quillmere {

inline constexpr int kOfficerCount = 832;
inline constexpr int kFirstNewOfficer = 650;
inline constexpr int kFirstSpecialPerson = 760;
inline constexpr int kNoOfficerEntry = 832;  // the "无" entry of the officer lists
inline constexpr const char* kNoneText = "无";

bool IsNewOfficer(int n);
bool IsSpecialPerson(int n);

class OfficerNames {
 public:
  OfficerNames();  // before any file: 新1 .. 新110 for the new officers

  // After a load: every new officer's name from the file.
  void Refresh(const formats::save::SaveDocument& doc);
  // After new officer n's name changed in the document.
  void RefreshOne(const formats::save::SaveDocument& doc, int n);

  const std::string& Name(int n) const;  // "无" for n outside 0..831
  std::string Numbered(int n) const;     // "12.袁熙"

  // ComboBox_Name: the 832 names, then "无".
  std::vector<std::string> PlainList() const;
  // ComboBox_Player, ComboBox_CurPrsn: the 832 numbered names.
  std::vector<std::string> NumberedList() const;
  // The relatives', owners', governors' ... boxes: the numbered names, then "无".
  std::vector<std::string> NumberedListWithNone() const;

 private:
  std::array<std::string, kOfficerCount> names_;
};

// A new officer's name as the file holds it (surname then given name, Big5),
// as the editor shows it.
std::string NewOfficerName(const formats::save::SaveDocument& doc, int n);

}  // namespace quillmere
