/*
 * Checks that SaveDocument reads save and scenario images at the right offsets and writes them
 * back byte for byte. Each test builds an image, either with FileImage at hand-written
 * little-endian offsets or from seeded random bytes, and loads it through the Load helper. It then
 * checks the decoded fields, or compares what RenderDocument writes against the original.
 * ChangedOffsets lets a test require that an edit touched only its own field's bytes. Later groups
 * cover the scenario field-army records, short files and their guards, clipping values to field
 * width, the fields of each officer range, and loading from disk in a scratch directory.
 */
#include "formats/save/save_document.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include "formats/save/fields.h"
#include "scratch_dir.h"

namespace formats::save {
namespace {

namespace fs = std::filesystem;

// Builds file images byte by byte at offsets written out here, independent of
// the layout tables that the reader uses.
struct FileImage {
  // The whole image; every access goes through at(), so a mistyped offset throws std::out_of_range
  // instead of writing past the buffer.
  std::vector<uint8_t> bytes;
  explicit FileImage(size_t size, uint8_t fill = 0) : bytes(size, fill) {}
  explicit FileImage(std::vector<uint8_t> b) : bytes(std::move(b)) {}
  FileImage& U8(size_t at, uint8_t v) {
    bytes.at(at) = v;
    return *this;
  }
  // Little-endian, low byte first: U16(at, 0x0102) puts 0x02 at at and 0x01 at at+1, and U32
  // chains two U16 calls, so 0x01020304 lands as 04 03 02 01.
  FileImage& U16(size_t at, uint16_t v) { return U8(at, v & 0xFF).U8(at + 1, v >> 8); }
  FileImage& U32(size_t at, uint32_t v) { return U16(at, v & 0xFFFF).U16(at + 2, v >> 16); }
  // Writes the characters with no terminator, so the byte after the text keeps its earlier value.
  FileImage& Text(size_t at, const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) U8(at + i, static_cast<uint8_t>(s[i]));
    return *this;
  }
  // Reads in the same little-endian order that U16 and U32 write, so writing a value and reading
  // it back gives the same number.
  uint16_t Read16(size_t at) const { return static_cast<uint16_t>(bytes.at(at) | bytes.at(at + 1) << 8); }
  uint32_t Read32(size_t at) const { return Read16(at) | uint32_t{Read16(at + 2)} << 16; }
};

// A fixed seed makes every image repeatable, so a failure message that names its seed reproduces
// it; the cast keeps the low byte of each 32-bit draw.
std::vector<uint8_t> RandomBytes(size_t size, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> bytes(size);
  for (auto& b : bytes) b = static_cast<uint8_t>(rng());
  return bytes;
}

// A failed load becomes a test failure that prints the error code, but the document is still
// returned so the test can go on; when result is given it gets the whole LoadResult, warnings
// included.
std::unique_ptr<SaveDocument> Load(std::vector<uint8_t> bytes, FileKind kind, LoadResult* result = nullptr) {
  auto doc = std::make_unique<SaveDocument>();
  auto r = LoadDocumentFromBytes(*doc, std::move(bytes), kind);
  EXPECT_TRUE(r.ok) << static_cast<int>(r.error);
  if (result) *result = r;
  return doc;
}

// The offsets where each table starts, for both save sizes and the sizes next to them.
struct DirectoryCase {
  // fileSize alone decides the layout; the other members are the start offsets of each table in
  // that layout.
  size_t fileSize;
  size_t startYear, elapsed, forces, officers, newOfficers, special, items, intimacy;
};

class SaveDirectory : public ::testing::TestWithParam<DirectoryCase> {};

// Writes one marker into each table at start plus record index times record size plus field
// offset, then expects it in the matching array element; records are 66 bytes for forces, 87 for
// officers, 285 for new officers from 650, 31 for special persons from 760, 12 for items, and one
// byte per officer for intimacy.
TEST_P(SaveDirectory, ReadsEachTableAtItsOffset) {
  const DirectoryCase c = GetParam();
  FileImage f(c.fileSize);
  f.U16(c.startYear, 184).U8(c.startYear + 2, 3).U8(c.startYear + 3, 15);
  f.U32(c.elapsed, 0x01020304);
  f.U8(c.forces + 66 * 2 + 1, 2);               // ForceId of force 2
  f.U8(c.officers + 87 * 3 + 37, 95);           // PrsnTongshuai of officer 3
  f.U8(c.officers + 87 * 649 + 69, 1);          // PrsnDead of officer 649
  f.Text(c.newOfficers + 285 * 1 + 106, "Lu");  // PrsnXing of officer 651
  f.U16(c.newOfficers + 285 * 1 + 8, 2001);     // PrsnFace of officer 651
  f.U16(c.special + 31 * 2 + 7, 777);           // PrsnFace of person 762
  f.U16(c.items + 12 * 199 + 4, 651);           // ItemOwner of item 199
  f.U8(c.intimacy + 831, 100);                  // PrsnFriend of officer 831
  auto doc = Load(f.bytes, FileKind::Save);
  EXPECT_EQ(doc->StartYear, 184);
  EXPECT_EQ(doc->StartMonth, 3);
  EXPECT_EQ(doc->StartDay, 15);
  EXPECT_EQ(doc->ElapsedTime, 0x01020304u);
  EXPECT_EQ(doc->ForceId[2], 2);
  EXPECT_EQ(doc->PrsnTongshuai[3], 95);
  EXPECT_EQ(doc->PrsnDead[649], 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(doc->PrsnXing[1].data()), 2), "Lu");
  EXPECT_EQ(doc->PrsnFace[651], 2001);
  EXPECT_EQ(doc->PrsnFace[762], 777);
  EXPECT_EQ(doc->ItemOwner[199], 651);
  EXPECT_EQ(doc->PrsnFriend[831], 100);
}

// Only 281389 bytes gives the long offsets; in every other case the offsets are the short ones,
// 824 lower in the header (842 - 18) and 1465 lower from the force table on (2489 - 1024, 61142 -
// 59677).
INSTANTIATE_TEST_SUITE_P(BothLayouts, SaveDirectory,
                         ::testing::Values(DirectoryCase{281389, 842, 899, 2489, 61142, 117692, 149042, 271902, 274605},
                                           DirectoryCase{279248, 18, 75, 1024, 59677, 116227, 147577, 270437, 273140},
                                           // Only the exact long size selects the long layout.
                                           DirectoryCase{279249, 18, 75, 1024, 59677, 116227, 147577, 270437, 273140},
                                           DirectoryCase{281388, 18, 75, 1024, 59677, 116227, 147577, 270437, 273140},
                                           DirectoryCase{281390, 18, 75, 1024, 59677, 116227, 147577, 270437, 273140}));

// A save's layout follows its exact size, while a scenario is Scenario whatever its size;
// LayoutShift gives the same header and table differences that the directory cases show.
TEST(SaveLayout, SizeAndNameDecideTheLayout) {
  EXPECT_EQ(LayoutFor(FileKind::Save, 281389), Layout::Long);
  EXPECT_EQ(LayoutFor(FileKind::Save, 279249), Layout::Short);
  EXPECT_EQ(LayoutFor(FileKind::Scenario, 281389), Layout::Scenario);
  EXPECT_EQ(LayoutShift(Layout::Long).header, 824u);
  EXPECT_EQ(LayoutShift(Layout::Long).table, 1465u);
  EXPECT_EQ(LayoutShift(Layout::Short).table, 0u);
}

// Only the last path component is tested, with a case-sensitive match, and "Save" wins over "Sce"
// when both appear.
TEST(SaveLayout, FileKindComesFromTheNameOnly) {
  const std::pair<const char*, FileKind> cases[] = {
      {"Save003.s10", FileKind::Save},
      {"Sce001.s10", FileKind::Scenario},
      {"MySaveSce.s10", FileKind::Save},  // "Save" is tested first
      {"data.s10", FileKind::None},
      {"save003.s10", FileKind::None},         // the test is case-sensitive
      {"C:\\Save\\data.s10", FileKind::None},  // folders do not count
      {"/games/Sce/x/Save001.s10", FileKind::Save},
      {"D:\\San10\\Sce002.s10", FileKind::Scenario},
  };
  for (const auto& [name, kind] : cases) EXPECT_EQ(FileKindFromName(name), kind) << name;
}

// The scenario has its own offsets and record sizes: 65 bytes per force, 5 per corps, 11 per unit,
// 26 per city and 66 per officer, with special persons from 65915.
TEST(SaveDocument, ScenarioReadsItsOwnOffsets) {
  FileImage f(71095);
  f.U16(18, 190).U8(20, 1).U8(21, 1);
  f.U8(332 + 65 * 4 + 6, 0);          // ForceUsed of force 4 (65-byte records)
  f.U16(3582 + 5 * 3 + 3, 123);       // GroupLeader of corps 3 (5-byte records)
  f.U16(9682 + 11 * 1049 + 5, 4321);  // ArmyCount of unit 1049
  f.U32(21232 + 26 * 49 + 7, 99999);  // CityMoney of city 49
  f.U8(23015 + 66 * 649 + 41, 77);    // PrsnMeili of officer 649
  f.U16(65915 + 7, 1234);             // PrsnFace of special person 760
  f.U16(68695 + 12 * 199 + 10, 55);   // ItemImage of item 199
  auto doc = Load(f.bytes, FileKind::Scenario);
  EXPECT_EQ(doc->layout, Layout::Scenario);
  EXPECT_EQ(doc->StartYear, 190);
  EXPECT_EQ(doc->ElapsedTime, 0u);
  EXPECT_EQ(doc->ForceUsed[4], 0);
  EXPECT_EQ(doc->GroupLeader[3], 123);
  EXPECT_EQ(doc->ArmyCount[1049], 4321);
  EXPECT_EQ(doc->CityMoney[49], 99999u);
  EXPECT_EQ(doc->PrsnMeili[649], 77);
  EXPECT_EQ(doc->PrsnFace[760], 1234);
  EXPECT_EQ(doc->ItemImage[199], 55);
  // Units the scenario does not have are free slots.
  EXPECT_EQ(doc->ArmyOwner[1050], -1);
  // Unit 1049 is the last one read from the file; from 1050 on, the loader leaves owner -1, kind
  // 0xFF and count 0.
  EXPECT_EQ(doc->ArmyKind[2249], 0xFF);
  EXPECT_EQ(doc->ArmyCount[1050], 0);
}

// ---------------------------------------------------------------------------
// Round trips.

struct RoundTripCase {
  const char* name;
  size_t size;
  FileKind kind;
};

class UntouchedRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// Three random images for each case; guards gets the names of parts RenderDocument declined to
// write, and a full image that was not edited must produce none.
TEST_P(UntouchedRoundTrip, GivesTheSameBytes) {
  const auto& c = GetParam();
  // Random bytes everywhere: every unused byte, gap and odd value must survive.
  for (uint32_t seed : {1u, 2u, 3u}) {
    const auto original = RandomBytes(c.size, seed);
    auto doc = Load(original, c.kind);
    std::vector<std::string> guards;
    EXPECT_EQ(RenderDocument(*doc, &guards), original) << c.name << " seed " << seed;
    EXPECT_TRUE(guards.empty());
  }
}

// "odd" (280000) is neither save size, so it takes the short layout, and "big scenario" has bytes
// past 71095 that must also survive.
INSTANTIATE_TEST_SUITE_P(AllKinds, UntouchedRoundTrip,
                         ::testing::Values(RoundTripCase{"short", 279248, FileKind::Save},
                                           RoundTripCase{"long", 281389, FileKind::Save},
                                           RoundTripCase{"odd", 280000, FileKind::Save},
                                           RoundTripCase{"scenario", 71095, FileKind::Scenario},
                                           RoundTripCase{"big scenario", 90000, FileKind::Scenario}),
                         [](const auto& info) {
                           // gtest only accepts letters, digits and underscores in parameter
                           // names, so "big scenario" becomes "big_scenario".
                           std::string n = info.param.name;
                           for (auto& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

// Which bytes differ between two images of the same size.
std::vector<size_t> ChangedOffsets(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  // A size mismatch is reported once, and the loop compares only the common prefix, so it never
  // reads past the shorter vector.
  std::vector<size_t> changed;
  EXPECT_EQ(a.size(), b.size());
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    if (a[i] != b[i]) changed.push_back(i);
  return changed;
}

// XOR with 0x5A and bitwise NOT always give values that differ from the random originals, so
// exactly one byte at 61614 (61142 + 435 + 37) and four at 53030..53033 (51183 + 1840 + 7) must
// change.
TEST(SaveDocument, AnEditChangesExactlyItsFieldsBytes) {
  const auto original = RandomBytes(281389, 7);
  auto doc = Load(original, FileKind::Save);
  doc->PrsnTongshuai[5] = static_cast<uint16_t>(original[61142 + 87 * 5 + 37] ^ 0x5A);
  doc->CityMoney[10] = ~FileImage{original}.Read32(51183 + 184 * 10 + 7);
  const auto out = RenderDocument(*doc);
  std::vector<size_t> expected = {61142 + 87 * 5 + 37};
  for (size_t i = 0; i < 4; ++i) expected.push_back(51183 + 184 * 10 + 7 + i);
  // ChangedOffsets yields ascending offsets, and the city bytes at 53030 come before the officer
  // byte at 61614, so the list has to be sorted.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(ChangedOffsets(original, out), expected);
}

// The value is held in 16 bits but stored in one byte: only 0x34 reaches officer 0's byte at 59677
// + 38, and the next byte keeps its random value.
TEST(SaveDocument, AbilitiesAreHeldWideButWrittenAsOneByte) {
  const auto original = RandomBytes(279248, 8);
  auto doc = Load(original, FileKind::Save);
  doc->PrsnWuli[0] = 0x1234;
  const auto out = RenderDocument(*doc);
  EXPECT_EQ(out[59677 + 38], 0x34);
  EXPECT_EQ(out[59677 + 39], original[59677 + 39]);
}

// In a save, the date at 18 stays as loaded even after StartYear is edited, while ElapsedTime at
// 75 is written; in a scenario, StartYear at 18 is written.
TEST(SaveDocument, ASavesStartDateIsNeverWrittenButAScenariosIs) {
  auto save = Load(RandomBytes(279248, 9), FileKind::Save);
  const auto saveBefore = save->image;
  save->StartYear = 250;
  save->ElapsedTime = 8;
  const auto saveOut = RenderDocument(*save);
  EXPECT_EQ(FileImage{saveOut}.Read16(18), FileImage{saveBefore}.Read16(18));
  EXPECT_EQ(FileImage{saveOut}.Read32(75), 8u);

  auto scenario = Load(RandomBytes(71095, 9), FileKind::Scenario);
  scenario->StartYear = 250;
  EXPECT_EQ(FileImage{RenderDocument(*scenario)}.Read16(18), 250);
}

// Unit 1500 lies past the scenario's last unit 1049, and PrsnBuilding and PlayerMoney exist only
// in saves, so none of these edits may reach the bytes.
TEST(SaveDocument, UnitsBeyondTheScenariosAreNeverWritten) {
  const auto original = RandomBytes(71095, 10);
  auto doc = Load(original, FileKind::Scenario);
  doc->ArmyCount[1500] = 999;
  doc->PrsnBuilding[3] = 9;  // a save-only field
  doc->PlayerMoney = 5;
  EXPECT_EQ(RenderDocument(*doc), original);
}

TEST(SaveDocument, SpyOptionFillsTheSpyBlockOfASaveOnly) {
  for (const size_t size : {size_t{279248}, size_t{281389}}) {
    // The spy block starts 1465 bytes further into the long save, the same shift as the tables.
    const size_t spy = size == 281389 ? 275776 : 274311;
    const auto original = RandomBytes(size, 11);
    auto doc = Load(original, FileKind::Save);
    doc->SpyOption = true;
    const auto out = RenderDocument(*doc);
    // The 100-byte block is 50 bytes of 0x03 followed by 50 of 0xFF.
    for (size_t i = 0; i < 100; ++i) ASSERT_EQ(out[spy + i], i < 50 ? 0x03 : 0xFF) << size << " +" << i;
    // The last changed byte lies inside the block, so SpyOption touches nothing after it.
    EXPECT_EQ(ChangedOffsets(original, out).back() < spy + 100, true);
    EXPECT_EQ(out[spy + 100], original[spy + 100]);
  }
  auto scenario = Load(RandomBytes(71095, 11), FileKind::Scenario);
  scenario->SpyOption = true;
  // A scenario has no spy block, so SpyOption leaves the render equal to the loaded image.
  EXPECT_EQ(RenderDocument(*scenario), scenario->image);
}

// ---------------------------------------------------------------------------
// A scenario's five field-army records.

constexpr size_t kFieldArmies = 68615;

// Fills the image with 0xCC so untouched bytes stand out; record r starts at kFieldArmies + 16 *
// r, with the leader u16 at +2, city u8 at +4, money u32 at +5 and food u32 at +9, while +0..+1,
// +13..+15 and the records not listed keep 0xCC.
FileImage ScenarioWithFieldArmies(std::initializer_list<std::array<uint32_t, 4>> records) {
  FileImage f(71095, 0xCC);
  size_t r = 0;
  for (const auto& rec : records) {
    const size_t at = kFieldArmies + 16 * r++;
    f.U16(at + 2, static_cast<uint16_t>(rec[0])).U8(at + 4, static_cast<uint8_t>(rec[1])).U32(at + 5, rec[2]);
    f.U32(at + 9, rec[3]);
  }
  return f;
}

TEST(ScenarioFieldArmies, TwoInUseRoundTripToTheSameFiveRecords) {
  // A leader of 0xFFFF marks a free record, so only officers 12 and 400 load, indexed by their
  // officer numbers.
  auto f = ScenarioWithFieldArmies(
      {{12, 3, 1000, 2000}, {400, 49, 5, 6}, {0xFFFF, 0xFF, 0, 0}, {0xFFFF, 0xFF, 0, 0}, {0xFFFF, 0xFF, 0, 0}});
  auto doc = Load(f.bytes, FileKind::Scenario);
  int inUse = 0;
  for (auto leader : doc->OutCastLeader) inUse += leader != -1;
  EXPECT_EQ(inUse, 2);
  EXPECT_EQ(doc->OutCastLeader[12], 12);
  EXPECT_EQ(doc->OutCastCity[12], 3);
  EXPECT_EQ(doc->OutCastMoney[12], 1000u);
  EXPECT_EQ(doc->OutCastFood[400], 6u);
  EXPECT_EQ(RenderDocument(*doc), f.bytes);

  // An edit rewrites the records by officer number; the unused bytes stay.
  doc->OutCastMoney[400] = 77;
  // Freeing officer 12 moves officer 400 into record 0, because records are written in officer
  // order; the four records left are written as free, with 0xFFFF, 0xFF, 0 and 0.
  doc->OutCastLeader[12] = -1;
  const FileImage out{RenderDocument(*doc)};
  EXPECT_EQ(out.Read16(kFieldArmies + 2), 400);
  EXPECT_EQ(out.Read32(kFieldArmies + 5), 77u);
  for (size_t r = 1; r < 5; ++r) {
    EXPECT_EQ(out.Read16(kFieldArmies + 16 * r + 2), 0xFFFF);
    EXPECT_EQ(out.bytes[kFieldArmies + 16 * r + 4], 0xFF);
    EXPECT_EQ(out.Read32(kFieldArmies + 16 * r + 5), 0u);
    EXPECT_EQ(out.Read32(kFieldArmies + 16 * r + 9), 0u);
  }
  for (size_t at : ChangedOffsets(f.bytes, out.bytes)) {  // only the fields, never +0..+1 or +13..+15
    ASSERT_GE(at, kFieldArmies);
    EXPECT_GE((at - kFieldArmies) % 16, 2u);
    EXPECT_LT((at - kFieldArmies) % 16, 13u);
  }
}

// Only record 0 is written, and it is free; six leaders are then set, and the render keeps the
// five lowest officer numbers in ascending order with money k * 10, so 700 is dropped and is free
// when the output is loaded again.
TEST(ScenarioFieldArmies, MoreThanFiveInUseKeepsTheFirstFiveByOfficerNumber) {
  auto doc = Load(ScenarioWithFieldArmies({{0xFFFF, 0, 0, 0}}).bytes, FileKind::Scenario);
  for (int16_t k : {700, 3, 90, 15, 600, 2}) {
    doc->OutCastLeader[k] = k;
    doc->OutCastMoney[k] = static_cast<uint32_t>(k) * 10;
  }
  const FileImage out{RenderDocument(*doc)};
  const uint16_t expected[] = {2, 3, 15, 90, 600};
  for (size_t r = 0; r < 5; ++r) {
    EXPECT_EQ(out.Read16(kFieldArmies + 16 * r + 2), expected[r]);
    EXPECT_EQ(out.Read32(kFieldArmies + 16 * r + 5), expected[r] * 10u);
  }
  auto reread = Load(out.bytes, FileKind::Scenario);
  EXPECT_EQ(reread->OutCastLeader[700], -1);
}

TEST(ScenarioFieldArmies, RecordsNamingNoOfficerAreIgnored) {
  // Leaders 832 and 0x8000 name no officer, so only the third record, officer 5, loads.
  auto f = ScenarioWithFieldArmies({{832, 1, 2, 3}, {0x8000, 1, 2, 3}, {5, 1, 2, 3}});
  auto doc = Load(f.bytes, FileKind::Scenario);
  int inUse = 0;
  for (auto leader : doc->OutCastLeader) inUse += leader != -1;
  EXPECT_EQ(inUse, 1);
  EXPECT_EQ(doc->OutCastLeader[5], 5);
  EXPECT_EQ(RenderDocument(*doc), f.bytes);  // untouched: the records stay as they were
}

// ---------------------------------------------------------------------------
// Short and damaged files.

TEST(SaveDocument, AShortFileLoadsWhatItHoldsWarnsAndNeverGrows) {
  struct Case {
    size_t size;
    FileKind kind;
  };
  // Sizes 0 and 17 end before the start date at 18, 60000 ends inside the officer table, and
  // 273500 is short of a full 279248-byte save; each load warns once, and the render keeps the
  // input size.
  for (const Case c : {Case{0, FileKind::Save}, Case{17, FileKind::Save}, Case{60000, FileKind::Save},
                       Case{273500, FileKind::Save}, Case{50000, FileKind::Scenario}}) {
    const auto original = RandomBytes(c.size, 12);
    LoadResult loaded;
    auto doc = Load(original, c.kind, &loaded);
    EXPECT_EQ(loaded.warnings.size(), 1u) << c.size;
    // Every field changed, most of them past the end of the file.
    for (auto& v : doc->PrsnFriend) v ^= 0xFF;
    for (auto& v : doc->ItemOwner) v ^= 0xFFFF;
    doc->PlayerMoney ^= 1;
    doc->SpyOption = true;
    std::vector<std::string> guards;
    const auto out = RenderDocument(*doc, &guards);
    EXPECT_EQ(out.size(), c.size);
    if (c.size < 60000) {
      EXPECT_FALSE(guards.empty()) << c.size;
    }
  }
  // The short save keeps the intimacy bytes it has and reports the rest.
  const auto original = RandomBytes(273500, 13);
  auto doc = Load(original, FileKind::Save);
  // The uint8_t cast wraps 255 + 1 to 0, so the new value always differs from the original byte at
  // 273140, the short layout's intimacy start, which lies inside the 273500 bytes.
  doc->PrsnFriend[0] = static_cast<uint8_t>(original[273140] + 1);
  std::vector<std::string> guards;
  const auto out = RenderDocument(*doc, &guards);
  EXPECT_EQ(out[273140], doc->PrsnFriend[0]);
  EXPECT_EQ(guards, std::vector<std::string>{"player"});
}

TEST(SaveDocument, AFullSizeFileGivesNoWarning) {
  LoadResult loaded;
  // The same LoadResult is reused; the second load overwrites it.
  Load(std::vector<uint8_t>(279248), FileKind::Save, &loaded);
  EXPECT_TRUE(loaded.warnings.empty());
  Load(std::vector<uint8_t>(71095), FileKind::Scenario, &loaded);
  EXPECT_TRUE(loaded.warnings.empty());
}

TEST(SaveDocument, NoKindLoadsNothing) {
  SaveDocument doc;
  doc.PlayerMoney = 42;
  // FileKind::None makes the load fail, and a value set earlier has to survive that.
  auto r = LoadDocumentFromBytes(doc, RandomBytes(279248, 1), FileKind::None);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(doc.PlayerMoney, 42u);
}

TEST(SaveDocument, ANewLoadForgetsThePreviousFile) {
  auto doc = Load(RandomBytes(279248, 14), FileKind::Save);
  // The scenario image is all zeros, so any nonzero value seen afterwards could only come from the
  // previous save.
  ASSERT_TRUE(LoadDocumentFromBytes(*doc, std::vector<uint8_t>(71095), FileKind::Scenario).ok);
  EXPECT_EQ(doc->PlayerMoney, 0u);  // saves only: nothing of the old save shows
  EXPECT_EQ(doc->PrsnXing[0][0], 0);
  EXPECT_FALSE(doc->SpyOption);
}

// ---------------------------------------------------------------------------
// Values cut to their field, as the editors store them.

TEST(SaveFields, ValuesAreCutToTheFieldWidth) {
  auto doc = Load(std::vector<uint8_t>(279248), FileKind::Save);
  // Looks a FieldDef up by table and name among the short layout's fields for record 0, and
  // records a failure and returns null when none matches.
  auto field = [](std::string_view table, std::string_view name) {
    for (const auto& f : DocumentFields(Layout::Short, table, 0))
      if (f.def->name == name) return f.def;
    ADD_FAILURE() << name;
    return static_cast<const FieldDef*>(nullptr);
  };
  struct Case {
    std::string_view table, name;
    int64_t value, stored;
  };
  // Worked clipping: 300 in one byte gives 300 - 256 = 44, 70000 in 16 bits gives 70000 - 65536 =
  // 4464, 0xFFFF in the signed ArmyOwner reads as -1, and -1 in the 32-bit CityMoney reads as
  // 0xFFFFFFFF.
  for (const Case c : {Case{"PrsnRecord", "PrsnTongshuai", 300, 44}, Case{"CityRecord", "CityPop", 70000, 4464},
                       Case{"ArmyRecord", "ArmyOwner", -1, -1}, Case{"ArmyRecord", "ArmyOwner", 0xFFFF, -1},
                       Case{"CityRecord", "CityMoney", -1, 0xFFFFFFFF}, Case{"PlayerBlock", "PlayerMoney", 5, 5}}) {
    const FieldDef* f = field(c.table, c.name);
    ASSERT_NE(f, nullptr);
    SetValue(*doc, *f, 0, 0, c.value);
    EXPECT_EQ(GetValue(*doc, *f, 0, 0), c.stored) << c.name << " " << c.value;
  }
}

TEST(SaveFields, EachOfficerRangeHasItsOwnFields) {
  // The officer number picks the table: up to 649 the main table, from 650 the new officers, from
  // 760 the special persons; numbers past a layout's last officer give no fields at all.
  auto names = [](Layout layout, size_t officer) {
    std::vector<std::string_view> out;
    for (const auto& f : DocumentFields(layout, "PrsnRecord", officer)) out.push_back(f.def->name);
    return out;
  };
  auto has = [](const std::vector<std::string_view>& v, std::string_view n) {
    return std::find(v.begin(), v.end(), n) != v.end();
  };
  EXPECT_TRUE(has(names(Layout::Short, 649), "PrsnDead"));
  EXPECT_FALSE(has(names(Layout::Short, 649), "PrsnXing"));
  EXPECT_TRUE(has(names(Layout::Long, 650), "PrsnXing"));
  EXPECT_TRUE(has(names(Layout::Short, 760), "PrsnFace"));
  EXPECT_FALSE(has(names(Layout::Short, 760), "PrsnTongshuai"));  // kept only in memory
  EXPECT_FALSE(has(names(Layout::Scenario, 100), "PrsnDead"));
  EXPECT_TRUE(names(Layout::Scenario, 700).empty());
  EXPECT_TRUE(names(Layout::Short, 832).empty());
}

TEST(SaveFields, ThePlayersExperienceLiesInTwoPlaces) {
  FileImage f(279248);
  // The short save's player block starts at 272837; PlayerExp 0..7 are eight u16 values at +15,
  // and entries from 8 on continue at +83, so entry 10 is read from +87.
  for (uint16_t e = 0; e < 8; ++e) f.U16(272837 + 15 + 2 * e, static_cast<uint16_t>(100 + e));
  for (uint16_t e = 0; e < 5; ++e) f.U16(272837 + 83 + 2 * e, static_cast<uint16_t>(200 + e));
  f.U32(272837 + 35, 17);  // PlayerBattle wins
  f.U32(272837 + 75, 9);   // PlayerDebate streak
  auto doc = Load(f.bytes, FileKind::Save);
  EXPECT_EQ(doc->PlayerExp[7], 107);
  EXPECT_EQ(doc->PlayerExp[8], 200);
  EXPECT_EQ(doc->PlayerExp[10], 202);  // cavalry at +87
  EXPECT_EQ(doc->PlayerBattle[1], 17u);
  EXPECT_EQ(doc->PlayerDebate[2], 9u);
}

// ---------------------------------------------------------------------------
// Reading from disk.

class OnDisk : public ::testing::Test {
 protected:
  // Binary mode prevents newline translation; the temporary stream is closed, and so flushed, at
  // the end of the statement, before the path is returned.
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const auto p = dir_ / name;
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return p.string();
  }
  static std::vector<uint8_t> Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // scratch_ is declared before dir_, so it is built first; dir_'s initializer depends on it
  // because members are initialized in declaration order.
  test_support::ScratchDir scratch_{"vellumry_save"};
  fs::path dir_ = scratch_.Path();
};

TEST_F(OnDisk, AnUnreadableFileLeavesTheDocumentAsItWas) {
  auto doc = Load(RandomBytes(279248, 24), FileKind::Save);
  doc->path = "kept";
  const auto money = doc->PlayerMoney;
  // No file was written under this name, so the read fails with kNotFound.
  auto r = LoadDocument(*doc, (dir_ / "Save404.s10").string(), FileKind::Save);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, LoadError::kCannotRead);
  EXPECT_EQ(r.io.error, formats::IoError::kNotFound);
  EXPECT_EQ(doc->PlayerMoney, money);
  EXPECT_EQ(doc->path, "kept");
}

TEST_F(OnDisk, AHugeFileIsRefusedBeforeItIsRead) {
  const auto path = Write("Save001.s10", {});
  // 65u << 20 is 68157440 bytes; LoadDocument must refuse the file by its size, leaving image
  // empty.
  fs::resize_file(path, 65u << 20);  // sparse: no disk space used
  SaveDocument doc;
  auto r = LoadDocument(doc, path, FileKind::Save);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.io.error, formats::IoError::kTooLarge);
  EXPECT_TRUE(doc.image.empty());
}

}  // namespace
}  // namespace formats::save
