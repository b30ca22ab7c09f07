// The report lists of the window as the model holds them: rows of cell texts,
// each row standing for a record, and the selected row. The window mirrors
// them; every decision about their content and order is made here.
//
// Sorting: a column click sorts by that column, ascending, or reversed when
// the column is the one sorted last. The last column and direction are one
// state for all lists of the window. Each list says which of its columns
// compare as numbers; the others compare as text in Big5 order, which is the
// traditional-Chinese order the lists had.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace bellwort::model {

struct ListRow {
  int record = -1;  // officer, corps slot, city, place, item, unit ... the row stands for
  std::vector<std::string> cells;
};

struct ListModel {
  std::vector<ListRow> rows;
  int selected = -1;  // row index

  int RowOf(int record) const;  // -1 when no row stands for it
  int SelectedRecord() const;   // -1 when nothing is selected
  const ListRow* SelectedRow() const;
  void Select(int row) { selected = row >= 0 && row < static_cast<int>(rows.size()) ? row : -1; }
  void SelectFirst() { Select(rows.empty() ? -1 : 0); }
  void Clear() {
    rows.clear();
    selected = -1;
  }
};

struct SortState {
  int column = -1;
  bool descending = false;
};

// Sorts `list` after a click on `column`; `numeric(column)` says whether it
// compares as numbers. Afterwards the first row is selected.
void SortByClick(ListModel& list, SortState& state, int column, const std::function<bool(int column)>& numeric);

// Whether `text` starts with `prefix` (the name search).
bool StartsWith(const std::string& text, const std::string& prefix);

}  // namespace bellwort::model
