// Quillmere's main window: the save and scenario editor's eight pages over
// one open document.
#pragma once

#include <memory>
#include <string>

#include "editor/install_dir.h"
#include "editor/portraits.h"
#include "quillmere/win/army_page_view.h"
#include "quillmere/win/city_page_view.h"
#include "quillmere/win/force_page_view.h"
#include "quillmere/win/fort_page_view.h"
#include "quillmere/win/item_page_view.h"
#include "quillmere/win/officer_page_view.h"
#include "quillmere/win/player_page_view.h"
#include "quillmere/win/search_page_view.h"
#include "quillmere/win/workspace.h"
#include "winui/controls.h"
#include "winui/frame.h"

namespace quillmere::win {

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
  void BuildPage(int page, winui::Panel& panel);
  void UseInstallDir(const std::string& folder);
  // Carries out what the session asked for after an open, reload or store.
  void Follow(const model::Outcome& outcome);
  void RefreshAll();
  void Message(const std::string& text);
  void ShowWelcome();
  // Closing: unstored changes are stored, dropped or kept open, as the user says.
  bool MayClose();

  // Pages are built when first shown, so the window appears at once; these
  // build a page that is needed before it was shown.
  PlayerPageView& PlayerPage();
  SearchPageView& SearchPage();
  OfficerPageView& OfficerPage();
  ArmyPageView& ArmyPage();

  // Switching pages, and picking an officer on the search page for another page.
  void OnPageShown(int page);
  void StartPick(int mode);
  void Go();
  void Renamed(const std::vector<int>& officers);
  // A page changed what other pages show: their lists follow, their boxes stay.
  void Changed(unsigned changes, const ListsBefore& before);
  void RefreshSearchList();

  Workspace workspace_;
  std::string installDir_;
  bool loaded_ = false;  // a file has been loaded: the lists select the current officer
  editor::Portraits portraits_;
  std::unique_ptr<winui::TabControl> pages_;
  std::unique_ptr<PlayerPageView> playerPage_;
  std::unique_ptr<SearchPageView> searchPage_;
  std::unique_ptr<OfficerPageView> officerPage_;
  std::unique_ptr<ItemPageView> itemPage_;
  std::unique_ptr<CityPageView> cityPage_;
  std::unique_ptr<ForcePageView> forcePage_;
  std::unique_ptr<ArmyPageView> armyPage_;
  std::unique_ptr<FortPageView> fortPage_;
};

}  // namespace quillmere::win
