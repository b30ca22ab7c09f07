// How the editors' report lists sort: by a number or a text per column, the
// clicked column reversing or taking its own first direction, equal keys in
// the order the rows had.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace editor {

// Text as a list compares it: in the GBK code page's order (pinyin order for
// the common characters), without regard to the case of Latin letters.
std::string TextSortKey(std::string text);

// Sorts `rows` by `keyOf(row)`, keeping rows with equal keys in their order.
template <typename KeyFn>
void StableSortBy(std::vector<int>& rows, bool ascending, KeyFn keyOf) {
  using Key = decltype(keyOf(0));
  std::vector<std::pair<Key, int>> keyed;
  keyed.reserve(rows.size());
  for (int n : rows) keyed.emplace_back(keyOf(n), n);
  std::stable_sort(keyed.begin(), keyed.end(), [ascending](const auto& a, const auto& b) {
    return ascending ? a.first < b.first : b.first < a.first;
  });
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = keyed[i].second;
}

// The sort column and its direction: clicking the sort column reverses it,
// clicking another makes that the sort column in its own first direction.
class ColumnSort {
 public:
  void Click(int column, bool ascendingFirst) {
    if (column == column_) {
      ascending_ = !ascending_;
      return;
    }
    column_ = column;
    ascending_ = ascendingFirst;
  }
  int Column() const { return column_; }
  bool Ascending() const { return ascending_; }

 private:
  int column_ = 0;
  bool ascending_ = true;
};

}  // namespace editor
