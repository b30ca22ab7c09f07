// `s10 tidewatch` and the demo's tidewatch/ folder, run as the real program.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "formats/bytes.h"
#include "formats/fileio.h"
#include "s10/demo.h"
#include "scratch_dir.h"
#include "tidewatch/model/fixed_tables.h"
#include "tools/standin-game/world.h"

namespace tidewatch::model {
namespace {

namespace fs = std::filesystem;

// Runs the built s10 program through the shell, with stdin, stdout and stderr redirected to files
// in a scratch folder.
class S10Tidewatch : public ::testing::Test {
 protected:
  // The input file is always written first, so every run has a stdin. The output files are read
  // back after the process ends. The result is the exit code, or -1 when the shell did not exit
  // normally.
  int Run(const std::string& args, const std::string& input = "") {
    std::ofstream(dir_ / "in", std::ios::binary) << input;
    const std::string command = std::string(VELLUMRY_S10) + " tidewatch " + args + " < " + (dir_ / "in").string() +
                                " > " + (dir_ / "out").string() + " 2> " + (dir_ / "err").string();
    const int status = std::system(command.c_str());
    out_ = Text("out");
    err_ = Text("err");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Text(const std::string& name) {
    // A missing file reads as an empty string; reads are capped at 1 MiB.
    auto bytes = formats::ReadFileBytes((dir_ / name).string(), 1 << 20);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
  }
  std::string Path(const std::string& name) { return (dir_ / name).string(); }
  // Unlike Text, this dereferences the result directly, so it is only for files the test expects
  // to exist.
  std::vector<uint8_t> Bytes(const std::string& name) { return *formats::ReadFileBytes(Path(name), 1 << 20); }

  test_support::ScratchDir scratch_{"tidewatch_s10"};
  // dir_ is initialised from scratch_, so scratch_ must stay declared above it.
  fs::path dir_ = scratch_.Path();
  std::string out_, err_;
};

TEST_F(S10Tidewatch, AddrPrintsTheSixSlotsAndWhetherAllWereFound) {
  EXPECT_EQ(Run("addr 0x843A18"), 0);
  // The six slots are 0x843A18, then +0x1000 for slot 1 and +0x5020 for slot 2. Slot 3 is a copy
  // of slot 2, slot 4 is +0xF70, and slot 5 is always 0.
  EXPECT_NE(out_.find("\"0x843A18\",\n    \"0x844A18\",\n    \"0x848A38\",\n    \"0x848A38\",\n    \"0x844988\",\n    "
                      "\"0x000000\""),
            std::string::npos)
      << out_;
  // 0x83C800 lies between slot 4's ranges ending at 0x83C72C and starting at 0x83CBB8, so that
  // slot stays unfound and the exit code is 1.
  EXPECT_EQ(Run("addr 0x83C800"), 1);
  EXPECT_NE(out_.find("\"complete\": false"), std::string::npos);
  EXPECT_EQ(Run("addr 0x7B3878 2=0x7B9000"), 0);
  // 0x7B9000 - 0x1000 gives 0x7B8000.
  EXPECT_NE(out_.find("\"0x7B8000\""), std::string::npos) << "slot 4 follows the given slot 2";
  // Exit 2 marks input the command refuses, such as a value given for slot 5 or an address that
  // does not parse.
  EXPECT_EQ(Run("addr 0x7B3878 5=1"), 2);
  EXPECT_EQ(Run("addr nonsense"), 2);
}

TEST_F(S10Tidewatch, ConvertUsesTheTablesOfAFolder) {
  s10cli::demo::WriteDemoTidewatch(dir_);
  const std::string tables = " --dir " + Path("tidewatch");
  EXPECT_EQ(Run("convert --table big2gbk" + tables, "\xB1\x69\xAD\xB8"), 0);  // 張飛 in Big5
  EXPECT_EQ(out_, "\x8F\x88\xEF\x77");                                        // 張飛 in GBK
  EXPECT_EQ(Run("convert --table jis2gbk --fold" + tables, "\xB6\xCE\xB8"), 0);  // ｶﾎｸ
  EXPECT_EQ(out_, "\xA4\xAB\xA4\xDB\xA4\xAF");                                   // かほく
  EXPECT_EQ(Run("convert --table gbk2big --fold" + tables, "x"), 2) << "folding is for Shift-JIS only";
  EXPECT_EQ(Run("convert --table jis2gbk --dir " + Path("nowhere"), "x"), 1);
  // A trailing lone lead byte ends the input mid-character. The exit code is 1, yet the ASCII
  // before it is still written.
  EXPECT_EQ(Run("convert --table big2gbk" + tables, "ab\xA4"), 1);
  EXPECT_EQ(out_, "ab");
}

TEST_F(S10Tidewatch, TheDemoFolderHoldsTheTablesAndAFixDataDifferingOnPage21) {
  s10cli::demo::WriteDemoTidewatch(dir_);
  for (const char* name : {"BIG2GBK.TBL", "GBK2BIG.TBL", "GBK2JIS.tbl", "JIS2GBK.tbl", "JIS2GBK-Addon.tbl"}) {
    EXPECT_EQ(Bytes("tidewatch/" + std::string(name)),
              *formats::ReadFileBytes(std::string(VELLUMRY_SOURCE_DIR) + "/data/tidewatch/" + name, 1 << 20))
        << name;
  }
  const auto demo = Bytes("tidewatch/FixData.dat");
  const auto standin = standin::StandinFixData();
  ASSERT_EQ(demo.size(), kFixDataSize);
  // Each block's byte range comes from BlockOffset and the size of the fixed table it holds. Only
  // block 2 is expected to differ.
  for (int k = 1; k <= kFixDataBlocks; ++k) {
    const uint32_t at = BlockOffset(k), size = kFixedTables[TableOfBlock(k)].Size();
    const bool same = std::equal(demo.begin() + at, demo.begin() + at + size, standin.begin() + at);
    EXPECT_EQ(same, k != 2) << "block " << k;
  }
}

TEST_F(S10Tidewatch, FixDataNewDumpAndSet) {
  EXPECT_EQ(Run("fixdata new " + Path("F.dat")), 0);
  EXPECT_EQ(Bytes("F.dat"), standin::StandinFixData());
  EXPECT_EQ(Run("fixdata new " + Path("F.dat")), 1) << "an existing file is not replaced";
  // Each assignment names a build-0 table, an entry index and a value. The checks below show
  // entries of 4 bytes at 0x7DB940, 2 bytes at 0x7B3B98, and a signed value at 0x7DB8C0.
  EXPECT_EQ(Run("fixdata set " + Path("F.dat") + " '0x7DB940[3]=17' '0x7B3B98[149]=65535' '0x7DB8C0[0]=-5'"), 0);
  const auto file = Bytes("F.dat");
  // Index 3 of 4-byte entries is byte 12 of block 2. Index 149 of 2-byte entries is byte 298 of
  // block 1.
  EXPECT_EQ(formats::LoadLE<uint32_t>(&file[BlockOffset(2) + 12]), 17u);
  EXPECT_EQ(formats::LoadLE<uint16_t>(&file[BlockOffset(1) + 298]), 65535u);
  EXPECT_EQ(formats::LoadLE<int32_t>(&file[BlockOffset(8)]), -5);
  EXPECT_EQ(Run("fixdata dump " + Path("F.dat")), 0);
  // The dump shows 0x7DB940's first entry as 40 + 0x7DB940 % 97, the same formula page 21 uses.
  EXPECT_NE(out_.find("\"0x7DB940\": [" + std::to_string(40 + 0x7DB940 % 97) + ", "), std::string::npos) << out_;
  EXPECT_NE(out_.find("\"count\": 11"), std::string::npos);
}

TEST_F(S10Tidewatch, ABadAssignmentChangesNothing) {
  ASSERT_EQ(Run("fixdata new " + Path("F.dat")), 0);
  const auto before = Bytes("F.dat");
  // Each one is refused with exit 2 and leaves the file byte-identical. The cases are an index
  // past the table, an address not accepted, a value too large for its entry's width, an index
  // that is not a number, a missing index, and a valid assignment paired with a bad one.
  const char* bad[] = {"'0x7DB940[14]=1'",  "'0x7B2620[0]=1'",    "'0x7DB940[1]=4294967296'", "'0x7B3B98[0]=65536'",
                       "'0x7DB940[x]=1'",   "'0x7DB940=1'",       "'0x7DB940[0]=1' '0x7DB940[99]=1'"};
  for (const char* assignment : bad) {
    EXPECT_EQ(Run("fixdata set " + Path("F.dat") + " " + assignment), 2) << assignment;
    EXPECT_EQ(Bytes("F.dat"), before) << assignment;
  }
  // A file of another shape is refused whole.
  auto shortFile = before;
  // A file cut to 1539 bytes is refused with exit 1 by both set and dump, and is left as it was.
  shortFile.resize(1539);
  std::ofstream(Path("S.dat"), std::ios::binary).write(reinterpret_cast<const char*>(shortFile.data()), shortFile.size());
  EXPECT_EQ(Run("fixdata set " + Path("S.dat") + " '0x7DB940[0]=1'"), 1);
  EXPECT_EQ(Run("fixdata dump " + Path("S.dat")), 1);
  EXPECT_EQ(Bytes("S.dat"), shortFile);
}

}  // namespace
}  // namespace tidewatch::model
