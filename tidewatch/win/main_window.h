// Tidewatch's frame: the menus that attach to the game, show its tables as pages and store the edits, and
// the list view that shows one page at a time.
#pragma once

#include <memory>

#include "tidewatch/model/session.h"
#include "tidewatch/win/process_win32.h"
#include "winui/frame.h"
#include "winui/virtual_list.h"

namespace tidewatch::win {

// The list of the page shown: its columns and rows come from the session's page list.
class CTidewatchView {
 public:
  CTidewatchView(winui::Window& parent, model::Session& session);
  // Shows what the session's list holds now (after a page was filled, emptied or reloaded).
  void ShowList();
  void Move(const winui::Rect& r) { list_.Move(r); }

 private:
  void SortBy(int column);
  model::Session& session_;
  winui::VirtualListView list_;
};

class CMainFrame : public winui::FrameWindow {
 public:
  CMainFrame();

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void BuildMenu();
  void Attach();
  void Detach();
  void Store();
  void ShowPage(int page);
  void LoadFixData();
  void SaveFixData();
  void About();
  bool MayClose();
  void Message(const std::string& text);
  // Menu items enabled as the state says (attached, modified).
  void UpdateCommands();

  Win32Process process_;
  model::Session session_;
  std::unique_ptr<CTidewatchView> view_;
};

}  // namespace tidewatch::win
