/*
 * Converts double-byte text between GBK, Big5 and Shift-JIS through a CodeTable, and reads and
 * writes the table in its resource layout. The constructor works out each of the three directions
 * once with FirstMatches, so every later lookup is one index into a 65536-entry array. ConvertText
 * walks a string and picks the direction through a member pointer.
 */
#include "formats/text/jislib.h"

#include <stdexcept>

#include "formats/bytes.h"
#include "formats/text/codetable_data.h"

namespace formats::text {
namespace {

// The leading bytes of the resource layout: skipped on reading and written as zeros.
constexpr size_t kResourceHeader = 4;

// Every code's first-match result, so that a lookup is one index instead of a
// walk over all rows; the walk's rule decides each entry.
std::vector<uint16_t> FirstMatches(const std::vector<uint16_t>& source, const std::vector<uint16_t>& target) {
  constexpr int32_t kUnmatched = -1;
  std::vector<int32_t> found(0x10000, kUnmatched);
  for (size_t row = 0; row < source.size(); ++row) {
    int32_t& entry = found[source[row]];
    if (entry == kUnmatched || entry == kNoCode) entry = target[row];
  }
  std::vector<uint16_t> result(found.size());
  // A code no row matched becomes 0, the lookups' "no conversion".
  for (size_t code = 0; code < found.size(); ++code) result[code] = found[code] == kUnmatched ? 0 : found[code];
  return result;
}

using Lookup = uint16_t (CodeTable::*)(uint16_t) const;

// The walk ends at the first NUL or at the span's end.
size_t ConvertText(std::span<uint8_t> text, const CodeTable& table, Lookup lookup) {
  size_t unconverted = 0;
  for (size_t i = 0; i < text.size() && text[i] != 0;) {
    if (text[i] < 0x80) {
      ++i;
      continue;
    }
    if (i + 1 >= text.size() || text[i + 1] == 0) {
      ++unconverted;  // a lead byte with no second byte
      break;
    }
    // One walk serves all three directions because the lookup arrives as a member pointer.
    const uint16_t result = (table.*lookup)(static_cast<uint16_t>(text[i] | text[i + 1] << 8));
    if (result != 0) {
      text[i] = static_cast<uint8_t>(result & 0xFF);
      text[i + 1] = static_cast<uint8_t>(result >> 8);
    }
    if (result == 0 || result == kNoCode) ++unconverted;
    // Both bytes are consumed whatever the result, so a trail byte is never read as a lead byte.
    i += 2;
  }
  return unconverted;
}

}  // namespace

CodeTable::CodeTable(std::vector<uint16_t> g, std::vector<uint16_t> b, std::vector<uint16_t> j)
    : g_(std::move(g)), b_(std::move(b)), j_(std::move(j)) {
  if (b_.size() != g_.size() || j_.size() != g_.size()) throw std::invalid_argument("code table columns differ");
  big5ToGbk_ = FirstMatches(b_, g_);
  gbkToBig5_ = FirstMatches(g_, b_);
  jisToBig5_ = FirstMatches(j_, b_);
}

const CodeTable& CodeTable::BuiltIn() {
  // The table is built on first use; the data arrays are copied into the three columns.
  static const CodeTable table(std::vector<uint16_t>(data::kCodeTableG, data::kCodeTableG + data::kCodeTableRows),
                               std::vector<uint16_t>(data::kCodeTableB, data::kCodeTableB + data::kCodeTableRows),
                               std::vector<uint16_t>(data::kCodeTableJ, data::kCodeTableJ + data::kCodeTableRows));
  return table;
}

std::optional<CodeTable> CodeTable::FromResource(std::span<const uint8_t> bytes) {
  // Each row takes 6 bytes, 2 per column, so a partial row refuses the whole resource.
  if (bytes.size() < kResourceHeader || (bytes.size() - kResourceHeader) % 6 != 0) return std::nullopt;
  const size_t rows = (bytes.size() - kResourceHeader) / 6;
  std::vector<uint16_t> columns[3];
  for (size_t c = 0; c < 3; ++c) {
    columns[c].resize(rows);
    for (size_t row = 0; row < rows; ++row) {
      // The columns lie one after another, not row by row: with 10 rows, B's first code sits at 4
      // + (1 * 10 + 0) * 2 = 24.
      columns[c][row] = LoadLE<uint16_t>(bytes.data() + kResourceHeader + (c * rows + row) * 2);
    }
  }
  return CodeTable(std::move(columns[0]), std::move(columns[1]), std::move(columns[2]));
}

std::vector<uint8_t> CodeTable::ResourceBytes() const {
  std::vector<uint8_t> out(kResourceHeader + Rows() * 6, 0);
  size_t at = kResourceHeader;
  for (const auto* column : {&g_, &b_, &j_}) {
    for (uint16_t code : *column) {
      out[at++] = static_cast<uint8_t>(code & 0xFF);
      out[at++] = static_cast<uint8_t>(code >> 8);
    }
  }
  return out;
}

uint16_t Big5ToGbk(uint16_t big5) { return CodeTable::BuiltIn().Big5ToGbk(big5); }
uint16_t GbkToBig5(uint16_t gbk) { return CodeTable::BuiltIn().GbkToBig5(gbk); }
uint16_t JisToBig5(uint16_t jis) { return CodeTable::BuiltIn().JisToBig5(jis); }

size_t Big5ToGbkText(std::span<uint8_t> text, const CodeTable& table) {
  return ConvertText(text, table, &CodeTable::Big5ToGbk);
}
size_t GbkToBig5Text(std::span<uint8_t> text, const CodeTable& table) {
  return ConvertText(text, table, &CodeTable::GbkToBig5);
}
size_t JisToBig5Text(std::span<uint8_t> text, const CodeTable& table) {
  return ConvertText(text, table, &CodeTable::JisToBig5);
}

}  // namespace formats::text
