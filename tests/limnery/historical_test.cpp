// Historical mode: the panel's three rows and Apply across their archives.
#include "limnery_fixture.h"

#include "limnery/model/messages.h"

namespace limnery::test {
namespace {

using model::kRowLarge;
using model::kRowSmall;
using model::kRowTiny;

// Each test runs in historical mode, where each of the three rows opens its own single-kind
// archive.
class HistoricalTest : public LimneryTest {
 protected:
  void SetUp() override {
    editor.SetMode(model::Mode::kHistorical);
    ASSERT_EQ(editor.CurrentMode(), model::Mode::kHistorical);
  }
  // Opens the three rows on archives of `faces` faces each.
  void OpenRows(int faces) {
    // Each row gets a different seed base (100, 200, 300), so face i's pictures in different rows
    // differ.
    paths[kRowLarge] = HistoricalArchive("large.s10", gtLarge, faces, 100);
    paths[kRowSmall] = HistoricalArchive("small.s10", gtSmall, faces, 200);
    paths[kRowTiny] = HistoricalArchive("tiny.s10", gtTiny, faces, 300);
    for (int row = 0; row < model::kRows; ++row) {
      // Each RowOpen takes the next queued file from the scripted dialog.
      ui.files.push_back(paths[static_cast<size_t>(row)]);
      editor.RowOpen(row);
      ASSERT_EQ(editor.RowName(row), paths[static_cast<size_t>(row)]);
    }
    // Byte snapshots taken after opening, indexed like paths, let later checks tell which files a
    // save rewrote.
    for (auto& p : paths) before.push_back(ReadAll(p));
  }
  std::array<std::string, 3> paths;
  std::vector<Bytes> before;
};

// A row refuses an archive whose type belongs to another row and keeps the one it had; an appended
// archive is refused too, and the tiny row stays closed.
TEST_F(HistoricalTest, ARowRefusesAnArchiveOfAnotherTypeAndKeepsItsOwn) {
  const std::string large = HistoricalArchive("large.s10", gtLarge, 2);
  ui.files.push_back(large);
  editor.RowOpen(kRowLarge);
  ui.files.push_back(HistoricalArchive("small.s10", gtSmall, 2));
  editor.RowOpen(kRowLarge);
  EXPECT_EQ(ui.TakeTold(), "文件类型不符！");
  EXPECT_EQ(editor.RowName(kRowLarge), large);
  ui.files.push_back(AppendedArchive("a.s10", 2));
  editor.RowOpen(kRowTiny);
  EXPECT_EQ(ui.TakeTold(), "文件类型不符！");
  EXPECT_FALSE(editor.Row(kRowTiny).IsOpen());
}

// At position 18 the top is 18 * 7 = 126, so cells[3] is face 129; the next cell is labelled 131.
// Closing a row that is not the current tab's leaves the grid alone, but the large tab with its
// row closed reports a count of -1 and no enabled cells.
TEST_F(HistoricalTest, TheGridShowsTheCurrentTabsRowWithHistoricalNumbers) {
  OpenRows(140);
  EXPECT_EQ(editor.Kind(), ikSmall);
  EXPECT_EQ(editor.Count(), 140);
  editor.ScrollTo(18);
  auto cells = editor.Cells();
  EXPECT_EQ(cells[3].label, "129");
  EXPECT_EQ(cells[4].label, "131") << "130 is left out";
  editor.RowClose(kRowLarge);  // not the current row: the grid stays
  EXPECT_EQ(editor.Count(), 140);
  editor.SelectTab(1);
  EXPECT_EQ(editor.Count(), -1);
  for (const auto& cell : editor.Cells()) EXPECT_FALSE(cell.enabled);
}

// Cell 2 is face 1. Large, small and tiny load from their rows with frame X 5 from
// HistoricalArchive, while both side pictures start empty. Apply refuses the face until CopySmall
// fills them, and only the row whose picture changed is marked modified.
TEST_F(HistoricalTest, AFaceLoadsFromEveryRowAndNeedsItsLeftAndRightFilledBeforeApply) {
  OpenRows(4);
  editor.SelectCell(2);
  EXPECT_FALSE(editor.Area().IsEmpty(ikLarge));
  EXPECT_FALSE(editor.Area().IsEmpty(ikSmall));
  EXPECT_FALSE(editor.Area().IsEmpty(ikTiny));
  EXPECT_TRUE(editor.Area().IsEmpty(ikSmallLeft)) << "no archive holds them";
  EXPECT_EQ(editor.Area().FrameX(), 5);

  editor.FlipImage(ikLarge);
  EXPECT_FALSE(editor.Apply());
  EXPECT_EQ(ui.TakeTold(), model::kPartialFace);
  editor.CopySmall(ikSmallLeft);
  editor.CopySmall(ikSmallRight);
  ASSERT_TRUE(editor.Apply());
  EXPECT_TRUE(ui.told.empty()) << "left and right have no archive in this mode: nothing to name";
  EXPECT_TRUE(editor.Row(kRowLarge).Modified);
  EXPECT_FALSE(editor.Row(kRowSmall).Modified) << "only the archives that changed";
  EXPECT_FALSE(editor.Row(kRowTiny).Modified);

  // SaveAll rewrites only the large file, as the byte snapshots show.
  editor.SaveAll();
  EXPECT_NE(ReadAll(paths[kRowLarge]), before[kRowLarge]);
  EXPECT_EQ(ReadAll(paths[kRowSmall]), before[kRowSmall]);
  EXPECT_EQ(ReadAll(paths[kRowTiny]), before[kRowTiny]);
  TFaceFile large = Reload(paths[kRowLarge]);
  IndexedBitmap p;
  ASSERT_TRUE(large.GetImage(ikLarge, 1, p));
  IndexedBitmap flipped = Picture(ikLarge, 101);
  // Reverses each pixel row in place, the horizontal mirror the test expects FlipImage to produce.
  for (int y = 0; y < flipped.height; ++y) std::reverse(&flipped.At(0, y), &flipped.At(0, y) + flipped.width);
  EXPECT_EQ(p.pixels, flipped.pixels);
  EXPECT_EQ(large.GetFrameX(1), 5) << "the frame is kept with the new picture";
  ui.ExpectDone();
}

// The tiny row now holds only face 0, so face 2 has no tiny picture to replace. Apply stores the
// flipped small picture and names the tiny kind it could not store; the tiny and large rows stay
// unmodified.
TEST_F(HistoricalTest, ApplyStoresAKindOnlyWhereItsArchiveHoldsTheFaceAndNamesTheRest) {
  OpenRows(3);
  editor.RowClose(kRowTiny);
  ui.files.push_back(HistoricalArchive("tiny2.s10", gtTiny, 1, 400));
  editor.RowOpen(kRowTiny);  // holds only face 0
  editor.SelectCell(3);
  EXPECT_TRUE(editor.Area().IsEmpty(ikTiny));
  editor.CopySmall(ikSmallLeft);
  editor.CopySmall(ikSmallRight);
  editor.MakeTiny();
  editor.FlipImage(ikSmall);
  ASSERT_TRUE(editor.Apply());
  EXPECT_EQ(ui.TakeTold(), model::KindsNotStored({ikTiny}));
  EXPECT_TRUE(editor.Row(kRowSmall).Modified);
  EXPECT_FALSE(editor.Row(kRowTiny).Modified);
  EXPECT_FALSE(editor.Row(kRowLarge).Modified);
  EXPECT_EQ(Reload(paths[kRowSmall]).FaceCount(), 3);
}

// The small archive stays unpacked even with the packed flag on. Pictures start at 276 + 5 * 24 =
// 396, and the file ends after five 6144-byte pictures at 31116 bytes. Face 3's flipped picture
// (seed 203) sits at 396 + 3 * 6144 = 18828.
TEST_F(HistoricalTest, SavingTheSmallArchiveKeepsItsPicturesAtTheirFixedPlaces) {
  OpenRows(5);
  editor.SetSavePacked(true);  // never applies to the small archive
  editor.SelectCell(4);
  editor.FlipImage(ikSmall);
  editor.CopySmall(ikSmallLeft);
  editor.CopySmall(ikSmallRight);
  ASSERT_TRUE(editor.Apply());
  ASSERT_TRUE(editor.RowSave(kRowSmall));
  const Bytes file = ReadAll(paths[kRowSmall]);
  const size_t dataStart = 276 + 5 * 24;
  ASSERT_EQ(file.size(), dataStart + 5 * 6144);
  IndexedBitmap flipped = Picture(ikSmall, 203);
  for (int y = 0; y < flipped.height; ++y) std::reverse(&flipped.At(0, y), &flipped.At(0, y) + flipped.width);
  EXPECT_TRUE(std::equal(flipped.pixels.begin(), flipped.pixels.end(), file.begin() + dataStart + 3 * 6144));
  TFaceFile saved = Reload(paths[kRowSmall]);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(saved.Entry(i).IsPacked());
}

// RowSave of a new, unchanged archive asks nothing and succeeds. RowSaveAs of it fails with
// kNothingToSave, creates no file and leaves the row marked new.
TEST_F(HistoricalTest, RowSaveOfANewUnchangedArchiveWritesNothingButSaveAsDoes) {
  editor.RowNew(kRowTiny);
  EXPECT_EQ(editor.RowName(kRowTiny), "未命名");
  EXPECT_TRUE(editor.RowSave(kRowTiny));
  ui.ExpectDone();
  ui.files.push_back(Path("t.s10"));
  EXPECT_FALSE(editor.RowSaveAs(kRowTiny));
  EXPECT_EQ(ui.TakeTold(), model::kNothingToSave) << "an archive without faces has no entry to write";
  EXPECT_FALSE(std::filesystem::exists(Path("t.s10")));
  EXPECT_TRUE(editor.Row(kRowTiny).IsNew);
}

// Close and New each ask the save question for a modified row first. Cancel leaves the row as it
// was, and Yes saves before closing.
TEST_F(HistoricalTest, TheRowSaveQueryRunsBeforeNewOpenAndClose) {
  OpenRows(2);
  editor.SelectCell(1);
  editor.FlipImage(ikSmall);
  editor.CopySmall(ikSmallLeft);
  editor.CopySmall(ikSmallRight);
  ASSERT_TRUE(editor.Apply());
  ui.answers = {Answer::kCancel};
  editor.RowClose(kRowSmall);
  EXPECT_TRUE(editor.Row(kRowSmall).IsOpen());
  EXPECT_EQ(ui.asked.back(), "small.s10 文件已经改变。\n想保存文件吗？");
  ui.answers = {Answer::kCancel};
  editor.RowNew(kRowSmall);
  EXPECT_EQ(editor.RowName(kRowSmall), paths[kRowSmall]);
  ui.answers = {Answer::kYes};
  editor.RowClose(kRowSmall);
  EXPECT_FALSE(editor.Row(kRowSmall).IsOpen());
  EXPECT_NE(ReadAll(paths[kRowSmall]), before[kRowSmall]);
  ui.ExpectDone();
}

// Only large and tiny changed, since the side copies are not stored in this mode. The two queued
// answers go to those rows: Cancel keeps large open and No closes tiny unsaved, while unchanged
// small closes without a question.
TEST_F(HistoricalTest, CloseAllStopsOnlyTheRowWhoseQueryIsCancelled) {
  OpenRows(2);
  editor.SelectCell(1);
  editor.FlipImage(ikLarge);
  editor.FlipImage(ikTiny);
  editor.CopySmall(ikSmallLeft);
  editor.CopySmall(ikSmallRight);
  ASSERT_TRUE(editor.Apply());
  ui.answers = {Answer::kCancel, Answer::kNo};  // large: cancel; tiny: drop
  editor.CloseAll();
  EXPECT_TRUE(editor.Row(kRowLarge).IsOpen());
  EXPECT_FALSE(editor.Row(kRowSmall).IsOpen());
  EXPECT_FALSE(editor.Row(kRowTiny).IsOpen());
  ui.ExpectDone();
}

// MayClose asks first about the pending face and then about each modified archive, returning false
// if any answer is Cancel. The second call asks only about the two archives: the edits were
// applied on the first call, and the No given for large did not stop it being asked again.
TEST_F(HistoricalTest, ClosingTheWindowSettlesEditsAndAsksAboutEveryModifiedArchive) {
  OpenRows(2);
  editor.SelectCell(1);
  editor.FlipImage(ikLarge);
  editor.FlipImage(ikTiny);
  editor.CopySmall(ikSmallLeft);
  editor.CopySmall(ikSmallRight);

  ui.answers = {Answer::kYes, Answer::kNo, Answer::kCancel};  // apply; large: drop; tiny: cancel
  EXPECT_FALSE(editor.MayClose());
  ASSERT_EQ(ui.asked.size(), 3u);
  EXPECT_EQ(ui.asked[0], "头像已经改变。\n应用修改吗？");
  EXPECT_EQ(ui.asked[1], "large.s10 文件已经改变。\n想保存文件吗？");
  EXPECT_EQ(ui.asked[2], "tiny.s10 文件已经改变。\n想保存文件吗？");

  ui.asked.clear();
  ui.answers = {Answer::kYes, Answer::kYes};
  EXPECT_TRUE(editor.MayClose());
  EXPECT_EQ(ui.asked.size(), 2u);
  EXPECT_NE(ReadAll(paths[kRowLarge]), before[kRowLarge]);
  EXPECT_NE(ReadAll(paths[kRowTiny]), before[kRowTiny]);
  EXPECT_EQ(ReadAll(paths[kRowSmall]), before[kRowSmall]);
  ui.ExpectDone();
}

// Clearing every kind and applying empties face 1's entry in all three rows and marks each row
// modified.
TEST_F(HistoricalTest, ClearingAFaceEmptiesItInEveryRowThatHoldsIt) {
  OpenRows(3);
  editor.SelectCell(2);
  for (int kind = 0; kind < kImageKindCount; ++kind) editor.ClearImage(kind);
  ASSERT_TRUE(editor.Apply());
  for (int row = 0; row < model::kRows; ++row) {
    EXPECT_TRUE(editor.Row(row).Modified) << row;
    EXPECT_FALSE(editor.Row(row).File->Entry(1).HasData()) << row;
  }
}

}  // namespace
}  // namespace limnery::test
