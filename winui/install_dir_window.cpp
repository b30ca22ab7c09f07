/*
 * Settles the game folder from a registry value, then the configuration file beside the program,
 * then the user's choice in a folder dialog. A chosen folder is written back to that file.
 */
#include "winui/install_dir_window.h"

#include "editor/install_dir.h"
#include "winui/dialogs.h"
#include "winui/settings.h"

namespace winui {

namespace {

std::string ConfigPath() { return BesideProgram(editor::kConfigFileName); }

// A missing or unreadable file counts as empty text.
std::string ConfigText() { return ReadTextFile(ConfigPath()).value_or(""); }

}  // namespace

std::string ChooseInstallDir(HWND owner, const std::string& program) {
  auto folder = FolderDialog(owner, editor::kFolderDialogCaption, editor::FolderFromConfigText(ConfigText()));
  // A cancelled or empty choice returns empty and writes nothing.
  if (!folder || folder->empty()) return {};
  // A failed write is reported, but the chosen folder is still returned.
  if (!WriteTextFile(ConfigPath(), *folder)) ShowMessage(owner, editor::kConfigNotWritten, program);
  return *folder;
}

std::string FindInstallDir(HWND owner, const std::string& program) {
  // The outer optional stays empty when the key does not exist; the inner optional holds whatever
  // ReadRegistryString returns. editor::ConfiguredFolder can then tell a missing key from a
  // missing value.
  std::optional<std::optional<std::string>> registry;
  if (RegistryKeyExists(HKEY_CURRENT_USER, editor::kRegistryKey))
    registry = ReadRegistryString(HKEY_CURRENT_USER, editor::kRegistryKey, editor::kRegistryValue);
  if (auto folder = editor::ConfiguredFolder(registry, ConfigText())) return *folder;
  return ChooseInstallDir(owner, program);
}

}  // namespace winui
