/*
 * A modal folder chooser with a drive combo and a folder list. Open rebuilds the list from
 * model::FolderEntries, given the folder and its sorted subfolders, and selects the folder's
 * drive. Every way of closing goes through Close, which destroys the window. Choose creates the
 * window, runs it modally and returns current_, the last folder opened.
 */
#include "bellwort/win/select_directory.h"

#include <algorithm>

#include "winui/app.h"
#include "winui/text.h"

namespace bellwort::win {

namespace {

std::vector<std::string> Drives() {
  std::vector<std::string> drives;
  const DWORD mask = GetLogicalDrives();
  // Bit d of the mask is drive letter 'A' + d. For example, mask 0b1100 gives "C:" and "D:".
  for (int d = 0; d < 26; ++d)
    if (mask & (1u << d)) drives.push_back(std::string(1, static_cast<char>('A' + d)) + ":");
  return drives;
}

std::vector<std::string> Subfolders(const std::string& folder) {
  std::vector<std::string> names;
  std::wstring pattern = winui::Widen(folder);
  // A root such as "C:\" already ends in a backslash and gets none added.
  if (!pattern.empty() && pattern.back() != L'\\') pattern += L'\\';
  pattern += L'*';
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(pattern.c_str(), &found);
  // A folder that cannot be searched yields an empty list.
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != L"." && name != L"..")
      names.push_back(winui::Narrow(name));
  } while (FindNextFileW(search, &found));
  FindClose(search);
  // The names are sorted by the byte order of their narrowed text.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TSelectDirectory::TSelectDirectory(HWND owner) {
  CreateWindowObject(L"TSelectDirectory", "設定三國志X安裝路徑", WS_POPUP | WS_CAPTION | WS_SYSMENU,
                     WS_EX_DLGMODALFRAME, winui::Rect{0, 0, 360, 380}, owner);
  label_ = std::make_unique<winui::Label>(*this, "設定三國志X安裝路徑", winui::Rect{12, 10, 330, 20});
  drives_ = std::make_unique<winui::ComboBox>(*this, winui::Rect{12, 34, 330, 24});
  drives_->SetName("DriveComboBox1");
  folders_ = std::make_unique<winui::ListBox>(*this, winui::Rect{12, 64, 330, 232});
  folders_->SetName("DirectoryListBox1");
  choose_ = std::make_unique<winui::Button>(*this, "選擇", winui::Rect{150, 306, 92, 28}, BS_DEFPUSHBUTTON);
  choose_->SetName("Button1");
  cancel_ = std::make_unique<winui::Button>(*this, "取消", winui::Rect{250, 306, 92, 28});
  cancel_->SetName("Button2");
  driveNames_ = Drives();
  drives_->SetItems(driveNames_);
  drives_->onSelect = [this] {
    const int d = drives_->Selected();
    // A drive opens at its root, for example "D:\".
    if (d >= 0) Open(driveNames_[static_cast<size_t>(d)] + "\\");
  };
  folders_->onDoubleClick = [this] {
    const int e = folders_->Selected();
    // The index is checked against entries_, the list Open last built.
    if (e >= 0 && e < static_cast<int>(entries_.size())) Open(entries_[static_cast<size_t>(e)].path);
  };
  choose_->onClick = [this] { Close(); };
  cancel_->onClick = [this] { Close(); };
  OnCommandId(IDCANCEL, [this] { Close(); });
  Open("C:\\");
  winui::CenterOn(hwnd_, nullptr);
}

void TSelectDirectory::Open(const std::string& folder) {
  current_ = folder;
  entries_ = model::FolderEntries(folder, Subfolders(folder));
  std::vector<std::string> texts;
  for (const auto& e : entries_) texts.push_back(e.text);
  folders_->SetItems(texts);
  // The model picks which entry stands for the folder itself.
  folders_->Select(model::CurrentEntry(folder));
  const auto drive = std::find(driveNames_.begin(), driveNames_.end(), model::DriveOf(folder));
  // A folder whose drive is not among the logical drives clears the combo's selection.
  drives_->Select(drive == driveNames_.end() ? -1 : static_cast<int>(drive - driveNames_.begin()));
}

void TSelectDirectory::Close() { DestroyWindow(hwnd_); }

LRESULT TSelectDirectory::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  // The close box goes through Close too, so the window is destroyed the same way as with the
  // buttons.
  if (msg == WM_CLOSE) {
    Close();
    return 0;
  }
  return Window::HandleMessage(msg, wp, lp);
}

std::string TSelectDirectory::Choose(HWND owner) {
  // The window is a local object, so current_ can still be read after RunModal returns.
  TSelectDirectory window(owner);
  winui::RunModal(window, owner);
  return window.current_;
}

}  // namespace bellwort::win
