// The editing area's image actions and exchange files, through the editor's
// commands as the window runs them.
#include "limnery_fixture.h"

#include "limnery/model/messages.h"

namespace limnery::test {
namespace {

// Takes its own copy and reverses each row in place, relying on a row's width pixels lying
// together from At(0, y); it gives the expected result of a horizontal flip.
IndexedBitmap Flipped(IndexedBitmap b) {
  for (int y = 0; y < b.height; ++y) std::reverse(&b.At(0, y), &b.At(0, y) + b.width);
  return b;
}

TEST_F(LimneryTest, PopupEntriesFollowWhatTheAreaHolds) {
  struct Case {
    int kind;
    bool small;  // the small picture is there
    bool self;   // the picture itself is there
    model::ImageMenu expected;
  };
  // Expected fields in order: exportBmp, clear, flip, copySmall, makeTiny. A picture that is there
  // allows export, clear and flip; an empty small-left with the small picture present allows only
  // copySmall; an empty tiny allows only makeTiny, and only while the small picture is there.
  const Case cases[] = {
      {ikLarge, true, true, {true, true, true, false, false}},
      {ikLarge, true, false, {false, false, false, false, false}},
      {ikSmallLeft, true, false, {false, false, false, true, false}},
      {ikSmallRight, false, true, {true, true, true, false, false}},
      {ikTiny, true, false, {false, false, false, false, true}},
      {ikTiny, false, false, {false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    editor.New();
    editor.SelectCell(1);
    FillArea(Face(1));
    if (!c.small) editor.ClearImage(ikSmall);
    // The small picture's presence is set by c.small alone, so it is not cleared a second time
    // here.
    if (!c.self && c.kind != ikSmall) editor.ClearImage(c.kind);
    const model::ImageMenu m = editor.ImageMenuOf(c.kind);
    EXPECT_EQ(m.exportBmp, c.expected.exportBmp) << c.kind;
    EXPECT_EQ(m.clear, c.expected.clear) << c.kind;
    EXPECT_EQ(m.flip, c.expected.flip) << c.kind;
    EXPECT_EQ(m.copySmall, c.expected.copySmall) << c.kind;
    EXPECT_EQ(m.makeTiny, c.expected.makeTiny) << c.kind;
    // Close asks about the filled area; No drops it, so the next case's New starts empty.
    ui.answers = {Answer::kNo};
    editor.Close();
  }
}

TEST_F(LimneryTest, FlipMirrorsEachRow) {
  editor.New();
  editor.SelectCell(1);
  FillArea(Face(4));
  editor.FlipImage(ikLarge);
  EXPECT_EQ(editor.Area().Picture(ikLarge)->pixels, Flipped(Picture(ikLarge, 4)).pixels);
  EXPECT_TRUE(editor.Area().IsChanged(ikLarge));
}

TEST_F(LimneryTest, CopySmallAndMakeTinyDeriveFromTheSmallPicture) {
  editor.New();
  editor.SelectCell(1);
  FillArea(Face(4));
  // Flipping first makes both the copy and the tiny picture come from the edited small picture,
  // not from the face as filled.
  editor.FlipImage(ikSmall);
  editor.CopySmall(ikSmallRight);
  EXPECT_EQ(*editor.Area().Picture(ikSmallRight), *editor.Area().Picture(ikSmall));
  editor.MakeTiny();
  const IndexedBitmap& tiny = *editor.Area().Picture(ikTiny);
  const IndexedBitmap& small = *editor.Area().Picture(ikSmall);
  ASSERT_EQ(tiny.width, 32);
  ASSERT_EQ(tiny.height, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(tiny.At(x, y), small.At(2 * x, 2 * y)) << x << "," << y;
  EXPECT_EQ(tiny.palette, small.palette);
}

TEST_F(LimneryTest, MakeTinySamplesOnlyInsideASmallerSmallPicture) {
  editor.New();
  editor.SelectCell(1);
  const std::string bmp = Path("tiny-small.bmp");
  const IndexedBitmap little = Picture(ikSmall, 9, 10, 7);
  ASSERT_TRUE(formats::WriteFileReplacing(bmp, WriteBmp8(little), false));
  ui.files.push_back(bmp);
  editor.ImportBmp(ikSmall);
  editor.MakeTiny();
  const IndexedBitmap& tiny = *editor.Area().Picture(ikTiny);
  // Tiny (4, 3) samples little's (8, 6), which lies inside; (5, 0) would sample x = 10 and (0, 4)
  // y = 8, both outside, so they take index 0.
  EXPECT_EQ(tiny.At(4, 3), little.At(8, 6));
  EXPECT_EQ(tiny.At(5, 0), 0) << "beyond the small picture: index 0";
  EXPECT_EQ(tiny.At(0, 4), 0);
  EXPECT_EQ(tiny.At(31, 39), 0);
}

TEST_F(LimneryTest, ImportingANon8BitBitmapIsRefusedAndChangesNothing) {
  editor.New();
  editor.SelectCell(1);
  Bytes bmp = WriteBmp8(Picture(ikSmall, 1));
  // Byte 28 of a BMP file is the info header's bits-per-pixel field: 14 bytes of file header plus
  // 14 into the info header.
  bmp[28] = 24;  // bits per pixel
  ASSERT_TRUE(formats::WriteFileReplacing(Path("rgb.bmp"), bmp, false));
  ui.files.push_back(Path("rgb.bmp"));
  editor.ImportBmp(ikSmall);
  EXPECT_EQ(ui.TakeTold(), "非256色位图！");
  EXPECT_TRUE(editor.Area().IsEmpty(ikSmall));
  // A refused import leaves nothing to apply.
  EXPECT_FALSE(editor.Area().Pending());
}

TEST_F(LimneryTest, ImportingALargePictureMovesTheFrameBackToTheCorner) {
  OpenAppended(AppendedArchive("a.s10", 12));
  editor.SelectCell(12);
  // The face starts with a nonzero frame, so the move back to 0 can be seen.
  ASSERT_EQ(editor.Area().FrameX(), 11);
  ASSERT_TRUE(formats::WriteFileReplacing(Path("large.bmp"), WriteBmp8(Picture(ikLarge, 3)), false));
  ui.files.push_back(Path("large.bmp"));
  editor.ImportBmp(ikLarge);
  EXPECT_EQ(editor.Area().FrameX(), 0);
  EXPECT_EQ(editor.Area().FrameY(), 0);
}

TEST_F(LimneryTest, ExportedBitmapReadsBackAsThePicture) {
  editor.New();
  editor.SelectCell(1);
  FillArea(Face(5));
  ui.files.push_back(Path("out.bmp"));
  editor.ExportBmp(ikSmallLeft);
  EXPECT_EQ(ui.dialogs.back().filter, "256 色位图 (*.bmp)|*.bmp");
  EXPECT_EQ(ui.dialogs.back().defaultExt, "bmp");
  const auto back = ReadBmp8(ReadAll(Path("out.bmp")));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pixels, Picture(ikSmallLeft, 5).pixels);
}

TEST_F(LimneryTest, AFailedExportLeavesNoFileBehind) {
  editor.New();
  editor.SelectCell(1);
  FillArea(Face(5));
  // Both exports run while the flush step is made to fail; the failure is cleared only after the
  // second.
  formats::NumberTempFilesForTesting(1000);
  formats::FailIoStepForTesting(formats::IoStep::kFlush);
  ui.files.push_back(Path("out.bmp"));
  editor.ExportBmp(ikSmall);
  ui.files.push_back(Path("out.SXF"));
  editor.ExportSxf();
  formats::FailIoStepForTesting(std::nullopt);
  formats::NumberTempFilesForTesting(std::nullopt);
  // One report for each failed export.
  EXPECT_EQ(ui.told.size(), 2u);
  ui.told.clear();
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(dir.Path())) left.push_back(e.path().filename().string());
  // directory_iterator gives no fixed order, but with a single expected name the comparison does
  // not depend on it.
  EXPECT_EQ(left, std::vector<std::string>{"fill.SXF"}) << "no export and no temporary file";
}

TEST_F(LimneryTest, SxfExportWithTheFrameInTheCornerAndReimport) {
  OpenAppended(AppendedArchive("a.s10", 1));
  editor.SelectCell(1);
  editor.FramePress(239, 239);
  editor.FrameRelease(239, 239);
  ui.files.push_back(Path("face.SXF"));
  editor.ExportSxf();
  EXPECT_EQ(ui.dialogs.back().filter, "*.SXF (*.SXF)|*.SXF");
  const Bytes file = ReadAll(Path("face.SXF"));
  // 79500 is also the size the short-file message below demands.
  ASSERT_EQ(file.size(), 79500u);
  EXPECT_EQ(file[42], 0x4F);
  EXPECT_EQ(file[43], 0x3B);

  ui.answers = {Answer::kNo};
  // The frame press left pending edits, so leaving cell 1 asks; No drops them instead of applying.
  editor.SelectCell(2);  // the append cell: an empty area
  ui.files.push_back(Path("face.SXF"));
  editor.ImportSxf();
  // The frame that the export wrote after the press at (239, 239) comes back as 79, 59.
  EXPECT_EQ(editor.Area().FrameX(), 79);
  EXPECT_EQ(editor.Area().FrameY(), 59);
  for (int kind = 0; kind < kImageKindCount; ++kind) {
    ASSERT_FALSE(editor.Area().IsEmpty(kind));
    // Cell 1 holds face 0 of the archive, so every kind must match face 0's picture.
    EXPECT_EQ(editor.Area().Picture(kind)->pixels, Picture(kind, 0).pixels) << kind;
    EXPECT_EQ(editor.Area().Picture(kind)->palette, Picture(kind, 0).palette) << kind;
    EXPECT_TRUE(editor.Area().IsChanged(kind));
  }
  // Imported pictures stay pending until applied.
  EXPECT_TRUE(editor.Area().Pending());
}

TEST_F(LimneryTest, SxfExportIsRefusedBeforeAnyFileWhenAPictureIsMissing) {
  editor.New();
  editor.SelectCell(1);
  FillArea(Face(2));
  editor.ClearImage(ikSmallRight);
  editor.ExportSxf();  // no dialog
  EXPECT_EQ(ui.TakeTold(), "导出SXF需要全部五个图像，“小头像 右”还是空的。");
  ui.ExpectDone();
}

TEST_F(LimneryTest, RefusedExchangeFilesLeaveTheAreaAsItWas) {
  OpenAppended(AppendedArchive("a.s10", 1));
  editor.SelectCell(1);
  const EditArea before = editor.Area();
  Bytes sxf = *WriteSxf(Face(3));
  Bytes wrong = sxf;
  wrong[0] = 'Z';
  struct Case {
    const char* name;
    Bytes bytes;
    bool sfx;
    std::string message;
  };
  // Each file is one byte short of its full size: 79499 against 79500, 73223 against 73224.
  const Case cases[] = {
      {"wrong.SXF", wrong, false, "非SXF格式文件!"},
      {"short.SXF", Bytes(sxf.begin(), sxf.begin() + 79499), false,
       "SXF文件不完整：只有 79499 字节，应为 79500 字节。"},
      {"short.SFX", Bytes(73223, 0), true, "SFX文件不完整：只有 73223 字节，应为 73224 字节。"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(formats::WriteFileReplacing(Path(c.name), c.bytes, false));
    ui.files.push_back(Path(c.name));
    if (c.sfx)
      editor.ImportSfx();
    else
      editor.ImportSxf();
    EXPECT_EQ(ui.TakeTold(), c.message);
    EXPECT_FALSE(editor.Area().Pending());
    for (int kind = 0; kind < kImageKindCount; ++kind)
      EXPECT_EQ(editor.Area().Picture(kind), before.Picture(kind)) << c.name;
  }
}

TEST_F(LimneryTest, SfxImportLeavesSmallLeftAndAnEmptyOneBlocksApplyUntilCopied) {
  editor.New();
  editor.SelectCell(1);
  // The third argument of Face sets the frame X of 70 that the check below expects.
  ASSERT_TRUE(formats::WriteFileReplacing(Path("face.SFX"), *WriteSfx(Face(6, 70, 50)), false));
  ui.files.push_back(Path("face.SFX"));
  editor.ImportSfx();
  EXPECT_TRUE(editor.Area().IsEmpty(ikSmallLeft));
  EXPECT_EQ(editor.Area().FrameX(), 70);
  // Apply is refused while small-left is empty, with the partial-face message.
  EXPECT_FALSE(editor.Apply());
  EXPECT_EQ(ui.TakeTold(), model::kPartialFace);
  // Copying the small picture into small-left fills the gap, so Apply then succeeds and the new
  // archive holds one face.
  editor.CopySmall(ikSmallLeft);
  EXPECT_TRUE(editor.Apply());
  EXPECT_EQ(editor.Count(), 1);

  // Over a filled face, the small-left picture stays.
  editor.SelectCell(1);
  // Flipping makes small-left differ from anything the SFX file could supply, so keeping it is
  // visible after the import.
  editor.FlipImage(ikSmallLeft);
  const IndexedBitmap left = *editor.Area().Picture(ikSmallLeft);
  ui.files.push_back(Path("face.SFX"));
  editor.ImportSfx();
  EXPECT_EQ(*editor.Area().Picture(ikSmallLeft), left);
}

}  // namespace
}  // namespace limnery::test
