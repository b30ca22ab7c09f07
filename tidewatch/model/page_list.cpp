/*
 * Builds and holds the rows one page lists, reading every cell once up front so the view only
 * looks texts up. Fill picks the rows that pass RowShown, then ReadRow fills each row's values and
 * texts from GetField and widens the column widths and kinds as it goes. SortBy and the accessors
 * work through order_, which maps displayed rows to record positions, so sorting moves indices and
 * no cell data. RefreshRow re-reads one row in place and keeps it at the same displayed row.
 */
#include "tidewatch/model/page_list.h"

#include <algorithm>
#include <numeric>

namespace tidewatch::model {

namespace {
constexpr uint32_t kNone32 = 0xFFFFFFFF;

// A decimal number, as the formatters write one ("-12", "300"); an empty text is no number.
bool IsNumber(std::string_view text) {
  // A lone "-" becomes empty here and so is no number: "-12" passes, "-" and "1-2" do not.
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace

int DisplayWidth(std::string_view utf8) {
  int width = 0;
  for (unsigned char c : utf8) {
    // Continuation bytes (0x80 to 0xBF) add nothing, so "a关" (0x61, then three bytes from 0xE5)
    // counts 1 + 2 = 3.
    if (c < 0x80) {
      ++width;
    } else if (c >= 0xC0) {
      width += 2;  // the first byte of a character outside ASCII
    }
  }
  return width;
}

bool RowShown(int page, const GameData& data, uint32_t key) {
  if (page < 0 || page >= kPageCount) return false;
  const PageDef& def = kPageCatalogue[page];
  // Worked in 64 bits so that a large key times the stride cannot wrap past 2^32.
  const uint64_t record = def.offset + uint64_t{def.stride} * key;
  auto dword = [&](uint32_t offset) { return data.BlockDword(record + offset); };
  // Record pages need a valid snapshot; the other sources are tested without one.
  if (def.source == PageSource::kRecords && !data.SnapshotValid()) return false;
  switch (def.test) {
    case RowTest::kNone:
      return false;
    case RowTest::kAlways:
      return true;
    case RowTest::kGlobal:
      // Each fallback makes an unreadable dword fail its test: 0 fails "!= 0", kNone32 fails every
      // "<" test and "!= kNone32".
      return dword(8).value_or(0) != 0;
    case RowTest::kForce:
      return dword(28).value_or(kNone32) < 10;
    case RowTest::kCorps:
      return dword(8).value_or(kNone32) < 50;
    case RowTest::kTroops:
      return dword(8).value_or(kNone32) < 14;
    case RowTest::kNewOfficer:
      // An empty optional compares unequal to 1u, so an unreadable first dword also hides the row.
      return dword(420) == 1u && dword(428).value_or(kNone32) != kNone32 && dword(432).value_or(kNone32) != kNone32;
    case RowTest::kSpecialPerson:
      return !data.Strings(0x841748).Text(key).empty() && !data.Strings(0x8418D8).Text(key).empty();
    case RowTest::kTemporaryOfficer:
      return dword(16).value_or(kNone32) <= 884;
    case RowTest::kArmy:
      return dword(8).value_or(kNone32) != kNone32;
    case RowTest::kItem:
      return dword(8).value_or(kNone32) < 26;
    case RowTest::kProtagonist:
      return dword(8).value_or(kNone32) < 1210;
    case RowTest::kStoryEvents:
      return (key >= 100 && key <= 338) || key == 341;
    case RowTest::kEvents:
      return key >= 100 && key <= 167;
    case RowTest::kEventTimes:
      return key >= 200 && key <= 308;
  }
  return false;
}

void PageList::Clear() {
  // The stored text views may refer to the arena, so they are dropped before the arena is reset
  // below.
  page_ = kNoPage;
  columns_.clear();
  headers_.clear();
  textWidths_.clear();
  textual_.clear();
  keys_.clear();
  values_.clear();
  texts_.clear();
  order_.clear();
  sortState_.clear();
  arena_.Reset();
}

void PageList::Fill(int page, GameData& data) {
  Clear();
  // On any refused page the list stays empty with page kNoPage.
  if (page < 0 || page >= kPageCount || page == kReservedPage) return;
  page_ = page;
  for (int id : ColumnList(page)) {
    columns_.push_back(id);
    headers_.push_back(data.ColumnName(page, id));
  }
  textWidths_.assign(columns_.size(), 0);
  textual_.assign(columns_.size(), 0);
  // A new fill forgets any sort: every column's state is back to 0 and order_ below starts as the
  // identity.
  sortState_.assign(columns_.size(), 0);
  const uint32_t rows = PageRowCount(page, data);
  keys_.reserve(rows);
  for (uint32_t key = 0; key < rows; ++key)
    if (RowShown(page, data, key)) keys_.push_back(key);
  // Cells start at -1 and empty text; ReadRow overwrites each of them.
  values_.assign(keys_.size() * columns_.size(), -1);
  texts_.assign(keys_.size() * columns_.size(), std::string_view());
  for (size_t position = 0; position < keys_.size(); ++position) ReadRow(position, data);
  order_.resize(keys_.size());
  std::iota(order_.begin(), order_.end(), size_t{0});
}

void PageList::ReadRow(size_t position, GameData& data) {
  FieldContext ctx(data, arena_);
  const size_t base = position * columns_.size();
  for (size_t c = 0; c < columns_.size(); ++c) {
    const Cell cell = GetField(page_, ctx, keys_[position], columns_[c]);
    values_[base + c] = cell.value;
    texts_[base + c] = cell.text;
    // Widths only grow: a refreshed row whose text got shorter leaves the column as wide as
    // before.
    textWidths_[c] = std::max(textWidths_[c], DisplayWidth(cell.text));
    // Once one text is not a number (a name, or a bare "-"), the column stays textual; empty texts
    // never mark it.
    if (!cell.text.empty() && !IsNumber(cell.text)) textual_[c] = 1;
  }
}

void PageList::SortBy(size_t column) {
  if (column >= columns_.size()) return;
  // State 0 or 2 gives descending and state 1 gives ascending, so clicks run descending,
  // ascending, descending; other columns keep their states.
  const bool descending = sortState_[column] != 1;
  sortState_[column] = descending ? 1 : 2;
  const size_t stride = columns_.size();
  // Compared with <, never by subtraction: -1 against 2,147,483,647 must not overflow.
  std::stable_sort(order_.begin(), order_.end(), [&](size_t a, size_t b) {
    const int32_t va = values_[a * stride + column], vb = values_[b * stride + column];
    return descending ? vb < va : va < vb;
  });
}

bool PageList::RefreshRow(uint32_t key, GameData& data) {
  // A linear search over keys_, which Fill stores in ascending record order.
  auto found = std::find(keys_.begin(), keys_.end(), key);
  if (found == keys_.end()) return false;
  // order_ is not touched, so the row keeps its displayed place even when its sorted value
  // changed.
  ReadRow(static_cast<size_t>(found - keys_.begin()), data);
  return true;
}

}  // namespace tidewatch::model
