/*
 * Tests loading, saving and editing of the portrait container: a 276-byte header followed by one
 * 24-byte record per entry, the entries' stored bytes, and an optional tail. BuildFile lays out
 * such files directly from field values, so every expected byte comes from the format, not from
 * the serializer under test. Most tests load a built file, act on the container and compare the
 * result with the built bytes or with the fields set. Error cases check the error, the entry it
 * names and its wording, and that a failed load leaves the previously loaded container unchanged.
 */
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <numeric>
#include <string>
#include <vector>

#include "formats/bytes.h"
#include "formats/fileio.h"
#include "formats/grp/grpfile.h"
#include "formats/grp/messages_zh.h"
#include "scratch_dir.h"

namespace formats::grp {
namespace {

using Bytes = std::vector<uint8_t>;

// Writes container files from field values at the offsets of the format,
// without going through the container code under test.
struct EntryShape {
  // The record's fields in file order: width, height, size, stored size, then four single bytes.
  uint32_t width = 0, height = 0, size = 0, storSize = 0;
  uint8_t tag1 = 0, tag2 = 0, frameX = 0, frameY = 0;
  Bytes data;                      // the stored bytes
  // When unset, the offset is wherever the file ends as this entry is built, so stored bytes
  // follow one another.
  std::optional<uint32_t> offset;  // default: contiguous
};

struct FileShape {
  uint32_t type = 0x50000;
  // Lets a test write a header count that disagrees with the records actually written.
  std::optional<int32_t> count;  // default: the number of entries
  uint32_t reserved = 2;
  // Sits at bytes 20 to 275 of the header.
  std::array<uint8_t, 256> dictionary{};
  std::vector<EntryShape> entries;
  Bytes tail;
};

void Put32(Bytes& b, size_t at, uint32_t v) { StoreLE<uint32_t>(b.data() + at, v); }

Bytes BuildFile(const FileShape& f) {
  const size_t n = f.entries.size();
  // The header is 276 bytes, then the record table; with 4 entries the first stored byte lands at
  // 372.
  Bytes out(276 + 24 * n, 0);
  std::memcpy(out.data(), "SAN10GRP", 8);
  Put32(out, 8, f.type);
  // Signed on purpose so the tests can write negative counts; they are stored as their 32-bit
  // pattern.
  Put32(out, 12, static_cast<uint32_t>(f.count.value_or(static_cast<int32_t>(n))));
  Put32(out, 16, f.reserved);
  std::copy(f.dictionary.begin(), f.dictionary.end(), out.begin() + 20);
  for (size_t i = 0; i < n; ++i) {
    const EntryShape& e = f.entries[i];
    const size_t rec = 276 + 24 * i;
    Put32(out, rec + 0, e.width);
    Put32(out, rec + 4, e.height);
    Put32(out, rec + 8, e.size);
    Put32(out, rec + 12, e.storSize);
    // out has grown by every earlier entry's data, so its size is the next contiguous offset.
    Put32(out, rec + 16, e.offset.value_or(static_cast<uint32_t>(out.size())));
    out[rec + 20] = e.tag1;
    out[rec + 21] = e.tag2;
    out[rec + 22] = e.frameX;
    out[rec + 23] = e.frameY;
    // Stored bytes follow the table in entry order, whatever offsets the records claim.
    out.insert(out.end(), e.data.begin(), e.data.end());
  }
  out.insert(out.end(), f.tail.begin(), f.tail.end());
  return out;
}

Bytes Sequence(size_t n, uint8_t start) {
  Bytes b(n);
  // Consecutive byte values from start, wrapping after 255.
  std::iota(b.begin(), b.end(), start);
  return b;
}

// A picture entry stored as it is: w x h pixels and a palette.
EntryShape Picture(uint32_t w, uint32_t h, uint8_t seed) {
  // Pixels plus a 1024-byte palette, so Picture(4, 3, ...) gives a size of 1036.
  const uint32_t size = w * h + 1024;
  return {w, h, size, size, 1, 3, 0, 0, Sequence(size, seed), std::nullopt};
}

// A varied file: a picture with a frame, an empty entry, a "packed" entry
// whose stored bytes are not even a valid stream, a tail, a dictionary and
// Reserved values of its own.
FileShape VariedFile() {
  FileShape f;
  f.reserved = 0x01020304;
  std::iota(f.dictionary.begin(), f.dictionary.end(), uint8_t{17});
  EntryShape large = Picture(4, 3, 1);
  large.frameX = 79;
  large.frameY = 59;
  f.entries.push_back(large);
  f.entries.push_back({});
  // A declared size of 1028 with only 9 stored bytes, which the container takes as packed.
  f.entries.push_back({2, 2, 1028, 9, 1, 3, 0, 0, Bytes{0xFF, 0xFE, 1, 2, 3, 4, 5, 6, 7}, std::nullopt});
  f.entries.push_back(Picture(2, 1, 50));
  f.tail = {'t', 'a', 'i', 'l', 0};
  return f;
}

// Wording for format errors, with file errors worded by DescribeIoError.
std::string Text(const GrpResult& r) { return GrpErrorText(r, DescribeIoError); }

TGrpFile Loaded(const Bytes& file) {
  TGrpFile grp;
  GrpResult r = grp.LoadFromBytes(file);
  // A failed load is a test failure, but the container is still returned so later checks can
  // report more.
  EXPECT_TRUE(r) << Text(r);
  return grp;
}

TEST(TGrpFile, RoundTripIsByteIdentical) {
  const Bytes file = BuildFile(VariedFile());
  TGrpFile grp = Loaded(file);
  EXPECT_EQ(grp.Count(), 4);
  EXPECT_EQ(grp.Header().Reserved, 0x01020304u);
  EXPECT_EQ(grp.Tail(), (Bytes{'t', 'a', 'i', 'l', 0}));
  EXPECT_TRUE(grp.Entry(2).IsPacked());
  EXPECT_FALSE(grp.Entry(1).HasData());
  // With empty entries kept, a load and serialize must reproduce every byte, including Reserved,
  // the dictionary, the empty record and the tail.
  EXPECT_EQ(grp.Serialize(/*saveEmpty=*/true), file);
}

TEST(TGrpFile, SavingWithoutEmptyEntriesDropsThemAndLaysOffsetsContiguously) {
  TGrpFile grp = Loaded(BuildFile(VariedFile()));
  auto bytes = grp.Serialize(/*saveEmpty=*/false);
  ASSERT_TRUE(bytes.has_value());
  TGrpFile again = Loaded(*bytes);
  ASSERT_EQ(again.Count(), 3);
  // Three records end the table at 348, so the entries follow one another from there.
  uint32_t expectedOffset = 276 + 24 * 3;
  for (int i = 0; i < again.Count(); ++i) {
    EXPECT_EQ(again.Entry(i).Info.Offset, expectedOffset) << i;
    expectedOffset += again.Entry(i).Info.StorSize;
  }
  EXPECT_EQ(again.Entry(0).Data, grp.Entry(0).Data);
  EXPECT_EQ(again.Entry(1).Data, grp.Entry(2).Data) << "the packed entry moved up, still packed";
  EXPECT_EQ(again.Entry(1).Info.StorSize, 9u);
  EXPECT_EQ(again.Entry(2).Data, grp.Entry(3).Data);
  EXPECT_EQ(again.Tail(), grp.Tail());
  EXPECT_EQ(again.Header().Dictionary, grp.Header().Dictionary);
  // The header count at byte 12 follows the entries actually written.
  EXPECT_EQ(LoadLE<uint32_t>(bytes->data() + 12), 3u);
}

TEST(TGrpFile, EmptyEntryIsWrittenAsARecordAtTheNextEntrysOffset) {
  TGrpFile grp = Loaded(BuildFile(VariedFile()));
  TGrpFile again = Loaded(*grp.Serialize(/*saveEmpty=*/true));
  EXPECT_EQ(again.Entry(1).Info.StorSize, 0u);
  EXPECT_FALSE(again.Entry(1).HasData());
  // The empty record has no bytes of its own and takes the offset of the entry after it.
  EXPECT_EQ(again.Entry(1).Info.Offset, again.Entry(2).Info.Offset);
}

class TGrpFileOnDisk : public ::testing::Test {
 protected:
  std::string PathOf(const char* name) const { return (dir_ / name).string(); }
  static void Write(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  test_support::ScratchDir scratch_{"grp_test"};
  std::filesystem::path dir_ = scratch_.Path();
};

TEST_F(TGrpFileOnDisk, SaveAndLoadGiveTheSameContainer) {
  const Bytes file = BuildFile(VariedFile());
  Write(PathOf("in.s10"), file);
  TGrpFile grp;
  ASSERT_TRUE(grp.Load(PathOf("in.s10")));
  ASSERT_TRUE(grp.Save(PathOf("out.s10"), true));
  EXPECT_EQ(*ReadFileBytes(PathOf("out.s10"), kMaxFileBytes), file);
}

TEST_F(TGrpFileOnDisk, NothingToSaveIsReportedAndLeavesTheFileAlone) {
  const Bytes old = {'o', 'l', 'd'};
  Write(PathOf("old.s10"), old);
  TGrpFile grp;
  // A fresh container given its type before entries are appended.
  grp.SetUp(0x50000);
  grp.AppendEmpty();
  grp.AppendEmpty();
  GrpResult r = grp.Save(PathOf("old.s10"), /*saveEmpty=*/false);
  EXPECT_EQ(r.error, GrpError::kNothingToSave);
  EXPECT_EQ(Text(r), "没有可保存的头像, 文件未写入");
  EXPECT_EQ(*ReadFileBytes(PathOf("old.s10"), kMaxFileBytes), old);
  // A container with no entries at all has nothing to save either, and no file is created.
  EXPECT_EQ(TGrpFile().Save(PathOf("new.s10"), true).error, GrpError::kNothingToSave);
  EXPECT_FALSE(std::filesystem::exists(PathOf("new.s10")));
  // With the flag the empty entries are written.
  EXPECT_TRUE(grp.Save(PathOf("old.s10"), /*saveEmpty=*/true));
  // Two empty records and no stored bytes: 276 + 48 = 324 bytes.
  EXPECT_EQ(ReadFileBytes(PathOf("old.s10"), kMaxFileBytes)->size(), 276u + 2 * 24);
}

TEST_F(TGrpFileOnDisk, MissingFileIsAFileError) {
  TGrpFile grp = Loaded(BuildFile(VariedFile()));
  GrpResult r = grp.Load(PathOf("absent.s10"));
  EXPECT_EQ(r.error, GrpError::kIo);
  EXPECT_EQ(r.io.error, IoError::kNotFound);
  EXPECT_EQ(r.io.path, PathOf("absent.s10"));
  EXPECT_EQ(Text(r), DescribeIoError(r.io)) << "file errors are worded by the program's file wording";
  // A failed load keeps the four entries loaded before it.
  EXPECT_EQ(grp.Count(), 4) << "the open container is kept";
}

TEST_F(TGrpFileOnDisk, FailedSaveKeepsTheOldFileAndTheCount) {
  Write(PathOf("a.s10"), BuildFile(VariedFile()));
  TGrpFile grp;
  ASSERT_TRUE(grp.Load(PathOf("a.s10")));
  const Bytes before = *ReadFileBytes(PathOf("a.s10"), kMaxFileBytes);
  // The replace step fails, so the old file must survive unchanged.
  FailIoStepForTesting(IoStep::kReplace);
  GrpResult r = grp.Save(PathOf("a.s10"), /*saveEmpty=*/false);
  FailIoStepForTesting(std::nullopt);
  EXPECT_EQ(r.error, GrpError::kIo);
  EXPECT_EQ(r.io.error, IoError::kCannotReplace);
  EXPECT_EQ(*ReadFileBytes(PathOf("a.s10"), kMaxFileBytes), before);
  // Header().Count still reads 4 after the failed save and becomes 3 only after a save without
  // empty entries succeeds.
  EXPECT_EQ(grp.Header().Count, 4) << "the count only follows a save that happened";
  ASSERT_TRUE(grp.Save(PathOf("a.s10"), /*saveEmpty=*/false));
  EXPECT_EQ(grp.Header().Count, 3);
}

// Foreign or damaged files: an error saying what and where, and the container
// that was open before is kept whole.
TEST(TGrpFile, RefusesForeignAndDamagedFilesAndKeepsWhatItHad) {
  const Bytes good = BuildFile(VariedFile());
  // Builds the varied file with one field changed, leaving everything else as in good.
  auto damaged = [&](auto change) {
    FileShape f = VariedFile();
    change(f);
    return BuildFile(f);
  };
  Bytes wrongMagic = good;
  // The signature is the first 8 bytes, so changing its fourth makes the file foreign.
  wrongMagic[3] = 'X';
  // Entry 3 of the varied file, as laid out: its offset plus this stored
  // size is exactly 2^32, which 32-bit arithmetic would take for 0.
  const uint32_t lastOffset = LoadLE<uint32_t>(good.data() + 276 + 24 * 3 + 16);
  struct Case {
    const char* name;
    Bytes file;
    GrpError error;
    int entry;
  };
  // entry is the index the error names, or -1 when no single entry is at fault.
  const Case cases[] = {
      {"empty file", {}, GrpError::kNotAContainer, -1},
      {"shorter than the header", Bytes(good.begin(), good.begin() + 275), GrpError::kNotAContainer, -1},
      {"wrong signature", wrongMagic, GrpError::kNotAContainer, -1},
      {"negative count", damaged([](FileShape& f) { f.count = -1; }), GrpError::kCountTooLarge, -1},
      {"count of 2^31", damaged([](FileShape& f) { f.count = INT32_MIN; }), GrpError::kCountTooLarge, -1},
      {"count beyond the file", damaged([](FileShape& f) { f.count = 0x7FFFFFFF; }), GrpError::kCountTooLarge, -1},
      {"table cut short", Bytes(good.begin(), good.begin() + 276 + 24 * 3 + 10), GrpError::kCountTooLarge, -1},
      {"offset beyond the file", damaged([](FileShape& f) { f.entries[0].offset = 0xFFFFFF00u; }),
       GrpError::kEntryOffsetPastEnd, 0},
      {"offset of 2^32 - 1", damaged([](FileShape& f) { f.entries[2].offset = 0xFFFFFFFFu; }),
       GrpError::kEntryOffsetPastEnd, 2},
      {"entries sharing bytes beyond any sane total",
       [&] {
         FileShape f;
         EntryShape big = Picture(240, 240, 0);
         // 5000 records share one offset and only the first carries data, so the declared total is
         // 5000 x 58624 = 293120000 bytes.
         for (int i = 0; i < 5000; ++i) {
           f.entries.push_back(big);
           f.entries.back().offset = 276 + 24 * 5000;
           if (i > 0) f.entries.back().data.clear();
         }
         return BuildFile(f);
       }(),
       GrpError::kTooMuchData, -1},
      // Each entry lacks 6144 bytes; the 171st lack passes 1 MB.
      {"many entries cut short",
       [&] {
         FileShape f;
         // No stored data: all 200 records point at the end of the 5076-byte file, each lacking
         // 6144 bytes; 170 x 6144 = 1044480 stays below 1 MB (1048576) while 171 x 6144 = 1050624
         // passes it, so index 170 is named.
         for (int i = 0; i < 200; ++i) f.entries.push_back({64, 80, 6144, 6144, 1, 3, 0, 0, {}, 276 + 24 * 200});
         return BuildFile(f);
       }(),
       GrpError::kEntryLengthPastEnd, 170},
      {"huge stored size at the end", damaged([](FileShape& f) {
         // Near 2^32 stored bytes for the last entry, with no tail behind it.
         f.entries[3].storSize = 0xFFFFFFF0u;
         f.tail.clear();
       }),
       GrpError::kEntryLengthPastEnd, 3},
      {"stored bytes ending at 2^32", damaged([&](FileShape& f) { f.entries[3].storSize = 0u - lastOffset; }),
       GrpError::kEntryLengthPastEnd, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a loaded good file, so the final check proves the failed load kept
    // that container.
    TGrpFile grp = Loaded(good);
    GrpResult r = grp.LoadFromBytes(c.file);
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.entry, c.entry);
    if (c.error == GrpError::kNotAContainer) {
      // Foreign files get the fixed not-a-container wording; damaged files get a wording
      // containing the damage marker.
      EXPECT_EQ(Text(r), "非追加头像文件!");
    } else {
      EXPECT_NE(Text(r).find("损坏"), std::string::npos) << Text(r);
    }
    EXPECT_EQ(grp.Serialize(true), good) << "the open container changed";
  }
}

TEST(TGrpFile, DamageMessagesSayWhereTheDamageIs) {
  GrpResult count;
  count.error = GrpError::kCountTooLarge;
  // The damage wording carries the count from the header.
  count.headerCount = 70000;
  EXPECT_EQ(Text(count), "头像文件已损坏: 条目数 70000 超出文件大小");
  GrpResult entry;
  entry.error = GrpError::kEntryOffsetPastEnd;
  // Entry errors name the entry index in the wording, for the offset error and for damaged packed
  // data alike.
  entry.entry = 12;
  EXPECT_EQ(Text(entry), "头像文件已损坏: 第 12 项的数据位置超出文件末尾");
  entry.error = GrpError::kPackedDataDamaged;
  EXPECT_NE(Text(entry).find("第 12 项"), std::string::npos);
}

TEST(TGrpFile, EntryCutShortKeepsItsStoredSizeAndStaysDecodable) {
  // A packed last entry whose stream lost its final byte to a short file.
  Ls11Dictionary dict{};
  std::iota(dict.begin(), dict.end(), uint8_t{0});
  Bytes picture(2 * 2 + 1024, 0);
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint8_t>(i % 3);
  const Bytes packed = *Ls11Encode(dict, picture);
  FileShape f;
  f.dictionary = dict;
  // A stored size equal to the packed stream's length, with no tail, so the stream's last byte is
  // also the file's last byte.
  f.entries.push_back({2, 2, 1028, static_cast<uint32_t>(packed.size()), 1, 3, 0, 0, packed, std::nullopt});
  Bytes file = BuildFile(f);
  // Drops the final byte, so the entry's stored bytes run one past the end of the file.
  file.pop_back();

  TGrpFile grp = Loaded(file);
  // The stored size stays as recorded instead of shrinking to what the file holds.
  EXPECT_EQ(grp.Entry(0).Info.StorSize, packed.size());
  EXPECT_TRUE(grp.Entry(0).IsPacked());
  ASSERT_EQ(grp.Entry(0).Data.size(), packed.size());
  EXPECT_TRUE(std::equal(file.begin() + 276 + 24, file.end(), grp.Entry(0).Data.begin()));
  // The lost byte is filled with zero, and the stream still decodes.
  EXPECT_EQ(grp.Entry(0).Data.back(), 0) << "the missing byte reads as zero";
  EXPECT_TRUE(grp.Tail().empty());
  IndexedBitmap bitmap;
  EXPECT_TRUE(grp.DecodeImage(0, bitmap));
}

TEST(TGrpFile, TailStartsBehindTheFurthestStoredByte) {
  // Entry 0's bytes lie after entry 1's: the tail is only what follows both.
  FileShape f;
  f.entries.push_back(Picture(1, 1, 10));
  f.entries.push_back(Picture(1, 1, 20));
  f.tail = {1, 2, 3};
  Bytes file = BuildFile(f);
  // Each 1 x 1 picture is 1025 bytes; the first starts at 276 + 48 = 324 and the second at 1349.
  const uint32_t first = 276 + 48, second = first + 1025;
  Put32(file, 276 + 16, second);
  Put32(file, 276 + 24 + 16, first);
  // Swaps the two entries' bytes to match their swapped offsets, so entry 0's data now follows
  // entry 1's.
  std::swap_ranges(file.begin() + first, file.begin() + second, file.begin() + second);

  TGrpFile grp = Loaded(file);
  // The tail starts after 1349 + 1025 = 2374, the end of the furthest stored bytes.
  EXPECT_EQ(grp.Tail(), (Bytes{1, 2, 3}));
  EXPECT_EQ(grp.Entry(0).Data, Sequence(1025, 10));
  // Serializing lays the entries contiguously again, so the result has the same size as the loaded
  // file.
  EXPECT_EQ(grp.Serialize(true)->size(), file.size()) << "a round trip never grows the file";
}

TEST(TGrpFile, ContainerWithoutEntriesKeepsWhatFollowsTheHeader) {
  FileShape f;
  f.tail = {9, 8, 7};
  // With no entries, everything after the 276-byte header is the tail.
  TGrpFile grp = Loaded(BuildFile(f));
  EXPECT_EQ(grp.Count(), 0);
  EXPECT_EQ(grp.Tail(), (Bytes{9, 8, 7}));
}

TEST(TGrpFile, ClearAndSetUp) {
  TGrpFile grp = Loaded(BuildFile(VariedFile()));
  // SetUp is refused on a container that already has a type, and the type stays.
  EXPECT_FALSE(grp.SetUp(0x1000)) << "a loaded container already has its type";
  EXPECT_EQ(grp.Type(), 0x50000u);
  grp.Clear();
  EXPECT_EQ(grp.Count(), 0);
  EXPECT_TRUE(grp.Tail().empty());
  // Clear restores the defaults: Reserved 2, an all-zero dictionary, type 0 and no tail.
  EXPECT_EQ(grp.Header().Reserved, 2u);
  EXPECT_EQ(grp.Header().Dictionary, Ls11Dictionary{});
  EXPECT_EQ(grp.Type(), 0u);
  EXPECT_TRUE(grp.SetUp(0x1000));
  EXPECT_EQ(grp.Type(), 0x1000u);
  // A second SetUp after a successful one is also refused.
  EXPECT_FALSE(grp.SetUp(0x10000));
  EXPECT_EQ(grp.Type(), 0x1000u);
}

TEST(TGrpFile, EntryOperationsKeepOrderAndIgnoreBadIndices) {
  TGrpFile grp = Loaded(BuildFile(VariedFile()));
  const Bytes first = grp.Entry(0).Data;
  // Indices outside the entries are ignored: inserting at Count() appends nothing, and -1 or
  // Count() changes nothing.
  grp.InsertEmpty(grp.Count());  // not before an entry: nothing
  grp.InsertEmpty(-1);
  grp.Erase(4);
  grp.ClearEntry(-1);
  EXPECT_EQ(grp.Count(), 4);
  grp.InsertEmpty(0);
  EXPECT_EQ(grp.Count(), 5);
  EXPECT_FALSE(grp.Entry(0).HasData());
  EXPECT_EQ(grp.Entry(1).Data, first);
  // Clearing keeps the entry in place with an all-zero record and no data.
  grp.ClearEntry(1);
  EXPECT_EQ(grp.Count(), 5);
  EXPECT_EQ(grp.Entry(1).Info, TGrpInfo{});
  EXPECT_FALSE(grp.Entry(1).HasData());
  grp.Erase(0);
  grp.AppendEmpty();
  EXPECT_EQ(grp.Count(), 5);
  // After the erase and the append the order is large (cleared), empty, packed, picture, new
  // empty, so index 2 is the 9-byte packed entry.
  EXPECT_EQ(grp.Entry(2).Info.StorSize, 9u) << "the packed entry after the erased one";
}

TEST(TGrpFile, FrameBytes) {
  TGrpFile grp = Loaded(BuildFile(VariedFile()));
  EXPECT_EQ(grp.GetFrameX(0), 79);
  EXPECT_EQ(grp.GetFrameY(0), 59);
  // Out-of-range indices read as -1 and writes to them return false.
  EXPECT_EQ(grp.GetFrameX(4), -1);
  EXPECT_EQ(grp.GetFrameY(-1), -1);
  EXPECT_TRUE(grp.SetFrameX(3, 12));
  // Frame bytes take the full 0 to 255 range.
  EXPECT_TRUE(grp.SetFrameY(3, 255));
  EXPECT_FALSE(grp.SetFrameX(4, 1));
  EXPECT_EQ(grp.GetFrameX(3), 12);
  EXPECT_EQ(grp.GetFrameY(3), 255);
}

TEST(TGrpFile, DecodeImageOfAnUnpackedEntry) {
  TGrpFile grp = Loaded(BuildFile(VariedFile()));
  IndexedBitmap bitmap;
  ASSERT_TRUE(grp.DecodeImage(0, bitmap));
  EXPECT_EQ(bitmap.width, 4);
  EXPECT_EQ(bitmap.height, 3);
  // Picture(4, 3, 1) holds bytes 1 onwards: the 12 pixels are 1 to 12 and the palette starts at
  // 13.
  EXPECT_EQ(bitmap.pixels, Sequence(12, 1));
  EXPECT_EQ(Bytes(bitmap.palette.begin(), bitmap.palette.end()), Sequence(1024, 13));
  EXPECT_FALSE(grp.DecodeImage(1, bitmap)) << "empty";
  EXPECT_FALSE(grp.DecodeImage(4, bitmap));
  EXPECT_EQ(grp.DecodeEntry(1, bitmap).error, GrpError::kEmptyEntry);
  EXPECT_EQ(grp.DecodeEntry(4, bitmap).error, GrpError::kNoSuchEntry);
  // The bitmap keeps the width from the successful decode after both failures.
  EXPECT_EQ(bitmap.width, 4) << "a failed decode leaves the bitmap alone";
}

// A packed entry whose stream stops before its Size bytes is damaged for
// every reader: no picture with zero-filled pixels, no unpacking, no silent
// repacking.
TEST(TGrpFile, DamagedPackedEntryIsAnErrorEverywhere) {
  Ls11Dictionary dict{};
  std::iota(dict.begin(), dict.end(), uint8_t{0});
  Bytes picture(4 * 3 + 1024);
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint8_t>(i * 7 % 251);
  const Bytes packed = *Ls11Encode(dict, picture);
  Bytes longer = picture;
  longer.resize(picture.size() + 64, 9);
  struct Case {
    const char* name;
    Bytes stream;
    uint32_t size;
  };
  const Case cases[] = {
      {"stream cut in half", Bytes(packed.begin(), packed.begin() + static_cast<long>(packed.size() / 2)), 1036},
      {"copy before any byte", Bytes{0xFE, 0x02, 0x00}, 1036},  // code 256: a copy from distance 0
      {"endless prefix", Bytes(16, 0xFF), 1036},
      {"picture whole, Size longer", packed, 1036 + 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileShape f;
    f.dictionary = dict;
    f.entries.push_back(Picture(2, 1, 5));
    // A stored size below the declared size makes the entry packed.
    f.entries.push_back({4, 3, c.size, static_cast<uint32_t>(c.stream.size()), 1, 3, 0, 0, c.stream, std::nullopt});
    TGrpFile grp = Loaded(BuildFile(f));
    ASSERT_TRUE(grp.Entry(1).IsPacked());

    // Set up as 7 x 7 so an unwanted write to the bitmap would show.
    IndexedBitmap bitmap(7, 7);
    EXPECT_FALSE(grp.DecodeImage(1, bitmap));
    EXPECT_EQ(bitmap.width, 7) << "the bitmap is left alone";
    GrpResult why = grp.DecodeEntry(1, bitmap);
    EXPECT_EQ(why.error, GrpError::kPackedDataDamaged);
    EXPECT_EQ(why.entry, 1);
    GrpResult unpackWhy;
    EXPECT_FALSE(grp.UnpackedData(1, &unpackWhy).has_value());
    EXPECT_EQ(unpackWhy.error, GrpError::kPackedDataDamaged);
    EXPECT_FALSE(grp.UnpackEntry(1));
    grp.UnpackAll();
    // A stream that cannot be unpacked stays packed as it was, even through UnpackAll.
    EXPECT_EQ(grp.Entry(1).Data, c.stream) << "kept packed, byte for byte";
    grp.PackAll();
    // PackAll keeps the dictionary, because the damaged stream can only ever be read with it.
    EXPECT_EQ(grp.Header().Dictionary, dict) << "its stream still needs the old dictionary";
    EXPECT_TRUE(grp.DecodeImage(0, bitmap)) << "the other entries are not affected";
  }
  // The same stream whole decodes to the picture.
  FileShape f;
  f.dictionary = dict;
  f.entries.push_back({4, 3, 1036, static_cast<uint32_t>(packed.size()), 1, 3, 0, 0, packed, std::nullopt});
  TGrpFile grp = Loaded(BuildFile(f));
  // The intact stream unpacks to exactly the original 1036 bytes.
  EXPECT_EQ(grp.UnpackedData(0), picture);
  IndexedBitmap bitmap;
  ASSERT_TRUE(grp.DecodeEntry(0, bitmap));
  EXPECT_TRUE(std::equal(bitmap.pixels.begin(), bitmap.pixels.end(), picture.begin()));
}

TEST(TGrpFile, DecodeImageRefusesRecordsItsDataCannotHold) {
  struct Case {
    const char* name;
    uint32_t width, height, size;
  };
  const Case cases[] = {
      {"size below the picture", 4, 3, 12 + 1023},
      {"zero width", 0, 3, 1036},
      {"width beyond any portrait", 100000, 1, 1036},
      {"height overflowing the product", 65536, 65536, 1036},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileShape f;
    EntryShape e = Picture(4, 3, 0);
    e.width = c.width;
    e.height = c.height;
    e.size = c.size;
    // The stored size matches the data, so the entry stays unpacked and only the record's shape is
    // at fault.
    e.storSize = static_cast<uint32_t>(e.data.size());
    f.entries.push_back(e);
    TGrpFile grp = Loaded(BuildFile(f));
    IndexedBitmap bitmap;
    EXPECT_FALSE(grp.DecodeImage(0, bitmap));
    EXPECT_EQ(grp.DecodeEntry(0, bitmap).error, GrpError::kNotAPicture);
  }
}

IndexedBitmap TestPicture(int w, int h) {
  IndexedBitmap b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.At(x, y) = static_cast<uint8_t>((x / 4 + y / 5) % 6);
  for (size_t i = 0; i < b.palette.size(); ++i) b.palette[i] = static_cast<uint8_t>(i * 7);
  return b;
}

TEST(TGrpFile, StoreImageWritesAnUnpackedPictureWithItsRecord) {
  TGrpFile grp;
  grp.SetUp(0x10000);
  grp.AppendEmpty();
  IndexedBitmap picture = TestPicture(70, 75);
  // A 70 x 75 picture stored as 64 x 80: cropped to 64 columns and padded with five new rows.
  ASSERT_TRUE(grp.StoreImage(0, 64, 80, picture));
  EXPECT_EQ(picture.width, 64) << "the caller's bitmap is resized";
  EXPECT_EQ(picture.height, 80);
  const TGrpInfo& info = grp.Entry(0).Info;
  EXPECT_EQ(info.Width, 64u);
  EXPECT_EQ(info.Height, 80u);
  // 64 x 80 + 1024 = 6144, stored unpacked, so the size and stored size agree.
  EXPECT_EQ(info.Size, 6144u);
  EXPECT_EQ(info.StorSize, 6144u);
  EXPECT_EQ(info.Tag1, 1);
  EXPECT_EQ(info.Tag2, 3);
  EXPECT_EQ(info.FrameX, 0);
  IndexedBitmap back;
  ASSERT_TRUE(grp.DecodeImage(0, back));
  EXPECT_EQ(back.pixels, picture.pixels);
  EXPECT_EQ(back.At(63, 74), picture.At(63, 74));
  EXPECT_EQ(back.At(10, 79), 0) << "rows added by the resize are index 0";
  // Every fourth palette byte is read back as 0; the other three of each four come from the
  // picture.
  for (size_t i = 0; i < 1024; ++i) EXPECT_EQ(back.palette[i], i % 4 == 3 ? 0 : picture.palette[i]) << i;
  // Storing into a missing entry fails.
  EXPECT_FALSE(grp.StoreImage(1, 64, 80, picture));
}

TEST(TGrpFile, PackedStoreAndRepackKeepEveryPicture) {
  TGrpFile grp;
  grp.SetUp(0x50000);
  std::vector<IndexedBitmap> pictures;
  for (int i = 0; i < 3; ++i) {
    grp.AppendEmpty();
    pictures.push_back(TestPicture(32 + i, 40));
    // Widths 32, 33 and 34 give pictures of different sizes.
    grp.StoreImage(i, 32 + i, 40, pictures.back());
  }
  grp.AppendEmpty();  // an empty entry stays empty
  grp.PackAll();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(grp.Entry(i).IsPacked()) << i;
  // PackAll builds a dictionary, since the container started with the all-zero default.
  EXPECT_NE(grp.Header().Dictionary, Ls11Dictionary{});

  TGrpFile reloaded = Loaded(*grp.Serialize(true));
  IndexedBitmap extra = TestPicture(64, 80);
  reloaded.AppendEmpty();
  // Packs with the dictionary that came with the reloaded file.
  ASSERT_TRUE(reloaded.StoreImage(4, 64, 80, extra, /*packed=*/true));
  EXPECT_TRUE(reloaded.Entry(4).IsPacked());
  for (int i = 0; i < 3; ++i) {
    IndexedBitmap back;
    ASSERT_TRUE(reloaded.DecodeImage(i, back));
    EXPECT_EQ(back.pixels, pictures[static_cast<size_t>(i)].pixels) << i;
  }
  reloaded.UnpackAll();
  IndexedBitmap back;
  ASSERT_TRUE(reloaded.DecodeImage(4, back));
  // UnpackAll stores entry 4 unpacked again with the same pixels.
  EXPECT_FALSE(reloaded.Entry(4).IsPacked());
  EXPECT_EQ(back.pixels, extra.pixels);
  EXPECT_FALSE(reloaded.Entry(3).HasData());
}

TEST(TGrpFile, PackingIsSkippedWhenItDoesNotPay) {
  TGrpFile grp;
  // With the default all-zero dictionary packing gains nothing, so the entry is stored unpacked
  // with equal sizes.
  grp.SetUp(0x10000);  // all-zero dictionary: only zero bytes are literals
  grp.AppendEmpty();
  IndexedBitmap picture = TestPicture(8, 8);
  grp.StoreImage(0, 8, 8, picture, /*packed=*/true);
  EXPECT_FALSE(grp.Entry(0).IsPacked());
  EXPECT_EQ(grp.Entry(0).Info.StorSize, grp.Entry(0).Info.Size);
}

}  // namespace
}  // namespace formats::grp
