// Page 1: finding officers, sorting them, choosing one or many, and picking
// an officer for another page's field.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "quillmere/model/search_page.h"
#include "quillmere/win/workspace.h"
#include "winui/form_view.h"

namespace quillmere::win {

class SearchPageView {
 public:
  SearchPageView(winui::Panel& page, Workspace& workspace);

  void Rebuild();                // "刷新": the listed officers again, with their current values
  void SelectOnly(int officer);  // the officer's row alone, if it is listed
  void Select(const std::vector<int>& officers);
  // The officer of the first selected row in list order (what a pick returns).
  std::optional<int> FirstSelectedOfficer() const;
  // The officers of the selected rows, in number order.
  std::vector<int> SelectedOfficers() const;
  // The button and "全选" follow whether a pick is in progress.
  void UpdateForPick();

  // Called by the window when Btn_Go or a double click chooses the selection.
  std::function<void()> onGo;

 private:
  void Search();

  Workspace& workspace_;
  winui::FormView view_;
  model::SearchList list_;
  std::vector<int> rows_;  // officer of each list row
  std::unique_ptr<winui::ListView> listView_;
  winui::Button* go_ = nullptr;
  winui::Button* selectAll_ = nullptr;
};

}  // namespace quillmere::win
