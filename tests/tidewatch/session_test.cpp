// Attaching, detaching and storing: what Tidewatch says, and what it writes into the game.
#include "tidewatch/model/session.h"

#include <gtest/gtest.h>

#include "formats/bytes.h"
#include "stand_in.h"

namespace tidewatch::model {
namespace {

using test::StandIn;

constexpr int kEventTimesPage = 29;
// Key k's time is the dword at kTimesArray + 4 * k, so key 200 is at +800.
constexpr uint32_t kTimesArray = standin::kEventArrays + 0x400;

// An empty message means success. A missing window and an unknown build each give their own
// message.
TEST(Session, AttachSaysWhyItFails) {
  StandIn none(4);
  none.fake.SetWindow(std::nullopt);
  EXPECT_EQ(none.session->Attach(), messages::kNoGame);
  StandIn unknown(5);
  EXPECT_EQ(unknown.session->Attach(), messages::kUnsupported);
  EXPECT_FALSE(unknown.session->Attached());
  StandIn game(3);
  EXPECT_EQ(game.session->Attach(), "");
  EXPECT_EQ(game.session->Build(), 3);
}

TEST(Session, DetachSaysWhenNothingWasAttachedAndClearsThePageAlways) {
  StandIn game(4);
  EXPECT_EQ(game.session->Detach(), messages::kNotAttached);
  game.Show(24);
  ASSERT_EQ(game.session->PageShown(), 24);
  EXPECT_EQ(game.session->Detach(), "");
  EXPECT_EQ(game.session->PageShown(), kNoPage);
  EXPECT_EQ(game.session->List().RowCount(), 0u);
  game.Show(24);
  // Even when closing fails, the page is cleared and the session counts as detached.
  game.fake.FailClose(true);
  EXPECT_EQ(game.session->Detach(), messages::kDetachFailed);
  EXPECT_EQ(game.session->List().RowCount(), 0u);
  EXPECT_FALSE(game.session->Attached());
}

TEST(Session, AttachingToAnotherBuildReadsItsNamesAfresh) {
  StandIn game(4);
  game.Show(14);
  EXPECT_EQ(game.Column(0)[0], "河北");
  // Loading build 2's world into the same fake replaces its memory, while the session stays the
  // same object.
  test::LoadWorld(standin::World(2), game.fake);
  EXPECT_EQ(game.session->Attach(), "");
  game.session->ShowPage(14);
  EXPECT_EQ(game.Column(0)[0], "かほく");
}

class StoreTest : public ::testing::Test {
 protected:
  // Every StoreTest starts with one pending edit. Key 200's time is changed in the snapshot only,
  // which sets Modified.
  void SetUp() override {
    game_.Show(kEventTimesPage);
    ASSERT_EQ(game_.session->SetField(200, 1, 777), kSnapshotChanged);
    ASSERT_TRUE(game_.session->Modified());
  }
  uint32_t GameTime(uint32_t key) { return game_.fake.PeekDword(kTimesArray + 4 * key); }
  uint32_t Block() const { return game_.world.BlockAddress(); }
  StandIn game_{4};
};

TEST_F(StoreTest, WritesOnlyWhatWasEditedAndClearsTheFlag) {
  const uint32_t before = GameTime(200);
  game_.fake.ResetCounts();
  EXPECT_EQ(game_.session->Store(), "");
  EXPECT_FALSE(game_.session->Modified());
  EXPECT_EQ(GameTime(200), 777u);
  EXPECT_NE(before, 777u);
  EXPECT_EQ(game_.fake.Calls().writes, 1) << "one run: the dword that changed";
  EXPECT_EQ(game_.fake.Calls().bytesWritten, 2u) << "its two bytes that differ";
  EXPECT_EQ(game_.session->Store(), "") << "nothing modified: nothing to do";
}

TEST_F(StoreTest, BytesTheGameChangedOutsideTheHeaderAreNotReverted) {
  // The game writes into an officer's record (outside the guarded header) after the snapshot was taken.
  game_.fake.PokeDword(Block() + 121828 + 100, 0xABCD);
  EXPECT_EQ(game_.session->Store(), "");
  // Only the edited bytes go back to the game, so the game's own later write survives Store.
  EXPECT_EQ(game_.fake.PeekDword(Block() + 121828 + 100), 0xABCDu);
}

TEST_F(StoreTest, AGameThatChangedItsHeaderIsNotOverwritten) {
  std::vector<uint8_t> block = game_.fake.Peek(Block(), standin::kBlockSize);
  // The clock is advanced on a copy of the block and written back, so the game's header no longer
  // matches the snapshot.
  standin::AdvanceClock(block, 240);
  game_.fake.Poke(Block(), block);
  game_.fake.ResetCounts();
  EXPECT_EQ(game_.session->Store(), messages::kChangedOutside);
  EXPECT_EQ(game_.fake.Calls().writes, 0);
  // A refused Store also drops the edit, unlike a failed write.
  EXPECT_FALSE(game_.session->Modified());
  // The next page shown reads the game afresh: the edit is gone.
  game_.session->ShowPage(kEventTimesPage);
  // The row shows the game's value, not the 777 that was stored.
  EXPECT_EQ(game_.session->List().Value(0, 1), static_cast<int32_t>(GameTime(200)));
}

TEST_F(StoreTest, EventArraysTheGameMovedOrResizedAreNotOverwritten) {
  game_.fake.PokeDword(Block() + 786468, 330);  // the count of the event times
  game_.fake.ResetCounts();
  EXPECT_EQ(game_.session->Store(), messages::kChangedOutside);
  EXPECT_EQ(game_.fake.Calls().writes, 0);
}

TEST_F(StoreTest, ABlockThatMovedOrVanishedIsNotWritten) {
  // Two cases are tried: a pointer cell of 0, and one pointing 0x10 past the main object. After
  // each refusal the test reattaches, restores the pointer, shows the page again and edits again,
  // so the next case also has an edit pending.
  for (uint32_t object : {0u, standin::kMainObject + 0x10}) {
    game_.fake.PokeDword(game_.world.PointerCell(), object);
    game_.fake.ResetCounts();
    EXPECT_EQ(game_.session->Store(), messages::kChangedOutside) << object;
    EXPECT_EQ(game_.fake.Calls().writes, 0);
    ASSERT_EQ(game_.session->Attach(), "");
    game_.fake.PokeDword(game_.world.PointerCell(), standin::kMainObject);
    game_.session->ShowPage(kEventTimesPage);
    ASSERT_EQ(game_.session->SetField(200, 1, 888), kSnapshotChanged);
  }
}

TEST_F(StoreTest, AFailedWriteIsReportedAndKeepsTheEditForAnotherTry) {
  // The four bytes of key 200's dword refuse writes, so the store of the edit fails.
  game_.fake.FailWrites(kTimesArray + 800, 4);
  EXPECT_EQ(game_.session->Store(), messages::kStoreFailed);
  EXPECT_TRUE(game_.session->Modified());
  game_.fake.ClearFailures();
  EXPECT_EQ(game_.session->Store(), "");
  EXPECT_EQ(GameTime(200), 777u);
}

TEST_F(StoreTest, TheSnapshotKeepsEditsUntilTheGameChanges) {
  game_.session->ShowPage(kEventTimesPage);
  EXPECT_EQ(game_.session->List().Value(0, 1), 777) << "the header did not change: the snapshot stays";
  // RefreshRow reports true only for a key that the page lists.
  EXPECT_TRUE(game_.session->List().RefreshRow(200, game_.session->Data()));
  EXPECT_FALSE(game_.session->List().RefreshRow(5, game_.session->Data())) << "key 5 is not listed";
}

TEST(Session, FixedTableFieldsAreWrittenStraightIntoTheGame) {
  StandIn game(4);
  game.Show(21);
  const uint32_t attack = game.Table(0x7DB940);
  // Row 2 of field 6 is the dword at attack + 8 (2 * 4). It goes straight into the game and is not
  // held as a pending edit.
  EXPECT_EQ(game.session->SetField(2, 6, 99), kWrittenToGame);
  EXPECT_EQ(game.fake.PeekDword(attack + 8), 99u);
  // The table's page keeps its read-only protection after the write.
  EXPECT_EQ(game.fake.ProtectionAt(attack), protection::kReadOnly);
  EXPECT_FALSE(game.session->Modified()) << "nothing to store";
  // The counter matrix: troop kind 3 is cavalry, row 1.
  EXPECT_EQ(game.session->SetField(3, 9, 55), kWrittenToGame);
  // Dword 4 * 1 + 1 = 5 of the matrix, which is byte 20.
  EXPECT_EQ(game.fake.PeekDword(game.Table(0x7DB8C0) + 4 * (4 * 1 + 1)), 55u);
  EXPECT_EQ(game.session->SetField(2, 4, 1), kRejected) << "field 4 cannot be written";
  // A game that refuses the write keeps its value, and so does the page.
  game.fake.FailWrites(attack, 56);
  EXPECT_EQ(game.session->SetField(2, 6, 11), kRejected);
  // The refused 11 is not taken into the data either; the earlier 99 stays.
  EXPECT_EQ(game.session->Data().Fixed().Dword(FixedTableIndex(0x7DB940), 8), 99u);
}

TEST(Session, EventWritersAcceptOnlyWhatTheEntryHolds) {
  StandIn game(4);
  game.Show(26);
  // Each page accepts only the values its entries can hold: 2 is refused on page 26 but accepted
  // on page 28, and 3 is refused there.
  EXPECT_EQ(game.session->SetField(100, 1, 2), kRejected);
  EXPECT_EQ(game.session->SetField(101, 1, 1), kSnapshotChanged);
  EXPECT_EQ(game.session->SetField(101, 1, 1), kRejected) << "unchanged";
  EXPECT_EQ(game.session->SetField(400, 1, 1), kRejected) << "beyond the array";
  game.Show(28);
  EXPECT_EQ(game.session->SetField(100, 1, 3), kRejected);
  EXPECT_EQ(game.session->SetField(100, 1, 2), kSnapshotChanged);
}

}  // namespace
}  // namespace tidewatch::model
