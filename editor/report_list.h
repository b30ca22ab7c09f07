// Report lists whose rows the model makes: a record number and its cells,
// sorted on a column click by the house rules of editor/list_order.h (each
// column by number or as text, with its own first direction). The order shown
// is always one decided here, so a view only shows it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editor/list_order.h"

namespace editor {

enum class SortKind : uint8_t { kNumber, kText };

struct ReportColumn {
  std::string_view caption;
  int width;  // 96-DPI pixels
  SortKind sort = SortKind::kNumber;
  bool ascendingFirst = false;
};

// One row of a report list: the record it shows (a city, an item, a unit ...)
// and its cells.
struct ReportRow {
  int record = 0;
  std::vector<std::string> cells;
  bool pinned = false;  // stays below the sorted rows ("新建")
};

// The columns of the lists that follow the common rule: column 0 by number,
// columns `firstText`..`lastText` as text, the others by number; the first
// click on column 0 or 1 sorts ascending, on any other column descending.
std::vector<ReportColumn> CommonColumns(std::span<const std::string_view> captions, std::span<const int> widths,
                                        int firstText, int lastText);

class ReportSort {
 public:
  ReportSort() = default;
  explicit ReportSort(std::vector<ReportColumn> columns) : columns_(std::move(columns)) {}

  const std::vector<ReportColumn>& Columns() const { return columns_; }
  // A header was clicked.
  void ClickColumn(int column);
  int SortColumn() const { return sort_.Column(); }
  bool Ascending() const { return sort_.Ascending(); }

  // Puts `rows` into the order shown: by the sort column (equal cells keep the
  // order they were given in), pinned rows last. A number column compares the
  // numbers its cells show; a cell that is not a number sorts below them all.
  void Sort(std::vector<ReportRow>& rows) const;

 private:
  std::vector<ReportColumn> columns_;
  ColumnSort sort_;
};

}  // namespace editor
