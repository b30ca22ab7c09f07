#include "bellwort/win/list_mirror.h"

namespace bellwort::win {

ListMirror::ListMirror(winui::Window& parent, const winui::Rect& r, const std::string& name, model::ListModel& list,
                       std::span<const std::string_view> titles, std::span<const int> widths)
    : list_(list), view_(std::make_unique<winui::ListView>(parent, r)) {
  std::vector<winui::Column> columns;
  for (size_t c = 0; c < titles.size(); ++c)
    columns.push_back({std::string(titles[c]), c < widths.size() ? widths[c] : 0, c > 0});
  columns_ = columns.size();
  view_->SetColumns(columns);
  view_->SetName(name);
  view_->onSelectionChange = [this] { Selected(); };
  view_->onColumnClick = [this](int column) {
    if (onColumnClick) onColumnClick(column);
  };
  view_->onDoubleClick = [this](int) {
    if (onDoubleClick) onDoubleClick();
  };
}

void ListMirror::Sync() {
  const bool sameRecords = shown_.size() == list_.rows.size() &&
                           std::equal(shown_.begin(), shown_.end(), list_.rows.begin(),
                                      [](const auto& a, const auto& b) { return a.record == b.record; });
  if (!sameRecords) {
    std::vector<std::vector<std::string>> rows;
    rows.reserve(list_.rows.size());
    for (const auto& row : list_.rows) rows.push_back(row.cells);
    view_->SetRows(rows);
  } else {
    for (size_t r = 0; r < list_.rows.size(); ++r)
      if (shown_[r].cells != list_.rows[r].cells) view_->SetRow(static_cast<int>(r), list_.rows[r].cells);
  }
  shown_ = list_.rows;
  const auto selected = view_->SelectedRows();
  if (list_.selected < 0) {
    if (!selected.empty()) view_->ClearSelection();
  } else if (selected.size() != 1 || selected.front() != list_.selected) {
    view_->SelectRow(list_.selected);
  }
}

void ListMirror::Selected() {
  const auto rows = view_->SelectedRows();
  if (rows.empty()) return;  // keep showing the last selection
  list_.Select(rows.front());
  if (onSelect) onSelect();
}

}  // namespace bellwort::win
