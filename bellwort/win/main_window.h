// Bellwort's main window (TEditSaveFile): menus, tool bar, the seven pages,
// "寫入修改" and the status bar, over one open traditional-edition save.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "bellwort/win/context.h"
#include "bellwort/win/page_view.h"
#include "winui/controls.h"
#include "winui/frame.h"
#include "winui/status_bar.h"
#include "winui/toolbar.h"

namespace bellwort::win {

class CorpsPageView;
class OfficerView;

class TEditSaveFile : public winui::FrameWindow {
 public:
  TEditSaveFile();
  ~TEditSaveFile() override;

 private:
  enum Page { kOfficers, kForces, kCities, kAreas, kItems, kUnits, kPlayer, kPages };

  void BuildMenu();
  void BuildToolBar();
  void BuildPages();
  void BuildPage(int page, winui::Panel& panel);
  OfficerView& Officers();
  CorpsPageView& Forces();

  // Start-up: the settings, then the last save if it is to be opened.
  void Start();
  void OpenFile();
  void ShowSaveFile(const std::string& path);
  void ReloadFile();
  void SaveFile(bool overwriteChanged = false);
  void Follow(const model::Outcome& outcome);
  void AfterLoad();
  void RefreshPages();
  void WriteShownPage();
  void ShowCorpsCaptions();

  void ToggleAutoLoad();
  void ToggleBackup();
  void WriteSettings();
  bool MayClose();

  Context ctx_;
  std::string settingsPath_;
  std::unique_ptr<model::SettingsStore> store_;
  std::unique_ptr<winui::ToolBar> toolBar_;
  std::unique_ptr<winui::TabControl> tabs_;
  std::unique_ptr<winui::Button> write_;
  std::unique_ptr<winui::StatusBar> status_;
  std::array<std::unique_ptr<PageView>, kPages> pages_;
  std::array<int, 7> corpsButtons_{};
  int autoLoadId_ = 0;
  int backupId_ = 0;
};

}  // namespace bellwort::win
