// The demo registered-officer files and `s10 tperson`, run as the real program.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "formats/text/jislib.h"
#include "formats/tperson/tperson.h"
#include "s10/demo.h"
#include "scratch_dir.h"

namespace formats::tperson {
namespace {

namespace fs = std::filesystem;
namespace f = fields;

// Reads the whole file as raw bytes. A missing file gives an empty vector.
std::vector<uint8_t> ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteAll(const fs::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

// Records a test failure if the file does not parse, but still returns an empty file so the test
// can go on.
TPersonFile Load(const fs::path& p) {
  auto file = TPersonFile::FromBytes(ReadAll(p));
  EXPECT_TRUE(file.has_value()) << p;
  return file ? std::move(*file) : TPersonFile();
}

// A 4-byte header comes first, followed by 260-byte records. For example, record 3 at offset 24 is
// byte 808.
size_t At(size_t record, size_t offset) { return 4 + 260 * record + offset; }

// Lists every byte index where the two images differ, within their common length. A size
// difference is reported separately.
std::vector<size_t> Changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  std::vector<size_t> changed;
  EXPECT_EQ(a.size(), b.size());
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    if (a[i] != b[i]) changed.push_back(i);
  return changed;
}

class TPersonCommand : public ::testing::Test {
 protected:
  // Every test starts from freshly written demo files in its own scratch directory.
  void SetUp() override { s10cli::demo::WriteDemoRegisteredOfficers(dir_); }

  // Runs the program through the shell, sending stdout and stderr to files in the scratch
  // directory. It keeps both outputs as strings for the test to inspect.
  int Run(const std::string& args) {
    const std::string command =
        std::string(VELLUMRY_S10) + " " + args + " > " + (dir_ / "out").string() + " 2> " + (dir_ / "err").string();
    const int status = std::system(command.c_str());
    const auto out = ReadAll(dir_ / "out"), err = ReadAll(dir_ / "err");
    out_.assign(out.begin(), out.end());
    err_.assign(err.begin(), err.end());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  test_support::ScratchDir scratch_{"vellumry_s10tperson"};
  // scratch_ is declared before dir_, and this initializer relies on that order.
  fs::path dir_ = scratch_.Path();
  // The Big5 file and the Shift JIS file sit in sibling folders and use the same file name.
  fs::path big5_ = dir_ / "TPrsn" / "TPERSON.S10";
  fs::path sjis_ = dir_ / "TPrsn-JP" / "TPERSON.S10";
  std::string out_, err_;
};

// ---------------------------------------------------------------------------
// The demo files.

TEST_F(TPersonCommand, DemoFilesHoldOfficersAsTheGameWouldAndAreTheSameEveryRun) {
  for (const auto& path : {big5_, sjis_}) {
    const auto bytes = ReadAll(path);
    ASSERT_EQ(bytes.size(), kFileSize) << path;
    const TPersonFile file = Load(path);
    // The marks agree with the types: storing the untouched file changes nothing.
    EXPECT_EQ(file.StoredBytes(), bytes);
    int named = 0, untyped = 0, appended = 0, historical = 0, keptBytes = 0;
    for (size_t r = 0; r < kRecordCount; ++r) {
      // A record counts as named when the first element of its surname is nonzero.
      const bool hasName = file.Get(f::PrsnXing, r) != 0;
      named += hasName;
      if (!hasName) continue;
      untyped += file.Get(f::TPrsnType, r) == kNoType;
      (file.Get(f::PrsnFace, r) >= 2000 ? appended : historical)++;
      EXPECT_NE(file.Get(f::PrsnStoryText, r), 0) << r;
      // Bytes 32 and 72 fall in ranges that no field covers. Each named record must have them set,
      // so that storing can be seen to keep them.
      keptBytes += bytes[At(r, 32)] != 0 && bytes[At(r, 72)] != 0;
    }
    EXPECT_GE(named, 24);
    EXPECT_LE(named, 60);
    // Exactly one named record must have no type.
    EXPECT_EQ(untyped, 1);
    EXPECT_GT(appended, 0);
    EXPECT_GT(historical, 0);
    EXPECT_EQ(keptBytes, named);
    EXPECT_TRUE(bytes[0] || bytes[1] || bytes[2] || bytes[3]) << "the header is all zero";
  }
  const auto again = dir_ / "again";
  // Writing the demo into another directory must give byte-identical files.
  s10cli::demo::WriteDemoRegisteredOfficers(again);
  EXPECT_EQ(ReadAll(again / "TPrsn" / "TPERSON.S10"), ReadAll(big5_));
  EXPECT_EQ(ReadAll(again / "TPrsn-JP" / "TPERSON.S10"), ReadAll(sjis_));
}

TEST_F(TPersonCommand, TheJapaneseFileConvertsToTheChineseOne) {
  const TPersonFile big5 = Load(big5_);
  TPersonFile sjis = Load(sjis_);
  int differing = 0;
  for (size_t r = 0; r < kRecordCount; ++r)
    for (const auto* field : {&f::PrsnXing, &f::PrsnMing, &f::PrsnZi, &f::PrsnStoryText}) {
      auto text = sjis.FieldBytes(*field, r);
      const auto wanted = big5.FieldBytes(*field, r);
      // Counted before conversion, to show that the conversion really does the work.
      differing += !std::equal(text.begin(), text.end(), wanted.begin());
      formats::text::JisToBig5Text(text);
      EXPECT_TRUE(std::equal(text.begin(), text.end(), wanted.begin())) << field->name << " of record " << r;
    }
  EXPECT_GT(differing, 50);  // the Japanese file is not the Chinese one to begin with
  // The readings are each edition's own.
  EXPECT_NE(big5.Get(f::PrsnYin, 0), sjis.Get(f::PrsnYin, 0));
}

// ---------------------------------------------------------------------------
// dump

TEST_F(TPersonCommand, DumpShowsTheHeaderAndEveryRecordsFieldsInOrder) {
  ASSERT_EQ(Run("tperson dump " + big5_.string()), 0) << err_;
  // The output must begin with the JSON object, the header shown as the hex of its four bytes, and
  // the opening of the records array.
  EXPECT_EQ(out_.find("{\n  \"Header\": \"6e00010a\",\n  \"Records\": ["), 0u) << out_.substr(0, 80);
  size_t records = 0;
  // Each record has one PrsnFace key, so counting that key counts the records.
  for (size_t at = out_.find("\"PrsnFace\""); at != std::string::npos; at = out_.find("\"PrsnFace\"", at + 1)) ++records;
  EXPECT_EQ(records, kRecordCount);
  // The keys of a record, in the file's order.
  size_t last = 0;
  for (const FieldDef* field : kFields) {
    // find returns the first occurrence, which comes from record 0. This checks the key order of
    // the first record only.
    const size_t at = out_.find("\"" + std::string(field->name) + "\"");
    ASSERT_NE(at, std::string::npos) << field->name;
    EXPECT_GT(at, last) << field->name;
    last = at;
  }
  // The surname shows both the raw hex of all five field bytes and the decoded text. A record with
  // no type shows 255.
  for (const char* expected : {"\"PrsnXing\": {\n        \"hex\": \"a7f5000000\",\n        \"text\": \"李\"",
                               "\"text\": \"鵬舉\"", "\"PrsnSkills\": [", "\"TPrsnType\": 255"})
    EXPECT_NE(out_.find(expected), std::string::npos) << expected;
}

TEST_F(TPersonCommand, DumpDecodesTheJapaneseFileWhenToldSo) {
  ASSERT_EQ(Run("tperson dump --sjis " + sjis_.string()), 0) << err_;
  EXPECT_NE(out_.find("\"text\": \"鵬舉\""), std::string::npos);
  EXPECT_NE(out_.find("\"text\": \"リセイ\""), std::string::npos);
  // Without --sjis the same file is read as Big5, so the name reads as other characters.
  ASSERT_EQ(Run("tperson dump " + sjis_.string()), 0) << err_;
  EXPECT_EQ(out_.find("\"text\": \"鵬舉\""), std::string::npos);  // read as Big5 it is something else
}

TEST_F(TPersonCommand, AShortFileIsAnError) {
  auto bytes = ReadAll(big5_);
  // One byte short of the full size.
  bytes.pop_back();
  WriteAll(dir_ / "short.s10", bytes);
  EXPECT_EQ(Run("tperson dump " + (dir_ / "short.s10").string()), 1);
  // The error message must report the actual size, 28603.
  EXPECT_NE(err_.find("28603"), std::string::npos) << err_;
}

// ---------------------------------------------------------------------------
// set

TEST_F(TPersonCommand, SetChangesExactlyTheNamedFieldsAndKeepsABak) {
  const auto before = ReadAll(big5_);
  ASSERT_EQ(Run("tperson set " + big5_.string() +
                " 'TPerson[3].PrsnWuli=300' 'TPerson[109].PrsnSkills[5]=0x81' 'TPerson[0].PrsnXing=關'"
                " 'TPerson[1].TPrsnSame=65535'"),
            0)
      << err_;
  const auto after = ReadAll(big5_);
  // TPrsnSame sits at offset 64 in record 1, as two bytes.
  const size_t same = At(1, 64);
  std::vector<size_t> expected = {At(0, 81), At(0, 82), At(3, 24), At(3, 25), At(109, 52)};
  // Setting 65535 writes FF FF, so a byte only counts as changed if it was not already FF.
  if (before[same] != 0xFF) expected.push_back(same);
  if (before[same + 1] != 0xFF) expected.push_back(same + 1);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Changed(before, after), expected);
  // 300 is 0x012C, stored little-endian as 2C (44) and then 01.
  EXPECT_EQ(after[At(3, 24)], 44);  // 300
  EXPECT_EQ(after[At(3, 25)], 1);
  // Only bytes 81 and 82 change in record 0, which means the stored surname already had a zero
  // third byte.
  EXPECT_EQ(after[At(0, 81)], 0xC3);  // 關 is C3 F6 in Big5
  // The .bak file keeps the bytes from before the edit.
  EXPECT_EQ(ReadAll(fs::path(big5_.string() + ".bak")), before);
}

TEST_F(TPersonCommand, SetWritesShiftJisWhenToldSo) {
  ASSERT_EQ(Run("tperson set --sjis " + sjis_.string() + " 'TPerson[2].PrsnXing=舉' 'TPerson[2].PrsnYin=hex:41'"), 0)
      << err_;
  const auto after = ReadAll(sjis_);
  // 舉 is 9D A8 in Shift JIS, followed by a NUL.
  EXPECT_EQ(after[At(2, 81)], 0x9D);
  EXPECT_EQ(after[At(2, 82)], 0xA8);
  EXPECT_EQ(after[At(2, 83)], 0);
  // The hex: form writes raw bytes. The byte after them reads zero.
  EXPECT_EQ(after[At(2, 96)], 0x41);
  EXPECT_EQ(after[At(2, 97)], 0);
}

TEST_F(TPersonCommand, StoringSetsTheMarkOfEveryTypedRecord) {
  auto bytes = ReadAll(big5_);
  // Clears the mark of record 7, whose type is set in the demo file.
  bytes[At(7, 62)] = 0;  // typed, but not marked
  WriteAll(big5_, bytes);
  // An edit to a different record still stores the whole file, and storing sets the mark again.
  ASSERT_EQ(Run("tperson set " + big5_.string() + " 'TPerson[9].PrsnTongshuai=1'"), 0) << err_;
  EXPECT_EQ(ReadAll(big5_)[At(7, 62)], 1);
}

TEST_F(TPersonCommand, ABadAssignmentIsAnErrorAndChangesNothing) {
  const char* bad[] = {
      "Person[1].PrsnFace=1",            // no such table
      "TPerson[110].PrsnFace=1",         // record out of range
      "TPerson.PrsnFace=1",              // missing record number
      "TPerson[5].Nope=1",               // no such field
      "TPerson[5].PrsnArmyKind=1",       // a save's field
      "TPerson[5].PrsnSkills=3",         // an array needs an element
      "TPerson[5].PrsnSkills[6]=3",      // element out of range
      "TPerson[5].PrsnWuli=65536",       // does not fit two bytes
      "TPerson[5].PrsnGender=256",       // does not fit one byte
      "TPerson[5].PrsnWuli=-1",          // below any field
      "TPerson[5].PrsnWuli=abc",         // not a number
      "TPerson[5].PrsnWuli",             // no value
      "TPerson[5].PrsnXing=司馬懿",      // too long for the field
      "TPerson[5].PrsnXing=\xF0\x9F\x98\x80",  // no Big5 code
      "TPerson[5].PrsnXing=hex:a7f500000000",  // more bytes than the field
      "TPerson[5].PrsnXing=hex:a7f",     // odd hex digits
      "TPerson[5].PrsnXing=hex:zz",      // not hex
  };
  const auto before = ReadAll(big5_);
  for (const char* assignment : bad) {
    // A good assignment first: nothing is stored unless every one is good.
    EXPECT_NE(Run("tperson set " + big5_.string() + " 'TPerson[1].PrsnFace=5' '" + assignment + "'"), 0)
        << assignment;
    EXPECT_FALSE(err_.empty()) << assignment;
    EXPECT_EQ(ReadAll(big5_), before) << assignment;
  }
  // A failed set never leaves a backup behind.
  EXPECT_FALSE(fs::exists(big5_.string() + ".bak"));
}

TEST_F(TPersonCommand, SetIntoAReadOnlyFileFailsAndLosesNothing) {
  const auto before = ReadAll(big5_);
  // The file is made read-only for everyone.
  fs::permissions(big5_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(Run("tperson set " + big5_.string() + " 'TPerson[1].PrsnFace=5'"), 1);
  // The error must mention "read-only", and the file must keep its bytes.
  EXPECT_NE(err_.find("read-only"), std::string::npos) << err_;
  EXPECT_EQ(ReadAll(big5_), before);
}

}  // namespace
}  // namespace formats::tperson
