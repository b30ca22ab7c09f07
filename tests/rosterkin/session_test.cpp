/*
 * Drives the session that opens a registered-officer file, holds it as a TPersonFile, and stores
 * it back. A store first writes a ".bak" copy of the file on disk, then replaces the file. Every
 * call returns an Outcome that says what the caller should do next, with a message and any
 * warnings. The tests write real files in a scratch folder. FailIoStepForTesting makes one I/O
 * step fail, and TearDown clears it afterwards.
 */
#include "rosterkin/model/session.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "editor/lists.h"
#include "formats/fileio.h"
#include "rosterkin/fixture.h"
#include "rosterkin/model/record_page.h"
#include "scratch_dir.h"

namespace rosterkin::model {
namespace {

namespace fs = std::filesystem;
namespace f = formats::tperson::fields;
using test::Image;

class SessionTest : public ::testing::Test {
 protected:
  // Creates any missing folders, then writes the bytes as a binary file under the scratch folder,
  // returning its path.
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const auto path = dir_ / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return path.string();
  }
  // Reads back the whole file, up to kMaxFileBytes.
  static std::vector<uint8_t> Read(const std::string& path) {
    return *formats::ReadFileBytes(path, formats::kMaxFileBytes);
  }
  // A file whose registration marks agree with the types, as the game writes it.
  static Image GameFile() {
    Image image;
    image.U8(0, 71, 2).U8(0, 62, 1).Abilities(0, 1, 2, 3, 4, 5).Xing(0, test::kLi);
    image.U8(1, 71, 0).U8(1, 62, 1);
    image.U8(2, 62, 0x33);  // no type: the mark is the game's own
    return image;
  }
  // Clears any injected failure so that it cannot carry over into the next test.
  void TearDown() override { formats::FailIoStepForTesting(std::nullopt); }

  test_support::ScratchDir scratch_{"rosterkin_session"};
  fs::path dir_ = scratch_.Path();
};

// Storing without changes must reproduce the file, and the backup must equal it too.
TEST_F(SessionTest, StoringAnUntouchedFileWritesTheSameBytesAndABackup) {
  const auto original = GameFile().bytes;
  const auto path = Write("TPERSON.S10", original);
  Session session;
  ASSERT_EQ(session.Open(path).next, Outcome::Next::Done);
  EXPECT_FALSE(session.HasUnstoredChanges());
  ASSERT_EQ(session.Store().next, Outcome::Next::Done);
  EXPECT_EQ(Read(path), original);
  EXPECT_EQ(Read(path + ".bak"), original);
}

// Storing sets the mark at offset 62 to 1 for a record that now has a type. A record with no type
// keeps its mark.
TEST_F(SessionTest, StoringMarksARecordOnceItHasAType) {
  Image image = GameFile();
  const auto path = Write("TPERSON.S10", image.bytes);
  Session session;
  ASSERT_EQ(session.Open(path).next, Outcome::Next::Done);
  editor::OfficerNames names;
  editor::CorpsList corps;
  editor::FieldArmies armies;
  const editor::ListContext lists{names, corps, armies};
  // Record 2 keeps no type (its mark stays), record 3 gets one (its mark becomes 1).
  for (int record : {2, 3}) {
    const Form shown = RecordPage::Show(session.File(), record, lists);
    Form form = shown;
    form.text["Edit_Wuli"] = "88";
    if (record == 3) form.choice["ComboBox_Type"] = 0;
    ASSERT_TRUE(RecordPage::Confirm(session.File(), record, form, shown, lists).ok());
  }
  EXPECT_TRUE(session.HasUnstoredChanges());
  ASSERT_EQ(session.Store().next, Outcome::Next::Done);
  EXPECT_FALSE(session.HasUnstoredChanges());
  // Both records get Wuli 88 at offset 24. Record 3 gains type 0 and mark 1, while record 2's 0x33
  // mark stays.
  image.U16(2, 24, 88).U16(3, 24, 88).U8(3, 71, 0).U8(3, 62, 1);
  EXPECT_EQ(Read(path), image.bytes);
  EXPECT_EQ(Read(path + ".bak"), GameFile().bytes);
}

// A file one byte short of 28604 is refused with a message naming both sizes. The open file, its
// path and its unstored change all remain.
TEST_F(SessionTest, AFileTooShortIsRefusedAndTheOpenFileStays) {
  const auto good = Write("TPERSON.S10", GameFile().bytes);
  Session session;
  ASSERT_EQ(session.Open(good).next, Outcome::Next::Done);
  session.File().Set(f::PrsnWuli, 0, 0, 55);  // confirmed, not stored
  const auto shortFile = Write("other/TPERSON.S10", std::vector<uint8_t>(28603, 7));
  const auto outcome = session.Open(shortFile);
  EXPECT_EQ(outcome.next, Outcome::Next::ShowError);
  EXPECT_NE(outcome.message.find("28603"), std::string::npos) << outcome.message;
  EXPECT_NE(outcome.message.find("28604"), std::string::npos) << outcome.message;
  EXPECT_EQ(session.Path(), good);
  EXPECT_EQ(session.File().Get(f::PrsnWuli, 0), 55);
  EXPECT_TRUE(session.HasUnstoredChanges());
  // And a file that cannot be read at all.
  EXPECT_EQ(session.Open((dir_ / "missing.S10").string()).next, Outcome::Next::ShowError);
  EXPECT_EQ(session.File().Get(f::PrsnWuli, 0), 55);
}

// Bytes past the 28604 the records use survive a store, and the file keeps its length.
TEST_F(SessionTest, ALongerFileKeepsItsExtraBytes) {
  auto bytes = GameFile().bytes;
  bytes.insert(bytes.end(), {1, 2, 3});
  const auto path = Write("TPERSON.S10", bytes);
  Session session;
  ASSERT_EQ(session.Open(path).next, Outcome::Next::Done);
  session.File().Set(f::PrsnMeili, 109, 0, 9);
  ASSERT_EQ(session.Store().next, Outcome::Next::Done);
  const auto stored = Read(path);
  ASSERT_EQ(stored.size(), bytes.size());
  EXPECT_EQ(std::vector<uint8_t>(stored.end() - 3, stored.end()), (std::vector<uint8_t>{1, 2, 3}));
}

// Whichever write step fails, the store reports "保存失败", keeps the file as it was, and leaves the
// change unstored. The old 10-byte backup is replaced by the current file, so the backup is taken
// before these steps.
TEST_F(SessionTest, AFailedStoreIsReportedAndLeavesTheFileAndItsBackup) {
  const auto original = GameFile().bytes;
  const auto path = Write("TPERSON.S10", original);
  Write("TPERSON.S10.bak", std::vector<uint8_t>(10, 1));  // from a store long ago
  Session session;
  ASSERT_EQ(session.Open(path).next, Outcome::Next::Done);
  session.File().Set(f::PrsnWuli, 0, 0, 1);
  for (auto step : {formats::IoStep::kCreateTemp, formats::IoStep::kWrite, formats::IoStep::kFlush,
                    formats::IoStep::kReplace}) {
    formats::FailIoStepForTesting(step);
    const auto outcome = session.Store();
    formats::FailIoStepForTesting(std::nullopt);
    EXPECT_EQ(outcome.next, Outcome::Next::ShowError) << static_cast<int>(step);
    EXPECT_NE(outcome.message.find("保存失败"), std::string::npos) << outcome.message;
    EXPECT_EQ(Read(path), original);
    EXPECT_EQ(Read(path + ".bak"), original);  // the file as it was before this store
    EXPECT_TRUE(session.HasUnstoredChanges());
  }
  // A failed backup is told, and the store goes on.
  formats::FailIoStepForTesting(formats::IoStep::kCopy);
  const auto outcome = session.Store();
  formats::FailIoStepForTesting(std::nullopt);
  ASSERT_EQ(outcome.next, Outcome::Next::Done);
  ASSERT_EQ(outcome.warnings.size(), 1u);
  EXPECT_NE(outcome.warnings[0].find("备份失败"), std::string::npos);
  EXPECT_EQ(Read(path).size(), original.size());
  EXPECT_EQ(Read(path)[Image::At(0, 24)], 1);
}

// A file without write permission is refused with a message mentioning "只读", before any backup is
// made.
TEST_F(SessionTest, AReadOnlyFileIsReportedAndLeftAlone) {
  const auto original = GameFile().bytes;
  const auto path = Write("TPERSON.S10", original);
  Session session;
  ASSERT_EQ(session.Open(path).next, Outcome::Next::Done);
  fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  session.File().Set(f::PrsnWuli, 0, 0, 1);
  const auto outcome = session.Store();
  EXPECT_EQ(outcome.next, Outcome::Next::ShowError);
  EXPECT_NE(outcome.message.find("只读"), std::string::npos) << outcome.message;
  EXPECT_EQ(Read(path), original);
  EXPECT_FALSE(fs::exists(path + ".bak"));
}

// Without an open file, Reload and Store each ask for a file with their own message. Nothing
// counts as unstored, and the caption has no file part.
TEST_F(SessionTest, WithoutAFileReadingAndStoringAskForOneInTheirOwnWords) {
  Session session;
  const auto reload = session.Reload();
  EXPECT_EQ(reload.next, Outcome::Next::AskForFile);
  EXPECT_EQ(reload.message, "请先打开一个存档文件！");
  const auto store = session.Store();
  EXPECT_EQ(store.next, Outcome::Next::AskForFile);
  EXPECT_EQ(store.message, "请先打开新武将登陆文件！");
  EXPECT_FALSE(session.HasUnstoredChanges());
  EXPECT_EQ(session.Caption(), kProductCaption);
}

// Reload rereads the file from disk. Record 0's Wuli returns to 2 from the fixture, and the chosen
// record is reset to -1. SetCurrent ignores a record past 109.
TEST_F(SessionTest, ReadingAgainDropsUnstoredChangesAndTheChosenRecord) {
  const auto path = Write("TPERSON.S10", GameFile().bytes);
  Session session;
  ASSERT_EQ(session.Open(path).next, Outcome::Next::Done);
  EXPECT_EQ(session.Caption(), std::string(kProductCaption) + kFileCaptionSuffix + path);
  session.SetCurrent(4);
  session.File().Set(f::PrsnWuli, 0, 0, 1);
  const auto outcome = session.Reload();
  ASSERT_EQ(outcome.next, Outcome::Next::Done);
  EXPECT_TRUE(outcome.refreshPages);
  EXPECT_EQ(session.File().Get(f::PrsnWuli, 0), 2);
  EXPECT_EQ(session.Current(), -1);
  session.SetCurrent(110);  // no such record
  EXPECT_EQ(session.Current(), -1);
}

// OpenFolder gives the game's folder under the given documents folder if it exists, or ""
// otherwise. Once a file is open, it gives that file's folder.
TEST_F(SessionTest, TheOpenDialogStartsInTheGamesFolderUntilAFileIsChosen) {
  Session session;
  const auto documents = dir_ / "Documents";
  EXPECT_EQ(session.OpenFolder(documents.string()), "");  // the game's folder does not exist
  const auto game = documents / "Koei" / "San10 TC" / "TPrsn";
  fs::create_directories(game);
  EXPECT_EQ(fs::path(session.OpenFolder(documents.string())), game);
  const auto path = Write("elsewhere/TPERSON.S10", GameFile().bytes);
  ASSERT_EQ(session.Open(path).next, Outcome::Next::Done);
  EXPECT_EQ(fs::path(session.OpenFolder(documents.string())), dir_ / "elsewhere");
}

}  // namespace
}  // namespace rosterkin::model
