// The grid, selecting a face and Apply, in appended mode.
#include "limnery_fixture.h"

#include "limnery/model/messages.h"

namespace limnery::test {
namespace {

using model::kPartialFace;

int EnabledCells(const std::array<model::GridCell, model::kCells>& cells) {
  int n = 0;
  for (const auto& c : cells) n += c.enabled;
  return n;
}

// A new archive has no faces, so the grid offers only the append cell, with no picture and an
// empty label; applying a full face there stores face 0, which the grid labels 2000.
TEST_F(LimneryTest, NewArchiveShowsOneEmptyCellAndApplyingFiveImagesThereMakesFace2000) {
  editor.New();
  EXPECT_EQ(editor.Caption(), "Limnery - [未命名.s10]");
  auto cells = editor.Cells();
  EXPECT_EQ(EnabledCells(cells), 1);
  EXPECT_TRUE(cells[0].enabled);
  EXPECT_FALSE(cells[0].picture);
  EXPECT_EQ(cells[0].label, "");

  // SelectCell takes a one-based cell number while Selected() reports the zero-based face, so cell
  // 1 is face 0.
  editor.SelectCell(1);
  EXPECT_EQ(editor.Selected(), 0);
  FillArea(Face(7, 33, 44));
  EXPECT_TRUE(editor.Apply());
  EXPECT_FALSE(editor.Area().Pending());
  EXPECT_EQ(editor.Count(), 1);
  EXPECT_TRUE(editor.Appended().Modified);
  cells = editor.Cells();
  EXPECT_EQ(cells[0].label, "2000");
  ASSERT_TRUE(cells[0].picture) << "the small tab shows the new face's small picture";
  EXPECT_EQ(cells[0].picture->pixels, Picture(ikSmall, 7).pixels);
  // With one face stored, the append cell is cells[1], and cells after it are disabled.
  EXPECT_TRUE(cells[1].enabled) << "the append cell moved on";
  EXPECT_FALSE(cells[2].enabled);
  ui.ExpectDone();
}

// Clearing one kind after a full import leaves a face that is neither whole nor wholly empty.
// Apply refuses it with kPartialFace, keeps the edits pending, and leaves the count and the
// modified flag as they were.
TEST_F(LimneryTest, ApplyRefusesAPartlyFilledFaceAndStoresNothing) {
  OpenAppended(AppendedArchive("a.s10", 2));
  editor.SelectCell(3);  // the append position
  FillArea(Face(9));
  editor.ClearImage(ikTiny);
  EXPECT_FALSE(editor.Apply());
  EXPECT_EQ(ui.TakeTold(), kPartialFace);
  EXPECT_TRUE(editor.Area().Pending()) << "the edits stay pending";
  EXPECT_EQ(editor.Count(), 2);
  EXPECT_FALSE(editor.Appended().Modified);
}

// A three-face archive whose second face was emptied through the editing area.
class ClearedFaceTest : public LimneryTest {
 protected:
  // Clearing every kind of face 1 (cell 2) and applying stores an emptied face instead of removing
  // it, so the count stays 3 and the archive is marked modified.
  void SetUp() override {
    path = AppendedArchive("a.s10", 3);
    OpenAppended(path);
    editor.SelectCell(2);
    for (int kind = 0; kind < kImageKindCount; ++kind) editor.ClearImage(kind);
    ASSERT_TRUE(editor.Apply());
    ASSERT_TRUE(editor.Appended().Modified);
    EXPECT_EQ(editor.Count(), 3);
  }
  // Kept so each test can reload the file it saved.
  std::string path;
};

TEST_F(ClearedFaceTest, TheFaceKeepsItsNumberAndASaveWithoutTheFlagDropsIt) {
  auto cells = editor.Cells();
  EXPECT_EQ(cells[1].label, "2001") << "the emptied face keeps its place";
  EXPECT_FALSE(cells[1].picture);
  EXPECT_EQ(cells[2].label, "2002");

  // A save without the save-empty flag drops the emptied face, so the reloaded file holds two
  // faces. Old face 2 is now at index 1, and its large picture still matches seed 2 from
  // AppendedArchive.
  ASSERT_TRUE(editor.Save());
  TFaceFile saved = Reload(path);
  EXPECT_EQ(saved.FaceCount(), 2) << "saved without the flag, the empty face is dropped";
  IndexedBitmap p;
  ASSERT_TRUE(saved.GetImage(ikLarge, 1, p));
  EXPECT_EQ(p.pixels, Picture(ikLarge, 2).pixels) << "the later face moved up";
}

// With the save-empty flag the emptied face is kept: entry 5 has no data, a zero stored size and
// width, and every frame and tag field is zero.
TEST_F(ClearedFaceTest, TheSaveEmptyFlagKeepsIt) {
  editor.SetSaveEmpty(true);
  ASSERT_TRUE(editor.Save());
  TFaceFile saved = Reload(path);
  EXPECT_EQ(saved.FaceCount(), 3);
  const TGrpInfo& info = saved.Entry(5).Info;
  EXPECT_FALSE(saved.Entry(5).HasData());
  EXPECT_EQ(info.StorSize, 0u);
  EXPECT_EQ(info.Width, 0u);
  EXPECT_EQ(info.FrameX + info.FrameY + info.Tag1 + info.Tag2, 0) << "an emptied face keeps no frame";
}

// 28 faces plus the append cell make 29 cells. In rows of 7 that is 5 rows, and with four rows a
// page the scroll maximum is 5 - 4 + 1 = 4 with a page step of 4. All 28 cells of the first page
// are faces, so the append cell starts off the page.
TEST_F(LimneryTest, ScrollingPagesByRowsAndTheLastPositionShowsTheAppendCellAlone) {
  OpenAppended(AppendedArchive("a.s10", 28));
  model::GridScroll scroll = editor.Scroll();
  EXPECT_EQ(scroll.max, 4);
  EXPECT_EQ(scroll.largeStep, 4);
  EXPECT_TRUE(scroll.enabled);
  EXPECT_EQ(EnabledCells(editor.Cells()), 28);

  // Position 4 puts the top at 4 * 7 = 28, so the last row holds only the append cell.
  editor.ScrollTo(4);
  EXPECT_EQ(editor.Top(), 28);
  auto cells = editor.Cells();
  EXPECT_TRUE(cells[0].enabled);
  EXPECT_FALSE(cells[0].picture);
  EXPECT_EQ(cells[0].label, "");
  EXPECT_EQ(EnabledCells(cells), 1);

  editor.ScrollTo(1);
  // Position 1 puts the top at 7, so the first cell is face 7, labelled 2007.
  EXPECT_EQ(editor.Cells()[0].label, "2007");

  // With two columns, 29 cells make 15 rows and a maximum of 14. The old top of 7 is rounded down
  // to the row start 6; position 5 then shows faces 10 and 11, and the third layout cell is
  // hidden.
  editor.SelectTab(1);  // large: two faces a page, a row of two per step
  scroll = editor.Scroll();
  EXPECT_EQ(editor.Layout().cols, 2);
  EXPECT_EQ(scroll.largeStep, 1);
  EXPECT_EQ(scroll.max, 14);
  EXPECT_EQ(editor.Top(), 6) << "the first face shown stays on the page, rounded to a row";
  editor.ScrollTo(5);
  cells = editor.Cells();
  EXPECT_EQ(cells[0].label, "2010");
  EXPECT_EQ(cells[1].label, "2011");
  EXPECT_FALSE(editor.Layout().cells[2].shown);
}

// 27 faces plus the append cell fill exactly four rows of 7, one page, so the maximum is 3 and the
// bar is disabled.
TEST_F(LimneryTest, FewFacesLeaveTheScrollBarDisabled) {
  OpenAppended(AppendedArchive("a.s10", 27));
  EXPECT_EQ(editor.Scroll().max, 3);
  EXPECT_FALSE(editor.Scroll().enabled);
  editor.SelectTab(2);  // tiny: 7 x 4 again
  EXPECT_EQ(editor.Layout().cells[0].image.w, 32);
  EXPECT_EQ(editor.Layout().cells[0].image.x, 24);
}

// With base 40, cell 3 is face 2 with seed 42 and frame (2, 4) from AppendedArchive's (i, 2i); the
// packed entries still load as full pictures.
TEST_F(LimneryTest, SelectingAFaceLoadsItsFivePicturesAndFrameAndNothingIsPending) {
  OpenAppended(AppendedArchive("a.s10", 3, 40, /*packed=*/true));
  editor.SelectCell(3);
  EXPECT_EQ(editor.Selected(), 2);
  for (int kind = 0; kind < kImageKindCount; ++kind) {
    ASSERT_FALSE(editor.Area().IsEmpty(kind)) << kind;
    EXPECT_EQ(editor.Area().Picture(kind)->pixels, Picture(kind, 42).pixels) << kind;
  }
  EXPECT_EQ(editor.Area().FrameX(), 2);
  EXPECT_EQ(editor.Area().FrameY(), 4);
  EXPECT_FALSE(editor.Area().Pending());
  // With nothing pending, Apply succeeds without marking the archive modified.
  EXPECT_TRUE(editor.Apply()) << "nothing pending: nothing to do";
  EXPECT_FALSE(editor.Appended().Modified);
}

// Each Ask takes one queued answer: Cancel keeps the face and its edits, No drops the edits and
// moves, and Yes applies them and then moves.
TEST_F(LimneryTest, SelectingAnotherFaceAsksAboutPendingEdits) {
  OpenAppended(AppendedArchive("a.s10", 3));
  editor.SelectCell(1);
  editor.FlipImage(ikSmallLeft);

  ui.answers = {Answer::kCancel};
  editor.SelectCell(2);
  EXPECT_EQ(editor.Selected(), 0) << "Cancel stays on the face";
  EXPECT_TRUE(editor.Area().Pending());

  ui.answers = {Answer::kNo};
  editor.SelectCell(2);
  EXPECT_EQ(editor.Selected(), 1);
  EXPECT_FALSE(editor.Appended().Modified) << "No drops the edits";

  editor.FlipImage(ikSmallLeft);
  ui.answers = {Answer::kYes};
  editor.SelectCell(3);
  EXPECT_EQ(ui.asked.back(), "头像已经改变。\n应用修改吗？");
  EXPECT_TRUE(editor.Appended().Modified);
  ui.ExpectDone();
}

// Dragging to (500, 400) clamps the frame at 79 and 59, the same bounds AppendedArchive keeps with
// i % 80 and 2i % 60. The area becomes pending only on release, and a move after release returns
// false.
TEST_F(LimneryTest, DraggingTheFramePastTheCornerStopsAt79And59) {
  OpenAppended(AppendedArchive("a.s10", 1));
  editor.SelectCell(1);
  EXPECT_TRUE(editor.FramePress(100, 100));
  EXPECT_EQ(editor.Area().FrameX(), 20);
  EXPECT_EQ(editor.Area().FrameY(), 10);
  EXPECT_TRUE(editor.FrameMove(500, 400));
  EXPECT_EQ(editor.Area().FrameX(), 79);
  EXPECT_EQ(editor.Area().FrameY(), 59);
  EXPECT_FALSE(editor.Area().Pending()) << "pending only once released";
  EXPECT_TRUE(editor.FrameRelease(239, 239));
  EXPECT_TRUE(editor.Area().Pending());
  EXPECT_FALSE(editor.FrameMove(0, 0)) << "the drag ended";
  EXPECT_EQ(editor.Area().FrameX(), 79);

  EXPECT_TRUE(editor.Apply());
  EXPECT_TRUE(editor.Save());
  TFaceFile saved = Reload(editor.Appended().FileName);
  EXPECT_EQ(saved.GetFrameX(0), 79);
  EXPECT_EQ(saved.GetFrameY(0), 59);
}

// A new archive's face has no large picture, so a press starts no drag and release reports nothing
// to do.
TEST_F(LimneryTest, TheFrameDoesNotMoveWithoutALargePicture) {
  editor.New();
  editor.SelectCell(1);
  EXPECT_FALSE(editor.FramePress(100, 100));
  EXPECT_FALSE(editor.Area().Dragging());
  EXPECT_FALSE(editor.FrameRelease(100, 100));
  EXPECT_FALSE(editor.Area().Pending());
}

// A 40 x 30 small picture stays at its imported size in the area until Apply. Apply pads it to 64
// wide, keeps the original pixels at their places and fills the added columns and rows with index
// 0.
TEST_F(LimneryTest, ASmallerPictureIsExtendedWithIndexZeroWhenApplied) {
  editor.New();
  editor.SelectCell(1);
  FillArea(Face(3));
  const std::string bmp = Path("narrow.bmp");
  ASSERT_TRUE(formats::WriteFileReplacing(bmp, WriteBmp8(Picture(ikSmall, 50, 40, 30)), false));
  ui.files.push_back(bmp);
  editor.ImportBmp(ikSmall);
  ASSERT_EQ(editor.Area().Picture(ikSmall)->width, 40) << "imported as it is";
  ASSERT_TRUE(editor.Apply());
  const IndexedBitmap& stored = *editor.Area().Picture(ikSmall);
  EXPECT_EQ(stored.width, 64) << "the editing area shows the picture as stored";
  EXPECT_EQ(stored.At(39, 29), Picture(ikSmall, 50, 40, 30).At(39, 29));
  EXPECT_EQ(stored.At(40, 0), 0);
  EXPECT_EQ(stored.At(0, 30), 0);
}

// After New no face is selected, so Apply fails with kNoFaceSelected and the imported face stays
// pending.
TEST_F(LimneryTest, ApplyWithoutASelectedFaceSaysWhy) {
  editor.New();
  FillArea(Face(3));
  EXPECT_FALSE(editor.Apply());
  EXPECT_EQ(ui.TakeTold(), model::kNoFaceSelected);
  EXPECT_TRUE(editor.Area().Pending());
}

}  // namespace
}  // namespace limnery::test
