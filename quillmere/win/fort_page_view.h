// Page 7: the forts and passes, one at a time.
#pragma once

#include <memory>

#include "editor/form.h"
#include "quillmere/win/list_refill.h"
#include "quillmere/win/workspace.h"
#include "winui/form_view.h"
#include "winui/report_list_view.h"

namespace quillmere::win {

class FortPageView {
 public:
  FortPageView(winui::Panel& page, Workspace& workspace);

  // Refills the boxes' lists, rebuilds the fort list, selects the current fort and shows it.
  void Reload();
  void RefreshList();
  void Show();
  void ListsChanged(const ListsBefore& before);

 private:
  void Confirm();

  Workspace& workspace_;
  winui::FormView view_;
  std::unique_ptr<winui::ReportListView> list_;
  // The Form last shown, given to the model along with the edited one on confirm.
  editor::Form shown_;
};

}  // namespace quillmere::win
