// Limnery on the demo's own archives: they load, save back unchanged, and what
// it saves the other programs' portrait reader still reads.
#include "limnery_fixture.h"

#include "editor/portraits.h"
#include "s10/demo.h"

namespace limnery::test {
namespace {

// The demo archives take seconds to draw and pack: once for the suite.
class DemoArchives : public LimneryTest {
 protected:
  // Runs once before the suite's first test and writes the demo archives into one scratch folder
  // that every test reads through Demo; a test that wrote there would change what later tests see,
  // which is why editing tests work on Copy instead.
  static void SetUpTestSuite() {
    demo_ = new test_support::ScratchDir("limnery_demo");
    s10cli::demo::WriteDemoPortraits(demo_->Path());
  }
  // Frees the folder made in SetUpTestSuite and clears the pointer, so a later run of the suite's
  // setup starts again from nullptr.
  static void TearDownTestSuite() {
    delete demo_;
    demo_ = nullptr;
  }
  // The demo's archives lie in the GRP folder under the scratch path.
  static std::string Demo(const char* name) { return (demo_->Path() / "GRP" / name).string(); }
  // A copy to edit, so each test starts from the demo as written.
  std::string Copy(const char* name) {
    // copy_file without options throws when the target already exists, so each name can be copied
    // only once per test.
    std::filesystem::copy_file(Demo(name), Path(name));
    return Path(name);
  }

  // Shared by every test of the suite; set in SetUpTestSuite, cleared in TearDownTestSuite.
  static test_support::ScratchDir* demo_;
};

test_support::ScratchDir* DemoArchives::demo_ = nullptr;

TEST_F(DemoArchives, TheLargeArchiveHoldsEveryHistoricalFacePackedWithItsFrame) {
  TFaceFile large;
  ASSERT_TRUE(large.Load(Demo("GrpFaceL.s10")));
  EXPECT_EQ(large.Type(), gtLarge);
  ASSERT_EQ(large.FaceCount(), kHistoricalFaceCount);
  for (int face = 0; face < large.FaceCount(); ++face) {
    ASSERT_TRUE(large.Entry(face).IsPacked()) << face;
    ASSERT_GT(large.GetFrameX(face), 0) << face;
    ASSERT_LE(large.GetFrameX(face), kMaxFrameX);
    ASSERT_GT(large.GetFrameY(face), 0) << face;
    ASSERT_LE(large.GetFrameY(face), kMaxFrameY);
  }
  IndexedBitmap last;
  // Index kHistoricalFaceCount - 1 is the last face, so this reaches the far end of the packed
  // archive.
  EXPECT_TRUE(large.GetImage(ikLarge, kHistoricalFaceCount - 1, last));
  EXPECT_EQ(last.width, 240);
}

TEST_F(DemoArchives, SaveAsOfAnUntouchedArchiveGivesIdenticalBytes) {
  struct Case {
    const char* name;
    int row;  // the panel's row, or -1 for the appended archive
  };
  // The appended archive goes through Open and SaveAs; the historical ones go through their panel
  // rows.
  const Case cases[] = {{"GrpAFace.s10", -1}, {"GrpFaceL.s10", model::kRowLarge}, {"GrpFaceS.s10", model::kRowSmall},
                        {"GrpFaceT.s10", model::kRowTiny}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string copy = Path(std::string("copy-") + c.name);
    ui.files = {Demo(c.name), copy};
    // Open takes the first entry of ui.files and SaveAs the second; after Close the mode is
    // switched to historical, which is refused while an appended archive is open.
    if (c.row < 0) {
      editor.Open();
      ASSERT_TRUE(editor.SaveAs());
      editor.Close();
      editor.SetMode(model::Mode::kHistorical);
    } else {
      editor.RowOpen(c.row);
      ASSERT_TRUE(editor.RowSaveAs(c.row));
    }
    // A byte-for-byte match, packing included.
    EXPECT_EQ(ReadAll(copy), ReadAll(Demo(c.name)));
    ui.ExpectDone();
  }
}

TEST_F(DemoArchives, WhatAPackedSaveWritesThePortraitReaderReads) {
  const std::string archive = Copy("GrpAFace.s10");
  OpenAppended(archive);
  editor.ScrollTo(3);     // the last row: faces 21 to 23, then the append cell
  editor.SelectCell(4);  // the append position after the 24 faces
  FillArea(Face(77));
  ASSERT_TRUE(editor.Apply());
  editor.SetSavePacked(true);
  ASSERT_TRUE(editor.Save());

  editor::ArchivePaths paths;
  paths.appended = archive;
  paths.faces = Demo("GrpFaceS.s10");
  editor::FaceArchives reader;
  reader.Open(paths);
  // The demo's 24 faces plus the one just appended.
  ASSERT_EQ(reader.AppendedFaceCount(), 25);
  // The reader numbers appended faces from 2000, so the 25th face, at index 24, is 2024; the loop
  // below reads 2000 + face.
  const auto added = reader.ReadFace(2024);
  ASSERT_TRUE(added);
  EXPECT_EQ(added->pixels, Picture(ikSmall, 77).pixels);
  TFaceFile saved = Reload(archive);
  for (int face = 0; face < 24; ++face) {
    IndexedBitmap small;
    ASSERT_TRUE(saved.GetImage(ikSmall, face, small));
    const auto read = reader.ReadFace(2000 + face);
    ASSERT_TRUE(read) << face;
    EXPECT_EQ(read->pixels, small.pixels) << face;
  }
}

TEST_F(DemoArchives, AnEditedHistoricalSmallArchiveStaysReadableAtItsFixedPlaces) {
  const std::string small = Copy("GrpFaceS.s10");
  const std::string large = Copy("GrpFaceL.s10");
  const std::string tiny = Copy("GrpFaceT.s10");
  editor.SetMode(model::Mode::kHistorical);
  ui.files = {large, small, tiny};
  // Rows open in the order of ui.files: large, small, tiny.
  for (int row : {model::kRowLarge, model::kRowSmall, model::kRowTiny}) editor.RowOpen(row);
  editor.ScrollTo(2);
  editor.SelectCell(3);  // face 16
  editor.FlipImage(ikSmall);
  editor.CopySmall(ikSmallLeft);
  editor.CopySmall(ikSmallRight);
  ASSERT_TRUE(editor.Apply());
  editor.SetSavePacked(true);
  editor.SaveAll();
  ui.ExpectDone();

  // The flipped picture is still in the editing area after SaveAll, so it serves as the expected
  // picture.
  const IndexedBitmap flipped = *editor.Area().Picture(ikSmall);
  editor::ArchivePaths paths;
  paths.faces = small;
  editor::FaceArchives reader;
  reader.Open(paths);
  const auto read = reader.ReadFace(FaceNumber(16));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->pixels, flipped.pixels);
  const Bytes file = ReadAll(small);
  // The file ends where HistoricalSmallImageAt puts the image after the last face, so the edit
  // kept the small archive at its fixed length.
  EXPECT_EQ(file.size(), HistoricalSmallImageAt(kHistoricalFaceCount));
  EXPECT_EQ(ReadAll(large), ReadAll(Demo("GrpFaceL.s10"))) << "only the small kinds changed";
  EXPECT_EQ(ReadAll(tiny), ReadAll(Demo("GrpFaceT.s10")));
}

}  // namespace
}  // namespace limnery::test
