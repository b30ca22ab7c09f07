#include "quillmere/model/session.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "formats/bytes.h"
#include "formats/fileio.h"
#include "quillmere/model/officer_page.h"
#include "scratch_dir.h"

namespace quillmere {
namespace {

namespace fs = std::filesystem;

constexpr size_t kShortSaveSize = 279248;
constexpr size_t kPlayerBlock = 272837;  // short layout
constexpr size_t kElapsedTime = 75;

class SessionTest : public ::testing::Test {
 protected:
  // A short-layout save whose player controls `player` and whose clock reads `elapsed`.
  std::string WriteSave(const std::string& name, uint16_t player, uint32_t elapsed) {
    std::vector<uint8_t> bytes(kShortSaveSize, 0);
    formats::StoreLE<uint16_t>(&bytes[kPlayerBlock], player);
    formats::StoreLE<uint32_t>(&bytes[kElapsedTime], elapsed);
    std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return path;
  }

  static std::vector<uint8_t> Read(const std::string& path) { return *formats::ReadFileBytes(path); }

  test_support::ScratchDir scratch_{"quillmere_session"};
  fs::path dir_ = scratch_.Path();
};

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

TEST_F(SessionTest, ReloadDropsConfirmedButUnstoredChanges) {
  Session session;
  ASSERT_EQ(session.Open(WriteSave("Save003.s10", 1, 100)).next, Outcome::Next::Done);
  session.Doc().ElapsedTime = 999;
  ASSERT_EQ(session.Reload().next, Outcome::Next::Done);
  EXPECT_EQ(session.Doc().ElapsedTime, 100u);
}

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

}  // namespace
}  // namespace quillmere
