/*
 * Tests the Big5, GBK and Shift JIS code table both through its lookups and through the in-place
 * text converters. Codes are 16-bit values with the first byte of the pair in the low byte, so the
 * Big5 bytes C1 7C are the code 0x7CC1. The indexed lookups are checked against a plain row walk,
 * on a small hand-built table and on samples of the built-in one. The table's resource byte layout
 * is checked by a round trip, and so is the committed data file that must equal it.
 */
#include <gtest/gtest.h>

#include "formats/fileio.h"
#include "formats/text/encoding.h"
#include "formats/text/jislib.h"

namespace formats::text {
namespace {

// Narrows each int to a byte, so byte lists can be written with plain integer literals such as
// 0xC1.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<uint8_t> out;
  for (int v : values) out.push_back(static_cast<uint8_t>(v));
  return out;
}

// The row-by-row walk, written out plainly, to hold the indexed lookups to.
uint16_t ScanRows(const CodeTable& table, uint16_t (CodeTable::*source)(size_t) const,
                  uint16_t (CodeTable::*target)(size_t) const, uint16_t code) {
  // Stays 0 when no row holds the code. It ends as kNoCode when the code is found but every
  // matching row lacks a target.
  uint16_t result = 0;
  for (size_t row = 0; row < table.Rows(); ++row) {
    if ((table.*source)(row) != code) continue;
    result = (table.*target)(row);
    // A matching row with a missing target does not stop the walk. The first matching row that has
    // a target wins.
    if (result != kNoCode) break;
  }
  return result;
}

TEST(TextCodeTable, BuiltInHoldsTheJuRow) {
  const CodeTable& table = CodeTable::BuiltIn();
  bool found = false;
  // Looks for a single row that carries all three codes together, not three separate rows.
  for (size_t row = 0; row < table.Rows() && !found; ++row)
    found = table.G(row) == 0xD9BE && table.B(row) == 0x7CC1 && table.J(row) == 0xA89D;
  EXPECT_TRUE(found);
  // The free functions must agree with that same row of the built-in table.
  EXPECT_EQ(Big5ToGbk(0x7CC1), 0xD9BE);
  EXPECT_EQ(GbkToBig5(0xD9BE), 0x7CC1);
  EXPECT_EQ(JisToBig5(0xA89D), 0x7CC1);
}

struct TextCase {
  const char* what;
  // Converts the bytes in place and returns how many characters it left unconverted.
  size_t (*convert)(std::span<uint8_t>, const CodeTable&);
  std::vector<uint8_t> before, after;
  // Counts both codes with no matching row and codes whose row has no target.
  size_t unconverted;
};

TEST(TextCodeTable, StringConversion) {
  const TextCase cases[] = {
      {"big5 to gbk", Big5ToGbkText, Bytes({0xC1, 0x7C, 0}), Bytes({0xBE, 0xD9, 0}), 0},
      {"gbk to big5", GbkToBig5Text, Bytes({0xBE, 0xD9, 0}), Bytes({0xC1, 0x7C, 0}), 0},
      {"jis to big5", JisToBig5Text, Bytes({0x9D, 0xA8, 0}), Bytes({0xC1, 0x7C, 0}), 0},
      // 関 is the Japanese form of 關; 曹 is shared by all three sets.
      {"japanese form", JisToBig5Text, Bytes({0x8A, 0xD6, 0x91, 0x82, 0}), Bytes({0xC3, 0xF6, 0xB1, 0xE4, 0}), 0},
      {"ascii in big5 to gbk", Big5ToGbkText, Bytes({'L', 'i', ' ', '9', 0}), Bytes({'L', 'i', ' ', '9', 0}), 0},
      {"ascii in gbk to big5", GbkToBig5Text, Bytes({'L', 'i', ' ', '9', 0}), Bytes({'L', 'i', ' ', '9', 0}), 0},
      {"ascii in jis to big5", JisToBig5Text, Bytes({'L', 'i', ' ', '9', 0}), Bytes({'L', 'i', ' ', '9', 0}), 0},
      {"mixed", Big5ToGbkText, Bytes({'a', 0xC1, 0x7C, 'b', 0}), Bytes({'a', 0xBE, 0xD9, 'b', 0}), 0},
      {"trailing lead byte stays", Big5ToGbkText, Bytes({0xC1, 0x7C, 0xC1, 0, 0x7C}),
       Bytes({0xBE, 0xD9, 0xC1, 0, 0x7C}), 1},
      {"nothing after the terminator", GbkToBig5Text, Bytes({'x', 0, 0xBE, 0xD9}), Bytes({'x', 0, 0xBE, 0xD9}), 0},
      {"no terminator: the buffer end", GbkToBig5Text, Bytes({0xBE, 0xD9, 0xBE}), Bytes({0xC1, 0x7C, 0xBE}), 1},
      {"unknown code stays", Big5ToGbkText, Bytes({0xFF, 0xFF, 0}), Bytes({0xFF, 0xFF, 0}), 1},
      // ひ (hiragana) has no Big5 code: the walk turns it into two question marks.
      {"missing target", JisToBig5Text, Bytes({0x82, 0xD0, 0}), Bytes({'?', '?', 0}), 1},
  };
  // Each case works on its own copy, so the cases do not affect one another.
  for (const auto& c : cases) {
    auto text = c.before;
    // The converters stop at the first NUL or at the end of the buffer, whichever comes first. In
    // the "trailing lead byte" case, C1 is followed by 0, so it is kept as it is and counted once.
    EXPECT_EQ(c.convert(text, CodeTable::BuiltIn()), c.unconverted) << c.what;
    EXPECT_EQ(text, c.after) << c.what;
  }
}

TEST(TextCodeTable, FirstMatchRuleWithDuplicatedRows) {
  // G, B, J columns; codes are arbitrary numbers.
  const CodeTable table({0x1111, 0x1111, 0x2222, kNoCode, 0x4444, 0x5555},
                        {kNoCode, 0xAAAA, 0xAAAA, 0xBBBB, kNoCode, 0xCCCC},
                        {0x7777, 0x7777, kNoCode, 0x8888, 0x9999, 0x9999});
  // Row 0 has G 0x1111 with B kNoCode, so the walk moves on to row 1 and returns 0xAAAA.
  EXPECT_EQ(table.GbkToBig5(0x1111), 0xAAAA);   // the first row's missing target is passed over
  EXPECT_EQ(table.Big5ToGbk(0xAAAA), 0x1111);   // the first of two matches wins
  EXPECT_EQ(table.Big5ToGbk(0xBBBB), kNoCode);  // matches, but only a missing target
  EXPECT_EQ(table.GbkToBig5(0x4444), kNoCode);
  EXPECT_EQ(table.JisToBig5(0x7777), 0xAAAA);
  EXPECT_EQ(table.JisToBig5(0x9999), 0xCCCC);
  // Nothing matches 0x1234, so the lookup returns 0 rather than kNoCode. These two results mean
  // different things.
  EXPECT_EQ(table.Big5ToGbk(0x1234), 0);  // no row: no conversion
  // Below 0x1000 the loop steps by 0x111 (0, 0x111, …, 0xFFF), then jumps to 0x1110 and checks
  // every code up to 0xFFFF. The uint32_t counter lets the loop pass 0xFFFF and end.
  for (uint32_t code = 0; code <= 0xFFFF; code += code < 0x1000 ? 0x111 : 1) {
    const auto c = static_cast<uint16_t>(code);
    ASSERT_EQ(table.Big5ToGbk(c), ScanRows(table, &CodeTable::B, &CodeTable::G, c)) << code;
    ASSERT_EQ(table.GbkToBig5(c), ScanRows(table, &CodeTable::G, &CodeTable::B, c)) << code;
    ASSERT_EQ(table.JisToBig5(c), ScanRows(table, &CodeTable::J, &CodeTable::B, c)) << code;
  }
}

TEST(TextCodeTable, BuiltInIndexMatchesTheWalk) {
  const CodeTable& table = CodeTable::BuiltIn();
  // Checks every 97th row as a sample, which keeps the test short over the full table.
  for (size_t row = 0; row < table.Rows(); row += 97) {
    ASSERT_EQ(table.Big5ToGbk(table.B(row)), ScanRows(table, &CodeTable::B, &CodeTable::G, table.B(row)));
    ASSERT_EQ(table.GbkToBig5(table.G(row)), ScanRows(table, &CodeTable::G, &CodeTable::B, table.G(row)));
    ASSERT_EQ(table.JisToBig5(table.J(row)), ScanRows(table, &CodeTable::J, &CodeTable::B, table.J(row)));
  }
}

// Every Big5 character shows in GBK, and every GBK character it shows as
// converts back to some Big5 character.
TEST(TextCodeTable, EveryBig5CharacterConverts) {
  size_t characters = 0;
  // Tries every pair with a lead byte from A1 to F9 and a trail byte from 40 to FE, and skips any
  // pair that the Big5 decoder shows as U+FFFD.
  for (int lead = 0xA1; lead <= 0xF9; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      const auto pair = Bytes({lead, trail});
      if (DecodeField(Codepage::Big5, pair).find("\uFFFD") != std::string::npos) continue;
      const auto big5 = static_cast<uint16_t>(lead | trail << 8);
      const uint16_t gbk = Big5ToGbk(big5);
      if (gbk == kNoCode) continue;  // private-use codes
      ++characters;
      // A code that decodes as Big5 must have a table row, so a result of 0 would mean the row is
      // missing.
      ASSERT_NE(gbk, 0) << std::hex << big5;
      const auto gbkBytes = Bytes({gbk & 0xFF, gbk >> 8});
      ASSERT_EQ(DecodeField(Codepage::Gbk, gbkBytes).find("\uFFFD"), std::string::npos) << std::hex << big5;
      const uint16_t back = GbkToBig5(gbk);
      ASSERT_NE(back, 0) << std::hex << gbk;
      ASSERT_NE(back, kNoCode) << std::hex << gbk;
    }
  }
  // A lower bound that catches a truncated table without tying the test to an exact count.
  EXPECT_GT(characters, 13000u);
}

TEST(TextCodeTable, ResourceLayout) {
  const CodeTable table({0x1111, 0x2222}, {0x3333, 0x4444}, {0x5555, 0x6655});
  const auto bytes = table.ResourceBytes();
  // Four zero bytes come first. After them come the G column, then B, then J, each code
  // little-endian. For example, 0x6655 is stored as 55 66.
  EXPECT_EQ(bytes, Bytes({0, 0, 0, 0, 0x11, 0x11, 0x22, 0x22, 0x33, 0x33, 0x44, 0x44, 0x55, 0x55, 0x55, 0x66}));
  const auto back = CodeTable::FromResource(bytes);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->J(1), 0x6655);
  // The parser rejects input that is one byte short of a whole table, and input shorter than the
  // four leading bytes.
  EXPECT_FALSE(CodeTable::FromResource(std::span(bytes).first(bytes.size() - 1)).has_value());
  EXPECT_FALSE(CodeTable::FromResource(std::span(bytes).first(3)).has_value());
}

TEST(TextCodeTable, CommittedResourceFileIsTheBuiltInTable) {
  // VELLUMRY_SOURCE_DIR is set at build time. The read is capped at kMaxFileBytes.
  const auto file = ReadFileBytes(std::string(VELLUMRY_SOURCE_DIR) + "/data/codetable.bin", kMaxFileBytes);
  ASSERT_TRUE(file.has_value());
  // Any edit to the built-in table must be matched by regenerating data/codetable.bin, or this
  // test fails.
  EXPECT_TRUE(*file == CodeTable::BuiltIn().ResourceBytes());
}

}  // namespace
}  // namespace formats::text
