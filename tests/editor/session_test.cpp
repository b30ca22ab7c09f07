/*
 * Tests DocumentSession as it opens, stores and reloads real files in a scratch folder through a
 * Document whose bytes are simply the file's bytes. Each test builds a session with one backup
 * policy (BakCopy, NoBackup or RotatingBackups) and checks the Outcome's next step, message and
 * warnings together with the bytes left on disk. Failures in the store's I/O steps and the
 * temporary-file number are injected through free functions in formats. TearDown clears both so
 * that a setting cannot reach a later test.
 */
#include "editor/session.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "editor/wording.h"
#include "formats/fileio.h"
#include "scratch_dir.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using formats::IoStep;

// The simplest document: the file's bytes themselves, edited in place.
class BytesDocument final : public Document {
 public:
  // bytes is what Render returns and so what a store writes; baseline is what Load or Stored last
  // set, and the session reads it through Baseline.
  std::vector<uint8_t> bytes, baseline;
  // When set, Load fails with the message "not ours" and leaves bytes and baseline as they were.
  bool refuseLoad = false;

  // Any path containing ".bin" anywhere is accepted; "a.txt" is refused, which is the case that
  // makes the session ask for a file.
  bool AcceptsName(const std::string& path) const override { return path.find(".bin") != std::string::npos; }
  // On success both the working bytes and the baseline become the file's bytes, so a file that was
  // just opened shows no unstored changes.
  Loaded Load(std::vector<uint8_t> file, const std::string&) override {
    if (refuseLoad) return {false, "not ours", {}};
    bytes = baseline = std::move(file);
    return {true, {}, {}};
  }
  // Adds one note per call; the store tests expect it back as the only warning, or as the second
  // one after a failed backup.
  std::vector<uint8_t> Render(std::vector<std::string>& notes) const override {
    notes.push_back("rendered");
    return bytes;
  }
  // The session hands over the bytes it wrote, which become the new baseline, so
  // HasUnstoredChanges turns false after a store.
  void Stored(std::vector<uint8_t> stored) override { baseline = std::move(stored); }
  const std::vector<uint8_t>& Baseline() const override { return baseline; }
};

class SessionTest : public ::testing::Test {
 protected:
  // The injected failure and the temp-file number are set through free functions and not per
  // session, so they are cleared after every test.
  void TearDown() override {
    formats::FailIoStepForTesting(std::nullopt);
    formats::NumberTempFilesForTesting(std::nullopt);
  }
  // Overwrites any earlier file of that name; the temporary ofstream is closed at the end of the
  // statement, so the file is complete before the path is returned.
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const auto p = (dir_ / name).string();
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return p;
  }
  // value() throws if the read fails, so a missing file fails the test instead of comparing as
  // empty; files are read up to 1 MiB.
  static std::vector<uint8_t> Read(const std::string& path) { return formats::ReadFileBytes(path, 1 << 20).value(); }

  // scratch_ is declared before dir_, so it is constructed first and dir_ can be initialised from
  // it.
  test_support::ScratchDir scratch_{"editor_session"};
  fs::path dir_ = scratch_.Path();
  // Built with the exact message that the refused-name test expects back.
  SimplifiedChineseWording wording_{"请先打开文件！"};
  BytesDocument doc_;
};

// A refused name closes the session's file without reloading the document; after that, Store and
// Reload also ask for a file.
TEST_F(SessionTest, ARefusedNameAsksForAFileAndLeavesNoneOpen) {
  DocumentSession session(doc_, std::make_unique<BakCopy>(), wording_);
  ASSERT_EQ(session.Open(Write("a.bin", {1, 2})).next, Outcome::Next::Done);
  auto outcome = session.Open(Write("a.txt", {3}));
  EXPECT_EQ(outcome.next, Outcome::Next::AskForFile);
  EXPECT_EQ(outcome.message, "请先打开文件！");
  EXPECT_FALSE(session.HasFile());
  EXPECT_EQ(doc_.bytes, (std::vector<uint8_t>{1, 2}));  // the document itself is kept
  EXPECT_EQ(session.Store().next, Outcome::Next::AskForFile);
  EXPECT_EQ(session.Reload().next, Outcome::Next::AskForFile);
}

// A missing file gives an error that names it; a refused load passes the document's own message
// through. In both cases the earlier path and bytes stay.
TEST_F(SessionTest, AFileThatCannotBeReadOrTakenKeepsWhatWasOpen) {
  DocumentSession session(doc_, std::make_unique<BakCopy>(), wording_);
  const auto first = Write("a.bin", {1});
  ASSERT_EQ(session.Open(first).next, Outcome::Next::Done);
  auto missing = session.Open((dir_ / "gone.bin").string());
  EXPECT_EQ(missing.next, Outcome::Next::ShowError);
  EXPECT_NE(missing.message.find("gone.bin"), std::string::npos);
  doc_.refuseLoad = true;
  auto refused = session.Open(Write("b.bin", {2}));
  EXPECT_EQ(refused.next, Outcome::Next::ShowError);
  EXPECT_EQ(refused.message, "not ours");
  EXPECT_EQ(session.Path(), first);
  EXPECT_EQ(doc_.bytes, std::vector<uint8_t>{1});
}

// Storing twice must refresh the backup each time: the second ".bak" holds
// what the first store wrote, not the file from before both.
TEST_F(SessionTest, EveryStoreReplacesTheBackup) {
  DocumentSession session(doc_, std::make_unique<BakCopy>(), wording_);
  const auto path = Write("a.bin", {1, 1, 1});
  ASSERT_EQ(session.Open(path).next, Outcome::Next::Done);
  doc_.bytes = {2, 2, 2};
  auto first = session.Store();
  ASSERT_EQ(first.next, Outcome::Next::Done) << first.message;
  EXPECT_EQ(first.warnings, std::vector<std::string>{"rendered"});
  // The first store copied the on-disk {1,1,1} into path + ".bak" before writing {2,2,2}.
  EXPECT_EQ(Read(path + ".bak"), (std::vector<uint8_t>{1, 1, 1}));
  doc_.bytes = {3, 3, 3};
  ASSERT_EQ(session.Store().next, Outcome::Next::Done);
  EXPECT_EQ(Read(path + ".bak"), (std::vector<uint8_t>{2, 2, 2}));
  EXPECT_EQ(Read(path), (std::vector<uint8_t>{3, 3, 3}));
}

// Unstored changes are judged by content: bytes set back to {5} count as unchanged, and a reload
// after the store reads back {7}.
TEST_F(SessionTest, UnstoredChangesAreWhatAStoreWouldWrite) {
  DocumentSession session(doc_, std::make_unique<NoBackup>(), wording_);
  EXPECT_FALSE(session.HasUnstoredChanges());
  ASSERT_EQ(session.Open(Write("a.bin", {5})).next, Outcome::Next::Done);
  EXPECT_FALSE(session.HasUnstoredChanges());
  doc_.bytes = {6};
  EXPECT_TRUE(session.HasUnstoredChanges());
  EXPECT_NE(session.UnstoredChangesQuestion().find("a.bin"), std::string::npos);
  doc_.bytes = {5};  // changed back: nothing to store
  EXPECT_FALSE(session.HasUnstoredChanges());
  doc_.bytes = {7};
  ASSERT_EQ(session.Store().next, Outcome::Next::Done);
  EXPECT_FALSE(session.HasUnstoredChanges());
  ASSERT_EQ(session.Reload().next, Outcome::Next::Done);
  EXPECT_EQ(doc_.bytes, std::vector<uint8_t>{7});
}

TEST_F(SessionTest, AFileChangedOnDiskIsNotOverwrittenWithoutTheAnswer) {
  DocumentSession session(doc_, std::make_unique<BakCopy>(), wording_);
  const auto path = Write("a.bin", {1, 2, 3});
  ASSERT_EQ(session.Open(path).next, Outcome::Next::Done);
  doc_.bytes = {9, 9, 9};
  // The disk now differs from the baseline {1,2,3}, so a plain Store must return Confirm and touch
  // neither the file nor the backup.
  Write("a.bin", {1, 2, 4});  // the game saved meanwhile
  auto asked = session.Store();
  EXPECT_EQ(asked.next, Outcome::Next::Confirm);
  EXPECT_NE(asked.message.find(path), std::string::npos);
  EXPECT_EQ(Read(path), (std::vector<uint8_t>{1, 2, 4}));
  EXPECT_FALSE(fs::exists(path + ".bak"));
  // Asked again, the answer is still needed; with it the store goes through.
  EXPECT_EQ(session.Store().next, Outcome::Next::Confirm);
  // Store(true) carries the answer; the backup then holds the bytes written from outside, {1,2,4}.
  ASSERT_EQ(session.Store(true).next, Outcome::Next::Done);
  EXPECT_EQ(Read(path), (std::vector<uint8_t>{9, 9, 9}));
  EXPECT_EQ(Read(path + ".bak"), (std::vector<uint8_t>{1, 2, 4}));
}

// A failure at any step leaves the file as it was and says so; only a failed
// backup lets the store go on.
TEST_F(SessionTest, AFailureAtEachStepIsReportedAndLosesNothing) {
  struct Case {
    IoStep step;
    Outcome::Next next;
    bool written;
  };
  // Each case names the step made to fail, the expected next step, and whether the file ends up
  // holding the new bytes; kCopy is the backup copy, the only step whose failure still lets the
  // store go through.
  for (const Case c : {Case{IoStep::kCopy, Outcome::Next::Done, true},
                       Case{IoStep::kCreateTemp, Outcome::Next::ShowError, false},
                       Case{IoStep::kWrite, Outcome::Next::ShowError, false},
                       Case{IoStep::kFlush, Outcome::Next::ShowError, false},
                       Case{IoStep::kReplace, Outcome::Next::ShowError, false}}) {
    // Each case rewrites step.bin and uses a fresh document and session, so no baseline or state
    // carries over from the previous case.
    const auto path = Write("step.bin", {1, 2, 3});
    BytesDocument doc;
    DocumentSession session(doc, std::make_unique<BakCopy>(), wording_);
    ASSERT_EQ(session.Open(path).next, Outcome::Next::Done);
    doc.bytes = {7, 7, 7};
    formats::FailIoStepForTesting(c.step);
    auto outcome = session.Store();
    // Cleared right after the store, so the reads below are not made to fail.
    formats::FailIoStepForTesting(std::nullopt);
    const int step = static_cast<int>(c.step);
    EXPECT_EQ(outcome.next, c.next) << step;
    const std::vector<uint8_t> expected = c.written ? std::vector<uint8_t>{7, 7, 7} : std::vector<uint8_t>{1, 2, 3};
    EXPECT_EQ(Read(path), expected) << step;
    if (c.next == Outcome::Next::ShowError) {
      EXPECT_NE(outcome.message.find("保存失败"), std::string::npos) << step << outcome.message;
      // A failed store leaves the baseline alone, so the edit still counts as unstored.
      EXPECT_TRUE(session.HasUnstoredChanges()) << step;
    } else {
      ASSERT_EQ(outcome.warnings.size(), 2u) << step;
      EXPECT_NE(outcome.warnings[0].find("备份失败"), std::string::npos) << outcome.warnings[0];
    }
    // Nothing is left behind in the folder but the file and its backup.
    for (const auto& entry : fs::directory_iterator(dir_)) {
      const auto name = entry.path().filename().string();
      EXPECT_TRUE(name == "step.bin" || name == "step.bin.bak") << step << ": " << name;
    }
    // Removes any backup made in this case, so the next case starts with only step.bin in the
    // folder.
    fs::remove(dir_ / "step.bin.bak");
  }
}

TEST_F(SessionTest, ATemporaryFileOfTheChosenNameIsNeverClobbered) {
  const auto path = Write("a.bin", {1});
  DocumentSession session(doc_, std::make_unique<NoBackup>(), wording_);
  ASSERT_EQ(session.Open(path).next, Outcome::Next::Done);
  // Fixes the temporary-file number at 40 and creates a file at exactly the name that number
  // yields; the store must use another name and leave that file's contents intact.
  formats::NumberTempFilesForTesting(40);
  const auto taken = formats::TempFileNameForTesting(path, 40);
  std::ofstream(taken, std::ios::binary) << "someone else's";
  doc_.bytes = {2};
  ASSERT_EQ(session.Store().next, Outcome::Next::Done);
  EXPECT_EQ(Read(path), std::vector<uint8_t>{2});
  const auto kept = Read(taken);
  EXPECT_EQ(std::string(kept.begin(), kept.end()), "someone else's");
}

TEST_F(SessionTest, RotatingBackupsGoRoundTenNames) {
  const auto path = Write("Save001.s10.bin", {0});
  const auto folder = (dir_ / "backups").string();
  fs::create_directories(folder);
  // The folder is given as a function, and the counter starts at 0. Store k copies the file from
  // before it, which holds {k-1}, into slot (k-1) mod 10. So store 11 writes {10} into slot 000
  // and leaves the counter at 11 mod 10 = 1.
  auto backups = std::make_unique<RotatingBackups>([&] { return folder; }, 0);
  // A raw pointer is taken before ownership moves into the session, so Counter can be read later;
  // it stays valid while the session lives.
  auto* rotating = backups.get();
  DocumentSession session(doc_, std::move(backups), wording_);
  ASSERT_EQ(session.Open(path).next, Outcome::Next::Done);
  for (uint8_t store = 1; store <= 11; ++store) {
    doc_.bytes = {store};
    ASSERT_EQ(session.Store().next, Outcome::Next::Done) << int{store};
  }
  // Stores 1..10 left copies 000..009 of the file before each; store 11 replaced 000.
  for (int n = 1; n < 10; ++n)
    EXPECT_EQ(Read(folder + "/" + RotatingBackups::CopyName(path, n)), std::vector<uint8_t>{static_cast<uint8_t>(n)})
        << n;
  EXPECT_EQ(Read(folder + "/000_Save001.s10.bin"), std::vector<uint8_t>{10});
  EXPECT_EQ(rotating->Counter(), 1);
  // Exactly ten files: the eleventh store reused a name instead of adding one.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 10);
}

// The name is a three-digit zero-padded counter, an underscore, and the first twenty characters of
// the file name without its folder; backslashes count as separators too. For example, the 26
// letters are cut to "a" through "t".
TEST(RotatingBackupNames, TakeTheFirstTwentyCharactersOfTheName) {
  EXPECT_EQ(RotatingBackups::CopyName("C:\\Games\\Save001.s10", 3), "003_Save001.s10");
  EXPECT_EQ(RotatingBackups::CopyName("/x/abcdefghijklmnopqrstuvwxyz", 9), "009_abcdefghijklmnopqrst");
  // Characters, not bytes: a Chinese name is not cut inside a character.
  EXPECT_EQ(RotatingBackups::CopyName("存档一二三四五六七八九十甲乙丙丁戊己庚辛壬癸.s10", 0),
            "000_存档一二三四五六七八九十甲乙丙丁戊己庚辛");
}

}  // namespace
}  // namespace editor
