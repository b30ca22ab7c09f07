// The demo saves and `s10 save`, run as the real program.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "formats/save/save_document.h"
#include "s10/demo.h"
#include "scratch_dir.h"

namespace formats::save {
namespace {

namespace fs = std::filesystem;

// Copies every byte through the stream buffer; binary mode keeps line endings untouched.
std::vector<uint8_t> ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Each test gets a fresh scratch directory holding the three demo saves, so tests that rewrite a
// file do not affect one another.
class SaveCommand : public ::testing::Test {
 protected:
  void SetUp() override { s10cli::demo::WriteDemoSaves(dir_); }

  // Runs s10 with `args`; returns its exit status and keeps its output.
  int Run(const std::string& args) {
    // Runs the program at the path VELLUMRY_S10 through the shell, with stdout and stderr sent to
    // files in the scratch directory; the tests single-quote their assignments so the shell leaves
    // brackets and Big5 text alone.
    const std::string command =
        std::string(VELLUMRY_S10) + " " + args + " > " + (dir_ / "out").string() + " 2> " + (dir_ / "err").string();
    const int status = std::system(command.c_str());
    out_ = Text("out");
    err_ = Text("err");
    // A run ended by a signal returns -1, which matches neither 0 nor the expected failure status
    // 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Text(const std::string& name) {
    const auto bytes = ReadAll(dir_ / name);
    return {bytes.begin(), bytes.end()};
  }
  std::string Path(const std::string& name) { return (dir_ / name).string(); }

  // scratch_ is declared before dir_, so it is built first; dir_ takes its value from
  // scratch_.Path().
  test_support::ScratchDir scratch_{"vellumry_s10save"};
  fs::path dir_ = scratch_.Path();
  std::string out_, err_;
};

// ---------------------------------------------------------------------------
// The demo saves.

TEST_F(SaveCommand, DemoSavesHaveTheirLayoutsAndTheGeneratorsValues) {
  struct Case {
    const char* name;
    uint64_t size;
    Layout layout;
  };
  // One demo file for each layout, each checked against an exact byte size.
  for (const Case c : {Case{"Save001.s10", 279248, Layout::Short}, Case{"Save002.s10", 281389, Layout::Long},
                       Case{"Sce001.s10", 71095, Layout::Scenario}}) {
    const auto path = Path(c.name);
    EXPECT_EQ(fs::file_size(path), c.size) << c.name;
    auto doc = std::make_unique<SaveDocument>();
    auto loaded = LoadDocument(*doc, path, FileKindFromName(path));
    ASSERT_TRUE(loaded.ok) << formats::DescribeIoError(loaded.io);
    EXPECT_TRUE(loaded.warnings.empty());
    EXPECT_EQ(doc->layout, c.layout);
    EXPECT_EQ(doc->StartYear, 184);
    EXPECT_EQ(doc->StartMonth, 1);
    EXPECT_EQ(doc->GroupLeader[1], 300);      // a ruler leads his force's first corps
    EXPECT_EQ(doc->CityMayor[12], 400);       // and governs his city
    EXPECT_EQ(doc->OutCastLeader[302], 302);  // a field army on the march
    EXPECT_EQ(doc->ArmyOwner[1000], 302);     // with its units
    EXPECT_EQ(doc->ItemOwner[0], 200);
    EXPECT_EQ(doc->PrsnCurCity[302], FieldArmyLocation(302));
    // A scenario has no elapsed time, player officer or field army coordinates, so the checks
    // below apply only to saves.
    if (c.layout == Layout::Scenario) continue;
    EXPECT_EQ(doc->ElapsedTime, 360u);
    EXPECT_EQ(doc->PlayerPrsn, 300);
    EXPECT_EQ(doc->OutCastX[302], 131);
    const std::array<uint8_t, 5> li = {0xA7, 0xF5, 0, 0, 0};  // 李 in Big5
    EXPECT_EQ(doc->PrsnXing[0], li);
    // Untouched, the demo file stores back to the same bytes.
    EXPECT_EQ(RenderDocument(*doc), doc->image);
  }
}

// Writing the demo saves again into another directory must give byte-identical files.
TEST_F(SaveCommand, DemoSavesAreTheSameEveryRun) {
  const auto again = dir_ / "again";
  fs::create_directories(again);
  s10cli::demo::WriteDemoSaves(again);
  for (const char* name : {"Save001.s10", "Save002.s10", "Sce001.s10"})
    EXPECT_EQ(ReadAll(dir_ / name), ReadAll(again / name)) << name;
}

// ---------------------------------------------------------------------------
// dump

TEST_F(SaveCommand, DumpShowsKindLayoutTablesAndText) {
  // The dump is checked only for substrings, so field order and spacing can change without
  // breaking this test.
  ASSERT_EQ(Run("save dump " + Path("Save002.s10")), 0) << err_;
  for (const char* expected :
       {"\"FileKind\": \"save\"", "\"Layout\": \"long\"", "\"StartYear\": 184", "\"ElapsedTime\": 360",
        "\"PlayerMoney\": 1000", "\"hex\": \"a7f5000000\"", "\"text\": \"李\"", "\"PrsnFriend\": 100",
        "\"ForceAlly\": [4, 0, 0, 0, 0, 0, 0]", "\"OutCastStartX\": 120"})
    EXPECT_NE(out_.find(expected), std::string::npos) << expected;

  ASSERT_EQ(Run("save dump " + Path("Sce001.s10")), 0) << err_;
  EXPECT_NE(out_.find("\"FileKind\": \"scenario\""), std::string::npos);
  EXPECT_NE(out_.find("\"Layout\": \"scenario\""), std::string::npos);
  // A scenario dump must leave out the sections only saves have.
  for (const char* absent : {"ElapsedTime", "PlayerBlock", "PrsnFriend", "PrsnXing", "GroupGuide", "OutCastX"})
    EXPECT_EQ(out_.find(absent), std::string::npos) << absent;
}

// The name data.s10 gives no kind, so plain dump exits 1; --kind scenario makes it work, and the
// wrong kind still fails.
TEST_F(SaveCommand, KindComesFromTheNameUnlessGiven) {
  fs::copy_file(Path("Sce001.s10"), Path("data.s10"));
  EXPECT_EQ(Run("save dump " + Path("data.s10")), 1);
  EXPECT_FALSE(err_.empty());
  ASSERT_EQ(Run("save dump --kind scenario " + Path("data.s10")), 0) << err_;
  EXPECT_NE(out_.find("\"Layout\": \"scenario\""), std::string::npos);
  EXPECT_NE(Run("save dump --kind game " + Path("data.s10")), 0);
}

// Writes only the first 100000 bytes of a demo save; the dump still exits 0 and reports the size
// on stderr.
TEST_F(SaveCommand, ATooShortFileIsToldButStillDumped) {
  const auto demo = ReadAll(dir_ / "Save001.s10");
  std::ofstream(dir_ / "Save009.s10", std::ios::binary).write(reinterpret_cast<const char*>(demo.data()), 100000);
  ASSERT_EQ(Run("save dump " + Path("Save009.s10")), 0);
  EXPECT_NE(err_.find("100000"), std::string::npos) << err_;
}

// ---------------------------------------------------------------------------
// set

std::vector<size_t> Changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  // Lists the offsets whose bytes differ, in ascending order, over the shorter length; a size
  // mismatch is reported as its own failure.
  std::vector<size_t> changed;
  EXPECT_EQ(a.size(), b.size());
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    if (a[i] != b[i]) changed.push_back(i);
  return changed;
}

TEST_F(SaveCommand, SetChangesExactlyTheNamedFieldsAndKeepsABak) {
  const auto before = ReadAll(dir_ / "Save002.s10");
  ASSERT_EQ(Run("save set " + Path("Save002.s10") +
                " 'PrsnRecord[651].PrsnWuli=300' 'PlayerBlock.PlayerMoney=0x12345678' 'ForceRecord[3].ForceAlly[1]=2'"
                " 'PrsnRecord[652].PrsnXing=關'"),
            0)
      << err_;
  const auto after = ReadAll(dir_ / "Save002.s10");
  // The expected offsets are listed in file order, so the four fields interleave; PlayerMoney
  // spans four bytes and PrsnXing two.
  const size_t wuli = 117692 + 285 + 38, money = 274302 + 2, ally = 2489 + 66 * 3 + 8 + 1, xing = 117692 + 570 + 106;
  EXPECT_EQ(Changed(before, after),
            (std::vector<size_t>{ally, wuli, xing, xing + 1, money, money + 1, money + 2, money + 3}));
  EXPECT_EQ(after[wuli], 44);  // 300 cut to one byte
  // The low byte 0x78 comes first, so the money is stored little-endian.
  EXPECT_EQ(after[money], 0x78);
  EXPECT_EQ(after[xing], 0xC3);  // 關 is C3 F6 in Big5
  EXPECT_EQ(after[xing + 1], 0xF6);
  // The .bak copy holds the file as it was before the set.
  EXPECT_EQ(ReadAll(dir_ / "Save002.s10.bak"), before);
}

TEST_F(SaveCommand, SetInAScenarioRepacksTheFieldArmies) {
  const auto before = ReadAll(dir_ / "Sce001.s10");
  ASSERT_EQ(Run("save set " + Path("Sce001.s10") + " 'OutCastRecord[100].OutCastLeader=100'"), 0) << err_;
  const auto after = ReadAll(dir_ / "Sce001.s10");
  // Officer 100 now comes first: the records are rewritten in officer order.
  EXPECT_EQ(after[68615 + 2] | after[68615 + 3] << 8, 100);
  EXPECT_EQ(after[68615 + 16 + 2] | after[68615 + 16 + 3] << 8, 302);
  EXPECT_EQ(after[68615 + 32 + 2] | after[68615 + 32 + 3] << 8, 500);
  EXPECT_EQ(after[68615 + 48 + 2] | after[68615 + 48 + 3] << 8, 503);
  EXPECT_EQ(after[68615 + 64 + 2] | after[68615 + 64 + 3] << 8, 640);
  // Every changed byte lies within five 16-byte records, 80 bytes from the first.
  for (size_t at : Changed(before, after)) {
    EXPECT_GE(at, 68615u);
    EXPECT_LT(at, 68615u + 80);
  }
}

TEST_F(SaveCommand, ABadAssignmentIsAnErrorAndChangesNothing) {
  const char* bad[] = {
      "Nope[1].PrsnFace=1",               // no such table
      "PrsnRecord[832].PrsnFace=1",       // index out of range
      "PrsnRecord[5].Nope=1",             // no such field
      "PrsnRecord[770].PrsnWuli=1",       // special persons keep no abilities in the file
      "PrsnRecord.PrsnFace=1",            // missing index
      "PlayerBlock[0].PlayerMoney=1",     // single record with an index
      "SaveHeader.StartYear=200",         // a save's start date is never written
      "ForceRecord[1].ForceAlly=3",       // an array needs an element
      "ForceRecord[1].ForceAlly[7]=3",    // element out of range
      "ItemRecord[1].ItemOwner=abc",      // not a number
      "ItemRecord[1].ItemOwner",          // no value
      "PrsnRecord[650].PrsnXing=司馬懿",  // too long for the field
  };
  const auto before = ReadAll(dir_ / "Save001.s10");
  // The leading good assignment would change the money if assignments were stored one at a time.
  for (const char* assignment : bad) {
    // A good assignment first: nothing is stored unless every one is good.
    EXPECT_NE(Run("save set " + Path("Save001.s10") + " PlayerBlock.PlayerMoney=5 '" + assignment + "'"), 0)
        << assignment;
    EXPECT_FALSE(err_.empty()) << assignment;
    EXPECT_EQ(ReadAll(dir_ / "Save001.s10"), before) << assignment;
  }
  // A rejected set never leaves a .bak copy behind.
  EXPECT_FALSE(fs::exists(dir_ / "Save001.s10.bak"));
  // A scenario has no new officers and no player block.
  EXPECT_NE(Run("save set " + Path("Sce001.s10") + " 'PrsnRecord[650].PrsnWuli=1'"), 0);
  EXPECT_NE(Run("save set " + Path("Sce001.s10") + " 'PlayerBlock.PlayerMoney=1'"), 0);
  EXPECT_NE(Run("save set " + Path("Sce001.s10") + " 'ArmyRecord[1050].ArmyCount=1'"), 0);
}

TEST_F(SaveCommand, SetIntoAReadOnlyFileFailsAndLosesNothing) {
  const auto path = dir_ / "Save001.s10";
  const auto before = ReadAll(path);
  // Removes all write permission, so replacing the file must fail.
  fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_EQ(Run("save set " + path.string() + " PlayerBlock.PlayerMoney=5"), 1);
  EXPECT_FALSE(err_.empty());
  EXPECT_EQ(ReadAll(path), before);
  EXPECT_FALSE(fs::exists(dir_ / "Save001.s10.bak"));
}

// ---------------------------------------------------------------------------
// diff

TEST_F(SaveCommand, DiffListsTheFieldsThatDiffer) {
  fs::copy_file(Path("Save001.s10"), Path("Save003.s10"));
  // Identical files diff to empty output with exit status 0.
  ASSERT_EQ(Run("save diff " + Path("Save001.s10") + " " + Path("Save003.s10")), 0);
  EXPECT_EQ(out_, "");
  ASSERT_EQ(Run("save set " + Path("Save003.s10") + " 'CityRecord[7].CityFood=42' 'PrsnRecord[3].PrsnSkills[5]=128'"),
            0);
  ASSERT_EQ(Run("save diff " + Path("Save001.s10") + " " + Path("Save003.s10")), 0);
  // One line per changed field, each showing the old value, then "->" and the new value.
  const auto lines = std::count(out_.begin(), out_.end(), '\n');
  EXPECT_EQ(lines, 2) << out_;
  EXPECT_NE(out_.find("CityRecord[7].CityFood: "), std::string::npos) << out_;
  EXPECT_NE(out_.find("-> 42\n"), std::string::npos) << out_;
  EXPECT_NE(out_.find("PrsnRecord[3].PrsnSkills[5]: "), std::string::npos) << out_;
}

}  // namespace
}  // namespace formats::save
