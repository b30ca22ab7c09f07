#include "tidewatch/model/fixed_tables.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "formats/bytes.h"
#include "formats/fileio.h"
#include "scratch_dir.h"
#include "stand_in.h"

namespace tidewatch::model {
namespace {

namespace fs = std::filesystem;

// A fixed table as the stand-in starts it.
std::vector<uint8_t> Initial(GameAddress build0) {
  const FixedTableDef& def = kFixedTables[FixedTableIndex(build0)];
  return standin::FixedTableBytes(build0, def.entrySize, def.entries);
}

class FixDataTest : public ::testing::Test {
 protected:
  // A stand-in of `build` attached, with Tidewatch's folder (tables and FixData.dat) in the scratch folder.
  std::unique_ptr<test::StandIn> Game(int build) {
    // skip_existing keeps a FixData file the test has already written or saved. It also lets a
    // second game in the same test reuse the folder without copy_file failing on names that
    // already exist.
    for (const auto& entry : fs::directory_iterator(test::TableDir()))
      fs::copy_file(entry.path(), dir_ / entry.path().filename(), fs::copy_options::skip_existing);
    auto game = std::make_unique<test::StandIn>(build, dir_.string());
    // Attach returns an empty message on success.
    EXPECT_EQ(game->session->Attach(), "");
    return game;
  }
  std::string Path() const { return (dir_ / kFixDataFile).string(); }
  void WriteFile(const std::vector<uint8_t>& bytes) {
    std::ofstream(Path(), std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  // Reads the file back with a 1 MiB cap, taking the read to succeed.
  std::vector<uint8_t> ReadFile() { return *formats::ReadFileBytes(Path(), 1 << 20); }
  // The game's bytes of table `build0` in that game's build.
  static std::vector<uint8_t> GameTable(test::StandIn& game, GameAddress build0) {
    // Finds the table by its build-0 address, then reads def.Size() bytes where that game's build
    // keeps it.
    const FixedTableDef& def = kFixedTables[FixedTableIndex(build0)];
    return game.fake.Peek(game.Table(build0), def.Size());
  }

  test_support::ScratchDir scratch_{"tidewatch_fixdata"};
  fs::path dir_ = scratch_.Path();
};

TEST_F(FixDataTest, SaveWritesTheElevenTablesAsTheGameHasThem) {
  auto game = Game(4);
  EXPECT_EQ(game->session->SaveFixData(), "");
  const auto file = ReadFile();
  ASSERT_EQ(file.size(), kFixDataSize);
  EXPECT_EQ(file, standin::StandinFixData());
  EXPECT_EQ(formats::LoadLE<int32_t>(file.data()), 11);
  // Block 2 (offset 304) is the attack table 0x7DB940, at 0x7DBCF8 in build 4.
  EXPECT_EQ(std::vector<uint8_t>(file.begin() + 304, file.begin() + 360), game->fake.Peek(0x7DBCF8, 56));
}

// Tables are matched by their build-0 address, so a file saved from build 0 restores the same
// bytes into build 4 at build 4's own addresses. The second game reuses the folder and so loads
// the file the first one saved.
TEST_F(FixDataTest, AFileSavedFromBuild0LoadsTheSameBytesAtBuild4sAddresses) {
  auto first = Game(0);
  // Change block 2 in build 0's game, save it there.
  first->fake.Poke(first->Table(0x7DB940), std::vector<uint8_t>(56, 0x21));
  ASSERT_EQ(first->session->SaveFixData(), "");
  auto second = Game(4);
  ASSERT_EQ(second->session->LoadFixData(), "");
  EXPECT_EQ(GameTable(*second, 0x7DB940), std::vector<uint8_t>(56, 0x21));
  // Beyond the changed block, every block must match between the two games after the load.
  for (int k = 1; k <= kFixDataBlocks; ++k) {
    const FixedTableDef& def = kFixedTables[TableOfBlock(k)];
    EXPECT_EQ(GameTable(*first, def.build0), GameTable(*second, def.build0)) << "block " << k;
  }
  // The tables are written where they are, and stay read-only for the game.
  EXPECT_EQ(second->fake.ProtectionAt(0x7DBCF8), protection::kReadOnly);
}

// The valid file is XORed with 0x5A, so any write would show in the game, and writes are counted
// as well. The cases are: a short file at count 11; counts 0, 12 and -1, outside 1..11; count 2
// with a file one byte short of block 2's end at 360; and a file too short for the count itself.
TEST_F(FixDataTest, ABadCountOrAShortFileWritesNothing) {
  auto game = Game(4);
  auto valid = standin::StandinFixData();
  for (auto& b : valid) b ^= 0x5A;
  struct Case {
    int32_t count;
    size_t size;
  };
  const Case cases[] = {{11, 1539}, {0, kFixDataSize}, {12, kFixDataSize}, {-1, kFixDataSize}, {2, 359}, {1, 3}};
  for (const Case& c : cases) {
    auto bytes = valid;
    bytes.resize(c.size);
    // A file under four bytes has no room for a count, so none is stored.
    if (c.size >= 4) formats::StoreLE<int32_t>(bytes.data(), c.count);
    WriteFile(bytes);
    game->fake.ResetCounts();
    EXPECT_EQ(game->session->LoadFixData(), messages::kLoadFixData) << c.count << " " << c.size;
    EXPECT_EQ(game->fake.Calls().writes, 0);
  }
  // After all the refused loads, block 1's table still holds its starting bytes.
  EXPECT_EQ(GameTable(*game, 0x7B3B98), Initial(0x7B3B98));
}

// Every byte after the count is 0x33 but the count says 2. So only blocks 1 (300 bytes) and 2 (56
// bytes) reach the game, and block 3 keeps its start.
TEST_F(FixDataTest, ACountOfTwoRestoresBlocksOneAndTwoOnly) {
  auto game = Game(4);
  auto bytes = standin::StandinFixData();
  for (size_t i = 4; i < bytes.size(); ++i) bytes[i] = 0x33;
  formats::StoreLE<int32_t>(bytes.data(), 2);
  WriteFile(bytes);
  ASSERT_EQ(game->session->LoadFixData(), "");
  EXPECT_EQ(GameTable(*game, 0x7B3B98), std::vector<uint8_t>(300, 0x33));
  EXPECT_EQ(GameTable(*game, 0x7DB940), std::vector<uint8_t>(56, 0x33));
  EXPECT_EQ(GameTable(*game, 0x7DB994), Initial(0x7DB994)) << "block 3 untouched";
}

// A save reads every table from the game first. When block 11's read fails, the old file is not
// touched.
TEST_F(FixDataTest, AFailedGameReadKeepsTheOldFile) {
  auto game = Game(4);
  const std::vector<uint8_t> old = {1, 2, 3};
  WriteFile(old);
  game->fake.FailReads(game->Table(0x7B5D38), 4);  // block 11
  EXPECT_EQ(game->session->SaveFixData(), messages::kSaveFixData);
  EXPECT_EQ(ReadFile(), old);
  // A store that cannot replace the file keeps it too.
  game->fake.ClearFailures();
  // Fails the file store's replace step, so the save fails after reading the game. The failure is
  // reset to nullopt before the last save, which then writes a whole file.
  formats::FailIoStepForTesting(formats::IoStep::kReplace);
  EXPECT_EQ(game->session->SaveFixData(), messages::kSaveFixData);
  formats::FailIoStepForTesting(std::nullopt);
  EXPECT_EQ(ReadFile(), old);
  EXPECT_EQ(game->session->SaveFixData(), "");
  EXPECT_EQ(ReadFile().size(), kFixDataSize);
}

// Once detached, both commands fail with their own messages, even with a valid file present.
TEST_F(FixDataTest, NeitherCommandWorksDetached) {
  auto game = Game(4);
  WriteFile(standin::StandinFixData());
  game->session->Detach();
  EXPECT_EQ(game->session->LoadFixData(), messages::kLoadFixData);
  EXPECT_EQ(game->session->SaveFixData(), messages::kSaveFixData);
}

// A fresh FixedTables has read nothing, so writing table 0 is refused and no write reaches the
// game.
TEST(FixedTables, ATableNotReadSinceAttachIsNeverWritten) {
  test::StandIn game(4);
  ASSERT_EQ(game.session->Attach(), "");
  FixedTables tables;
  EXPECT_FALSE(tables.Write(game.session->Link(), 0));
  EXPECT_EQ(game.fake.Calls().writes, 0);
  // A table whose read failed stays unread, and so unwritten, while the others are read.
  game.fake.FailReads(game.Table(0x7B3130), 4);
  tables.ReadAll(game.session->Link());
  const int failed = FixedTableIndex(0x7B3130);
  EXPECT_FALSE(tables.Valid(failed));
  EXPECT_FALSE(tables.Write(game.session->Link(), failed));
  EXPECT_TRUE(tables.Valid(0));
  EXPECT_TRUE(tables.Write(game.session->Link(), 0));
}

// These are the file offsets of blocks 1 to 11. Block 1 follows the 4-byte count, and the last
// block must end exactly at kFixDataSize.
TEST(FixedTables, BlocksFollowTheFilesLayout) {
  const uint32_t offsets[] = {4, 304, 360, 416, 444, 472, 672, 1272, 1336, 1400, 1512};
  for (int k = 1; k <= kFixDataBlocks; ++k) EXPECT_EQ(BlockOffset(k), offsets[k - 1]) << k;
  EXPECT_EQ(BlockOffset(kFixDataBlocks) + kFixedTables[TableOfBlock(kFixDataBlocks)].Size(), kFixDataSize);
}

}  // namespace
}  // namespace tidewatch::model
