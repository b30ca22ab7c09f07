// Page 3: the treasures, one at a time, and handing them over in bulk.
#pragma once

#include <memory>
#include <vector>

#include "editor/form.h"
#include "quillmere/win/workspace.h"
#include "winui/form_view.h"
#include "winui/report_list_view.h"

namespace quillmere::win {

class ItemPageView {
 public:
  ItemPageView(winui::Panel& page, Workspace& workspace);

  void Reload();          // after a load: every list and the current item
  void RefreshList();     // the rows again, from the document
  void Show();            // "撤销修改": the current item's boxes
  void Renamed(const std::vector<int>& officers);
  void ReceivePick(int officer);

 private:
  void Confirm();
  void Give(int which);

  Workspace& workspace_;
  winui::FormView view_;
  std::unique_ptr<winui::ReportListView> list_;
  editor::Form shown_;
};

}  // namespace quillmere::win
