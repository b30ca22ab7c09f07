/*
 * Builds page 1: a row of search boxes and buttons above a list view of officers. Search lets
 * SearchList filter with the boxes' values, then Rebuild asks list_ for the officers to list,
 * keeps them in rows_ and gives the list one row of cells per officer, so rows_[i] is the officer
 * of list row i. A selection is kept as officer numbers: a column click re-sorts, rebuilds and
 * then selects the same officers again. While PickMode is 0 the focused row becomes the session's
 * current officer; otherwise the page is choosing for a pick, and UpdateForPick adjusts the
 * buttons to match.
 */
#include "quillmere/win/search_page_view.h"

#include <algorithm>

namespace quillmere::win {

using model::SearchList;

SearchPageView::SearchPageView(winui::Panel& page, Workspace& workspace)
    : workspace_(workspace), view_(page, SearchList::Table()) {
  // The name box, then the five abilities' boxes in a row.
  const auto rows = SearchList::Table().Rows();
  // rows[0] is the name box; the ability boxes follow 80 pixels apart from x 160, so a = 5 sits at
  // x 160 + 4 * 80 = 480.
  view_.Add(rows[0], {40, 8, 80, 22}, 36);
  for (size_t a = 1; a < rows.size(); ++a) view_.Add(rows[a], {160 + static_cast<int>(a - 1) * 80, 8, 40, 22}, 36);
  auto& search = view_.AddButton("查找", {530, 6, 60, 26}, "Btn_ReSearch");
  search.onClick = [this] { Search(); };
  auto& refresh = view_.AddButton("刷新", {596, 6, 60, 26}, "Btn_UpdateList");
  refresh.onClick = [this] { Rebuild(); };
  selectAll_ = &view_.AddButton("全选", {662, 6, 60, 26}, "Btn_SelectAll");
  // UpdateForPick disables this button while a pick is in progress.
  selectAll_->onClick = [this] { listView_->SelectAll(); };
  go_ = &view_.AddButton("修改此人-->", {728, 6, 110, 26}, "Btn_Go");
  // Both Go and a double click do nothing unless the window has set onGo.
  go_->onClick = [this] {
    if (onGo) onGo();
  };

  listView_ = std::make_unique<winui::ListView>(page, winui::Rect{4, 40, 884, 520}, true);
  listView_->SetName("ListView_Prsn");
  std::vector<winui::Column> columns;
  for (const auto& c : model::kSearchColumns) columns.push_back({c.caption, c.width, false});
  listView_->SetColumns(columns);
  listView_->onColumnClick = [this](int column) {
    // Saved as officers, not rows, because sorting moves the rows.
    auto keep = SelectedOfficers();
    list_.ClickColumn(column);
    Rebuild();
    Select(keep);
  };
  listView_->onSelectionChange = [this] {
    auto rows = listView_->SelectedRows();
    // During a pick, moving the selection leaves CurPrsn alone.
    if (rows.empty() || workspace_.session.Pages().PickMode != 0) return;
    // The focused row wins over the first selected one; the bound check skips any row without an
    // entry in rows_.
    int row = listView_->FocusedRow() >= 0 ? listView_->FocusedRow() : rows.front();
    if (row < static_cast<int>(rows_.size())) workspace_.session.Pages().CurPrsn = rows_[static_cast<size_t>(row)];
  };
  listView_->onDoubleClick = [this](int) {
    if (onGo) onGo();
  };
}

void SearchPageView::Search() {
  SearchList::Search(workspace_.session.Doc(), workspace_.names, view_.Read(), workspace_.session.Pages());
  Rebuild();
}

void SearchPageView::Rebuild() {
  const auto& doc = workspace_.session.Doc();
  // rows_ and the list's rows are replaced together, keeping row i and rows_[i] the same officer.
  rows_ = list_.Rows(doc, workspace_.names, workspace_.corps, workspace_.session.Pages());
  std::vector<std::vector<std::string>> cells;
  cells.reserve(rows_.size());
  for (int n : rows_) cells.push_back(SearchList::Cells(doc, workspace_.names, workspace_.corps, n));
  listView_->SetRows(cells);
}

void SearchPageView::SelectOnly(int officer) { Select({officer}); }

void SearchPageView::Select(const std::vector<int>& officers) {
  listView_->ClearSelection();
  for (int n : officers) {
    // Only the first row of each officer is selected, and officers not listed are skipped.
    auto it = std::find(rows_.begin(), rows_.end(), n);
    if (it != rows_.end()) listView_->SelectRow(static_cast<int>(it - rows_.begin()));
  }
}

std::optional<int> SearchPageView::FirstSelectedOfficer() const {
  auto rows = listView_->SelectedRows();
  if (rows.empty()) return std::nullopt;
  return rows_[static_cast<size_t>(rows.front())];
}

std::vector<int> SearchPageView::SelectedOfficers() const {
  std::vector<int> officers;
  for (int row : listView_->SelectedRows()) officers.push_back(rows_[static_cast<size_t>(row)]);
  // Sorted so the result comes in officer-number order whatever the list's sort.
  std::sort(officers.begin(), officers.end());
  return officers;
}

void SearchPageView::UpdateForPick() {
  // Any nonzero PickMode counts as a pick in progress.
  bool picking = workspace_.session.Pages().PickMode != 0;
  go_->SetText(picking ? "返回选择-->" : "修改此人-->");
  selectAll_->Enable(!picking);
}

}  // namespace quillmere::win
