// New, Open, Save, Save As, Close, Insert, Delete and Merge in appended mode:
// what they ask, what they store, and what a failure leaves behind.
#include "limnery_fixture.h"

#include "limnery/model/messages.h"

namespace limnery::test {
namespace {

TEST_F(LimneryTest, OpenShowsTheArchiveFromItsFirstFace) {
  const std::string path = AppendedArchive("a.s10", 9);
  OpenAppended(path);
  EXPECT_EQ(editor.Caption(), "Limnery - [a.s10]");
  EXPECT_EQ(editor.Count(), 9);
  EXPECT_EQ(editor.Top(), 0);
  // -1: no face is in the editing area after opening.
  EXPECT_EQ(editor.Selected(), -1);
  EXPECT_EQ(ui.dialogs.back().title, "打开");
  EXPECT_EQ(ui.dialogs.back().filter, "SanX 头像文件 (*.s10)|*.s10");
  EXPECT_FALSE(ui.dialogs.back().save);
}

TEST_F(LimneryTest, OpenRefusesOtherFilesAndKeepsWhatWasOpen) {
  const std::string good = AppendedArchive("a.s10", 2);
  OpenAppended(good);
  struct Case {
    std::string path;
    std::string message;
  };
  // 300 bytes of 'x' make a file that is not an appended archive.
  ASSERT_TRUE(formats::WriteFileReplacing(Path("foreign.s10"), Bytes(300, 'x'), false));
  const Case cases[] = {
      {HistoricalArchive("small.s10", gtSmall, 2), "文件类型不符！"},
      {Path("foreign.s10"), "非追加头像文件!"},
      {Path("missing.s10"), "找不到文件：" + Path("missing.s10")},
  };
  for (const Case& c : cases) {
    ui.files.push_back(c.path);
    editor.Open();
    // Only the start of the message is compared, so the missing-file report may carry more text
    // after the path.
    EXPECT_EQ(ui.TakeTold().substr(0, c.message.size()), c.message);
    // Each refusal keeps the two-face archive that was open.
    EXPECT_EQ(editor.Appended().FileName, good);
    EXPECT_EQ(editor.Count(), 2);
  }
}

TEST_F(LimneryTest, OpenStopsWhenItsApplyFailsKeepingThePendingEdits) {
  OpenAppended(AppendedArchive("a.s10", 2));
  editor.SelectCell(1);
  editor.ClearImage(ikTiny);
  // Clearing tiny leaves a partial face; Open first applies, the apply fails, and Open stops
  // before its dialog. ExpectDone checks that no dialog or answer was used.
  editor.Open();  // no dialog may be shown
  EXPECT_EQ(ui.TakeTold(), model::kPartialFace);
  EXPECT_TRUE(editor.Area().Pending());
  EXPECT_TRUE(editor.Area().IsEmpty(ikTiny));
  // Cell 1 holds face 0, which stays selected.
  EXPECT_EQ(editor.Selected(), 0);
  ui.ExpectDone();
}

TEST_F(LimneryTest, SaveAsOfAnUntouchedArchiveGivesIdenticalBytes) {
  // The fourth argument stores the faces packed, so the byte match below covers packed entries
  // too.
  const std::string path = AppendedArchive("packed.s10", 4, 0, /*packed=*/true);
  OpenAppended(path);
  ui.files.push_back(Path("copy.s10"));
  ASSERT_TRUE(editor.SaveAs());
  EXPECT_EQ(ReadAll(Path("copy.s10")), ReadAll(path));
  EXPECT_EQ(editor.Caption(), "Limnery - [copy.s10]");
  EXPECT_EQ(ui.dialogs.back().title, "另存为");
  EXPECT_EQ(ui.dialogs.back().filter, "SanX 追加头像文件 (*.s10)|*.s10");
  EXPECT_EQ(ui.dialogs.back().defaultExt, "s10");
}

TEST_F(LimneryTest, NewThenMergeThenSaveAsksForAName) {
  const std::string more = AppendedArchive("more.s10", 2, 60, /*packed=*/true);
  editor.New();
  ui.files.push_back(more);
  editor.Merge();
  EXPECT_TRUE(editor.Appended().IsNew);
  EXPECT_TRUE(editor.Appended().Modified);
  EXPECT_EQ(editor.Count(), 2);

  ui.files.push_back(std::nullopt);  // the Save As dialog, cancelled
  EXPECT_FALSE(editor.Save());
  EXPECT_EQ(ui.dialogs.back().title, "另存为");
  // A cancelled Save As writes nothing under the default name and leaves the new archive unsaved.
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "未命名.s10"));
  EXPECT_TRUE(editor.Appended().IsNew);
  EXPECT_TRUE(editor.Appended().Modified);
  EXPECT_EQ(editor.Appended().FileName, "未命名.s10");
  ui.ExpectDone();
}

TEST_F(LimneryTest, MergeAddsFacesAfterTheExistingOnesWithTheirFrames) {
  OpenAppended(AppendedArchive("a.s10", 3));
  const std::string more = AppendedArchive("more.s10", 4, 60, /*packed=*/true);
  ui.files.push_back(more);
  editor.Merge();
  // 3 existing faces plus the 4 merged ones.
  EXPECT_EQ(editor.Count(), 7);
  ASSERT_TRUE(editor.Save());
  TFaceFile saved = Reload(editor.Appended().FileName);
  ASSERT_EQ(saved.FaceCount(), 7);
  for (int i = 0; i < 4; ++i) {
    for (int kind = 0; kind < kImageKindCount; ++kind) {
      IndexedBitmap p;
      ASSERT_TRUE(saved.GetImage(kind, 3 + i, p));
      EXPECT_EQ(p.pixels, Picture(kind, 60 + i).pixels) << i << " " << kind;
    }
    // Merged face i keeps the frame it had in more.s10: X = i, Y = 2i.
    EXPECT_EQ(saved.GetFrameX(3 + i), i);
    EXPECT_EQ(saved.GetFrameY(3 + i), 2 * i);
  }
  IndexedBitmap first;
  ASSERT_TRUE(saved.GetImage(ikLarge, 0, first));
  // The existing faces stay in front.
  EXPECT_EQ(first.pixels, Picture(ikLarge, 0).pixels);
}

TEST_F(LimneryTest, MergeRefusesAnArchiveOfAnotherType) {
  OpenAppended(AppendedArchive("a.s10", 1));
  ui.files.push_back(HistoricalArchive("large.s10", gtLarge, 1));
  editor.Merge();
  EXPECT_EQ(ui.TakeTold(), "文件类型不符！");
  EXPECT_EQ(editor.Count(), 1);
  // A refused merge leaves the archive unmodified.
  EXPECT_FALSE(editor.Appended().Modified);
}

// Insert, Delete and Merge first settle the pending edits as selecting a face does.
TEST_F(LimneryTest, FaceCommandsSettlePendingEditsFirst) {
  struct Case {
    const char* what;
    std::function<void(model::PortraitEditor&)> command;
  };
  // Insert and delete act on the pressed cell 1; delete selected acts on the face selected in cell
  // 2.
  const Case cases[] = {
      {"insert", [](model::PortraitEditor& e) { e.PressCell(1); e.InsertFace(); }},
      {"delete", [](model::PortraitEditor& e) { e.PressCell(1); e.DeleteFace(); }},
      {"delete selected", [](model::PortraitEditor& e) { e.DeleteSelectedFace(); }},
      {"merge", [](model::PortraitEditor& e) { e.Merge(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenAppended(AppendedArchive(std::string(c.what) + ".s10", 3));
    editor.SelectCell(2);
    editor.FlipImage(ikSmall);

    // Cancel answers the question about the pending flip, so nothing else happens.
    ui.answers = {Answer::kCancel};
    c.command(editor);
    EXPECT_EQ(editor.Count(), 3) << "Cancel stops the command";
    EXPECT_TRUE(editor.Area().Pending());
    EXPECT_FALSE(editor.Appended().Modified);

    ui.answers = {Answer::kYes};
    // Only the second round reaches Merge's file dialog, so only then is a file queued; ExpectDone
    // below confirms nothing is left over.
    if (std::string(c.what) == "merge") ui.files.push_back(AppendedArchive("more.s10", 1, 80));
    c.command(editor);
    EXPECT_FALSE(editor.Area().Pending());
    // After the edits are settled, the editing area is reset.
    EXPECT_TRUE(editor.Area().IsEmpty(ikLarge)) << "the editing area is reset";
    EXPECT_NE(editor.Count(), 3);
    ui.ExpectDone();
    // Close with No drops the changes; each case opens its own newly named archive.
    ui.answers = {Answer::kNo};
    editor.Close();
  }
}

TEST_F(LimneryTest, EditsAppliedBeforeADeleteLandOnTheFaceTheyWereMadeFor) {
  const std::string path = AppendedArchive("a.s10", 3);
  OpenAppended(path);
  editor.SelectCell(2);
  editor.FlipImage(ikSmall);
  ui.answers = {Answer::kYes};
  // Yes applies the flip to face 1 (cell 2) before cell 1's face 0 is deleted, so the flipped face
  // moves to index 0.
  editor.PressCell(1);
  editor.DeleteFace();
  EXPECT_EQ(editor.Selected(), -1) << "no face is in the editing area after a delete";
  EXPECT_EQ(editor.Count(), 2);
  ASSERT_TRUE(editor.Save());
  TFaceFile saved = Reload(path);
  IndexedBitmap p;
  ASSERT_TRUE(saved.GetImage(ikSmall, 0, p));
  IndexedBitmap flipped = Picture(ikSmall, 1);
  for (int y = 0; y < flipped.height; ++y) std::reverse(&flipped.At(0, y), &flipped.At(0, y) + flipped.width);
  EXPECT_EQ(p.pixels, flipped.pixels) << "face 2001, flipped, is now first";
  ASSERT_TRUE(saved.GetImage(ikSmall, 1, p));
  EXPECT_EQ(p.pixels, Picture(ikSmall, 2).pixels);
}

TEST_F(LimneryTest, InsertPutsAnEmptyFaceBeforeTheCellOrAtTheEnd) {
  OpenAppended(AppendedArchive("a.s10", 2));
  // Cells count from 1, so cell 2 is the second face; the empty face is placed before it at index
  // 1, labelled 2001.
  editor.PressCell(2);
  editor.InsertFace();
  EXPECT_EQ(editor.Count(), 3);
  auto cells = editor.Cells();
  EXPECT_TRUE(cells[0].picture);
  EXPECT_FALSE(cells[1].picture);
  EXPECT_EQ(cells[1].label, "2001");
  EXPECT_TRUE(cells[2].picture);
  editor.PressCell(4);  // the append cell
  editor.InsertFace();
  EXPECT_EQ(editor.Count(), 4);
  EXPECT_FALSE(editor.Cells()[3].picture);
  EXPECT_TRUE(editor.Appended().Modified);
}

TEST_F(LimneryTest, TheGridPopupActsOnlyWithAShownArchive) {
  // With no archive shown the count is -1, both popup entries are off and InsertFace does nothing.
  model::CellMenu menu = editor.PressCell(1);
  EXPECT_FALSE(menu.insert);
  EXPECT_FALSE(menu.remove);
  editor.InsertFace();
  EXPECT_EQ(editor.Count(), -1);
  editor.New();
  menu = editor.PressCell(1);
  EXPECT_TRUE(menu.insert);
  EXPECT_TRUE(menu.remove);
}

TEST_F(LimneryTest, AFailedSaveKeepsTheRecordReportsAndStopsWhatAskedForIt) {
  const std::string path = AppendedArchive("a.s10", 2);
  const Bytes before = ReadAll(path);
  OpenAppended(path);
  editor.PressCell(1);
  editor.DeleteFace();
  ASSERT_TRUE(editor.Appended().Modified);

  // The New's save query is answered Yes, and the save then fails at its replace step, so New must
  // not go on.
  formats::FailIoStepForTesting(formats::IoStep::kReplace);
  ui.answers = {Answer::kYes};  // "a.s10 文件已经改变。想保存文件吗？"
  editor.New();
  formats::FailIoStepForTesting(std::nullopt);
  EXPECT_EQ(ui.asked.back(), "a.s10 文件已经改变。\n想保存文件吗？");
  // rfind with position 0 checks that the report starts with this text.
  EXPECT_EQ(ui.TakeTold().rfind("保存失败，文件没有改变：", 0), 0u);
  EXPECT_EQ(editor.Appended().FileName, path) << "New did not go on";
  EXPECT_TRUE(editor.Appended().Modified);
  EXPECT_FALSE(editor.Appended().IsNew);
  // The deletion is still held in the editor: one face of two.
  EXPECT_EQ(editor.Count(), 1);
  // The file on disk is unchanged.
  EXPECT_EQ(ReadAll(path), before);
}

TEST_F(LimneryTest, ACancelledSaveAsInTheSaveQueryStopsClose) {
  editor.New();
  editor.SelectCell(1);
  FillArea(Face(1));
  ASSERT_TRUE(editor.Apply());
  ui.answers = {Answer::kYes};
  // The archive is new, so Yes leads to Save As; cancelling it stops Close and keeps the archive
  // open.
  ui.files.push_back(std::nullopt);
  editor.Close();
  EXPECT_TRUE(editor.Appended().IsOpen());
  EXPECT_TRUE(editor.Appended().IsNew);
  EXPECT_EQ(editor.Count(), 1);
  ui.ExpectDone();
}

TEST_F(LimneryTest, ASaveWithNoEntryToWriteSaysSoAndLeavesTheFile) {
  const std::string path = AppendedArchive("a.s10", 1);
  const Bytes before = ReadAll(path);
  OpenAppended(path);
  editor.SelectCell(1);
  // Clearing every kind leaves the only face empty, so the save has no entry to write and leaves
  // the file as it was.
  for (int kind = 0; kind < kImageKindCount; ++kind) editor.ClearImage(kind);
  EXPECT_FALSE(editor.Save());
  EXPECT_EQ(ui.TakeTold(), model::kNothingToSave);
  EXPECT_TRUE(editor.Appended().Modified);
  EXPECT_EQ(ReadAll(path), before);
}

TEST_F(LimneryTest, AFileChangedOnDiskIsOverwrittenOnlyWhenConfirmed) {
  const std::string path = AppendedArchive("a.s10", 2);
  OpenAppended(path);
  editor.PressCell(1);
  editor.DeleteFace();
  // Rewrites the same path with 5 faces starting at picture 30, so the file no longer matches what
  // was opened.
  const std::string other = AppendedArchive("a.s10", 5, 30);  // another program rewrote it
  const Bytes theirs = ReadAll(other);

  ui.confirms = {false};
  EXPECT_FALSE(editor.Save());
  // Declining keeps the other program's bytes, and the deletion stays unsaved.
  EXPECT_EQ(ReadAll(path), theirs);
  EXPECT_TRUE(editor.Appended().Modified);

  ui.confirms = {true};
  EXPECT_TRUE(editor.Save());
  // Confirmed: the archive of 2 faces less the deleted one.
  EXPECT_EQ(Reload(path).FaceCount(), 1);
  EXPECT_FALSE(editor.Appended().Modified);
  ui.ExpectDone();
}

TEST_F(LimneryTest, SavingTwiceNeedsNoConfirmation) {
  const std::string path = AppendedArchive("a.s10", 3);
  OpenAppended(path);
  // After the first save the editor's view of the file matches the disk again, so the second save
  // asks nothing; ExpectDone checks that no question was used.
  for (int round = 0; round < 2; ++round) {
    editor.PressCell(1);
    editor.DeleteFace();
    ASSERT_TRUE(editor.Save()) << round;
  }
  EXPECT_EQ(Reload(path).FaceCount(), 1);
  ui.ExpectDone();
}

TEST_F(LimneryTest, CloseAsksEmptiesTheGridAndTheCaption) {
  OpenAppended(AppendedArchive("a.s10", 2));
  editor.PressCell(1);
  editor.DeleteFace();
  ui.answers = {Answer::kNo};
  // No drops the deletion, so Close goes on without saving.
  editor.Close();
  EXPECT_FALSE(editor.Appended().IsOpen());
  EXPECT_EQ(editor.Caption(), "Limnery - []");
  EXPECT_EQ(editor.Count(), -1);
  for (const auto& cell : editor.Cells()) EXPECT_FALSE(cell.enabled);
  EXPECT_FALSE(editor.Scroll().enabled);
}

TEST_F(LimneryTest, PackedSaveIsSmallerKeepsEveryPictureAndLeavesSmallImagesRaw) {
  const std::string path = AppendedArchive("a.s10", 6);
  const Bytes plain = ReadAll(path);
  OpenAppended(path);
  editor.PressCell(1);
  editor.InsertFace();  // a change to save
  editor.SetSavePacked(true);
  ASSERT_TRUE(editor.Save());
  // Packing reports progress through the ui.
  EXPECT_GT(ui.progressSteps, 0) << "packing shows its progress";
  const Bytes packed = ReadAll(path);
  EXPECT_LT(packed.size(), plain.size());
  TFaceFile saved = Reload(path);
  ASSERT_EQ(saved.FaceCount(), 6) << "the inserted empty face is dropped";
  int packedEntries = 0;
  for (int face = 0; face < 6; ++face)
    for (int kind = 0; kind < kImageKindCount; ++kind) {
      const TGrp& entry = saved.Entry(saved.EntryIndex(face, kind));
      if (kind == ikSmall) {
        EXPECT_FALSE(entry.IsPacked()) << face;
      }
      packedEntries += entry.IsPacked();
      IndexedBitmap p;
      ASSERT_TRUE(saved.GetImage(kind, face, p));
      EXPECT_EQ(p.pixels, Picture(kind, face).pixels) << face << " " << kind;
      EXPECT_EQ(p.palette, Picture(kind, face).palette);
    }
  // 6 faces with 4 packed kinds each, small left out: 6 × 4 = 24.
  EXPECT_EQ(packedEntries, 24);
}

TEST_F(LimneryTest, APackedSaveOfAPackedArchivePacksOnlyTheChangedEntryAndKeepsTheOthersAsStored) {
  const std::string path = AppendedArchive("p.s10", 4, 0, /*packed=*/true);  // small images packed too
  const TFaceFile before = Reload(path);
  OpenAppended(path);
  editor.SelectCell(2);  // face 1
  editor.FlipImage(ikLarge);
  const IndexedBitmap flipped = *editor.Area().Picture(ikLarge);
  ASSERT_TRUE(editor.Apply());
  editor.SetSavePacked(true);
  ASSERT_TRUE(editor.Save());

  TFaceFile saved = Reload(path);
  for (int face = 0; face < 4; ++face)
    for (int kind = 0; kind < kImageKindCount; ++kind) {
      SCOPED_TRACE(testing::Message() << "face " << face << " kind " << kind);
      const int index = saved.EntryIndex(face, kind);
      const TGrp& entry = saved.Entry(index);
      const bool edited = face == 1 && kind == ikLarge;
      // Every kind except small is packed, the edited large picture included.
      EXPECT_EQ(entry.IsPacked(), kind != ikSmall) << "small images are stored raw, the rest packed";
      if (!edited && kind != ikSmall) {
        // No face is added or removed, so an entry keeps its index and can be compared with the
        // archive as it was before the save.
        const auto& was = before.Entry(index).Data;
        EXPECT_TRUE(std::equal(entry.Data.begin(), entry.Data.end(), was.begin(), was.end()))
            << "an untouched packed entry keeps its stored bytes";
      }
      IndexedBitmap p;
      ASSERT_TRUE(saved.GetImage(kind, face, p));
      EXPECT_EQ(p.pixels, edited ? flipped.pixels : Picture(kind, face).pixels);
    }
}

// Switching mode is refused while an archive of the other mode is open; after Close the historical
// mode turns off the file commands and turns on the panel, and an open historical row then blocks
// the switch back.
TEST_F(LimneryTest, ModesAreExclusiveWhileArchivesAreOpen) {
  OpenAppended(AppendedArchive("a.s10", 1));
  editor.SetMode(model::Mode::kHistorical);
  EXPECT_EQ(ui.TakeTold(), model::kCloseAppendedFirst);
  EXPECT_EQ(editor.CurrentMode(), model::Mode::kAppended);
  EXPECT_TRUE(editor.Menus().fileCommands);

  editor.Close();
  editor.SetMode(model::Mode::kHistorical);
  EXPECT_EQ(editor.CurrentMode(), model::Mode::kHistorical);
  EXPECT_FALSE(editor.Menus().fileCommands);
  EXPECT_TRUE(editor.Menus().panel);
  ui.files.push_back(HistoricalArchive("small.s10", gtSmall, 3));
  editor.RowOpen(model::kRowSmall);
  editor.SetMode(model::Mode::kAppended);
  EXPECT_EQ(ui.TakeTold(), model::kCloseHistoricalFirst);
  EXPECT_EQ(editor.CurrentMode(), model::Mode::kHistorical);
}

}  // namespace
}  // namespace limnery::test
