// Character-by-character conversion of names between GBK, Big5 and Shift-JIS
// through one three-column code table (G, B, J: the same character in the
// three sets). It turns the Big5 names of a save into GBK for display, typed
// GBK names back into Big5, and Japanese (Shift-JIS) names into Big5.
//
// A code is a uint16 whose low byte is the character's first byte as it
// stands in text: the Big5 bytes C1 7C are the code 0x7CC1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace formats::text {

// The table's mark for "this set has no such character" (two question marks).
constexpr uint16_t kNoCode = 0x3F3F;

class CodeTable {
 public:
  // Rows i of the three columns name one character; the columns have equal length.
  CodeTable(std::vector<uint16_t> g, std::vector<uint16_t> b, std::vector<uint16_t> j);

  // The table built into the programs (data/codetable.cpp).
  static const CodeTable& BuiltIn();

  // Reads the resource layout: 4 unused bytes, then the G, B and J columns as
  // little-endian uint16, all three of the same length. Nothing when the size
  // does not fit that layout.
  static std::optional<CodeTable> FromResource(std::span<const uint8_t> bytes);
  // The same layout, for embedding the table as a program resource.
  std::vector<uint8_t> ResourceBytes() const;

  size_t Rows() const { return g_.size(); }
  uint16_t G(size_t row) const { return g_[row]; }
  uint16_t B(size_t row) const { return b_[row]; }
  uint16_t J(size_t row) const { return j_[row]; }

  // Walk the rows from the first; at a row whose source code matches, take
  // its target and stop unless the target is kNoCode. No matching row gives 0
  // (no conversion); matching rows with only kNoCode targets give kNoCode.
  uint16_t Big5ToGbk(uint16_t big5) const { return big5ToGbk_[big5]; }
  uint16_t GbkToBig5(uint16_t gbk) const { return gbkToBig5_[gbk]; }
  uint16_t JisToBig5(uint16_t jis) const { return jisToBig5_[jis]; }

 private:
  std::vector<uint16_t> g_, b_, j_;
  // The first-match results for every code, worked out once from the rows.
  std::vector<uint16_t> big5ToGbk_, gbkToBig5_, jisToBig5_;
};

// The conversions of the built-in table.
uint16_t Big5ToGbk(uint16_t big5);
uint16_t GbkToBig5(uint16_t gbk);
uint16_t JisToBig5(uint16_t jis);

// Converts a NUL-terminated string in place, character by character, keeping
// its length: a byte below 0x80 stays; a byte of 0x80 or more and the byte
// after it form a code, replaced by its conversion unless that is 0. A high
// byte right before the terminator (or the buffer's end, if the text has no
// NUL) stays as it is; the terminator is never touched. Returns how many
// characters did not convert (left as they were, or turned into "??"), so a
// caller storing typed text can refuse it instead.
size_t Big5ToGbkText(std::span<uint8_t> text, const CodeTable& table = CodeTable::BuiltIn());
size_t GbkToBig5Text(std::span<uint8_t> text, const CodeTable& table = CodeTable::BuiltIn());
size_t JisToBig5Text(std::span<uint8_t> text, const CodeTable& table = CodeTable::BuiltIn());

}  // namespace formats::text
