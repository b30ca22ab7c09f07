/*
 * Finds the game's install folder. A registry value under the current user and the folder saved in
 * a config file beside the program are weighed by ConfiguredFolder. Failing both, the user picks a
 * folder in a dialog, and that folder is saved to the file.
 */
#include "quillmere/win/install_dir_window.h"

#include "quillmere/model/install_dir.h"
#include "winui/dialogs.h"
#include "winui/settings.h"

namespace quillmere {

namespace {

std::string ConfigPath() { return winui::BesideProgram(kConfigFileName); }

std::string ConfigText() { return winui::ReadTextFile(ConfigPath()).value_or(""); }

}  // namespace

std::string ChooseInstallDir(HWND owner) {
  auto folder = winui::FolderDialog(owner, kFolderDialogCaption, FolderFromConfigText(ConfigText()));
  if (!folder || folder->empty()) return {};
  // A failed write only warns; the chosen folder is still returned.
  if (!winui::WriteTextFile(ConfigPath(), *folder)) winui::ShowMessage(owner, kConfigNotWritten, "Quillmere");
  return *folder;
}

std::string FindInstallDir(HWND owner) {
  std::optional<std::optional<std::string>> registry;
  if (winui::RegistryKeyExists(HKEY_CURRENT_USER, kRegistryKey))
    registry = winui::ReadRegistryString(HKEY_CURRENT_USER, kRegistryKey, kRegistryValue);
  if (auto folder = ConfiguredFolder(registry, ConfigText())) return *folder;
  return ChooseInstallDir(owner);
}

}  // namespace quillmere
