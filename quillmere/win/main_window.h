// Quillmere's main window: the save and scenario editor's eight pages over
// one open document.
#pragma once

#include <memory>
#include <string>

#include "quillmere/model/install_dir.h"
#include "quillmere/model/portraits.h"
#include "quillmere/win/editor.h"
#include "quillmere/win/officer_page_view.h"
#include "quillmere/win/player_page_view.h"
#include "quillmere/win/search_page_view.h"
#include "winui/controls.h"
#include "winui/frame.h"

namespace quillmere {

class TForm_Main : public winui::FrameWindow {
 public:
  TForm_Main();

  // The menu commands.
  void OpenFile();
  void ReloadFile();
  void SaveFile();
  void SetInstallDir();

 private:
  void BuildMenu();
  void BuildPages();
  void UseInstallDir(const std::string& folder);
  // Carries out what the session asked for after an open, reload or store.
  void Follow(const Outcome& outcome);
  void RefreshAll();
  void Message(const std::string& text);

  // Switching pages, and picking an officer on the search page for another page.
  void OnPageShown(int page);
  void StartPick(int mode);
  void Go();
  void Renamed(const std::vector<int>& officers);

  Editor editor_;
  std::string installDir_;
  Portraits portraits_;
  std::unique_ptr<winui::TabControl> pages_;
  std::unique_ptr<PlayerPageView> playerPage_;
  std::unique_ptr<SearchPageView> searchPage_;
  std::unique_ptr<OfficerPageView> officerPage_;
};

}  // namespace quillmere
