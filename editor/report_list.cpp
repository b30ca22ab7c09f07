/*
 * Describes report columns and puts report rows into the order a list shows. A header click goes
 * through ClickColumn, which hands the column's first direction to the ColumnSort. Sort then reads
 * that column and direction back from the ColumnSort. Sort splits off pinned rows first and orders
 * only the rest. It sorts row indices with StableSortBy, keyed by TextSortKey or NumberKey, and
 * finally appends the pinned rows.
 */
#include "editor/report_list.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>

namespace editor {

// A caption without a width gets 60. With five captions and three widths, columns 3 and 4 are 60
// wide.
std::vector<ReportColumn> CommonColumns(std::span<const std::string_view> captions, std::span<const int> widths,
                                        int firstText, int lastText) {
  std::vector<ReportColumn> columns;
  for (size_t c = 0; c < captions.size(); ++c) {
    const int column = static_cast<int>(c);
    const bool text = column >= firstText && column <= lastText;
    columns.push_back({captions[c], c < widths.size() ? widths[c] : 60, text ? SortKind::kText : SortKind::kNumber,
                       column <= 1});
  }
  return columns;
}

void ReportSort::ClickColumn(int column) {
  // Clicks outside the column list are dropped, so a clicked column always indexes columns_.
  if (column < 0 || column >= static_cast<int>(columns_.size())) return;
  sort_.Click(column, columns_[static_cast<size_t>(column)].ascendingFirst);
}

namespace {

// The number a cell shows (a 32-bit amount of gold included); anything else
// sorts below every number.
int64_t NumberKey(std::string_view cell) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
  // Text such as "12abc" stops parsing early and fails the end check, as does "" or " 5". "-40"
  // gives -40.
  if (cell.empty() || error != std::errc() || end != cell.data() + cell.size())
    return std::numeric_limits<int64_t>::min();
  return value;
}

}  // namespace

void ReportSort::Sort(std::vector<ReportRow>& rows) const {
  // Stable, so unpinned and pinned rows each keep the order they came in.
  auto pinnedFrom = std::stable_partition(rows.begin(), rows.end(), [](const ReportRow& r) { return !r.pinned; });
  std::vector<ReportRow> sorted(std::make_move_iterator(rows.begin()), std::make_move_iterator(pinnedFrom));
  std::vector<ReportRow> pinned(std::make_move_iterator(pinnedFrom), std::make_move_iterator(rows.end()));
  // A negative column becomes a huge size_t here and so also leaves the rows unsorted.
  const auto column = static_cast<size_t>(sort_.Column());
  if (column < columns_.size()) {
    // Sort row indices, then take the rows in that order.
    std::vector<int> order(sorted.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    auto cell = [&](int i) -> std::string_view {
      const auto& cells = sorted[static_cast<size_t>(i)].cells;
      // A row short of this column compares as an empty cell, which is the lowest number key.
      return column < cells.size() ? std::string_view(cells[column]) : std::string_view();
    };
    if (columns_[column].sort == SortKind::kText)
      StableSortBy(order, sort_.Ascending(), [&](int i) { return TextSortKey(std::string(cell(i))); });
    else
      StableSortBy(order, sort_.Ascending(), [&](int i) { return NumberKey(cell(i)); });
    std::vector<ReportRow> ordered;
    ordered.reserve(sorted.size());
    for (int i : order) ordered.push_back(std::move(sorted[static_cast<size_t>(i)]));
    sorted = std::move(ordered);
  }
  rows = std::move(sorted);
  // Pinned rows go last, in their given order, whatever the sort direction.
  for (auto& row : pinned) rows.push_back(std::move(row));
}

}  // namespace editor
