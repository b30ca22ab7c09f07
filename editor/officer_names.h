// The names every officer list shows: the built-in table for the historical
// officers and special persons, the file's own names for the officers the
// player created. Simplified (the GBK editors) or traditional (the Big5
// editors). Also the list forms the combo boxes hold.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "formats/save/layout.h"
#include "formats/save/save_document.h"

namespace editor {

// Officer numbers as the pages count them, from the layout's own counts.
inline constexpr int kOfficerCount = static_cast<int>(formats::save::kOfficerCount);
inline constexpr int kFirstNewOfficer = static_cast<int>(formats::save::kFirstNewOfficer);
inline constexpr int kFirstSpecialPerson = static_cast<int>(formats::save::kFirstSpecialPerson);
inline constexpr int kNoOfficerEntry = kOfficerCount;  // the "无" entry of the officer lists
inline constexpr const char* kNoneText = "无";

bool IsNewOfficer(int n);
bool IsSpecialPerson(int n);

enum class Script { kSimplified, kTraditional };

class OfficerNames {
 public:
  // Before any file: 新1 .. 新110 for the new officers.
  explicit OfficerNames(Script script = Script::kSimplified);

  // After a load: every new officer's name from the file.
  void Refresh(const formats::save::SaveDocument& doc);
  // After new officer n's name changed in the document.
  void RefreshOne(const formats::save::SaveDocument& doc, int n);
  // New officer n's name from elsewhere (a whole-image editor); an empty name
  // gives the numbered stand-in.
  void SetNewOfficerName(int n, const std::string& name);
  // The same, with the numbered lists following at once (one officer renamed).
  void RenameNewOfficer(int n, const std::string& name);
  // Every new officer's name at once: names[i] is officer 650 + i's.
  void SetNewOfficerNames(std::span<const std::string> names);

  const std::string& Name(int n) const;  // "无" for n outside 0..831
  std::string Numbered(int n) const;     // "12.袁熙"

  // ComboBox_Name: the 832 names, then "无".
  std::vector<std::string> PlainList() const;
  // ComboBox_Player, ComboBox_CurPrsn: the 832 numbered names.
  const std::vector<std::string>& NumberedList() const;
  // The relatives', owners', governors' ... boxes: the numbered names, then "无".
  const std::vector<std::string>& NumberedListWithNone() const;

 private:
  void Renumbered();

  Script script_;
  std::array<std::string, kOfficerCount> names_;
  // The numbered lists, built once per change of names: every officer combo
  // box of a window shows the same 832 entries.
  std::vector<std::string> numbered_, numberedWithNone_;
};

// A new officer's name as the file holds it (surname then given name, Big5),
// as the simplified editors show it.
std::string NewOfficerName(const formats::save::SaveDocument& doc, int n);

}  // namespace editor
