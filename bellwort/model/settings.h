// Bellwort's settings: "Tessaline.ini" in the folder the program was started
// from, section "TESSALINE", five keys. Key names are matched without regard
// to case (the first run spells two of them "BackUp" and "BackUpNo").
//
// The ini file itself is the window's to read and write (SettingsStore); what
// is read, what is written in which order, and when the game folder must be
// asked for, is decided here.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bellwort::model {

inline constexpr const char* kSettingsFile = "Tessaline.ini";
inline constexpr const char* kSettingsSection = "TESSALINE";
inline constexpr size_t kMaxStartFolder = 260;

struct Settings {
  std::string sanPath;       // the game folder
  bool autoLoad = false;     // open lastOpenFile at start
  bool backup = false;       // a rotating copy before every store
  int backupNo = 0;          // the next copy's number
  std::string lastOpenFile;  // the open save's path
};

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual bool Exists() const = 0;
  virtual std::optional<std::string> Read(const std::string& key) const = 0;
  virtual bool Write(const std::string& key, const std::string& value) = 0;
};

using Entries = std::vector<std::pair<std::string, std::string>>;
// A new settings file: the chosen folder and both options off.
Entries FirstRunEntries(const std::string& sanPath);
// What every write of the settings writes, in this order.
Entries AllEntries(const Settings& settings);

// A flag is on for any non-zero whole number.
bool ReadFlag(const std::optional<std::string>& text);
int ReadCount(const std::optional<std::string>& text);

// The settings path: the start folder (at most 260 characters) and the file.
std::string SettingsPath(const std::string& startFolder);

// Reads the settings at start-up. Without a settings file, asks for the game
// folder and writes the first-run keys; with one whose game folder lacks the
// portrait archive, asks once and keeps the answer. `archiveIn` says whether a
// folder holds the archive; `askFolder` shows the folder window.
Settings StartSettings(SettingsStore& store, const std::function<bool(const std::string& folder)>& archiveIn,
                       const std::function<std::string()>& askFolder);
// Writes every key (after a toggle and at close).
bool WriteSettings(SettingsStore& store, const Settings& settings);

}  // namespace bellwort::model
