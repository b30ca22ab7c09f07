/*
 * Tests Session's opening, storing and reloading of save and scenario files written to a scratch
 * directory, plus PageState's officer selection. Open picks the file kind from the name, loads the
 * document and resets the page state. Store copies the file on disk to ".bak" before writing, and
 * refuses read-only, missing or externally changed files unless told to overwrite. Reload reads
 * the file again. Each call returns an Outcome whose next tells the caller what to do: Done,
 * AskForFile, ShowError or Confirm.
 */
#include "quillmere/model/session.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "formats/bytes.h"
#include "formats/fileio.h"
#include "quillmere/model/officer_page.h"
#include "scratch_dir.h"

namespace quillmere::model {
namespace {

namespace fs = std::filesystem;

// kShortSaveSize is the byte length the tests use for a short-layout save. The player's officer
// number is a 16-bit value at kPlayerBlock, and PlayerMoney a 32-bit value at kPlayerBlock + 2.
// kElapsedTime holds a 32-bit clock.
constexpr size_t kShortSaveSize = 279248;
constexpr size_t kPlayerBlock = 272837;  // short layout
constexpr size_t kElapsedTime = 75;

class SessionTest : public ::testing::Test {
 protected:
  // A short-layout save whose player controls `player` and whose clock reads `elapsed`.
  std::string WriteSave(const std::string& name, uint16_t player, uint32_t elapsed) {
    // Every byte other than the two written below is zero.
    std::vector<uint8_t> bytes(kShortSaveSize, 0);
    formats::StoreLE<uint16_t>(&bytes[kPlayerBlock], player);
    formats::StoreLE<uint32_t>(&bytes[kElapsedTime], elapsed);
    std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return path;
  }

  // Reads the whole file, limited to kMaxFileBytes, and returns the bytes from the result.
  static std::vector<uint8_t> Read(const std::string& path) { return *formats::ReadFileBytes(path, formats::kMaxFileBytes); }

  // scratch_ is declared before dir_, so it is built first; dir_'s initializer reads
  // scratch_.Path().
  test_support::ScratchDir scratch_{"quillmere_session"};
  fs::path dir_ = scratch_.Path();
};

// The kind and the caption follow the file name. "MySaveSce" contains both markers and counts as a
// save. After a successful Open, Caption ignores its argument and builds product + suffix + file
// name.
TEST_F(SessionTest, KindAndCaptionFollowTheFileName) {
  struct Case {
    const char* name;
    FileKind kind;
    const char* suffix;
  } cases[] = {
      {"Save003.s10", FileKind::Save, kSaveCaptionSuffix},
      {"Sce001.s10", FileKind::Scenario, kScenarioCaptionSuffix},
      {"MySaveSce.s10", FileKind::Save, kSaveCaptionSuffix},  // "Save" is tested first
  };
  for (const auto& c : cases) {
    Session session;
    auto outcome = session.Open(WriteSave(c.name, 3, 0));
    ASSERT_EQ(outcome.next, Outcome::Next::Done) << c.name << ": " << outcome.message;
    EXPECT_EQ(session.Kind(), c.kind) << c.name;
    EXPECT_TRUE(outcome.refreshPages);
    EXPECT_EQ(session.Caption("old"), std::string(kProductCaption) + c.suffix + c.name);
  }
}

// Even though Save001 had been opened, a name of neither kind leaves the session asking for a
// file. Caption then returns its argument unchanged.
TEST_F(SessionTest, ANameOfNeitherKindAsksForAFileAndKeepsTheCaption) {
  Session session;
  ASSERT_EQ(session.Open(WriteSave("Save001.s10", 7, 0)).next, Outcome::Next::Done);
  auto outcome = session.Open(WriteSave("data.s10", 1, 0));
  EXPECT_EQ(outcome.next, Outcome::Next::AskForFile);
  EXPECT_EQ(session.Caption("kept"), "kept");
  // Storing and reloading without a file of a known kind ask again too.
  EXPECT_EQ(session.Store().next, Outcome::Next::AskForFile);
  EXPECT_EQ(session.Reload().next, Outcome::Next::AskForFile);
}

// PickMode and SpyOption set before Open are cleared. CurPrsn becomes the player's officer 123,
// every officer is listed and none is selected. The army page starts at city 50 with no army.
TEST_F(SessionTest, LoadSelectsThePlayersOfficerAndResetsPages) {
  Session session;
  session.Pages().PickMode = 4;
  session.Pages().SpyOption = true;
  ASSERT_EQ(session.Open(WriteSave("Save001.s10", 123, 0)).next, Outcome::Next::Done);
  EXPECT_EQ(session.Pages().CurPrsn, 123);
  EXPECT_EQ(session.Pages().PickMode, 0);
  EXPECT_FALSE(session.Pages().SpyOption);
  EXPECT_TRUE(session.Pages().PrsnListed.all());
  EXPECT_TRUE(session.Pages().PrsnSelected.none());
  EXPECT_EQ(session.Pages().CurArmyCity, 50);
  EXPECT_EQ(session.Pages().CurArmy, -1);
}

// SelectOfficers makes the lowest number current, so {300, 12, 45} gives 12. An empty selection
// leaves CurPrsn at 12.
TEST(PageStateTest, TheLowestSelectedOfficerIsTheCurrentOne) {
  PageState pages;
  pages.Reset();
  pages.CurPrsn = 500;
  pages.SelectOfficers({300, 12, 45});
  EXPECT_EQ(pages.CurPrsn, 12);
  EXPECT_EQ(pages.PrsnSelected.count(), 3u);
  pages.SelectOfficers({});  // nothing selected: the page still shows the current officer
  EXPECT_EQ(pages.CurPrsn, 12);
  EXPECT_TRUE(pages.PrsnSelected.none());
}

// Opening a file that does not exist gives ShowError with a message. Path and document stay on the
// file opened before, and Reload still succeeds.
TEST_F(SessionTest, AFileThatCannotBeReadKeepsTheOpenDocument) {
  Session session;
  std::string good = WriteSave("Save001.s10", 9, 0);
  ASSERT_EQ(session.Open(good).next, Outcome::Next::Done);
  auto outcome = session.Open((dir_ / "Save404.s10").string());
  EXPECT_EQ(outcome.next, Outcome::Next::ShowError);
  EXPECT_FALSE(outcome.message.empty());
  EXPECT_EQ(session.Path(), good);
  EXPECT_EQ(session.Doc().PlayerPrsn, 9);
  EXPECT_EQ(session.Reload().next, Outcome::Next::Done);
}

// Each Store first copies the file as it is to ".bak". The first backup equals the original; the
// second equals the result of the first store. The size stays the same.
TEST_F(SessionTest, StoreKeepsTheFileBeforeThisStoreInTheBackup) {
  Session session;
  std::string path = WriteSave("Save003.s10", 1, 100);
  auto original = Read(path);
  ASSERT_EQ(session.Open(path).next, Outcome::Next::Done);

  session.Doc().ElapsedTime = 200;
  ASSERT_EQ(session.Store().next, Outcome::Next::Done);
  auto afterFirst = Read(path);
  EXPECT_EQ(Read(path + ".bak"), original);
  EXPECT_EQ(afterFirst.size(), original.size());
  EXPECT_EQ(formats::LoadLE<uint32_t>(&afterFirst[kElapsedTime]), 200u);

  session.Doc().ElapsedTime = 300;
  ASSERT_EQ(session.Store().next, Outcome::Next::Done);
  EXPECT_EQ(Read(path + ".bak"), afterFirst);
}

// Reload reads the file again, so the unstored ElapsedTime of 999 goes back to 100.
TEST_F(SessionTest, ReloadDropsConfirmedButUnstoredChanges) {
  Session session;
  ASSERT_EQ(session.Open(WriteSave("Save003.s10", 1, 100)).next, Outcome::Next::Done);
  session.Doc().ElapsedTime = 999;
  ASSERT_EQ(session.Reload().next, Outcome::Next::Done);
  EXPECT_EQ(session.Doc().ElapsedTime, 100u);
}

// Removes every write permission; Store then reports ShowError and the file keeps its original
// bytes.
TEST_F(SessionTest, StoringIntoAReadOnlyFileIsReportedAndChangesNothing) {
  Session session;
  std::string path = WriteSave("Save003.s10", 1, 100);
  auto original = Read(path);
  ASSERT_EQ(session.Open(path).next, Outcome::Next::Done);
  fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  session.Doc().ElapsedTime = 5;
  auto outcome = session.Store();
  EXPECT_EQ(outcome.next, Outcome::Next::ShowError);
  EXPECT_FALSE(outcome.message.empty());
  EXPECT_EQ(Read(path), original);
}

// LongLife sets the death years; Store must write 9999 into the 16-bit field at offset + 15 of
// records in both officer blocks, leave special persons as they were and change nothing else.
TEST_F(SessionTest, LongLifeReachesTheFileForEveryOfficerWithADeathYear) {
  Session session;
  std::string path = WriteSave("Save003.s10", 1, 0);
  auto original = Read(path);
  ASSERT_EQ(session.Open(path).next, Outcome::Next::Done);
  Form form;
  OfficerPage::LongLife(session.Doc(), form);
  ASSERT_EQ(session.Store().next, Outcome::Next::Done);
  auto stored = Read(path);

  constexpr size_t kOfficers = 59677, kNewOfficers = 116227, kSpecialPersons = 147577, kSpecialEnd = 149809;
  auto deathYear = [&](size_t offset) { return formats::LoadLE<uint16_t>(&stored[offset + 15]); };
  EXPECT_EQ(deathYear(kOfficers), 9999);
  EXPECT_EQ(deathYear(kOfficers + 87 * 649), 9999);
  EXPECT_EQ(deathYear(kNewOfficers), 9999);
  EXPECT_EQ(deathYear(kNewOfficers + 285 * 109), 9999);
  // Special persons keep no death year: their records are as they were.
  EXPECT_TRUE(
      std::equal(stored.begin() + kSpecialPersons, stored.begin() + kSpecialEnd, original.begin() + kSpecialPersons));
  // And nothing else changed: 760 two-byte fields, no more.
  size_t changed = 0;
  for (size_t i = 0; i < stored.size(); ++i) changed += stored[i] != original[i];
  EXPECT_EQ(changed, 760u * 2);
}


// ---------------------------------------------------------------------------
// Storing to disk, with the ".bak" copy.

std::vector<uint8_t> RandomBytes(size_t size, uint32_t seed) {
  std::vector<uint8_t> bytes(size);
  uint32_t x = seed * 2654435761u + 1;
  for (auto& b : bytes) {
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    b = static_cast<uint8_t>(x);
  }
  return bytes;
}

// Write places the given bytes under any name, including names that WriteSave's fixed layout
// cannot produce.
class StoreTest : public SessionTest {
 protected:
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const auto p = (dir_ / name).string();
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return p;
  }
};

// PlayerMoney 123456 must reach the 32-bit field at kPlayerBlock + 2 with no warnings. The backup
// must hold the bytes from before the store.
TEST_F(StoreTest, KeepsTheOldFileInBakAndWritesTheEdit) {
  const auto original = RandomBytes(kShortSaveSize, 20);
  const auto path = Write("Save001.s10", original);
  Session session;
  ASSERT_EQ(session.Open(path).next, Outcome::Next::Done);
  EXPECT_EQ(session.Doc().path, path);
  session.Doc().PlayerMoney = 123456;
  auto r = session.Store();
  ASSERT_EQ(r.next, Outcome::Next::Done) << r.message;
  EXPECT_TRUE(r.warnings.empty());
  EXPECT_EQ(Read(path + ".bak"), original);
  const auto first = Read(path);
  EXPECT_EQ(first.size(), original.size());
  EXPECT_EQ(formats::LoadLE<uint32_t>(&first[kPlayerBlock + 2]), 123456u);

  // A second store keeps the file as it was after the first one.
  session.Doc().PlayerMoney = 7;
  ASSERT_EQ(session.Store().next, Outcome::Next::Done);
  EXPECT_EQ(Read(path + ".bak"), first);
}

// Opening a 281389-byte save and a 71095-byte scenario and storing them without edits must give
// identical bytes in both the file and its backup.
TEST_F(StoreTest, UntouchedStoreLeavesTheFileAsItWas) {
  for (const auto& [name, size] : {std::pair{"Save002.s10", 281389}, std::pair{"Sce001.s10", 71095}}) {
    const auto original = RandomBytes(size, 21);
    const auto path = Write(name, original);
    Session session;
    ASSERT_EQ(session.Open(path).next, Outcome::Next::Done);
    EXPECT_FALSE(session.HasUnstoredChanges()) << name;
    ASSERT_EQ(session.Store().next, Outcome::Next::Done);
    EXPECT_EQ(Read(path), original) << name;
    EXPECT_EQ(Read(path + ".bak"), original) << name;
  }
}

// A store that fails must leave both the file and the existing 3-byte ".bak" untouched. The
// document's image must still match the file on disk.
TEST_F(StoreTest, AReadOnlyFileIsReportedAndNothingIsLost) {
  const auto original = RandomBytes(kShortSaveSize, 22);
  const auto path = Write("Save001.s10", original);
  const std::vector<uint8_t> olderBak = {1, 2, 3};
  Write("Save001.s10.bak", olderBak);
  Session session;
  ASSERT_EQ(session.Open(path).next, Outcome::Next::Done);
  fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  // XOR flips the low 16 bits, so the value changes whatever random bytes were loaded.
  session.Doc().PlayerMoney ^= 0xFFFF;
  auto r = session.Store();
  EXPECT_EQ(r.next, Outcome::Next::ShowError);
  EXPECT_FALSE(r.message.empty());
  EXPECT_EQ(Read(path), original);
  EXPECT_EQ(Read(path + ".bak"), olderBak);
  EXPECT_EQ(session.Doc().image, original);  // the document still describes the file on disk
}

// Once the file has been deleted, Store reports an error and does not create it again.
TEST_F(StoreTest, AMissingFileIsAnErrorNotANewFile) {
  const auto path = Write("Sce009.s10", RandomBytes(71095, 23));
  Session session;
  ASSERT_EQ(session.Open(path).next, Outcome::Next::Done);
  fs::remove(path);
  EXPECT_EQ(session.Store().next, Outcome::Next::ShowError);
  EXPECT_FALSE(fs::exists(path));
}

// With nothing opened, Store asks for a file and returns kNoFileMessage.
TEST_F(StoreTest, StoringWithoutAFileAsksForOne) {
  Session session;
  auto r = session.Store();
  EXPECT_EQ(r.next, Outcome::Next::AskForFile);
  EXPECT_EQ(r.message, kNoFileMessage);
}

// If the file on disk no longer matches what was opened, Store returns Confirm, names the file and
// writes nothing, not even a backup. Store(true) overwrites, and a later Store does not ask again.
TEST_F(StoreTest, AFileTheGameChangedIsOverwrittenOnlyWhenTheUserSaysSo) {
  const auto original = RandomBytes(kShortSaveSize, 25);
  const auto path = Write("Save004.s10", original);
  Session session;
  ASSERT_EQ(session.Open(path).next, Outcome::Next::Done);
  session.Doc().PlayerMoney = 42;
  EXPECT_TRUE(session.HasUnstoredChanges());
  // The game saves into the same slot meanwhile.
  auto byGame = original;
  // Flipping byte 100 makes the disk content differ from the bytes read at Open.
  byGame[100] ^= 0xFF;
  Write("Save004.s10", byGame);
  auto asked = session.Store();
  ASSERT_EQ(asked.next, Outcome::Next::Confirm);
  EXPECT_NE(asked.message.find("Save004.s10"), std::string::npos);
  EXPECT_EQ(Read(path), byGame);
  EXPECT_FALSE(fs::exists(path + ".bak"));
  // Told to overwrite: the game's file becomes the backup, ours the file.
  ASSERT_EQ(session.Store(true).next, Outcome::Next::Done);
  EXPECT_EQ(Read(path + ".bak"), byGame);
  EXPECT_EQ(formats::LoadLE<uint32_t>(&Read(path)[kPlayerBlock + 2]), 42u);
  EXPECT_FALSE(session.HasUnstoredChanges());
  // What we stored is now what the file is expected to hold.
  session.Doc().PlayerMoney = 43;
  EXPECT_EQ(session.Store().next, Outcome::Next::Done);
}

// SpyOption lives in the page state, yet it counts as an unstored change, and Store clears that
// change.
TEST_F(StoreTest, TheSpyOptionIsAnUnstoredChange) {
  const auto path = Write("Save005.s10", std::vector<uint8_t>(kShortSaveSize, 0));
  Session session;
  ASSERT_EQ(session.Open(path).next, Outcome::Next::Done);
  EXPECT_FALSE(session.HasUnstoredChanges());
  session.Pages().SpyOption = true;
  EXPECT_TRUE(session.HasUnstoredChanges());
  ASSERT_EQ(session.Store().next, Outcome::Next::Done);
  EXPECT_FALSE(session.HasUnstoredChanges());
}

// Five field-army records, stride 16, lie at kFieldArmies, with the 16-bit leader field at +2 set
// to 0xFFFF. Five leaders store without a warning; adding 13 and 200 makes seven, and the store
// gives one warning.
TEST_F(StoreTest, AScenarioKeepsFiveFieldArmiesAndTheStoreNamesTheOthers) {
  constexpr size_t kScenarioSize = 71095, kFieldArmies = 68615, kFieldArmyStride = 16;
  std::vector<uint8_t> bytes(kScenarioSize, 0);
  for (size_t r = 0; r < 5; ++r) formats::StoreLE<uint16_t>(&bytes[kFieldArmies + r * kFieldArmyStride + 2], 0xFFFF);
  const auto path = Write("Sce002.s10", bytes);
  Session session;
  ASSERT_EQ(session.Open(path).next, Outcome::Next::Done);
  for (int16_t k : {3, 5, 7, 9, 11}) session.Doc().OutCastLeader[static_cast<size_t>(k)] = k;
  auto stored = session.Store();
  ASSERT_EQ(stored.next, Outcome::Next::Done);
  EXPECT_TRUE(stored.warnings.empty());
  for (int16_t k : {13, 200}) session.Doc().OutCastLeader[static_cast<size_t>(k)] = k;
  stored = session.Store();
  ASSERT_EQ(stored.next, Outcome::Next::Done);
  ASSERT_EQ(stored.warnings.size(), 1u);
  // Only the two armies beyond the first five are named, 13 and then 200.
  EXPECT_EQ(stored.warnings[0], "剧本只能保存五个军势，以下军势没有保存：13.阎行队、200.胡轸队");
  // The file holds the first five by officer number.
  const auto file = Read(path);
  // Record 4 holds leader 11, so the five kept armies are those with the lowest officer numbers:
  // 3, 5, 7, 9 and 11.
  EXPECT_EQ(formats::LoadLE<uint16_t>(&file[kFieldArmies + 4 * kFieldArmyStride + 2]), 11);
}

}  // namespace
}  // namespace quillmere::model
