#include "bellwort/model/settings.h"

#include "editor/form.h"

namespace bellwort::model {

Entries FirstRunEntries(const std::string& sanPath) {
  return {{"SanPath", sanPath}, {"AutoLoad", "0"}, {"BackUpNo", "0"}, {"BackUp", "0"}};
}

Entries AllEntries(const Settings& s) {
  return {{"SanPath", s.sanPath},
          {"LastOpenFile", s.lastOpenFile},
          {"AutoLoad", s.autoLoad ? "1" : "0"},
          {"Backup", s.backup ? "1" : "0"},
          {"BackupNo", std::to_string(s.backupNo)}};
}

int ReadCount(const std::optional<std::string>& text) {
  if (!text) return 0;
  return static_cast<int>(editor::ParseWholeNumber(*text).value_or(0));
}

bool ReadFlag(const std::optional<std::string>& text) { return ReadCount(text) != 0; }

std::string SettingsPath(const std::string& startFolder) {
  std::string folder = startFolder.substr(0, std::min(startFolder.size(), kMaxStartFolder));
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
  return folder + kSettingsFile;
}

Settings StartSettings(SettingsStore& store, const std::function<bool(const std::string&)>& archiveIn,
                       const std::function<std::string()>& askFolder) {
  Settings s;
  if (!store.Exists()) {
    s.sanPath = askFolder();
    for (const auto& [key, value] : FirstRunEntries(s.sanPath)) store.Write(key, value);
    return s;
  }
  s.sanPath = store.Read("SanPath").value_or("");
  if (!archiveIn(s.sanPath)) {
    store.Write("SanPath", askFolder());
    s.sanPath = store.Read("SanPath").value_or("");
  }
  s.autoLoad = ReadFlag(store.Read("AutoLoad"));
  s.backup = ReadFlag(store.Read("Backup"));
  s.backupNo = ReadCount(store.Read("BackupNo"));
  s.lastOpenFile = store.Read("LastOpenFile").value_or("");
  return s;
}

bool WriteSettings(SettingsStore& store, const Settings& settings) {
  bool ok = true;
  for (const auto& [key, value] : AllEntries(settings)) ok = store.Write(key, value) && ok;
  return ok;
}

}  // namespace bellwort::model
