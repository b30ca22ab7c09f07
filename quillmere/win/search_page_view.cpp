#include "quillmere/win/search_page_view.h"

#include <algorithm>

namespace quillmere {

namespace {
constexpr const char* kAbilityBoxes[] = {"Edit_STongshuai", "Edit_SWuli", "Edit_SZhili", "Edit_SZhengzhi",
                                         "Edit_SMeili"};
constexpr const char* kAbilityCaptions[] = {"统率", "武力", "智力", "政治", "魅力"};
}  // namespace

SearchPageView::SearchPageView(winui::Panel& page, Editor& editor) : editor_(editor), view_(page) {
  view_.AddLabeledEdit("Edit_SName", "姓名", 4, 8, 36, 80);
  for (int a = 0; a < 5; ++a) view_.AddLabeledEdit(kAbilityBoxes[a], kAbilityCaptions[a], 124 + a * 80, 8, 36, 40);
  auto& search = view_.AddButton("查找", {530, 6, 60, 26}, "Btn_ReSearch");
  search.onClick = [this] { Search(); };
  auto& refresh = view_.AddButton("刷新", {596, 6, 60, 26}, "Btn_UpdateList");
  refresh.onClick = [this] { Rebuild(); };
  selectAll_ = &view_.AddButton("全选", {662, 6, 60, 26}, "Btn_SelectAll");
  selectAll_->onClick = [this] { listView_->SelectAll(); };
  go_ = &view_.AddButton("修改此人-->", {728, 6, 110, 26}, "Btn_Go");
  go_->onClick = [this] {
    if (onGo) onGo();
  };

  listView_ = std::make_unique<winui::ListView>(page, winui::Rect{4, 40, 884, 520}, true);
  listView_->SetName("ListView_Prsn");
  std::vector<winui::Column> columns;
  for (const auto& c : kSearchColumns) columns.push_back({c.caption, c.width, false});
  listView_->SetColumns(columns);
  listView_->onColumnClick = [this](int column) {
    auto keep = SelectedOfficers();
    list_.ClickColumn(column);
    Rebuild();
    Select(keep);
  };
  listView_->onSelectionChange = [this] {
    auto rows = listView_->SelectedRows();
    if (rows.empty() || editor_.session.Pages().PickMode != 0) return;
    int row = listView_->FocusedRow() >= 0 ? listView_->FocusedRow() : rows.front();
    if (row < static_cast<int>(rows_.size())) editor_.session.Pages().CurPrsn = rows_[static_cast<size_t>(row)];
  };
  listView_->onDoubleClick = [this](int) {
    if (onGo) onGo();
  };
}

void SearchPageView::Search() {
  std::array<std::string, 5> abilities;
  for (int a = 0; a < 5; ++a) abilities[static_cast<size_t>(a)] = view_.Edit(kAbilityBoxes[a]).Text();
  SearchList::Search(editor_.session.Doc(), editor_.names, view_.Edit("Edit_SName").Text(), abilities,
                     editor_.session.Pages());
  Rebuild();
}

void SearchPageView::Rebuild() {
  const auto& doc = editor_.session.Doc();
  rows_ = list_.Rows(doc, editor_.names, editor_.corps, editor_.session.Pages());
  std::vector<std::vector<std::string>> cells;
  cells.reserve(rows_.size());
  for (int n : rows_) cells.push_back(SearchList::Cells(doc, editor_.names, editor_.corps, n));
  listView_->SetRows(cells);
}

void SearchPageView::SelectOnly(int officer) { Select({officer}); }

void SearchPageView::Select(const std::vector<int>& officers) {
  listView_->ClearSelection();
  for (int n : officers) {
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
  std::sort(officers.begin(), officers.end());
  return officers;
}

void SearchPageView::UpdateForPick() {
  bool picking = editor_.session.Pages().PickMode != 0;
  go_->SetText(picking ? "返回选择-->" : "修改此人-->");
  selectAll_->Enable(!picking);
}

}  // namespace quillmere
