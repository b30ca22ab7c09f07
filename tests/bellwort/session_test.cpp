/*
 * Exercises model::Session on a demo save copied into a scratch folder. Opening refuses files of
 * the wrong size and keeps the document already open. Storing writes numbered backups beside the
 * save and survives a failure injected at each I/O step. Each test opens the save first and then
 * edits the workspace buffer directly, so the session sees unstored changes. The settings tests
 * drive StartSettings and WriteSettings through an in-memory store whose keys ignore case, and the
 * folder test checks the entries built from a current path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "bellwort/model/folder_list.h"
#include "bellwort/model/session.h"
#include "bellwort/model/settings.h"
#include "fixture.h"
#include "formats/fileio.h"
#include "scratch_dir.h"

namespace bellwort::test {
namespace {

namespace fs = std::filesystem;
using model::Outcome;

// A missing or unreadable file gives an empty vector, as the stream then yields no characters.
std::vector<uint8_t> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class SessionTest : public ::testing::Test {
 protected:
  // session_ holds ws_, which is declared before it and so built first; DemoSave writes
  // Save003.s10 into the folder and returns its bytes, kept to compare the file after refused or
  // failed stores.
  SessionTest() : dir_("bellwort_session"), session_(ws_) {
    save_ = dir_.Path() / "Save003.s10";
    original_ = DemoSave(dir_.Path().string(), "Save003.s10");
  }
  ~SessionTest() override { formats::FailIoStepForTesting(std::nullopt); }

  void OpenSave() {
    const Outcome opened = session_.Open(save_.string());
    ASSERT_EQ(opened.next, Outcome::Next::Done) << opened.message;
    ASSERT_TRUE(ws_.loaded);
  }
  // "%.3d_" pads to three digits, so 3 gives "003_Save003.s10"; the buffer holds those four
  // characters and the NUL.
  fs::path Backup(int n) const {
    char name[8];
    std::snprintf(name, sizeof name, "%.3d_", n);
    return dir_.Path() / (name + save_.filename().string());
  }

  test_support::ScratchDir dir_;
  model::Workspace ws_;
  model::Session session_;
  fs::path save_;
  std::vector<uint8_t> original_;
};

TEST_F(SessionTest, AFileOfAnotherSizeIsRefusedWithItsNameAndTheOpenSaveStays) {
  OpenSave();
  // An edit made straight in the buffer, to show that no refused open replaces or reloads it.
  ws_.buffer.Set(formats::save::fields::PrsnWuli, 5, 0, 77);  // an edit not yet stored
  const std::vector<uint8_t> open = ws_.buffer.FileBytes();
  const auto shortSave = DemoSave(dir_.Path().string(), "Save004.s10");
  // Save004.s10 is a demo save of another size, already in the folder from DemoSave, which is why
  // the loop does not write it.
  ASSERT_EQ(shortSave.size(), 279248u);
  auto longer = original_;
  longer.push_back(0);
  const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
      {"Save004.s10", shortSave}, {"Longer.s10", longer}, {"Empty.s10", {}}, {"Half.s10", {original_.begin(), original_.begin() + 140000}}};
  for (const auto& [name, bytes] : cases) {
    const fs::path path = dir_.Path() / name;
    if (std::string(name) != "Save004.s10") WriteAll(path, bytes);
    const Outcome refused = session_.Open(path.string());
    EXPECT_NE(refused.next, Outcome::Next::Done) << name;
    EXPECT_NE(refused.message.find(name), std::string::npos) << refused.message;
    EXPECT_EQ(session_.Path(), save_.string()) << name;
    EXPECT_EQ(ws_.buffer.FileBytes(), open) << name << ": the open document changed";
  }
  const Outcome missing = session_.Open((dir_.Path() / "Nowhere.s10").string());
  // rfind from position 0 checks that the message begins with this text.
  EXPECT_EQ(missing.message.rfind("Cannot Open Save File\n", 0), 0u) << missing.message;
}

TEST_F(SessionTest, BackupsGoRoundTenNamesBesideTheSave) {
  OpenSave();
  session_.Backups().Configure(true, 0);
  std::vector<std::vector<uint8_t>> before;
  // Each store first copies the file as it stands to the backup the counter names, then advances
  // the counter; before[k] is the file ahead of store k.
  for (int store = 0; store < 11; ++store) {
    before.push_back(ReadAll(save_));
    ws_.buffer.Set(formats::save::fields::PrsnWuli, 0, 0, 10 + store);
    const Outcome stored = session_.Store();
    ASSERT_EQ(stored.next, Outcome::Next::Done) << stored.message;
    EXPECT_EQ(stored.message, model::kStored);
    EXPECT_TRUE(stored.warnings.empty());
  }
  // Store k writes backup k mod 10: stores 1 to 9 fill 001_ to 009_, and the eleventh store (k =
  // 10) takes 000_ again, leaving the counter at 1 and no 010_.
  for (int n = 1; n < 10; ++n) EXPECT_EQ(ReadAll(Backup(n)), before[static_cast<size_t>(n)]) << n;
  EXPECT_EQ(ReadAll(Backup(0)), before[10]) << "the eleventh store takes 000_ again";
  EXPECT_EQ(session_.Backups().Counter(), 1);
  EXPECT_FALSE(fs::exists(dir_.Path() / ("010_" + save_.filename().string())));

  // A counter outside 0..9, whether negative, 10 or far past, gives 000_ as the next name.
  for (const int wild : {-1, 10, 999}) {
    session_.Backups().Configure(true, wild);
    EXPECT_EQ(session_.Backups().NextCopyPath(save_.string()), Backup(0).string()) << wild;
  }
}

TEST_F(SessionTest, AFailedWriteSaysWhyAndKeepsFileBackupsAndBuffer) {
  OpenSave();
  // Counter at 3, so a store that succeeds writes 003_.
  session_.Backups().Configure(true, 3);
  ws_.buffer.Set(formats::save::fields::PrsnWuli, 0, 0, 99);
  const auto edited = ws_.buffer.FileBytes();
  // A failure at any of the four steps must leave the save file, the unwritten 003_, the counter,
  // the buffer and the unstored flag as they were.
  for (const auto step : {formats::IoStep::kCreateTemp, formats::IoStep::kWrite, formats::IoStep::kFlush,
                          formats::IoStep::kReplace}) {
    formats::FailIoStepForTesting(step);
    const Outcome failed = session_.Store();
    // Cleared before the checks, so an assertion failing below does not also fail the next store.
    formats::FailIoStepForTesting(std::nullopt);
    EXPECT_NE(failed.next, Outcome::Next::Done) << static_cast<int>(step);
    EXPECT_NE(failed.message, model::kStored);
    EXPECT_FALSE(failed.message.empty());
    EXPECT_EQ(ReadAll(save_), original_) << static_cast<int>(step);
    EXPECT_FALSE(fs::exists(Backup(3))) << static_cast<int>(step);
    EXPECT_EQ(session_.Backups().Counter(), 3);
    EXPECT_EQ(ws_.buffer.FileBytes(), edited);
    EXPECT_TRUE(session_.HasUnstoredChanges());
  }
  // With nothing injected the same store succeeds: 003_ holds the original file and the save holds
  // the edited bytes.
  EXPECT_EQ(session_.Store().message, model::kStored);
  EXPECT_EQ(ReadAll(Backup(3)), original_);
  EXPECT_EQ(ReadAll(save_), edited);
}

TEST_F(SessionTest, AReadOnlySaveIsNotStored) {
  OpenSave();
  ws_.buffer.Set(formats::save::fields::PrsnWuli, 0, 0, 99);
  // Write permission is removed for everyone; the store must be refused, name the file and leave
  // it unchanged.
  fs::permissions(save_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  const Outcome refused = session_.Store();
  EXPECT_NE(refused.next, Outcome::Next::Done);
  EXPECT_NE(refused.message.find("Save003.s10"), std::string::npos) << refused.message;
  EXPECT_EQ(ReadAll(save_), original_);
}

// Settings in memory; keys without regard to case, as the ini functions have them.
class MemoryStore final : public model::SettingsStore {
 public:
  bool exists = false;
  std::map<std::string, std::pair<std::string, std::string>> keys;  // lower-case key -> (spelling, value)
  // Reports no store until the first Write, which is how StartSettings sees a first start.
  bool Exists() const override { return exists; }
  std::optional<std::string> Read(const std::string& key) const override {
    const auto found = keys.find(Lower(key));
    if (found == keys.end()) return std::nullopt;
    return found->second.second;
  }
  bool Write(const std::string& key, const std::string& value) override {
    // try_emplace keeps the spelling of the first write; a later write in any case only replaces
    // the value.
    auto [it, added] = keys.try_emplace(Lower(key), key, value);
    if (!added) it->second.second = value;
    exists = true;
    return true;
  }
  static std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  }
};

TEST(SettingsTest, AFirstStartAsksForTheFolderAndWritesTheFirstRunKeys) {
  MemoryStore store;
  int asked = 0;
  // Every folder passes the check here, so the single question comes from the first start alone.
  const auto s = model::StartSettings(store, [](const std::string&) { return true; }, [&] {
    ++asked;
    return std::string("C:\\San10");
  });
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(s.sanPath, "C:\\San10");
  // The backup keys are created with these spellings, and backup is off ("0").
  EXPECT_EQ(store.keys.at("backup").first, "BackUp");
  EXPECT_EQ(store.keys.at("backupno").first, "BackUpNo");
  EXPECT_EQ(*store.Read("BACKUP"), "0");
  EXPECT_EQ(*store.Read("SanPath"), "C:\\San10");
  EXPECT_FALSE(s.autoLoad || s.backup);
}

TEST(SettingsTest, AFolderWithoutTheArchiveIsAskedForOnceAndKeysReadWhateverTheirCase) {
  MemoryStore store;
  // D:\Old fails the check, which accepts only E:\San10, so the folder is asked for once and the
  // answer stored under SanPath.
  store.Write("SANPATH", "D:\\Old");
  store.Write("backup", "1");
  store.Write("BACKUPNO", "7");
  store.Write("autoload", "1");
  store.Write("lastopenfile", "D:\\Save003.s10");
  int asked = 0;
  const auto s = model::StartSettings(
      store, [](const std::string& folder) { return folder == "E:\\San10"; },
      [&] {
        ++asked;
        return std::string("E:\\San10");
      });
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(s.sanPath, "E:\\San10");
  EXPECT_EQ(*store.Read("SanPath"), "E:\\San10");
  EXPECT_TRUE(s.backup);
  EXPECT_EQ(s.backupNo, 7);
  EXPECT_TRUE(s.autoLoad);
  EXPECT_EQ(s.lastOpenFile, "D:\\Save003.s10");

  model::Settings changed = s;
  changed.backup = false;
  changed.backupNo = 2;
  ASSERT_TRUE(model::WriteSettings(store, changed));
  // WriteSettings writes no key beyond these five; the store folds its spellings onto the keys
  // written earlier in other cases.
  EXPECT_EQ(store.keys.size(), 5u) << "every key written once, whatever its spelling";
  EXPECT_EQ(*store.Read("BackUp"), "0");
  EXPECT_EQ(*store.Read("BackUpNo"), "2");
}

TEST(FolderListTest, EachEntryOpensItsOwnFolderWhateverTheCurrentPathLooksLike) {
  // The same folder written with a trailing separator or with forward slashes.
  for (const char* current : {"C:\\Games\\San10", "C:\\Games\\San10\\", "C:/Games/San10"}) {
    SCOPED_TRACE(current);
    // The drive, each folder down to the current one, then the given subfolders, indented two
    // spaces per level.
    const auto entries = model::FolderEntries(current, {"GRP", "SaveData"});
    ASSERT_EQ(entries.size(), 5u);
    const std::pair<const char*, const char*> expected[] = {{"C:\\", "C:\\"},
                                                            {"  Games", "C:\\Games"},
                                                            {"    San10", "C:\\Games\\San10"},
                                                            {"      GRP", "C:\\Games\\San10\\GRP"},
                                                            {"      SaveData", "C:\\Games\\San10\\SaveData"}};
    for (size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(entries[i].text, expected[i].first) << i;
      EXPECT_EQ(entries[i].path, expected[i].second) << i;
    }
    // Entry 2 is the current folder San10, however the path is written.
    EXPECT_EQ(model::CurrentEntry(current), 2);
    EXPECT_EQ(model::DriveOf(current), "C:");
  }
  // At a drive root the drive is the current entry (0) and the subfolders follow it directly.
  const auto root = model::FolderEntries("D:\\", {"San10"});
  ASSERT_EQ(root.size(), 2u);
  EXPECT_EQ(root[1].path, "D:\\San10");
  EXPECT_EQ(model::CurrentEntry("D:\\"), 0);
}

}  // namespace
}  // namespace bellwort::test
