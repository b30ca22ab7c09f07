/*
 * Builds the roster side: five search boxes and a list view over a RosterList. Search, column
 * clicks and ShowAll change the list's filter or order, then Rebuild. Rebuild asks RosterList for
 * the rows, refills the list view and reselects the current record. rows_ maps each list position
 * to its record index, and both the selection handler and RefreshRecord rely on that map.
 */
#include "rosterkin/win/roster_view.h"

#include <algorithm>

namespace rosterkin::win {

using model::RosterList;

RosterView::RosterView(winui::Window& parent, Workspace& workspace)
    : workspace_(workspace), boxes_(parent, RosterList::SearchTable()) {
  const auto rows = RosterList::SearchTable().Rows();
  // Boxes are spaced 58 pixels apart, each with an 18-pixel caption.
  for (size_t a = 0; a < rows.size(); ++a) boxes_.Add(rows[a], {26 + static_cast<int>(a) * 58, 8, 36, 22}, 18);
  boxes_.AddButton("查找", {310, 6, 70, 26}, "Btn_ReSearch").onClick = [this] { Search(); };

  listView_ = std::make_unique<winui::ListView>(parent, winui::Rect{8, 40, 376, 540});
  listView_->SetName("ListView_SelPrsn");
  std::vector<winui::Column> columns;
  for (const auto& c : model::kListColumns) columns.push_back({c.caption, c.width, false});
  listView_->SetColumns(columns);
  listView_->onColumnClick = [this](int column) {
    list_.ClickColumn(column);
    Rebuild();
  };
  listView_->onSelectionChange = [this] {
    const auto selected = listView_->SelectedRows();
    // Ignores an empty selection or a position beyond rows_.
    if (selected.empty() || selected.front() >= static_cast<int>(rows_.size())) return;
    const int record = rows_[static_cast<size_t>(selected.front())];
    // Selecting the record that is already current, as SelectCurrent does after each rebuild, does
    // not call onChoose.
    if (record != workspace_.session.Current() && onChoose) onChoose(record);
  };
}

void RosterView::ShowAll() {
  list_.ShowAll();
  Rebuild();
}

void RosterView::Search() {
  const auto result = list_.Search(workspace_.session.File(), boxes_.Read());
  // A failed search leaves the list as it was.
  if (!result.ok()) {
    workspace_.message(*result.error);
    return;
  }
  Rebuild();
}

void RosterView::Rebuild() {
  const auto& file = workspace_.session.File();
  rows_ = list_.Rows(file);
  std::vector<std::vector<std::string>> cells;
  cells.reserve(rows_.size());
  for (int record : rows_) cells.push_back(RosterList::Cells(file, record));
  listView_->SetRows(cells);
  // The current record stays selected when it is still among the rows.
  SelectCurrent();
}

void RosterView::SelectCurrent() {
  const auto it = std::find(rows_.begin(), rows_.end(), workspace_.session.Current());
  if (it != rows_.end()) listView_->SelectRow(static_cast<int>(it - rows_.begin()));
}

void RosterView::RefreshRecord(int record) {
  // A record that is filtered out is skipped. A refreshed row keeps its place even when its new
  // values would sort it elsewhere.
  const auto it = std::find(rows_.begin(), rows_.end(), record);
  if (it != rows_.end())
    listView_->SetRow(static_cast<int>(it - rows_.begin()), RosterList::Cells(workspace_.session.File(), record));
}

}  // namespace rosterkin::win
