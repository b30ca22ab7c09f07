// The list of one page as the view shows it: the page's columns, the rows that pass the page's row test (in
// record order), each cell's value and text, the order the user sorted them in, and the widths the columns
// need. The view asks for texts by displayed row; nothing is stored in the list control itself.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "tidewatch/model/fields.h"

namespace tidewatch::model {

// Whether row `key` of a page is listed.
bool RowShown(int page, const GameData& data, uint32_t key);

// How wide a text shows, in widths of the digit "1": a CJK character takes two.
int DisplayWidth(std::string_view utf8);

class PageList {
 public:
  int Page() const { return page_; }
  // Fills the list with a page (the snapshot is refreshed first by the caller). Page kNoPage empties it.
  void Fill(int page, GameData& data);
  void Clear();

  size_t RowCount() const { return keys_.size(); }
  size_t ColumnCount() const { return columns_.size(); }
  int ColumnId(size_t column) const { return columns_[column]; }
  std::string_view Header(size_t column) const { return headers_[column]; }
  // Widths in digit widths: the header's (its width + 2) and the widest text of the column.
  int HeaderWidth(size_t column) const { return DisplayWidth(headers_[column]) + 2; }
  int TextWidth(size_t column) const { return textWidths_[column]; }
  // Whether every text of the column is its number (the view right-aligns those); names are not.
  bool NumericColumn(size_t column) const { return !textual_[column]; }

  // By displayed row (after sorting).
  uint32_t Key(size_t row) const { return keys_[order_[row]]; }
  std::string_view Text(size_t row, size_t column) const { return texts_[order_[row] * columns_.size() + column]; }
  int32_t Value(size_t row, size_t column) const { return values_[order_[row] * columns_.size() + column]; }

  // Sorts by a column's values: descending at its first click, then alternating.
  void SortBy(size_t column);
  // Reads row `key` again; false when it is not listed.
  bool RefreshRow(uint32_t key, GameData& data);

 private:
  void ReadRow(size_t position, GameData& data);

  int page_ = kNoPage;
  std::vector<int> columns_;
  std::vector<std::string_view> headers_;
  std::vector<int> textWidths_;
  std::vector<char> textual_;           // per column: some text is not a number
  std::vector<uint32_t> keys_;          // by position (record order)
  std::vector<int32_t> values_;         // position * columns + column
  std::vector<std::string_view> texts_;  // the same
  std::vector<size_t> order_;           // displayed row -> position
  std::vector<int> sortState_;          // per column: 0 not sorted, 1 descending, 2 ascending
  TextArena arena_;
};

}  // namespace tidewatch::model
