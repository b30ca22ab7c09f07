/*
 * Tests face numbering and the TFaceFile archive. FaceNumber maps a position in the historical
 * list to its number, skipping kLeftOutFaceNumbers and jumping to 2000 after 1541 faces; FaceIndex
 * and ExactFaceIndex map numbers back. A TFaceFile holds a list of entries grouped into faces by
 * the type SetUp gives it: gtFace uses five entries per face, one per image kind, while gtSmall,
 * gtLarge and gtTiny use one. The tests build archives of empty entries and tag them through
 * StoreImage to check that insert, delete, clear and save move whole faces.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <set>

#include "formats/grp/facefile.h"

namespace formats::grp {
namespace {

TEST(FaceNumber, HistoricalNumbersSkipTheLeftOutOnesAndJumpTo2000) {
  // Number 130 is left out, so index 130 carries 131; index 1540 carries 1593, the last historical
  // number, and index 1541 jumps to 2000.
  const std::pair<int, int> cases[] = {{0, 0},       {129, 129},   {130, 131},   {131, 132},
                                       {1540, 1593}, {1541, 2000}, {1542, 2001}, {-1, -1}};
  for (auto [index, number] : cases) EXPECT_EQ(FaceNumber(index), number) << index;
}

TEST(FaceNumber, IndexAndNumberAreInverses) {
  std::set<int> used;
  for (int i = 0; i < 1700; ++i) {
    const int number = FaceNumber(i);
    EXPECT_EQ(FaceIndex(number), i) << number;
    EXPECT_EQ(ExactFaceIndex(number), i) << number;
    used.insert(number);
  }
  // The 1541 historical faces carry exactly 0..1593 less the left-out numbers.
  for (int n = 0; n <= 1593; ++n) {
    const bool leftOut = std::binary_search(kLeftOutFaceNumbers.begin(), kLeftOutFaceNumbers.end(), n);
    EXPECT_EQ(used.count(n) == 0, leftOut) << n;
  }
  // Indices 0..1540 give numbers below 2000; indices 1541..1699 give 2000 and up.
  EXPECT_EQ(std::count_if(used.begin(), used.end(), [](int n) { return n < 2000; }), 1541);
}

TEST(FaceNumber, UnusedNumbersHaveNoExactIndex) {
  // 130 and 677 are left-out numbers, 1594..1999 lie in the gap before 2000, and -5 is negative.
  for (int n : {130, 677, 1594, 1999, -5}) EXPECT_FALSE(ExactFaceIndex(n).has_value()) << n;
  // For paging, a left-out number gives the place of the next used one.
  EXPECT_EQ(FaceIndex(130), 130);
  EXPECT_EQ(FaceIndex(767), 714);
  EXPECT_EQ(FaceIndex(1586), 1533);
}

TFaceFile Archive(uint32_t type, int entries) {
  TFaceFile f;
  f.SetUp(type);
  for (int i = 0; i < entries; ++i) f.AppendEmpty();
  return f;
}

// Marks every entry with its original position in Tag1 so moves can be seen.
void Mark(TFaceFile& f) {
  for (int i = 0; i < f.Count(); ++i) {
    IndexedBitmap b(1, 1);
    // Each entry's original position is stored as its single pixel byte, so it moves with the
    // entry.
    b.pixels[0] = static_cast<uint8_t>(i);
    f.StoreImage(i, 1, 1, b);
  }
}
// Gives -1 for an entry with no data, such as one added empty or cleared.
int MarkOf(const TFaceFile& f, int entry) { return f.Entry(entry).Data.empty() ? -1 : f.Entry(entry).Data[0]; }

TEST(TFaceFile, FaceCountAndEntryIndexFollowTheType) {
  // Seven entries make one full face of five.
  EXPECT_EQ(Archive(gtFace, 7).FaceCount(), 1) << "the two extra entries belong to no face";
  EXPECT_EQ(Archive(gtFace, 10).FaceCount(), 2);
  EXPECT_EQ(Archive(gtSmall, 7).FaceCount(), 7);
  // Face 1 starts at entry 5 and tiny is the fifth kind in its group, so its entry is 9.
  EXPECT_EQ(Archive(gtFace, 10).EntryIndex(1, ikTiny), 9);
  // gtLarge uses one entry per face, so face 3 is entry 3.
  EXPECT_EQ(Archive(gtLarge, 10).EntryIndex(3, ikLarge), 3);
}

TEST(TFaceFile, InsertDeleteAndClearMoveWholeFaces) {
  TFaceFile f = Archive(gtFace, 15);
  Mark(f);
  // FaceCount is 3 here, and there is no face 3 to insert before, so nothing is added.
  f.InsertFace(f.FaceCount());  // nothing: not before a face
  EXPECT_EQ(f.Count(), 15);
  // Five empty entries go in at 5..9, and old entry 5 moves to 10.
  f.InsertFace(1);
  ASSERT_EQ(f.Count(), 20);
  EXPECT_EQ(MarkOf(f, 4), 4);
  for (int e = 5; e < 10; ++e) EXPECT_EQ(MarkOf(f, e), -1) << e;
  EXPECT_EQ(MarkOf(f, 10), 5);

  // There are now 4 faces; deleting the last removes entries 15..19, which leaves old entry 9 at
  // 14.
  f.DeleteFace(f.FaceCount() - 1);  // the last face: exactly five entries
  EXPECT_EQ(f.Count(), 15);
  EXPECT_EQ(MarkOf(f, 14), 9);
  // With 15 entries only faces 0..2 exist, so deleting face 3 changes nothing.
  f.DeleteFace(3);
  EXPECT_EQ(f.Count(), 15);

  f.ClearFace(0);
  EXPECT_EQ(f.Count(), 15) << "a cleared face keeps its place";
  for (int e = 0; e < 5; ++e) EXPECT_EQ(MarkOf(f, e), -1) << e;
  EXPECT_EQ(MarkOf(f, 10), 5);
  // gtFace numbering starts at 2000, so face 2 is 2002.
  EXPECT_EQ(f.FaceNumber(2), 2002);
}

TEST(TFaceFile, AppendFaceAddsTheFaceSize) {
  TFaceFile face = Archive(gtFace, 0), tiny = Archive(gtTiny, 0);
  face.AppendFace();
  tiny.AppendFace();
  EXPECT_EQ(face.Count(), 5);
  EXPECT_EQ(tiny.Count(), 1);
}

TEST(TFaceFile, ImagesOnlyOfAllowedKindsAndAtTheirSizes) {
  struct Case {
    uint32_t type;
    int kind;
    bool allowed;
    int width, height;
  };
  const Case cases[] = {
      {gtFace, ikLarge, true, 240, 240},
      {gtFace, ikSmall, true, 64, 80},
      {gtFace, ikSmallLeft, true, 64, 80},
      {gtFace, ikSmallRight, true, 64, 80},
      {gtFace, ikTiny, true, 32, 40},
      {gtSmall, ikSmallLeft, false, 0, 0},
      {gtSmall, ikSmall, true, 64, 80},
      {gtLarge, ikSmall, false, 0, 0},
      {gtLarge, ikLarge, true, 240, 240},
      {gtTiny, ikTiny, true, 32, 40},
      {gtTiny, ikLarge, false, 0, 0},
      {0x1234, ikSmallRight, true, 64, 80},
      {gtFace, 5, false, 0, 0},
      {gtFace, -1, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.type << " kind " << c.kind);
    TFaceFile f = Archive(c.type, 10);
    IndexedBitmap picture(10, 10);
    picture.pixels.assign(100, 7);
    // A 10 × 10 picture goes into a kind-sized image: (9, 9) keeps its 7, and the rest is filled
    // with 0.
    EXPECT_EQ(f.PutImage(c.kind, 1, picture), c.allowed);
    IndexedBitmap back;
    EXPECT_EQ(f.GetImage(c.kind, 1, back), c.allowed);
    if (!c.allowed) continue;
    EXPECT_EQ(back.width, c.width);
    EXPECT_EQ(back.height, c.height);
    EXPECT_EQ(back.At(9, 9), 7);
    EXPECT_EQ(back.At(c.width - 1, c.height - 1), 0);
  }
}

TEST(TFaceFile, NoImageBeyondTheFacesOrInAnEmptyFace) {
  TFaceFile f = Archive(gtFace, 7);
  IndexedBitmap picture(64, 80), back;
  // Face 1 would need entries 5..9, but only 7 entries exist.
  EXPECT_FALSE(f.PutImage(ikSmall, 1, picture)) << "entries 5 and 6 make no face";
  EXPECT_FALSE(f.GetImage(ikSmall, 0, back)) << "empty entry";
  EXPECT_FALSE(f.GetImage(ikSmall, -1, back));
}

TEST(TFaceFile, FrameLivesInTheLargeImagesEntry) {
  TFaceFile f = Archive(gtFace, 10);
  EXPECT_TRUE(f.SetFrameX(1, 79));
  EXPECT_TRUE(f.SetFrameY(1, 59));
  // Face 1's large image is its first entry, 5, and the frame is stored there.
  EXPECT_EQ(f.Entry(5).Info.FrameX, 79);
  EXPECT_EQ(f.Entry(5).Info.FrameY, 59);
  EXPECT_EQ(f.GetFrameX(1), 79);
  // Face 2 would need entries 10..14, so the getter returns -1 and the setter returns false.
  EXPECT_EQ(f.GetFrameX(2), -1);
  EXPECT_FALSE(f.SetFrameY(2, 1));
  TFaceFile large = Archive(gtLarge, 3);
  // In gtLarge, face 2 is entry 2.
  EXPECT_TRUE(large.SetFrameX(2, 5));
  EXPECT_EQ(large.Entry(2).Info.FrameX, 5);
}

TEST(TFaceFile, FaceNumbersPerArchiveType) {
  // 1600 one-entry faces use historical numbering, and from face 1541 on they are numbered from
  // 2000.
  TFaceFile appended = Archive(gtFace, 10), historical = Archive(gtSmall, 1600);
  EXPECT_EQ(appended.FaceNumber(0), 2000);
  EXPECT_EQ(appended.FaceOfNumber(2001), 1);
  EXPECT_FALSE(appended.FaceOfNumber(5).has_value());
  EXPECT_EQ(historical.FaceNumber(130), 131);
  EXPECT_EQ(historical.FaceOfNumber(131), 130);
  EXPECT_EQ(historical.FaceOfNumber(2000), 1541);
  // 130 is a left-out number, so no face has it exactly.
  EXPECT_FALSE(historical.FaceOfNumber(130).has_value());
}

TEST(TFaceFile, SavingWithoutEmptiesRenumbersLaterFaces) {
  TFaceFile f = Archive(gtFace, 15);
  Mark(f);
  f.ClearFace(1);
  TFaceFile reloaded;
  // Saving with saveEmpty false drops cleared face 1's five entries, so the reload has 10 entries
  // in 2 faces.
  ASSERT_TRUE(reloaded.LoadFromBytes(*f.Serialize(/*saveEmpty=*/false)));
  EXPECT_EQ(reloaded.FaceCount(), 2);
  // Entry 5 now holds old entry 10's tag.
  EXPECT_EQ(MarkOf(reloaded, 5), 10) << "face 2002 became face 2001";
}

}  // namespace
}  // namespace formats::grp
