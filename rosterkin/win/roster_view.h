// The left side of the window: the five search boxes with "查找" and the list
// of registered officers (ListView_SelPrsn).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "rosterkin/model/roster_list.h"
#include "rosterkin/win/workspace.h"
#include "winui/form_view.h"

namespace rosterkin::win {

class RosterView {
 public:
  RosterView(winui::Window& parent, Workspace& workspace);

  // After a read: every record listed, none selected.
  void ShowAll();
  // The listed records again, with their current values, the current record
  // selected if it is listed.
  void Rebuild();
  // Record `record`'s row shows its current name and abilities.
  void RefreshRecord(int record);

  // The user selected a row (mouse or keys): its record.
  std::function<void(int record)> onChoose;

 private:
  void Search();
  void SelectCurrent();

  Workspace& workspace_;
  winui::FormView boxes_;
  model::RosterList list_;
  std::vector<int> rows_;  // the record of each row
  std::unique_ptr<winui::ListView> listView_;
};

}  // namespace rosterkin::win
