/*
 * Keeps the model's rows in the order shown and mirrors them into a ListView. SetRows and column
 * clicks sort rows_ through the ReportSort. Show then refills the list and reselects selected_ by
 * record, so the selection follows the record rather than the row position.
 */
#include "winui/report_list_view.h"

#include <algorithm>

namespace winui {

ReportListView::ReportListView(Window& parent, const Rect& r, std::vector<editor::ReportColumn> columns,
                               const std::string& name)
    : list_(std::make_unique<ListView>(parent, r)), sort_(std::move(columns)) {
  list_->SetName(name);
  std::vector<Column> shown;
  for (const auto& c : sort_.Columns()) shown.push_back({std::string(c.caption), c.width, false});
  list_->SetColumns(shown);
  list_->onColumnClick = [this](int column) {
    sort_.ClickColumn(column);
    sort_.Sort(rows_);
    Show();
  };
  // Selection notices arrive after the fact, for the program's own selecting
  // too: only a change from the record last selected is the user's.
  list_->onSelectionChange = [this] {
    const int now = SelectedRecord().value_or(-1);
    // SelectRecord sets selected_ before the list reports the change. The program's own selecting
    // therefore arrives here equal to selected_ and is dropped.
    if (now == selected_) return;
    selected_ = now;
    if (onSelect) onSelect(now);
  };
}

void ReportListView::SetRows(std::vector<editor::ReportRow> rows) {
  rows_ = std::move(rows);
  sort_.Sort(rows_);
  Show();
}

void ReportListView::Show() {
  std::vector<std::vector<std::string>> cells;
  cells.reserve(rows_.size());
  for (const auto& row : rows_) cells.push_back(row.cells);
  list_->SetRows(cells);
  // A record missing from the new rows leaves nothing selected and sets selected_ to -1.
  SelectRecord(selected_);
}

void ReportListView::UpdateRow(const editor::ReportRow& row) {
  if (auto at = RowOf(row.record)) {
    // Only the cells change. The sort is not rerun.
    rows_[static_cast<size_t>(*at)].cells = row.cells;
    list_->SetRow(*at, row.cells);
  }
}

std::optional<int> ReportListView::RowOf(int record) const {
  auto it = std::find_if(rows_.begin(), rows_.end(), [&](const editor::ReportRow& r) { return r.record == record; });
  if (it == rows_.end()) return std::nullopt;
  return static_cast<int>(it - rows_.begin());
}

void ReportListView::SelectRecord(int record) {
  list_->ClearSelection();
  const auto at = RowOf(record);
  selected_ = at ? record : -1;
  if (at) list_->SelectRow(*at);
}

std::optional<int> ReportListView::SelectedRecord() const {
  auto rows = list_->SelectedRows();
  // Only the first selected row counts, and an index past rows_ gives nothing.
  if (rows.empty() || rows.front() >= static_cast<int>(rows_.size())) return std::nullopt;
  return rows_[static_cast<size_t>(rows.front())].record;
}

}  // namespace winui
