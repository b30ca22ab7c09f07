/*
 * Tests GameLink against a FakeProcess that counts reads, writes and protection changes. The tests
 * cover: recognising a build from two dwords; the outcomes of attaching; how reads and writes
 * treat page protection; limits on addresses; records with a stride; and strings read piece by
 * piece into string tables and pools. The fixture holds the fake, a converter over the committed
 * tables, and the link built from both. link_ is declared last, so the fake and converter it is
 * built from exist first.
 */
#include "tidewatch/model/game_link.h"

#include <gtest/gtest.h>

#include "formats/bytes.h"

#include "stand_in.h"

namespace tidewatch::model {
namespace {

using test::TableDir;

class GameLinkTest : public ::testing::Test {
 protected:
  // Every test starts with the game's window present, so Attach can find it.
  GameLinkTest() { fake_.SetWindow(kGameWindowClass); }
  // A game of `build` as far as build recognition goes.
  void Identify(uint32_t header, GameAddress stampAt, uint32_t stamp) {
    fake_.Map(0x400000, 0x1000, protection::kReadOnly);
    fake_.PokeDword(kHeaderDwordAddress, header);
    fake_.PokeDword(stampAt, stamp);
  }
  // Opens the fake as the game's process without going through Attach.
  void Open() { ASSERT_TRUE(fake_.Open(FakeProcess::kGamePid)); }

  FakeProcess fake_;
  CodePageConverter converter_{TableDir()};
  GameLink link_{fake_, converter_};
};

// A build is known only when the header and the stamp at that build's own address both match.
// Builds 2 and 3 share a header and differ only by stamp. Build 4's values fail when the stamp
// sits at 0x400120 instead of 0x400118.
TEST_F(GameLinkTest, RecognisesEachBuildByBothDwords) {
  struct Case {
    uint32_t header;
    GameAddress stampAt;
    uint32_t stamp;
    int build;
  };
  const Case cases[] = {
      {0xB3EA6B4F, 0x400110, 0x40D5DFFF, 0}, {0x6F984F4B, 0x400120, 0x40EB67EB, 1},
      {0x6E884F4B, 0x400120, 0x410E20ED, 2}, {0x6E884F4B, 0x400120, 0x413BFAAF, 3},
      {0x84BBF1BB, 0x400118, 0x41710A7A, 4},
      // Build 2's header with build 3's stamp is build 3; with no build's stamp it is unknown.
      {0x6E884F4B, 0x400120, 0x41000000, kUnknownBuild}, {0x84BBF1BB, 0x400120, 0x41710A7A, kUnknownBuild},
      {0x12345678, 0x400110, 0x40D5DFFF, kUnknownBuild},
  };
  for (const Case& c : cases) {
    // A fresh fake for each case, assigned in place, so link_ goes on using the same object.
    fake_ = FakeProcess();
    Identify(c.header, c.stampAt, c.stamp);
    Open();
    EXPECT_EQ(link_.DetectBuild(), c.build) << std::hex << c.header << " " << c.stamp;
  }
}

// After a successful detection, failing either read gives kUnknownBuild rather than the build
// found before.
TEST_F(GameLinkTest, AnUnreadableHeaderIsAnUnknownBuildNotTheLastOne) {
  Identify(0x84BBF1BB, 0x400118, 0x41710A7A);
  Open();
  ASSERT_EQ(link_.DetectBuild(), 4);
  fake_.FailReads(0x400118, 4);
  EXPECT_EQ(link_.DetectBuild(), kUnknownBuild);
  fake_.ClearFailures();
  fake_.FailReads(kHeaderDwordAddress, 4);
  EXPECT_EQ(link_.DetectBuild(), kUnknownBuild);
}

// Runs the outcomes in turn on one link. No window and a refused open both give kNoGame. An
// unknown build gives kUnsupported and leaves the link detached. Attaching again while attached
// picks up build 4 and switches the mode. Detach returns 1 when it closed a link and 0 when there
// was none.
TEST_F(GameLinkTest, AttachOutcomes) {
  // No window: nothing opened.
  fake_.SetWindow(std::nullopt);
  EXPECT_EQ(link_.Attach(), GameLink::AttachOutcome::kNoGame);
  EXPECT_FALSE(link_.Attached());
  // A window whose process cannot be opened.
  fake_.SetWindow(kGameWindowClass);
  fake_.RefuseOpen(true);
  EXPECT_EQ(link_.Attach(), GameLink::AttachOutcome::kNoGame);
  fake_.RefuseOpen(false);
  // An unknown build: the process is closed again.
  Identify(0x6E884F4B, 0x400120, 0x41000000);
  EXPECT_EQ(link_.Attach(), GameLink::AttachOutcome::kUnsupported);
  EXPECT_FALSE(link_.Attached());
  // The Japanese builds read Shift-JIS, the traditional-Chinese one Big5.
  Identify(0x6E884F4B, 0x400120, 0x410E20ED);
  EXPECT_EQ(link_.Attach(), GameLink::AttachOutcome::kAttached);
  EXPECT_EQ(link_.Build(), 2);
  EXPECT_EQ(link_.Mode(), TextMode::kJisToGbk);
  Identify(0x84BBF1BB, 0x400118, 0x41710A7A);
  EXPECT_EQ(link_.Attach(), GameLink::AttachOutcome::kAttached);
  EXPECT_EQ(link_.Mode(), TextMode::kBig5ToGbk);
  EXPECT_EQ(link_.Detach(), 1);
  EXPECT_EQ(link_.Detach(), 0);
}

// Reading an executable, a read-only and a writable page must not ask for any protection change. A
// no-access page fails the read instead of being opened.
TEST_F(GameLinkTest, ReadsNeverChangeProtection) {
  Open();
  const uint32_t pages[] = {protection::kExecuteRead, protection::kReadOnly, protection::kReadWrite};
  GameAddress at = 0x450000;
  for (uint32_t p : pages) {
    fake_.Map(at, 0x1000, p);
    fake_.PokeDword(at + 16, 0xC0DE);
    EXPECT_EQ(link_.ReadDword(at + 16), 0xC0DEu);
    EXPECT_EQ(fake_.ProtectionAt(at), p);
    at += 0x10000;
  }
  EXPECT_EQ(fake_.Calls().protects, 0);
  // A page that cannot be read fails the read; it is not opened for it.
  fake_.Map(0x480000, 0x1000, protection::kNoAccess);
  uint8_t buffer[8];
  EXPECT_FALSE(link_.ReadGame(0x480000, buffer));
  EXPECT_EQ(fake_.ProtectionAt(0x480000), protection::kNoAccess);
  EXPECT_EQ(fake_.Calls().protects, 0);
}

// A write opens only pages that are not writable and restores them afterwards, two calls each. An
// already writable page needs none.
TEST_F(GameLinkTest, WritesOpenOnlyWhatIsNotWritableAndRestoreIt) {
  Open();
  struct Case {
    uint32_t protection;
    int protects;  // calls: open + restore, or none
  };
  const Case cases[] = {{protection::kExecuteRead, 2}, {protection::kReadOnly, 2}, {protection::kReadWrite, 0}};
  GameAddress at = 0x460000;
  for (const Case& c : cases) {
    fake_.Map(at, 0x1000, c.protection);
    fake_.ResetCounts();
    const uint8_t bytes[] = {0x90, 0x90};
    EXPECT_TRUE(link_.WriteGame(at + 0x10, bytes));
    EXPECT_EQ(fake_.Peek(at + 0x10, 2), std::vector<uint8_t>(bytes, bytes + 2));
    EXPECT_EQ(fake_.ProtectionAt(at), c.protection) << "restored";
    EXPECT_EQ(fake_.Calls().protects, c.protects);
    at += 0x10000;
  }
}

// FailWrites makes the fake's copy fail, so WriteGame returns the copy's own result while still
// restoring the page. ForWriting adds write access and keeps execute, so code stays executable
// while it is patched.
TEST_F(GameLinkTest, CodeStaysExecutableWhileItIsWritten) {
  Open();
  fake_.Map(0x470000, 0x1000, protection::kExecuteRead);
  // The fake refuses the write unless the page is writable; watch what it was opened to.
  fake_.FailWrites(0x470000, 0x1000);
  const uint8_t bytes[] = {0xEB};
  EXPECT_FALSE(link_.WriteGame(0x470010, bytes)) << "the copy's own result";
  EXPECT_EQ(fake_.ProtectionAt(0x470000), protection::kExecuteRead) << "restored after the failed copy";
  EXPECT_EQ(protection::ForWriting(protection::kExecuteRead), protection::kExecuteReadWrite);
  EXPECT_EQ(protection::ForWriting(protection::kReadOnly), protection::kReadWrite);
}

// When opening the page fails, no write is tried and no restore follows. The single protection
// call is the failed one, and the zero-filled page keeps its bytes.
TEST_F(GameLinkTest, AFailedProtectionChangeWritesNothingAndRestoresNothing) {
  Open();
  fake_.Map(0x470000, 0x1000, protection::kReadOnly);
  fake_.FailProtect(true);
  const uint8_t bytes[] = {1, 2, 3};
  EXPECT_FALSE(link_.WriteGame(0x470000, bytes));
  EXPECT_EQ(fake_.Calls().writes, 0);
  EXPECT_EQ(fake_.Calls().protects, 1);
  EXPECT_EQ(fake_.Peek(0x470000, 3), std::vector<uint8_t>(3, 0));
}

// The 0x2000 bytes start 8 bytes before the first page ends, so they span 0x480FF8..0x482FF7 over
// three pages with three protections. Each page must get its own protection back.
TEST_F(GameLinkTest, AWriteAcrossPagesOfDifferentProtectionsRestoresEach) {
  Open();
  fake_.Map(0x480000, 0x1000, protection::kReadWrite);
  fake_.Map(0x481000, 0x1000, protection::kReadOnly);
  fake_.Map(0x482000, 0x1000, protection::kExecuteRead);
  std::vector<uint8_t> bytes(0x2000, 0xAB);
  EXPECT_TRUE(link_.WriteGame(0x480FF8, bytes));
  EXPECT_EQ(fake_.Peek(0x480FF8, 0x2000), bytes);
  EXPECT_EQ(fake_.ProtectionAt(0x480000), protection::kReadWrite);
  EXPECT_EQ(fake_.ProtectionAt(0x481000), protection::kReadOnly);
  EXPECT_EQ(fake_.ProtectionAt(0x482000), protection::kExecuteRead);
}

// None of these reach the fake: an unopened process, address 0, a 4-byte read at 0xFFFFFFFE that
// would run past 32 bits, and an empty buffer.
TEST_F(GameLinkTest, NothingHappensWithoutAProcessAtAddressZeroOrPastTheAddressSpace) {
  uint8_t buffer[4];
  fake_.Map(0x400000, 0x1000, protection::kReadWrite);
  EXPECT_FALSE(link_.ReadGame(0x400000, buffer)) << "not open";
  Open();
  EXPECT_FALSE(link_.ReadGame(0, buffer));
  EXPECT_FALSE(link_.WriteGame(0, buffer));
  EXPECT_FALSE(link_.ReadGame(0xFFFFFFFE, buffer));
  EXPECT_FALSE(link_.ReadGame(0x400000, std::span<uint8_t>()));
  EXPECT_EQ(fake_.Calls().reads, 0);
}

// Four 4-byte records sit 8 bytes apart in the game and are packed into the 16-byte local buffer.
// Only the record bytes move: after writing 7s, record 1 at 0x490008 reads 0x07070707 and the gap
// at 0x49000C stays 0.
TEST_F(GameLinkTest, RecordsWithAStrideAreReadAndWrittenOneByOne) {
  Open();
  fake_.Map(0x490000, 0x1000, protection::kReadOnly);
  for (uint32_t i = 0; i < 4; ++i) fake_.PokeDword(0x490000 + 8 * i, 100 + i);
  std::vector<uint8_t> local(16);
  ASSERT_TRUE(link_.ReadRecords(0x490000, 8, local, 4, 4));
  for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(formats::LoadLE<uint32_t>(&local[4 * i]), 100 + i);
  for (auto& b : local) b = 7;
  ASSERT_TRUE(link_.WriteRecords(0x490000, 8, local, 4, 4));
  EXPECT_EQ(fake_.PeekDword(0x490008), 0x07070707u);
  EXPECT_EQ(fake_.PeekDword(0x49000C), 0u) << "the bytes between the records are left alone";
}

// Opens the fake and maps three read-only pages at 0x700000 for the string tests.
class StringTest : public GameLinkTest {
 protected:
  void SetUp() override {
    Open();
    fake_.Map(0x700000, 0x3000, protection::kReadOnly);
  }
  void Put(GameAddress at, const std::string& bytes) {
    fake_.Poke(at, std::vector<uint8_t>(bytes.begin(), bytes.end()));
  }
};

// The eight letters and the terminator fill exactly the last nine bytes of the readable page. One
// read to the page's end finds the terminator, and the no-access page is never touched.
TEST_F(StringTest, AStringEndingJustBeforeAnUnreadablePageIsReadWhole) {
  fake_.Map(0x702000, 0x1000, protection::kNoAccess);
  Put(0x701FF7, std::string("ABCDEFGH") + '\0');
  fake_.ResetCounts();
  EXPECT_EQ(link_.ReadGameString(0x701FF7, 1024, false), "ABCDEFGH");
  EXPECT_EQ(fake_.Calls().reads, 1) << "one piece, up to the end of its page";
}

// The four letters fill the readable page's last bytes. Reading stops at the unreadable page and
// returns them, while a start inside that page gives nullopt.
TEST_F(StringTest, AnUnreadablePieceEndsTheString) {
  // No terminator before the unreadable page: the string is what could be read, never older bytes.
  fake_.Map(0x702000, 0x1000, protection::kNoAccess);
  Put(0x701FFC, "WXYZ");
  EXPECT_EQ(link_.ReadGameString(0x701FFC, 1024, false), "WXYZ");
  EXPECT_EQ(link_.ReadGameString(0x702010, 1024, false), std::nullopt);
}

// Both the raw and the converted read stop at 1,022 bytes. Removing the dangling lead byte from
// 1,023 leaves 511 whole two-byte characters.
TEST_F(StringTest, AStringFillingTheBufferIsCutToAWholeCharacter) {
  link_.SetMode(TextMode::kBig5ToGbk);
  // 1,100 bytes of a Big5 character (A7DE, 技) from an odd start: 1,023 bytes would end in a lead byte.
  std::string text;
  while (text.size() < 1100) text += "\xA7\xDE";
  Put(0x700000, text);
  auto read = link_.ReadGameString(0x700000, kStringBufferSize, false);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->size(), 1022u);
  auto converted = link_.ReadGameString(0x700000, kStringBufferSize, true);
  ASSERT_TRUE(converted);
  EXPECT_EQ(converted->substr(0, 2), "\xBC\xBC") << "技 in GBK";
  EXPECT_EQ(converted->size(), 1022u);
}

// 0x900001 lies on a mapped page yet is refused, so pointers are rejected by range, not by whether
// they can be read. Each string found is stored in the pool, and the table keeps its offset in
// slots.
TEST_F(StringTest, StringTablesKeepPoolOffsetsAndTakeOnlyPointersInRange) {
  // Pointers at the two bounds are strings; one below, one above and a null are not.
  fake_.Map(0x800000, 0x1000, protection::kReadOnly);
  fake_.Map(0x900000, 0x1000, protection::kReadOnly);
  Put(0x700000, std::string("low") + '\0');
  Put(0x900000, std::string("high") + '\0');
  const uint32_t pointers[] = {0x700000, 0x6FFFFF, 0x900000, 0x900001, 0};
  for (uint32_t i = 0; i < 5; ++i) fake_.PokeDword(0x800000 + 4 * i, pointers[i]);
  StringPool pool;
  const StringTable table = link_.ReadStringTable(0x800000, 4, 5, false, pool);
  ASSERT_EQ(table.Size(), 5u);
  EXPECT_EQ(table.Text(0), "low");
  EXPECT_FALSE(table.Has(1));
  EXPECT_EQ(table.Text(2), "high");
  EXPECT_FALSE(table.Has(3));
  EXPECT_FALSE(table.Has(4));
  EXPECT_EQ(pool.At(table.slots[2]), "high");
  EXPECT_EQ(table.Text(99), "") << "beyond the table";
}

// Each string takes 1,001 bytes with its terminator. After the first allocation the pool has room
// for 100 strings, so 200 do not fit. The table is filled all or nothing: every entry is empty and
// the cursor stays where it was, which leaves room for the three-entry table that follows.
TEST_F(StringTest, AnExhaustedPoolLeavesTheTableEmptyAndThePoolAsItWas) {
  fake_.Map(0x800000, 0x1000, protection::kReadOnly);
  std::string big(1000, 'x');
  Put(0x700000, big + '\0');
  for (uint32_t i = 0; i < 200; ++i) fake_.PokeDword(0x800000 + 4 * i, 0x700000);
  StringPool pool;
  auto first = pool.Allocate(StringPool::kCapacity - 100 * 1001);  // room for 100 of the 200 strings
  ASSERT_TRUE(first);
  const uint32_t before = pool.Cursor();
  const StringTable table = link_.ReadStringTable(0x800000, 4, 200, false, pool);
  EXPECT_EQ(pool.Cursor(), before);
  for (uint32_t i = 0; i < 200; ++i) EXPECT_FALSE(table.Has(i)) << i;
  // A smaller table still fits afterwards.
  const StringTable small = link_.ReadStringTable(0x800000, 4, 3, false, pool);
  EXPECT_EQ(small.Text(2), big);
}

// MainStateAddress needs an attached, known build and a nonzero main-object cell. With the cell at
// 0x8F0AEC holding 0x520000, the state is 0x1D40 past it, at 0x521D40. A zero or unreadable cell
// gives 0.
TEST_F(GameLinkTest, MainStateAddressNeedsAKnownBuildAndAFilledCell) {
  Identify(0x84BBF1BB, 0x400118, 0x41710A7A);
  ASSERT_EQ(link_.Attach(), GameLink::AttachOutcome::kAttached);
  fake_.Map(0x8F0000, 0x1000, protection::kReadWrite);
  EXPECT_EQ(link_.MainStateAddress(), 0u) << "cell 0";
  fake_.PokeDword(0x8F0AEC, 0x520000);
  EXPECT_EQ(link_.MainObjectAddress(), 0x520000u);
  EXPECT_EQ(link_.MainStateAddress(), 0x521D40u);
  fake_.FailReads(0x8F0AEC, 4);
  EXPECT_EQ(link_.MainStateAddress(), 0u) << "an unreadable cell";
}

}  // namespace
}  // namespace tidewatch::model
