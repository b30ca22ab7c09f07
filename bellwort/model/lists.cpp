#include "bellwort/model/lists.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "formats/text/encoding.h"

namespace bellwort::model {

int ListModel::RowOf(int record) const {
  for (size_t r = 0; r < rows.size(); ++r)
    if (rows[r].record == record) return static_cast<int>(r);
  return -1;
}

int ListModel::SelectedRecord() const {
  const auto* row = SelectedRow();
  return row ? row->record : -1;
}

const ListRow* ListModel::SelectedRow() const {
  return selected >= 0 && selected < static_cast<int>(rows.size()) ? &rows[static_cast<size_t>(selected)] : nullptr;
}

namespace {

// What a cell compares as: its number, or its Big5 bytes.
struct Key {
  long long number = 0;
  std::vector<uint8_t> text;
};

Key KeyOf(const std::string& cell, bool numeric) {
  Key key;
  if (numeric) {
    key.number = std::strtoll(cell.c_str(), nullptr, 10);
  } else {
    auto big5 = formats::text::Encode(formats::text::Codepage::Big5, cell);
    key.text = big5 ? std::move(*big5) : std::vector<uint8_t>(cell.begin(), cell.end());
  }
  return key;
}

}  // namespace

void SortByClick(ListModel& list, SortState& state, int column, const std::function<bool(int column)>& numeric) {
  state.descending = state.column == column ? !state.descending : false;
  state.column = column;
  const bool byNumber = numeric(column);
  std::vector<Key> keys;
  keys.reserve(list.rows.size());
  for (const auto& row : list.rows)
    keys.push_back(KeyOf(static_cast<size_t>(column) < row.cells.size() ? row.cells[static_cast<size_t>(column)] : "",
                         byNumber));
  std::vector<size_t> order(list.rows.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const Key& x = keys[state.descending ? b : a];
    const Key& y = keys[state.descending ? a : b];
    return byNumber ? x.number < y.number : x.text < y.text;
  });
  std::vector<ListRow> sorted;
  sorted.reserve(order.size());
  for (size_t i : order) sorted.push_back(std::move(list.rows[i]));
  list.rows = std::move(sorted);
  list.SelectFirst();
}

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin());
}

}  // namespace bellwort::model
