// The folder window "設定三國志X安裝路徑" (TSelectDirectory): a drive box and
// a folder list; "選擇", "取消" and closing all take the folder the list shows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bellwort/model/folder_list.h"
#include "winui/controls.h"

namespace bellwort::win {

class TSelectDirectory : public winui::Window {
 public:
  // Shows the window modally, starting at drive C; the folder it ends in.
  static std::string Choose(HWND owner);

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  explicit TSelectDirectory(HWND owner);
  void Open(const std::string& folder);
  void Close();

  std::unique_ptr<winui::Label> label_;
  std::unique_ptr<winui::ComboBox> drives_;
  std::unique_ptr<winui::ListBox> folders_;
  std::unique_ptr<winui::Button> choose_, cancel_;
  std::vector<model::FolderEntry> entries_;
  std::vector<std::string> driveNames_;
  std::string current_;
};

}  // namespace bellwort::win
