// Pages filled from the stand-in's memory through the fake process: what they list, how names and values
// are shown, and what happens when the game's memory cannot be read.
#include <gtest/gtest.h>

#include "formats/bytes.h"
#include "formats/text/encoding.h"
#include "stand_in.h"
#include "tidewatch/model/page_list.h"

namespace tidewatch::model {
namespace {

using test::StandIn;

// Decodes a raw byte field in the given code page through DecodeField, giving the text that list
// cells are compared with.
std::string Utf8(formats::text::Codepage codepage, const std::vector<uint8_t>& bytes) {
  return formats::text::DecodeField(codepage, bytes);
}

// The texts a game string table points at, as the stand-in holds them (decoded from Big5).
std::vector<std::string> GameStrings(const StandIn& game, GameAddress build0, uint32_t entries) {
  std::vector<std::string> texts;
  // Table turns the build-0 address into this build's address for the table, so the helper works
  // for any build the StandIn was made with.
  const uint32_t table = game.Table(build0);
  for (uint32_t i = 0; i < entries; ++i) {
    // Entries are 4-byte pointers: entry i sits at table + 4 * i, so entry 2 is at table + 8.
    const uint32_t pointer = game.world.GetDword(table + 4 * i);
    // Only 64 bytes are taken from each pointer, so an expected text longer than that would be cut
    // here.
    std::vector<uint8_t> bytes = game.world.Get(pointer, 64);
    texts.push_back(Utf8(formats::text::Codepage::Big5, bytes));
  }
  return texts;
}

TEST(Pages, AttachingAndTheFirstPageTakeFewReads) {
  StandIn game(4);
  // Resetting after construction leaves the loading of the world out of the count. The reads
  // measured are therefore the Attach and ShowPage(24) that Show performs.
  game.fake.ResetCounts();
  game.Show(24);
  EXPECT_LT(game.fake.Calls().reads, 300);
  // RecordProperty puts the count into the gtest report and printf echoes it with the byte total,
  // so the figure is visible even when the bound holds.
  RecordProperty("reads", game.fake.Calls().reads);
  std::printf("attach + first page: %d reads, %llu bytes\n", game.fake.Calls().reads,
              static_cast<unsigned long long>(game.fake.Calls().bytesRead));
}

TEST(Pages, SkillNamesAreTheGamesBig5NamesInGbk) {
  StandIn game(4);
  game.Show(24);
  auto& list = game.session->List();
  // Asserted so that the 42-entry column comparison and the row indexes below never run on a list
  // of another size.
  ASSERT_EQ(list.RowCount(), 42u);
  // Column 0 must match, row for row and in the same order, the 42 Big5 texts the table at
  // 0x8437C0 points at.
  EXPECT_EQ(game.Column(0), GameStrings(game, 0x8437C0, 42));
  EXPECT_EQ(list.Text(0, 0), "突擊");
  // Column 3 names the skill's kind through a fixed table; column 4 is the description, whose fourth entry
  // ends just before a page that cannot be read.
  EXPECT_EQ(list.Text(3, 2), "治安之術");
  EXPECT_EQ(list.Header(0), "特技");
}

TEST(Pages, JapaneseHalfWidthKanaAreShownFolded) {
  StandIn game(2);
  game.Show(14);
  EXPECT_EQ(game.Column(0), (std::vector<std::string>{"かほく", "ちゅうげん", "せいほく", "はしょく", "そ", "ごえつ"}));
}

TEST(Pages, ColumnsHaveTheGamesNamesAndTidewatchsOwn) {
  StandIn game(4);
  game.Show(21);
  auto& list = game.session->List();
  // Six columns are asserted first, so that the header and cell lookups below stay in range.
  ASSERT_EQ(list.ColumnCount(), 6u);
  EXPECT_EQ(list.Header(0), "兵种");
  EXPECT_EQ(list.Header(1), "攻击力");
  EXPECT_EQ(list.Header(2), "防御力");
  EXPECT_EQ(list.Header(3), "移動力");
  EXPECT_EQ(list.HeaderWidth(1), 8);
  // Each troop kind's attack and defence come from the fixed tables; the counter matrices by category.
  EXPECT_EQ(list.Text(0, 1), std::to_string(40 + 0x7DB940 % 97));
  // 0x7DB994 is 0x54 bytes (21 dwords) past 0x7DB940. Here 8239508 % 97 = 37, so the expected
  // value is 40 + 37 + 39 = 116.
  EXPECT_EQ(list.Value(13, 2), static_cast<int32_t>(40 + 0x7DB994 % 97 + 39));
}

TEST(Pages, TrapsShowAsEmptyOrCutText) {
  StandIn game(4);
  game.Show(22);
  auto& list = game.session->List();
  // Seven rows are asserted, so that row 6 below exists.
  ASSERT_EQ(list.RowCount(), 7u);
  // Column 4 of page 22 is list 0x843778, whose seventh pointer lies beyond the strings.
  EXPECT_EQ(list.Text(5, 4), "艨艟兵器");
  // The pointer beyond the strings must give an empty cell, not stray bytes or a failure.
  EXPECT_EQ(list.Text(6, 4), "");
  // 1,100 bytes without a terminator: cut to 1,022, a whole number of characters.
  const StringTable& table = game.session->Data().Strings(0x83CD18);
  // Has is checked before the pool lookup, so slots[21] is only used for a slot that was read.
  ASSERT_TRUE(table.Has(21));
  // Pool().At returns the stored bytes, so the size shows the cut itself rather than the converted
  // text.
  EXPECT_EQ(game.session->Data().Pool().At(table.slots[21]).size(), 1022u);
  // substr counts bytes: the literal's two characters take six bytes in this source's encoding.
  EXPECT_EQ(table.Text(21).substr(0, 6), "技技");
}

TEST(Pages, RowTestsOfTheRecordPages) {
  StandIn game(4);
  struct Case {
    int page;
    size_t rows;
  };
  // Each page is paired with its row count for build 4. All the pages are shown in turn on one
  // session, so each Show replaces the list of the page before.
  const Case cases[] = {{0, 1},   {1, 12},  {2, 20},  {3, 130}, {4, 150}, {5, 50},   {6, 69}, {7, 650},
                        {8, 5},   {9, 60},  {10, 20}, {11, 300}, {12, 200}, {13, 1}, {26, 240}, {28, 68},
                        {29, 109}};
  for (const Case& c : cases) {
    game.Show(c.page);
    // The page number goes into the failure message, so a mismatch names its case.
    EXPECT_EQ(game.session->List().RowCount(), c.rows) << "page " << c.page;
  }
}

TEST(Pages, KeyColumnsNameTheirRecords) {
  StandIn game(4);
  game.Show(7);
  // Row 0's key cell joins the first entry of the table at 0x83EEA8 directly to the first entry at
  // 0x83F8D0, with nothing between them.
  EXPECT_EQ(game.session->List().Text(0, 0), GameStrings(game, 0x83EEA8, 1)[0] + GameStrings(game, 0x83F8D0, 1)[0]);
  // New officers are named by their records, in the edition's code page.
  game.Show(8);
  EXPECT_EQ(game.Column(0), (std::vector<std::string>{"孟達", "王平", "張嶷", "馬忠", "句扶"}));
  game.Show(5);
  EXPECT_EQ(game.session->List().Text(0, 0), "襄平");
}

TEST(Pages, EventPagesListTheirRowsWithNamesAndStates) {
  StandIn game(4);
  game.Show(26);
  auto& list = game.session->List();
  std::vector<uint32_t> keys;
  // Keys are collected in list order, so front and back are the first and last rows shown.
  for (size_t r = 0; r < list.RowCount(); ++r) keys.push_back(list.Key(r));
  EXPECT_EQ(keys.front(), 100u);
  // 100 through 341 less these two keys is 240 values, the row count that RowTestsOfTheRecordPages
  // expects for page 26.
  EXPECT_EQ(std::count(keys.begin(), keys.end(), 339u) + std::count(keys.begin(), keys.end(), 340u), 0);
  EXPECT_EQ(keys.back(), 341u);
  EXPECT_EQ(list.Text(0, 0), "3-3 何进被暗杀");
  // Row 67 holds key 167 (100 + 67), which has no text of its own.
  EXPECT_EQ(list.Text(67, 0), "167") << "no own name: the number";
  // Row 2 holds key 102, so its state column reads that flag.
  EXPECT_EQ(list.Text(2, 1), "是") << "bit 102 is set";
  EXPECT_EQ(list.Text(1, 1), "否");
  game.Show(28);
  EXPECT_EQ(game.session->List().Text(43, 0), "剧情50-汉中平定  ");
  EXPECT_EQ(game.Column(1)[0], "进行中");  // 100 % 3
  game.Show(29);
  // Page 29's column 1 goes through the same day-count formatting that DatesFromTicksAndDayCounts
  // checks case by case.
  EXPECT_EQ(game.session->List().Text(0, 1), "0年1月21日");
}

TEST(Pages, DatesFromTicksAndDayCounts) {
  StandIn game(4);
  game.Show(0);
  TextArena arena;
  // The context formats raw values against the session's data and keeps its text in the local
  // arena. Show(0) is what attached the session and loaded that data.
  FieldContext ctx(game.session->Data(), arena);
  struct Case {
    bool tick;
    uint32_t value;
    std::string text;
  };
  // The tick cases imply 2880 ticks a year of 12 months of 30 days, which is 8 ticks a day. For
  // example, 2879 / 8 = 359 rem 7, so day 359 is December 30. Day counts start at 31. 31 + 360 +
  // 59 is year 1, day 59, which falls in month 2 as its 30th day. 0xFFFF ticks and 0xFFFFFFFF in
  // both formats give empty text.
  const Case cases[] = {
      {true, 0, "184年1月1日"},   {true, 2879, "184年12月30日"}, {true, 2880, "185年1月1日"},
      {true, 0xFFFF, ""},         {true, 0xFFFFFFFF, ""},        {false, 31, "0年1月1日"},
      {false, 31 + 360 + 59, "1年2月30日"}, {false, 0xFFFFFFFF, ""},
  };
  for (const Case& c : cases) {
    const Cell cell = c.tick ? ctx.TickDate(c.value) : ctx.DayCount(c.value);
    EXPECT_EQ(cell.text, c.text) << c.value;
    // The value keeps the raw input cast to int32 even when the text is empty, so 0xFFFFFFFF is
    // held as -1.
    EXPECT_EQ(cell.value, static_cast<int32_t>(c.value));
  }
}

TEST(Pages, FormattersOfForcesCitiesAndTargets) {
  StandIn game(4);
  game.Show(1);
  TextArena arena;
  FieldContext ctx(game.session->Data(), arena);
  const std::string ruler0 = std::string(game.session->Data().OfficerName(0));
  EXPECT_FALSE(ruler0.empty());
  EXPECT_EQ(ctx.Force(0).text, ruler0);
  EXPECT_EQ(ctx.Force(11).text, "") << "no corps of force 11 is its first";
  // An index out of range falls back to its decimal number, as for cities, targets and officers
  // below.
  EXPECT_EQ(ctx.Force(77).text, "77");
  EXPECT_EQ(ctx.City(0).text, "襄平");
  EXPECT_EQ(ctx.City(50).text, "50");
  EXPECT_EQ(ctx.Target(0).text, "河北");
  EXPECT_EQ(ctx.Target(6).text, "幽州");
  // Target 23 shows the same text as City(0), and Target 73 the same as Force(0).
  EXPECT_EQ(ctx.Target(23).text, "襄平");
  EXPECT_EQ(ctx.Target(73).text, ruler0);
  EXPECT_EQ(ctx.Target(123).text, "123");
  // 0xFFFF is shown as empty both for officers and for plain numbers.
  EXPECT_EQ(ctx.Officer(0xFFFF).text, "");
  EXPECT_EQ(ctx.Officer(1210).text, "1210");
  EXPECT_EQ(ctx.Number(12345).text, "12345");
  EXPECT_EQ(ctx.Number(0xFFFF).text, "");
  EXPECT_EQ(ctx.List(0x842648, 0, 3, 9).text, "") << "city kind 9";
  EXPECT_EQ(ctx.List(0x8434F8, 0, 31, 50).text, "") << "facility 40 + 10";
  // Hex is lowercase and has no prefix.
  EXPECT_EQ(ctx.Hex(0xBEEF).text, "beef");
  EXPECT_EQ(ctx.Prefixed("BFTroop-", 7).text, "BFTroop-7");
}

TEST(Pages, SortingComparesWithoutOverflow) {
  StandIn game(4);
  // This is the same array as kTimesArray in session_test: key k's value sits at array + 4 * k.
  const uint32_t array = standin::kEventArrays + 0x400;
  const int32_t values[] = {5, -1, 2147483647};
  // Keys 200, 201 and 202 get 5, -1 and INT32_MAX. These are extremes whose difference does not
  // fit in int32, so the order would break if two values were compared by subtracting one from the
  // other.
  for (uint32_t i = 0; i < 3; ++i) game.fake.PokeDword(array + 4 * (200 + i), static_cast<uint32_t>(values[i]));
  game.Show(29);
  auto& list = game.session->List();
  const size_t last = list.RowCount() - 1;
  // The first SortBy on a column sorts descending, and the next one reverses it.
  list.SortBy(1);
  EXPECT_EQ(list.Value(0, 1), 2147483647);
  EXPECT_EQ(list.Value(last, 1), -1);
  list.SortBy(1);
  EXPECT_EQ(list.Value(0, 1), -1);
  EXPECT_EQ(list.Value(last, 1), 2147483647);
  list.SortBy(1);
  EXPECT_EQ(list.Value(0, 1), 2147483647) << "the third click sorts descending again";
  // The row's key stays with its values.
  EXPECT_EQ(list.Key(0), 202u);
}

TEST(Pages, ACellOfZeroOrAFailedReadListsNoRecords) {
  StandIn game(4);
  game.Show(7);
  ASSERT_EQ(game.session->List().RowCount(), 650u);
  // The game moves on and its block can no longer be read: nothing of the old snapshot is shown.
  game.fake.PokeDword(game.world.BlockAddress() + standin::kCurrentDate, 1);
  game.fake.FailReads(game.world.BlockAddress() + 100000, 4);
  game.Show(7);
  EXPECT_EQ(game.session->List().RowCount(), 0u);
  game.Show(26);
  EXPECT_EQ(game.session->List().RowCount(), 0u);
  game.Show(24);
  EXPECT_EQ(game.session->List().RowCount(), 42u) << "reference lists do not need the block";
  game.fake.ClearFailures();
  // With the failures cleared, a zero pointer cell alone leaves page 1 empty.
  game.fake.PokeDword(game.world.PointerCell(), 0);
  game.Show(1);
  EXPECT_EQ(game.session->List().RowCount(), 0u);
}

TEST(Pages, EventCountsAndPointersFromTheGameAreBounded) {
  StandIn game(4);
  const uint32_t block = game.world.BlockAddress();
  game.fake.PokeDword(block + 786432, 0xFFFFFFFF);      // story events: a count no copy could hold
  game.fake.PokeDword(block + 786452, 0x7FFFF000);      // events: a pointer to nothing
  game.Show(26);
  EXPECT_EQ(game.session->List().RowCount(), 0u);
  game.Show(28);
  EXPECT_EQ(game.session->List().RowCount(), 0u);
  game.Show(29);
  // Page 29 keeps its 109 rows, so a bad count or pointer empties only the pages that use it.
  EXPECT_EQ(game.session->List().RowCount(), 109u);
}

TEST(Pages, DerivedNamesAreCutOnACharacterBoundary) {
  struct Case {
    std::string gbk;
    std::string cut;
  };
  // GBK characters here are two-byte pairs. In case 2, "a" plus four pairs is 9 bytes, and 8 bytes
  // would end mid-pair, so 7 are kept. In case 3 the first 8 bytes are whole pairs, so only the
  // trailing "x" goes.
  const Case cases[] = {
      {"\xD6\xEE\xB8\xF0\xC1\xC1", "\xD6\xEE\xB8\xF0\xC1\xC1"},
      {"a\xD6\xEE\xB8\xF0\xC1\xC1\xC1\xC1", "a\xD6\xEE\xB8\xF0\xC1\xC1"},
      {"\xD6\xEE\xB8\xF0\xC1\xC1\xC1\xC1x", "\xD6\xEE\xB8\xF0\xC1\xC1\xC1\xC1"},
      {"abcdefghij", "abcdefgh"},
  };
  for (const Case& c : cases) EXPECT_EQ(CutGbk(c.gbk, 8), c.cut);
}

TEST(Pages, NumbersAreRightAlignedAndNamesNot) {
  StandIn game(4);
  struct Case {
    int page;
    std::vector<bool> numeric;
  };
  const Case cases[] = {
      {21, {false, true, true, true, true, false}},  // 部队特性: the troop kind, its numbers, its description
      {24, {false, false, false}},                   // 特技信息: names only
      {29, {true, false}},                           // 发生时间: the index, a date
  };
  for (const Case& c : cases) {
    game.Show(c.page);
    auto& list = game.session->List();
    // Asserted so that the loop never asks for a column the page lacks.
    ASSERT_EQ(list.ColumnCount(), c.numeric.size()) << c.page;
    for (size_t col = 0; col < c.numeric.size(); ++col)
      EXPECT_EQ(list.NumericColumn(col), c.numeric[col]) << c.page << " " << list.Header(col);
  }
}

TEST(Pages, DisplayWidthCountsCjkTwice) {
  EXPECT_EQ(DisplayWidth("abc"), 3);
  // Three CJK characters at width 2 each give 6.
  EXPECT_EQ(DisplayWidth("攻击力"), 6);
  // "3-3 " is four single-width characters and the two CJK characters add 4, giving 8.
  EXPECT_EQ(DisplayWidth("3-3 何进"), 8);
}

}  // namespace
}  // namespace tidewatch::model
