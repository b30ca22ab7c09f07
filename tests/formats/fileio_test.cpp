/*
 * Exercises the whole-file read, the replacing store and the backup copy in a fresh scratch folder
 * per test. The fixture writes and reads bytes with plain streams, so every check of a result is
 * independent of the code under test. Failures are forced through the per-thread step seam and the
 * temporary-name numbering seam. Both seams are reset by a fixture member even when an assertion
 * ends a test early. Most tests end by listing the folder, because a store is expected to leave
 * only its target file behind, whatever happened.
 */
#include "formats/fileio.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "scratch_dir.h"

namespace formats {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Turns the test seams off again whatever the test does.
struct SeamsOff {
  // Runs when the fixture is destroyed, so a seam left set by a failing or early-returning test
  // cannot reach the next test.
  ~SeamsOff() {
    FailIoStepForTesting(std::nullopt);
    NumberTempFilesForTesting(std::nullopt);
  }
};

class FileIo : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
  // Truncates first, so an existing longer file is fully overwritten; the stream is a temporary
  // and is flushed and closed before the function returns.
  static void Put(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // A missing or unreadable file yields an empty vector rather than an error.
  static Bytes Get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  // Every name in the folder: a store leaves no temporary file behind.
  std::set<std::string> Names() const {
    // Only the folder's direct entries are collected; their order does not matter because the
    // result is a set.
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.insert(e.path().filename().string());
    return names;
  }
  // Removes every write bit and leaves the read bits, so the file stays readable for the later
  // content checks.
  static void MarkReadOnly(const std::string& path) {
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  }

  // Declared first, so it is constructed before the scratch folder and destroyed after it.
  SeamsOff seamsOff_;
  test_support::ScratchDir scratch_{"fileio"};
  // Depends on scratch_ being declared, and so initialized, before it.
  fs::path dir_ = scratch_.Path();
  // Twelve bytes with embedded zeros, so any handling that stops at a zero byte would show up as a
  // mismatch.
  const Bytes original_ = {'o', 'r', 'i', 'g', 'i', 'n', 'a', 'l', 0, 1, 2, 3};
  // Shorter than original_, so a store that overwrote in place without truncating would leave the
  // old end visible.
  const Bytes replacement_ = {'n', 'e', 'w'};
};

TEST_F(FileIo, ReadTakesTheWholeFileUpToTheLimit) {
  Put(PathOf("f"), original_);
  fs::create_directory(PathOf("folder"));
  Put(PathOf("empty"), {});
  struct Case {
    const char* name;
    std::string path;
    uint64_t limit;
    IoError error;
  };
  const Case cases[] = {
      {"exactly at the limit", PathOf("f"), original_.size(), IoError::kNone},
      {"one byte over", PathOf("f"), original_.size() - 1, IoError::kTooLarge},
      {"empty file", PathOf("empty"), 0, IoError::kNone},
      {"missing", PathOf("absent"), kMaxFileBytes, IoError::kNotFound},
      {"in a missing folder", PathOf("absent/f"), kMaxFileBytes, IoError::kNotFound},
      {"a folder", PathOf("folder"), kMaxFileBytes, IoError::kCannotRead},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IoResult result;
    // Preset to an unrelated error so the check proves the read overwrites the field instead of
    // leaving an earlier value.
    result.error = IoError::kCannotCopy;  // a previous failure is not kept
    auto bytes = ReadFileBytes(c.path, c.limit, &result);
    EXPECT_EQ(result.error, c.error) << DescribeIoError(result);
    EXPECT_EQ(bytes.has_value(), c.error == IoError::kNone);
    // The failing path is recorded on every error, including when only a parent folder is missing.
    if (c.error != IoError::kNone) {
      EXPECT_EQ(result.path, c.path);
    }
    if (bytes) {
      EXPECT_EQ(*bytes, Get(c.path));
    }
  }
}

TEST_F(FileIo, HugeFileIsRefusedByTheLimitBeforeAnyAllocation) {
  // A sparse terabyte: reading it first would fail in the allocator, not at the limit.
  Put(PathOf("huge"), {});
  std::error_code ec;
  // 2^40 bytes of holes take no disk space; file systems without sparse support make the resize
  // fail, and the test is skipped.
  fs::resize_file(PathOf("huge"), uint64_t{1} << 40, ec);
  if (ec) GTEST_SKIP() << "no sparse files here: " << ec.message();
  IoResult result;
  EXPECT_FALSE(ReadFileBytes(PathOf("huge"), kMaxFileBytes, &result).has_value());
  EXPECT_EQ(result.error, IoError::kTooLarge);
  // An empty detail means no system error text was attached, so the refusal came from comparing
  // the size with the limit.
  EXPECT_EQ(result.detail, "") << "refused by the limit, not by a failed allocation";
}

TEST_F(FileIo, StoreReplacesTheContentsAndLeavesNothingElse) {
  Put(PathOf("save.s10"), original_);
  ASSERT_TRUE(WriteFileReplacing(PathOf("save.s10"), replacement_));
  EXPECT_EQ(Get(PathOf("save.s10")), replacement_) << "a shorter file is not padded with the old end";
  EXPECT_EQ(Names(), std::set<std::string>{"save.s10"});
  // Storing zero bytes must also work and produce an empty file.
  ASSERT_TRUE(WriteFileReplacing(PathOf("save.s10"), Bytes{}));
  EXPECT_TRUE(Get(PathOf("save.s10")).empty());
}

TEST_F(FileIo, StoreOfAMissingFileIsRefusedUnlessItMayBeCreated) {
  // mustExist defaults to true, so a missing target is refused with kNotFound and nothing is
  // created in the folder.
  IoResult refused = WriteFileReplacing(PathOf("new.s10"), replacement_);
  EXPECT_EQ(refused.error, IoError::kNotFound);
  EXPECT_EQ(refused.path, PathOf("new.s10"));
  EXPECT_TRUE(Names().empty());
  ASSERT_TRUE(WriteFileReplacing(PathOf("new.s10"), replacement_, /*mustExist=*/false));
  EXPECT_EQ(Get(PathOf("new.s10")), replacement_);
  EXPECT_EQ(Names(), std::set<std::string>{"new.s10"});
}

TEST_F(FileIo, ReadOnlyFileIsRefusedBeforeAnythingIsWritten) {
  Put(PathOf("save.s10"), original_);
  MarkReadOnly(PathOf("save.s10"));
  // Checks the helper sees the removed write bits before the store is tried.
  EXPECT_TRUE(IsMarkedReadOnly(PathOf("save.s10")));
  IoResult r = WriteFileReplacing(PathOf("save.s10"), replacement_);
  EXPECT_EQ(r.error, IoError::kReadOnly);
  // Contents and folder are unchanged, so the refusal happened before any temporary file was made.
  EXPECT_EQ(Get(PathOf("save.s10")), original_);
  EXPECT_EQ(Names(), std::set<std::string>{"save.s10"});
}

TEST_F(FileIo, StoreKeepsTheFilesPermissions) {
  Put(PathOf("save.s10"), original_);
  // Owner read-write plus group read, 0640, which differs from a typical default mode, so losing
  // it during the replace would show.
  fs::permissions(PathOf("save.s10"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(WriteFileReplacing(PathOf("save.s10"), replacement_));
  EXPECT_EQ(fs::status(PathOf("save.s10")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(FileIo, FolderInThePlaceOfTheFileIsNotReplaced) {
  fs::create_directory(PathOf("save.s10"));
  // A folder at the target path is refused as a write failure and is neither removed nor replaced.
  EXPECT_EQ(WriteFileReplacing(PathOf("save.s10"), replacement_).error, IoError::kCannotWrite);
  EXPECT_TRUE(fs::is_directory(PathOf("save.s10")));
  EXPECT_EQ(Names(), std::set<std::string>{"save.s10"});
}

// A failure at any step of a store is reported as that step's and leaves the
// original exactly as it was, or no file at all when there was none.
TEST_F(FileIo, FailureAtEachStepKeepsTheOriginalAndIsReported) {
  struct Case {
    IoStep step;
    IoError error;
  };
  // Each injectable step of a store and the error it must be reported as.
  const Case cases[] = {
      {IoStep::kCreateTemp, IoError::kCannotCreateTemp},
      {IoStep::kWrite, IoError::kCannotWrite},
      {IoStep::kFlush, IoError::kCannotFlush},
      {IoStep::kReplace, IoError::kCannotReplace},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.step));
    // Rewritten every round, because the previous round's final store replaced it.
    Put(PathOf("save.s10"), original_);
    FailIoStepForTesting(c.step);
    IoResult r = WriteFileReplacing(PathOf("save.s10"), replacement_);
    // A creating store under the same injection must fail the same way and leave no new file.
    IoResult created = WriteFileReplacing(PathOf("other.s10"), replacement_, /*mustExist=*/false);
    // Reset before the checks so a failed expectation cannot leave the seam set for the final
    // store of this round.
    FailIoStepForTesting(std::nullopt);
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.path, PathOf("save.s10"));
    // Even an injected failure carries system-style detail text.
    EXPECT_FALSE(r.detail.empty());
    EXPECT_EQ(created.error, c.error);
    EXPECT_EQ(Get(PathOf("save.s10")), original_);
    EXPECT_EQ(Names(), std::set<std::string>{"save.s10"}) << "no temporary file, no new file";
    // And the next store goes through.
    ASSERT_TRUE(WriteFileReplacing(PathOf("save.s10"), replacement_));
    EXPECT_EQ(Get(PathOf("save.s10")), replacement_);
  }
}

TEST_F(FileIo, TemporaryNamesInUseAreNeverTouched) {
  Put(PathOf("save.s10"), original_);
  const Bytes theirs = {'t', 'h', 'e', 'i', 'r', 's'};
  // Temporary names are derived from the target path and a number; numbers 7 and 8 are taken here.
  const std::string first = TempFileNameForTesting(PathOf("save.s10"), 7);
  const std::string second = TempFileNameForTesting(PathOf("save.s10"), 8);
  EXPECT_EQ(fs::path(first).parent_path(), dir_) << "made in the file's own folder";
  Put(first, theirs);
  Put(second, theirs);
  // Numbering starts at 7, so the store must skip both occupied names and use 9, the third it
  // tries.
  NumberTempFilesForTesting(7);
  ASSERT_TRUE(WriteFileReplacing(PathOf("save.s10"), replacement_));
  EXPECT_EQ(Get(PathOf("save.s10")), replacement_);
  EXPECT_EQ(Get(first), theirs);
  EXPECT_EQ(Get(second), theirs);
  // Three names remain: the target and the two foreign files, so the temporary used is gone after
  // the store.
  EXPECT_EQ(Names().size(), 3u) << "the third name was used and is gone again";
}

TEST_F(FileIo, WhenEveryTemporaryNameIsTakenTheStoreFails) {
  Put(PathOf("save.s10"), original_);
  const Bytes theirs = {'t'};
  // Occupies numbers 100 to 299; starting at 100, the store is expected to give up before reaching
  // a free number.
  for (uint64_t n = 100; n < 300; ++n) Put(TempFileNameForTesting(PathOf("save.s10"), n), theirs);
  const auto before = Names();
  NumberTempFilesForTesting(100);
  IoResult r = WriteFileReplacing(PathOf("save.s10"), replacement_);
  EXPECT_EQ(r.error, IoError::kCannotCreateTemp);
  EXPECT_EQ(Get(PathOf("save.s10")), original_);
  // No foreign temporary is overwritten or removed, and nothing new appears.
  EXPECT_EQ(Names(), before);
  EXPECT_EQ(Get(TempFileNameForTesting(PathOf("save.s10"), 100)), theirs);
}

TEST_F(FileIo, StoreThroughALinkReplacesTheFileItPointsAt) {
  fs::create_directory(PathOf("real"));
  Put(PathOf("real/save.s10"), original_);
  // The link sits in the scratch folder and points into a subfolder.
  fs::create_symlink(PathOf("real/save.s10"), PathOf("link.s10"));
  ASSERT_TRUE(WriteFileReplacing(PathOf("link.s10"), replacement_));
  // The link itself survives as a link; only the file it points at is replaced.
  EXPECT_TRUE(fs::is_symlink(PathOf("link.s10")));
  EXPECT_EQ(Get(PathOf("real/save.s10")), replacement_);
}

TEST_F(FileIo, Utf8NamesWork) {
  // A name with non-ASCII characters goes through write, read and copy; the copy's size is checked
  // through FileSizeOf.
  const std::string name = PathOf("存档 三國志.s10");
  ASSERT_TRUE(WriteFileReplacing(name, original_, /*mustExist=*/false));
  EXPECT_EQ(ReadFileBytes(name, kMaxFileBytes), original_);
  ASSERT_TRUE(CopyFileReplacing(name, name + ".bak"));
  EXPECT_EQ(FileSizeOf(name + ".bak"), original_.size());
}

TEST_F(FileIo, BackupCopyReplacesAnOlderBackupEveryTime) {
  const std::string bak = PathOf("save.s10.bak");
  // The older backup is 100 bytes long, so a copy that did not truncate would leave its tail
  // behind.
  Put(bak, Bytes(100, 'x'));  // an older, longer backup
  Put(PathOf("save.s10"), original_);
  ASSERT_TRUE(CopyFileReplacing(PathOf("save.s10"), bak));
  EXPECT_EQ(Get(bak), original_);
  Put(PathOf("save.s10"), replacement_);
  ASSERT_TRUE(CopyFileReplacing(PathOf("save.s10"), bak));
  EXPECT_EQ(Get(bak), replacement_) << "the second store refreshed the backup";
  // Copying leaves no temporary or extra file next to the backup.
  EXPECT_EQ(Names(), (std::set<std::string>{"save.s10", "save.s10.bak"}));
}

TEST_F(FileIo, FailedBackupCopyKeepsTheOlderBackup) {
  const std::string bak = PathOf("save.s10.bak");
  const Bytes older = {'o', 'l', 'd'};
  Put(bak, older);
  Put(PathOf("save.s10"), original_);

  // A missing source is reported with the source's path.
  IoResult missing = CopyFileReplacing(PathOf("absent.s10"), bak);
  EXPECT_EQ(missing.error, IoError::kNotFound);
  EXPECT_EQ(missing.path, PathOf("absent.s10"));

  FailIoStepForTesting(IoStep::kCopy);
  IoResult injected = CopyFileReplacing(PathOf("save.s10"), bak);
  FailIoStepForTesting(std::nullopt);
  // An injected copy failure is reported against the destination path.
  EXPECT_EQ(injected.error, IoError::kCannotCopy);
  EXPECT_EQ(injected.path, bak);

  MarkReadOnly(bak);
  // A read-only backup is refused rather than replaced.
  EXPECT_EQ(CopyFileReplacing(PathOf("save.s10"), bak).error, IoError::kReadOnly);

  // After all three failures the older backup still holds its own bytes.
  EXPECT_EQ(Get(bak), older);
  EXPECT_EQ(Names(), (std::set<std::string>{"save.s10", "save.s10.bak"}));
}

TEST_F(FileIo, CopyIsNotAffectedByTheStoresSteps) {
  Put(PathOf("save.s10"), original_);
  // The seam stays set after the loop; the fixture member clears it.
  for (IoStep step : {IoStep::kCreateTemp, IoStep::kWrite, IoStep::kFlush, IoStep::kReplace}) {
    FailIoStepForTesting(step);
    EXPECT_TRUE(CopyFileReplacing(PathOf("save.s10"), PathOf("save.s10.bak"))) << static_cast<int>(step);
  }
}

TEST_F(FileIo, InjectedReadFailureIsReported) {
  Put(PathOf("f"), original_);
  FailIoStepForTesting(IoStep::kRead);
  IoResult r;
  EXPECT_FALSE(ReadFileBytes(PathOf("f"), kMaxFileBytes, &r).has_value());
  EXPECT_EQ(r.error, IoError::kCannotRead);
}

// Runs a store on another thread while the test thread has a replace failure injected.
TEST_F(FileIo, FailuresAreInjectedInTheTestsOwnThreadOnly) {
  Put(PathOf("save.s10"), original_);
  FailIoStepForTesting(IoStep::kReplace);
  IoResult elsewhere;
  std::thread([&] { elsewhere = WriteFileReplacing(PathOf("save.s10"), replacement_); }).join();
  // The store on the other thread succeeds, so the injection applies only to the thread that set
  // it.
  EXPECT_TRUE(elsewhere);
  EXPECT_EQ(Get(PathOf("save.s10")), replacement_);
}

TEST(DescribeIoError, NamesTheFileAndAddsTheSystemsWords) {
  IoResult r;
  r.error = IoError::kCannotRead;
  r.path = "C:/game/Save001.s10";
  r.detail = "Access is denied.";
  // The detail is appended in parentheses after the error's wording and the path.
  EXPECT_EQ(DescribeIoError(r), "cannot read C:/game/Save001.s10 (Access is denied.)");
  std::set<std::string> sentences;
  for (IoError e : {IoError::kNotFound, IoError::kReadOnly, IoError::kInUse, IoError::kTooLarge, IoError::kCannotRead,
                    IoError::kCannotCreateTemp, IoError::kCannotWrite, IoError::kCannotFlush, IoError::kCannotReplace,
                    IoError::kCannotCopy}) {
    IoResult each;
    each.error = e;
    each.path = "X.s10";
    const std::string text = DescribeIoError(each);
    EXPECT_NE(text.find("X.s10"), std::string::npos) << text;
    EXPECT_EQ(text.find('('), std::string::npos) << "no detail, no parentheses: " << text;
    sentences.insert(text);
  }
  // Ten errors give ten different sentences, each naming the path and none with parentheses when
  // there is no detail.
  EXPECT_EQ(sentences.size(), 10u) << "every error is worded differently";
}

}  // namespace
}  // namespace formats
