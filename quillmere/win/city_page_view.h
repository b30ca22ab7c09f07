// Page 4: the cities, one at a time, the bulk buttons and the governors.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "editor/form.h"
#include "quillmere/win/list_refill.h"
#include "quillmere/win/workspace.h"
#include "winui/form_view.h"
#include "winui/report_list_view.h"

namespace quillmere::win {

class CityPageView {
 public:
  CityPageView(winui::Panel& page, Workspace& workspace);

  void Reload();
  void RefreshList();
  void Show();
  // Corps or field armies changed elsewhere: the corps box follows.
  void ListsChanged(const ListsBefore& before);
  void Renamed(const std::vector<int>& officers);
  void ReceivePick(int officer);

  // "部队修改-->": the unit page with this city's garrison.
  std::function<void(int city)> onGoToUnits;

 private:
  void Confirm();

  Workspace& workspace_;
  winui::FormView view_;
  std::unique_ptr<winui::ReportListView> list_;
  editor::Form shown_;
};

}  // namespace quillmere::win
