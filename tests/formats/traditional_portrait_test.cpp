/*
 * Tests LoadPortrait, which reads one entry of GRP/GrpFaceS.s10 under a given game folder and
 * returns it as an 8-bit 64x80 BMP. Archive builds a synthetic archive whose pixel and palette
 * bytes encode the entry number. WriteArchive stores it in a scratch folder, so each check can
 * tell which entry and which row ended up where. Refusals are checked to leave the caller's stream
 * untouched.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "formats/grp/load_portrait.h"
#include "scratch_dir.h"

namespace formats::grp {
namespace {

namespace fs = std::filesystem;

// Each entry is 5120 pixel bytes (64 × 80, row 0 first) followed by a 256-entry palette of 4 bytes
// each.
constexpr size_t kFacesStart = 37260, kEntry = 6144, kPixels = 5120;

// An archive as the game's small-portrait file starts: "SAN10GRP", its type,
// 1541 entries; then, from 37260, `portraits` entries of 6144 bytes whose
// pixel (x, y) is y + entry and whose palette entry i is (i, entry, 255 - i, 7).
std::vector<uint8_t> Archive(int portraits, int32_t count = 1541, const char* magic = "SAN10GRP") {
  // Zero-filled, so header bytes not written below stay 0.
  std::vector<uint8_t> bytes(kFacesStart + kEntry * static_cast<size_t>(portraits), 0);
  std::copy_n(magic, 8, bytes.begin());
  bytes[8] = 0x00, bytes[9] = 0x00, bytes[10] = 0x01;  // gtSmall
  // The entry count is stored little-endian in bytes 12–15.
  for (int i = 0; i < 4; ++i) bytes[12 + i] = static_cast<uint8_t>(count >> (8 * i));
  for (int p = 0; p < portraits; ++p) {
    uint8_t* entry = bytes.data() + kFacesStart + kEntry * static_cast<size_t>(p);
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 64; ++x) entry[y * 64 + x] = static_cast<uint8_t>(y + p);
    for (int i = 0; i < 256; ++i) {
      entry[kPixels + 4 * i] = static_cast<uint8_t>(i);
      entry[kPixels + 4 * i + 1] = static_cast<uint8_t>(p);
      entry[kPixels + 4 * i + 2] = static_cast<uint8_t>(255 - i);
      entry[kPixels + 4 * i + 3] = 7;
    }
  }
  return bytes;
}

// The default names match the game's own, and the case-insensitivity test passes lowercase ones.
void WriteArchive(const fs::path& folder, const std::vector<uint8_t>& bytes, const char* dir = "GRP",
                  const char* name = "GrpFaceS.s10") {
  fs::create_directories(folder / dir);
  std::ofstream(folder / dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                             static_cast<std::streamsize>(bytes.size()));
}

// Reads a little-endian unsigned value of width bytes, for checking BMP header fields.
uint32_t Le(const std::vector<uint8_t>& b, size_t at, size_t width) {
  uint32_t v = 0;
  for (size_t i = 0; i < width; ++i) v |= uint32_t{b[at + i]} << (8 * i);
  return v;
}

// 6198 = 14-byte file header + 40-byte info header + 1024-byte palette + 5120 pixels. The pixels
// start at 14 + 40 + 1024 = 1078, as the header's field at offset 10 says.
TEST(LoadPortraitTest, BuildsTheSixThousandByteBitmapOfTheEntry) {
  test_support::ScratchDir dir("portrait");
  WriteArchive(dir.Path(), Archive(4));
  std::vector<uint8_t> bmp;
  ASSERT_TRUE(LoadPortrait(bmp, 3, dir.Path().string()));
  ASSERT_EQ(bmp.size(), 6198u);
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(bmp[1], 'M');
  const std::pair<size_t, std::pair<size_t, uint32_t>> header[] = {
      {2, {4, 6198}}, {6, {4, 0}},     {10, {4, 1078}}, {14, {4, 40}},   {18, {4, 64}}, {22, {4, 80}},
      {26, {2, 1}},   {28, {2, 8}},    {30, {4, 0}},    {34, {4, 5120}}, {38, {4, 3780}}, {42, {4, 3780}},
      {46, {4, 0}},   {50, {4, 0}}};
  for (const auto& [at, want] : header) EXPECT_EQ(Le(bmp, at, want.first), want.second) << "offset " << at;
  // The palette as stored, portrait 3's own.
  EXPECT_EQ(bmp[54 + 4 * 10], 10);
  EXPECT_EQ(bmp[54 + 4 * 10 + 1], 3);
  EXPECT_EQ(bmp[54 + 4 * 10 + 2], 245);
  EXPECT_EQ(bmp[54 + 4 * 10 + 3], 7);
  // Bitmap rows run bottom-up: the first is the entry's last.
  EXPECT_EQ(bmp[1078], 79 + 3);
  EXPECT_EQ(bmp[1078 + 64 * 79 + 63], 0 + 3);
}

TEST(LoadPortraitTest, ReadsOnlyTheWholeEntryOfAGenuineArchive) {
  struct Case {
    const char* what;
    std::vector<uint8_t> archive;
    int portrait;
  };
  std::vector<uint8_t> cut = Archive(3);
  // One byte short, so portrait 2 is incomplete while portraits 0 and 1 are whole.
  cut.pop_back();
  const Case cases[] = {
      {"another signature", Archive(3, 1541, "SAN10GRQ"), 0},
      {"another count", Archive(3, 1540), 0},
      {"ends before the portrait does", cut, 2},
      {"no such portrait in the file", Archive(3), 3},
      {"a negative index", Archive(3), -1},
      {"an index past 831", Archive(3), 832},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test_support::ScratchDir dir("portrait");
    WriteArchive(dir.Path(), c.archive);
    // A non-empty stream shows that a refusal changes nothing rather than clearing it.
    std::vector<uint8_t> stream = {1, 2, 3};
    EXPECT_FALSE(LoadPortrait(stream, c.portrait, dir.Path().string()));
    EXPECT_EQ(stream, (std::vector<uint8_t>{1, 2, 3}));
  }
  // A folder with no archive at all is also refused.
  test_support::ScratchDir empty("portrait");
  std::vector<uint8_t> stream;
  EXPECT_FALSE(LoadPortrait(stream, 0, empty.Path().string()));
  EXPECT_TRUE(stream.empty());
}

TEST(LoadPortraitTest, FindsTheArchiveWhateverCaseItsNameHas) {
  test_support::ScratchDir dir("portrait");
  // Both the folder and the file name are lowercase here, yet the portrait is still found.
  WriteArchive(dir.Path(), Archive(1), "grp", "grpfaces.s10");
  std::vector<uint8_t> bmp;
  EXPECT_TRUE(LoadPortrait(bmp, 0, dir.Path().string()));
}

}  // namespace
}  // namespace formats::grp
