/*
 * Tests the portrait layer: FaceArchives opens the historical and appended face archives and reads
 * a face by its number, FacePicker pages through the numbers they offer, and Portraits holds both.
 * The historical archive is built here byte by byte and the appended one through TFaceFile. Every
 * image is tagged, so each read can be matched with the face it should be. The picker tests only
 * count faces, and they cover the limit a user types, paging by 21 slots and the end marker after
 * the last face.
 */
#include "editor/portraits.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

#include "formats/bytes.h"
#include "formats/grp/facefile.h"
#include "scratch_dir.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
namespace grp = formats::grp;

// Where the historical archive keeps its faces, and their size: written out
// here rather than taken from the reader under test.
constexpr size_t kHistoricalFacesStart = 37260;
// 64 x 80 pixels is 5120 bytes; with the 1024-byte palette each stored image takes 6144 bytes.
constexpr size_t kFacePixelBytes = 64 * 80;
constexpr size_t kFaceBytes = kFacePixelBytes + 1024;

// A portrait that says which face it is: flat rows (so that it packs well)
// and a palette carrying the tag.
IndexedBitmap Tagged(int tag) {
  // Rows change every 8 lines, and bytes 0 and 1 of every palette entry hold the tag's low and
  // high byte, so tags up to 2000 + n stay distinct.
  IndexedBitmap face(kFaceWidth, kFaceHeight);
  for (int y = 0; y < kFaceHeight; ++y)
    for (int x = 0; x < kFaceWidth; ++x) face.At(x, y) = static_cast<uint8_t>((tag + y / 8) & 0xFF);
  for (size_t i = 0; i < 256; ++i) {
    face.palette[i * 4] = static_cast<uint8_t>(tag);
    face.palette[i * 4 + 1] = static_cast<uint8_t>(tag >> 8);
    face.palette[i * 4 + 2] = static_cast<uint8_t>(i);
  }
  return face;
}

// Magic first, type at offset 8 and count at 12, little-endian; the rest of the header stays zero.
std::vector<uint8_t> Header(uint32_t type, int32_t count) {
  std::vector<uint8_t> bytes(grp::kGrpHeaderSize, 0);
  std::copy(grp::kGrpMagic.begin(), grp::kGrpMagic.end(), bytes.begin());
  formats::StoreLE<uint32_t>(&bytes[8], type);
  formats::StoreLE<int32_t>(&bytes[12], count);
  return bytes;
}

// The historical archive as the game ships it: every image unpacked, one
// after another behind the table, so image i sits at 37260 + 6144 i.
std::vector<uint8_t> HistoricalArchive(int images) {
  // The table always lists all kCount faces, but the file holds only `images` images, so later
  // records point past its end.
  constexpr int kCount = grp::kHistoricalFaceCount;
  std::vector<uint8_t> bytes = Header(grp::gtSmall, kCount);
  bytes.resize(kHistoricalFacesStart + kFaceBytes * static_cast<size_t>(images));
  for (int i = 0; i < kCount; ++i) {
    uint8_t* record = &bytes[grp::kGrpHeaderSize + grp::kGrpInfoSize * static_cast<size_t>(i)];
    formats::StoreLE<uint32_t>(record, kFaceWidth);
    formats::StoreLE<uint32_t>(record + 4, kFaceHeight);
    formats::StoreLE<uint32_t>(record + 8, kFaceBytes);
    formats::StoreLE<uint32_t>(record + 12, kFaceBytes);
    // Offset 16 of each record gives where image i starts: 37260 + 6144 i.
    formats::StoreLE<uint32_t>(record + 16, static_cast<uint32_t>(kHistoricalFacesStart + kFaceBytes * i));
  }
  for (int i = 0; i < images; ++i) {
    const IndexedBitmap face = Tagged(i);
    uint8_t* at = &bytes[kHistoricalFacesStart + kFaceBytes * static_cast<size_t>(i)];
    std::copy(face.pixels.begin(), face.pixels.end(), at);
    std::copy(face.palette.begin(), face.palette.end(), at + kFacePixelBytes);
  }
  return bytes;
}

// An appended archive of `faces` faces, built by the container layer: only
// the small image of each face is filled, tagged 2000 + n, so the other four
// empty entries between them must be skipped through the table.
std::vector<uint8_t> AppendedArchive(int faces, bool packed) {
  // If Serialize fails, a header counting zero faces is returned instead.
  grp::TFaceFile file;
  file.SetUp(grp::gtFace);
  for (int n = 0; n < faces; ++n) {
    file.AppendFace();
    IndexedBitmap face = Tagged(grp::kFirstAppendedFaceNumber + n);
    file.PutImage(grp::ikSmall, n, face);
  }
  if (packed) {
    file.PackAll();
    // Every small image must really be packed, so that the packed runs read packed data.
    for (int n = 0; n < faces; ++n) EXPECT_TRUE(file.Entry(file.EntryIndex(n, grp::ikSmall)).IsPacked());
  }
  return file.Serialize(true).value_or(Header(grp::gtFace, 0));
}

// Where face n's small-image record keeps its Offset and StorSize.
constexpr size_t SmallOffsetField(int n) { return 316 + 120 * static_cast<size_t>(n); }
// StorSize sits four bytes before Offset in the same record.
constexpr size_t SmallStorSizeField(int n) { return SmallOffsetField(n) - 4; }

class PortraitsTest : public ::testing::Test {
 protected:
  static void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  static void Place(const std::string& path, const std::optional<std::vector<uint8_t>>& bytes) {
    // An absent archive is removed, so a file written by an earlier Open in this folder does not
    // linger.
    if (bytes)
      Write(path, *bytes);
    else
      fs::remove(path);
  }
  // Opens archives built from these bytes; an absent one is not on disk.
  FaceArchives Open(const std::optional<std::vector<uint8_t>>& historical,
                    const std::optional<std::vector<uint8_t>>& appended) {
    Place(paths_.faces, historical);
    Place(paths_.appended, appended);
    FaceArchives archives;
    archives.Open(paths_);
    return archives;
  }

  test_support::ScratchDir scratch_{"editor_portraits"};
  // Initialised after scratch_, in declaration order, so the folder exists when paths_ is built.
  fs::path dir_ = scratch_.Path();

  ArchivePaths paths_{(dir_ / "grpfaces.s10").string(), (dir_ / "GrpAFace.s10").string()};
};

// Face numbers run ahead of image indices once 130 is left out: 131 is image 130 and 1593 is image
// 1540; unused numbers and any appended face have no image here.
TEST_F(PortraitsTest, HistoricalFacesAreReadAtTheirImageIndex) {
  const FaceArchives archives = Open(HistoricalArchive(grp::kHistoricalFaceCount), std::nullopt);
  ASSERT_TRUE(archives.HistoricalOpen());
  struct Case {
    int face;
    int index;  // -1: no face
  } cases[] = {
      {0, 0},    {129, 129}, {131, 130}, {1593, 1540},
      {130, -1},                                      // left out: no portrait of its own, not the next one's
      {677, -1}, {1594, -1}, {1700, -1}, {1999, -1},  // unused numbers
      {-1, -1},  {2000, -1},                          // no appended archive
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face);
    const auto face = archives.ReadFace(c.face);
    if (c.index < 0) {
      EXPECT_FALSE(face);
      EXPECT_EQ(archives.FaceOrNoFace(c.face), NoFacePicture());
    } else {
      ASSERT_TRUE(face);
      EXPECT_EQ(*face, Tagged(c.index));
    }
  }
}

TEST_F(PortraitsTest, TruncatedHistoricalArchiveGivesNoFaceBeyondItsEnd) {
  std::vector<uint8_t> bytes = HistoricalArchive(6);
  // Cutting 100 bytes leaves image 5 incomplete while image 4 is still whole.
  bytes.resize(bytes.size() - 100);  // image 5 is cut short
  const FaceArchives archives = Open(bytes, std::nullopt);
  EXPECT_EQ(archives.ReadFace(4), Tagged(4));
  EXPECT_FALSE(archives.ReadFace(5));
  EXPECT_FALSE(archives.ReadFace(1593));
}

TEST_F(PortraitsTest, AppendedFacesAreFoundThroughTheEntryTable) {
  for (bool packed : {false, true}) {
    SCOPED_TRACE(packed ? "packed" : "unpacked");
    const FaceArchives archives = Open(std::nullopt, AppendedArchive(3, packed));
    ASSERT_TRUE(archives.AppendedOpen());
    EXPECT_EQ(archives.AppendedFaceCount(), 3);
    EXPECT_EQ(archives.ReadFace(2000), Tagged(2000));
    EXPECT_EQ(archives.ReadFace(2002), Tagged(2002));
    // With three faces, 2003 is past the last one.
    EXPECT_FALSE(archives.ReadFace(2003));
    EXPECT_FALSE(archives.ReadFace(5)) << "the historical archive is missing";
  }
}

TEST_F(PortraitsTest, AppendedCountIsBoundedByTheTableTheFileHolds) {
  std::vector<uint8_t> bytes = AppendedArchive(2, false);
  // The count field claims 0x7FFFFFFF faces, yet only the two faces whose entries the file holds
  // are counted.
  formats::StoreLE<int32_t>(&bytes[12], 0x7FFFFFFF);
  const FaceArchives archives = Open(std::nullopt, bytes);
  EXPECT_EQ(archives.AppendedFaceCount(), 2);
  EXPECT_EQ(archives.ReadFace(2001), Tagged(2001));
  EXPECT_FALSE(archives.ReadFace(2002));
  EXPECT_FALSE(archives.ReadFace(2000000000));
}

TEST_F(PortraitsTest, DamagedAppendedArchivesGiveNoFace) {
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
    int faces;  // what the archive still counts
  } cases[] = {
      {"wild offset", [](auto& b) { formats::StoreLE<uint32_t>(&b[SmallOffsetField(1)], 0xFFFFFFF0u); }, 2},
      {"data past the end",
       [](auto& b) { formats::StoreLE<uint32_t>(&b[SmallOffsetField(1)], uint32_t(b.size() - 10)); }, 2},
      {"truncated inside the data", [](auto& b) { b.resize(b.size() - 10); }, 2},
      {"truncated inside the table", [](auto& b) { b.resize(grp::kGrpHeaderSize + grp::kGrpInfoSize * 7); }, 1},
      {"negative count", [](auto& b) { formats::StoreLE<int32_t>(&b[12], -5); }, 0},
      {"stored bytes cut short", [](auto& b) { formats::StoreLE<uint32_t>(&b[SmallStorSizeField(1)], 3); }, 2},
      {"not a 64 x 80 picture", [](auto& b) { formats::StoreLE<uint32_t>(&b[SmallOffsetField(1) - 16], 32); }, 2},
      {"not a container", [](auto& b) { b[0] = 'X'; }, 0},
  };
  for (bool packed : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (packed ? ", packed" : ", unpacked"));
      std::vector<uint8_t> bytes = AppendedArchive(2, packed);
      c.damage(bytes);
      const FaceArchives archives = Open(std::nullopt, bytes);
      EXPECT_EQ(archives.AppendedFaceCount(), c.faces);
      EXPECT_FALSE(archives.ReadFace(2001));
      // Every damaged read falls back to the no-face picture.
      EXPECT_EQ(archives.FaceOrNoFace(2001), NoFacePicture());
    }
  }
}

TEST_F(PortraitsTest, MissingArchivesGiveNoFaceAndNothingToPick) {
  FaceArchives archives;
  archives.Open(paths_);
  EXPECT_FALSE(archives.HistoricalOpen());
  EXPECT_FALSE(archives.AppendedOpen());
  EXPECT_EQ(archives.FaceOrNoFace(0), NoFacePicture());
  EXPECT_EQ(archives.FaceOrNoFace(2000), NoFacePicture());

  FacePicker picker;
  picker.Start(archives);
  // With neither archive there is no face: slot 0 shows the end marker, slot 1 is hidden and
  // Choose gives -1.
  EXPECT_EQ(picker.FaceLimit(), 0);
  EXPECT_EQ(picker.Slot(0).shows, SlotShows::kEndMarker);
  EXPECT_EQ(picker.Slot(1).shows, SlotShows::kHidden);
  EXPECT_EQ(picker.Choose(0), -1);
  // Paging with nothing to offer leaves the first index at 0.
  picker.LastPage();
  picker.NextPage();
  EXPECT_EQ(picker.FirstIndex(), 0);
}

TEST_F(PortraitsTest, ReopeningReadsTheNewFolder) {
  Portraits portraits;
  Write(paths_.appended, AppendedArchive(1, false));
  portraits.Open(paths_);
  portraits.Picker().Start(portraits.Archives());
  // One appended face, numbered 2000, so the limit is 2001.
  EXPECT_EQ(portraits.Picker().FaceLimit(), 2001);

  Write(paths_.appended, AppendedArchive(4, false));
  // Starting again without Open keeps the archives read before, so the limit stays.
  portraits.Picker().Start(portraits.Archives());
  EXPECT_EQ(portraits.Picker().FaceLimit(), 2001) << "the limits are kept while the archives stay";
  portraits.Open(paths_);
  EXPECT_EQ(portraits.Archives().ReadFace(2003), Tagged(2003));
  portraits.Picker().Start(portraits.Archives());
  // After Open reads the four-face file, faces 2000 to 2003 exist and the limit is 2004.
  EXPECT_EQ(portraits.Picker().FaceLimit(), 2004);
}

TEST(NoFacePictureTest, IsAFaceSizedPictureDistinctFromTheEgg) {
  const IndexedBitmap noFace = NoFacePicture();
  EXPECT_EQ(noFace.width, kFaceWidth);
  EXPECT_EQ(noFace.height, kFaceHeight);
  EXPECT_EQ(noFace.pixels.size(), kFacePixelBytes);
  EXPECT_NE(noFace.At(32, 30), noFace.At(5, 5)) << "a silhouette on a background";
  EXPECT_NE(noFace.palette, decltype(noFace.palette){}) << "not all black";
  EXPECT_NE(EggPicture(), noFace);
}

// A picker over a full historical archive and an appended archive of
// `appendedFaces` faces, as counted on its first start.
class FacePickerTest : public PortraitsTest {
 protected:
  FacePicker Started(int appendedFaces, bool historical = true) {
    std::optional<std::vector<uint8_t>> h;
    // One image is enough: the table still lists every face, and the picker counts from it.
    if (historical) h = HistoricalArchive(1);  // the picker only counts; nothing is drawn
    const FaceArchives archives = Open(h, AppendedArchive(appendedFaces, false));
    FacePicker picker;
    picker.Start(archives);
    return picker;
  }
};

TEST_F(FacePickerTest, LimitsCountBothArchives) {
  FacePicker picker = Started(10);
  // 2000 plus the ten appended faces; FaceReal counts the faces that exist.
  EXPECT_EQ(picker.FaceLimit(), 2010);
  EXPECT_EQ(picker.FaceReal(), 2010);
  EXPECT_TRUE(picker.NewOfficersEnabled());
  EXPECT_TRUE(picker.AppendedEnabled());
  EXPECT_EQ(picker.FirstIndex(), 0);
  EXPECT_EQ(picker.Chosen(), -1);

  // Without the historical archive the appended faces keep their numbers.
  EXPECT_EQ(Started(10, false).FaceLimit(), 2010);
  // Without appended faces there is nothing past the historical ones.
  EXPECT_FALSE(Started(0).AppendedEnabled());
  EXPECT_EQ(Started(0).FaceLimit(), 2000);
}

TEST_F(FacePickerTest, TheEggMarksTheSlotAfterTheLastFace) {
  FacePicker picker = Started(10);
  picker.AppendedPage();
  // The appended page starts at index 1533, so slot 0 is face 1586 and slot 8, straight after
  // 1593, is face 2000.
  ASSERT_EQ(picker.FirstIndex(), 1533);
  struct Case {
    int slot;
    SlotShows shows;
    int face;
  } cases[] = {
      {0, SlotShows::kPortrait, 1586},  {7, SlotShows::kPortrait, 1593},   {8, SlotShows::kPortrait, 2000},
      {17, SlotShows::kPortrait, 2009}, {18, SlotShows::kEndMarker, 2010}, {19, SlotShows::kHidden, 2011},
      {20, SlotShows::kHidden, 2012},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    EXPECT_EQ(picker.Slot(c.slot).shows, c.shows);
    EXPECT_EQ(picker.Slot(c.slot).face, c.face);
  }
  // Neither the end marker nor a hidden slot can be chosen; slot 17, face 2009, gives index 1550.
  EXPECT_EQ(picker.Choose(18), -1);
  EXPECT_EQ(picker.Choose(19), -1);
  EXPECT_EQ(picker.Choose(17), 1550);
  EXPECT_EQ(picker.Chosen(), 1550);

  // Offered numbers past the real portraits show the egg and can be picked.
  ASSERT_EQ(picker.ApplyLimit("2014"), TypedNumber::kTaken);
  EXPECT_EQ(picker.Slot(19).shows, SlotShows::kEgg);
  // Slot 19 is face 2011, index 1552.
  EXPECT_EQ(picker.Choose(19), 1552);
  // A limit on a left-out number still gets its marker.
  ASSERT_EQ(picker.ApplyLimit("129"), TypedNumber::kTaken);
  picker.FirstPage();
  picker.GoTo("129");
  // The slot after face 129 shows the end marker, though its number 130 is a left-out one.
  EXPECT_EQ(picker.Slot(129 - picker.FirstIndex()).shows, SlotShows::kPortrait);
  EXPECT_EQ(picker.Slot(130 - picker.FirstIndex()).shows, SlotShows::kEndMarker);
}

TEST_F(FacePickerTest, ApplySetsTheLimitWithinItsRange) {
  struct Case {
    const char* text;
    TypedNumber result;
    int limit;
    bool newOfficers, appended;
  } cases[] = {
      {"1700", TypedNumber::kTaken, 2000, true, false},    {"1593", TypedNumber::kTaken, 2000, true, false},
      {"2300", TypedNumber::kIgnored, 2010, true, true},   {"2200", TypedNumber::kIgnored, 2010, true, true},
      {"2199", TypedNumber::kTaken, 2200, true, true},     {"-1", TypedNumber::kIgnored, 2010, true, true},
      {"abc", TypedNumber::kNotANumber, 2010, true, true}, {"", TypedNumber::kNotANumber, 2010, true, true},
      {"775", TypedNumber::kTaken, 776, true, false},      {"774", TypedNumber::kTaken, 775, false, false},
      {" 0 ", TypedNumber::kTaken, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    FacePicker picker = Started(10);
    EXPECT_EQ(picker.ApplyLimit(c.text), c.result);
    EXPECT_EQ(picker.FaceLimit(), c.limit);
    // FaceReal keeps counting the real faces whatever limit is set.
    EXPECT_EQ(picker.FaceReal(), 2010);
    EXPECT_EQ(picker.NewOfficersEnabled(), c.newOfficers);
    EXPECT_EQ(picker.AppendedEnabled(), c.appended);
  }
}

TEST_F(FacePickerTest, LimitSetByTheUserOutlastsThePickerWindow) {
  FacePicker picker = Started(10);
  picker.ApplyLimit("1700");
  picker.NextPage();
  picker.Choose(0);
  // Started again with no archives, the typed limit of 2000 survives while the page and the choice
  // go back to the start.
  picker.Start(Open(std::nullopt, std::nullopt));
  EXPECT_EQ(picker.FaceLimit(), 2000);
  EXPECT_EQ(picker.FirstIndex(), 0);
  EXPECT_EQ(picker.Chosen(), -1);
}

TEST_F(FacePickerTest, NavigationStaysWithinTheOfferedFaces) {
  using Step = std::function<void(FacePicker&)>;
  const Step first = [](FacePicker& p) { p.FirstPage(); };
  const Step previous = [](FacePicker& p) { p.PreviousPage(); };
  const Step next = [](FacePicker& p) { p.NextPage(); };
  const Step last = [](FacePicker& p) { p.LastPage(); };
  const Step newOfficers = [](FacePicker& p) { p.NewOfficersPage(); };
  const Step appended = [](FacePicker& p) { p.AppendedPage(); };
  auto go = [](const char* text) { return Step([text](FacePicker& p) { p.GoTo(text); }); };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    // Pages are 21 slots, so 131 and the left-out 130 both land on the page from 126 (6 x 21); the
    // unused 1700 goes to the appended page, text to the first page, and the limit itself or a
    // number below zero leaves the page where it was.
    int first;
  } cases[] = {
      {"previous from the first page", {previous}, 0},
      {"next and back", {next, next, previous}, 21},
      {"last page", {last}, 1533},  // face 2009 is index 1550
      {"next from the last page", {last, next}, 1533},
      {"first", {last, first}, 0},
      {"new officers", {newOfficers}, 714},
      {"appended", {appended}, 1533},
      {"go to a face", {go("131")}, 126},
      {"go to a left-out number", {go("130")}, 126},
      {"go with blanks", {go(" 767 ")}, 714},
      {"go to an unused number", {newOfficers, go("1700")}, 1533},
      {"go to text", {last, go("abc")}, 0},
      {"go to the limit", {newOfficers, go("2010")}, 714},
      {"go below zero", {newOfficers, go("-3")}, 714},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FacePicker picker = Started(10);
    for (const Step& step : c.steps) step(picker);
    EXPECT_EQ(picker.FirstIndex(), c.first);
  }

  FacePicker small = Started(10);
  small.ApplyLimit("41");  // faces 0..41 are indices 0..41: two pages
  small.LastPage();
  // The last page starts at 21, the second of the two.
  EXPECT_EQ(small.FirstIndex(), 21);
  small.NextPage();
  EXPECT_EQ(small.FirstIndex(), 21) << "face 42 is not offered";
}

}  // namespace
}  // namespace editor
