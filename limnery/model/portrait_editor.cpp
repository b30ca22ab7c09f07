/*
 * Holds the appended archive and the three historical rows, and sources_ points each image kind at
 * the record that supplies it: every kind at addRec_ in appended mode, only large, small and tiny
 * at their rows in historical mode. cnt_, top_, select_ and scrollPosition_ describe the shown
 * archive's page and selection. SelectCell loads a face from every source into the EditArea, and
 * Apply writes the area back through StoreArea or ClearFaceEverywhere. Commands that drop the area
 * or an archive first call QueryApply and the SaveQuery helpers, and stop when these return false.
 */
#include "limnery/model/portrait_editor.h"

#include <algorithm>

#include "editor/session.h"
#include "editor/wording.h"
#include "formats/fileio.h"
#include "formats/grp/messages_zh.h"
#include "limnery/model/messages.h"

namespace limnery::model {

using namespace formats::grp;

namespace {

// Exchange files and bitmaps are small; this bounds what a mistaken choice reads.
constexpr uint64_t kMaxPictureFileBytes = 64u << 20;

}  // namespace

// row must lie in 0..kRows-1; it indexes the table unchecked.
int RowKind(int row) {
  static constexpr int kKinds[kRows] = {ikLarge, ikSmall, ikTiny};
  return kKinds[row];
}

uint32_t RowType(int row) {
  static constexpr uint32_t kTypes[kRows] = {gtLarge, gtSmall, gtTiny};
  return kTypes[row];
}

// kind_ is declared before layout_, so it is already 1 here and the first layout is kind 1's;
// UseSources then points every kind at addRec_, since the mode starts appended.
PortraitEditor::PortraitEditor(Ui& ui) : ui_(ui), layout_(LayoutFor(kind_)) { UseSources(); }

// --- what the window shows ---------------------------------------------------

TFaceFileRec* PortraitEditor::Source(int kind) const {
  // A record whose archive is not open counts as no source, so a closed or freed record needs no
  // change to sources_.
  TFaceFileRec* rec = sources_[static_cast<size_t>(kind)];
  return rec && rec->IsOpen() ? rec : nullptr;
}

bool PortraitEditor::KindCanHaveSource(int kind) const {
  // In historical mode the two kinds without a row have no archive, so StoreArea does not report
  // them.
  return mode_ == Mode::kAppended || kind == ikLarge || kind == ikSmall || kind == ikTiny;
}

void PortraitEditor::UseSources() {
  for (int kind = 0; kind < kImageKindCount; ++kind) {
    TFaceFileRec* rec = nullptr;
    if (mode_ == Mode::kAppended) {
      rec = &addRec_;
    } else {
      // Each row's kind gets that row's record; a kind with no row keeps nullptr.
      for (int row = 0; row < kRows; ++row)
        if (RowKind(row) == kind) rec = &RowRec(row);
    }
    sources_[static_cast<size_t>(kind)] = rec;
  }
}

std::array<GridCell, kCells> PortraitEditor::Cells() const {
  std::array<GridCell, kCells> cells;
  const TFaceFileRec* shown = Shown();
  const int onPage = layout_.cols * layout_.rows;
  // Cell n shows face top_ + n - 1. With top_ 7, cnt_ 10 and a 7 x 4 page, cells 1 to 3 show faces
  // 7 to 9, cell 4 is the enabled append cell, and the rest stay disabled. Cells past cols x rows
  // stay default.
  for (int n = 1; n <= onPage; ++n) {
    GridCell& cell = cells[static_cast<size_t>(n - 1)];
    if (shown && n <= cnt_ - top_) {
      const int face = top_ + n - 1;
      cell.enabled = true;
      IndexedBitmap picture;
      // A face whose picture cannot be read still gets its enabled cell and label, without a
      // picture.
      if (shown->File->GetImage(kind_, face, picture)) cell.picture = std::move(picture);
      cell.label = std::to_string(shown->File->FaceNumber(face));
    } else if (shown && n == cnt_ - top_ + 1) {
      cell.enabled = true;  // the position after the last face: applying there appends one
    }
  }
  return cells;
}

GridScroll PortraitEditor::Scroll() const {
  GridScroll scroll;
  // One step per full row of faces: cnt_ 30 with 7 columns gives max 4, and the bar is enabled
  // from max 4 (the row count) on; cnt_ -1 counts as 0.
  scroll.max = std::max(cnt_, 0) / layout_.cols;
  scroll.largeStep = layout_.rows;
  // Clamped so a position kept from a longer archive or wider layout stays within this max.
  scroll.position = std::min(scrollPosition_, scroll.max);
  scroll.enabled = scroll.max >= layout_.rows;
  return scroll;
}

std::string PortraitEditor::Caption() const {
  return kCaptionPrefix + editor::FileNameOf(addRec_.FileName) + "]";
}

MenuState PortraitEditor::Menus() const {
  MenuState menus;
  menus.appended = mode_ == Mode::kAppended;
  menus.fileCommands = menus.appended;
  menus.panel = !menus.appended;
  menus.merge = menus.appended && addRec_.IsOpen();
  // select_ == cnt_ is the append position, not a face, so it enables no delete.
  menus.deleteFace = Shown() && select_ >= 0 && select_ < cnt_;
  menus.saveEmpty = options_.saveEmpty;
  menus.savePacked = options_.packed;
  return menus;
}

// --- the grid ------------------------------------------------------------------

void PortraitEditor::SelectTab(int tab) {
  // Indices outside the five tabs are ignored.
  if (tab < 0 || tab >= static_cast<int>(kTabKinds.size())) return;
  kind_ = kTabKinds[static_cast<size_t>(tab)];
  layout_ = LayoutFor(kind_);
  if (const TFaceFileRec* shown = Shown()) {
    cnt_ = shown->File->FaceCount();
    // top_ is first clamped to the new count, then rounded down to a multiple of the new column
    // count: with cnt_ 10 and top_ 14, switching to kind 0's 2 columns gives 10. A -1 top_ gives
    // 0, since -1 / cols truncates to 0.
    top_ = std::max(0, layout_.cols * ((cnt_ < top_ ? cnt_ : top_) / layout_.cols));
    // A selection equal to cnt_ (the append position) is kept.
    if (select_ > cnt_) select_ = -1;
    scrollPosition_ = top_ / layout_.cols;
  } else {
    ShowNothing();
  }
}

void PortraitEditor::ScrollTo(int position) {
  if (!Shown()) return;
  // The page's first face is always a multiple of the column count.
  scrollPosition_ = std::clamp(position, 0, Scroll().max);
  top_ = scrollPosition_ * layout_.cols;
}

void PortraitEditor::ShowFromStart() {
  cnt_ = Shown() ? Shown()->File->FaceCount() : -1;
  top_ = Shown() ? 0 : -1;
  select_ = -1;
  scrollPosition_ = 0;
}

void PortraitEditor::ShowNothing() {
  cnt_ = top_ = select_ = -1;
  scrollPosition_ = 0;
}

void PortraitEditor::SelectCell(int n) {
  const int face = top_ + n - 1;
  // face may equal cnt_, the append cell: the area is emptied and select_ becomes cnt_, so Apply
  // can append there.
  if (!Shown() || n < 1 || n > layout_.cols * layout_.rows || face > cnt_) return;
  // QueryApply may store or drop pending edits of the current face before the new one is read.
  if (!QueryApply()) return;
  FaceIntoArea(face);
}

void PortraitEditor::FaceIntoArea(int face) {
  area_.Reset();
  std::string damaged;
  for (int kind = 0; kind < kImageKindCount; ++kind) {
    const TFaceFileRec* rec = Source(kind);
    // Kinds that no open archive supplies, or that the archive's type does not allow, stay empty
    // in the area.
    if (!rec || !rec->File->HasFace(face) || !KindAllowed(rec->File->Type(), kind)) continue;
    IndexedBitmap picture;
    const GrpResult r = rec->File->DecodeEntry(rec->File->EntryIndex(face, kind), picture);
    if (r) {
      area_.Load(kind, std::move(picture));
    } else if (r.error != GrpError::kEmptyEntry && damaged.empty()) {
      damaged = ArchiveErrorText(r);
    }
  }
  // The frame comes from the large picture's archive; EditArea::LoadFrame clamps it.
  if (const TFaceFileRec* large = Source(ikLarge); large && large->File->HasFace(face))
    area_.LoadFrame(large->File->GetFrameX(face), large->File->GetFrameY(face));
  select_ = face;
  if (!damaged.empty()) ui_.Tell(damaged);
}

CellMenu PortraitEditor::PressCell(int n) {
  menuThumb_ = n;
  const bool shown = Shown() != nullptr;
  // Both entries depend only on whether an archive is shown; the cell number is checked by the
  // commands.
  return {shown, shown};
}

void PortraitEditor::InsertFace() {
  TFaceFileRec* shown = Shown();
  if (!shown || menuThumb_ < 1 || !QueryApply()) return;
  const int face = MenuThumbFace();
  // An existing face gets a new face before it; the append cell or any cell past the last face
  // appends one.
  if (shown->File->HasFace(face))
    shown->File->InsertFace(face);
  else
    shown->File->AppendFace();
  cnt_ = shown->File->FaceCount();
  shown->Modified = true;
  // The faces from here on moved: none is in the editing area any more.
  select_ = -1;
}

void PortraitEditor::DeleteFace() {
  if (!Shown() || menuThumb_ < 1) return;
  RemoveFace(MenuThumbFace());
}

void PortraitEditor::DeleteSelectedFace() {
  // The append position (select_ == cnt_) holds no face, so it is refused with the same message.
  if (!Shown() || select_ < 0 || select_ >= cnt_) {
    ui_.Tell(kNoFaceToDelete);
    return;
  }
  RemoveFace(select_);
}

void PortraitEditor::RemoveFace(int face) {
  TFaceFileRec* shown = Shown();
  // Callers have checked Shown(). The selection is cleared before the face check, so Cancel is the
  // only path that keeps it.
  if (!QueryApply()) return;
  select_ = -1;
  // Pressing the append cell reaches here with no face; nothing is deleted.
  if (!shown->File->HasFace(face)) return;
  shown->File->DeleteFace(face);
  cnt_ = shown->File->FaceCount();
  shown->Modified = true;
}

// --- the editing area --------------------------------------------------------------

std::optional<std::vector<uint8_t>> PortraitEditor::ReadChosen(const char* filter) {
  const auto path = ui_.ChooseFile({false, kOpenTitle, filter, ""});
  if (!path) return std::nullopt;
  formats::IoResult io;
  // A cancelled dialog returns nothing silently; a read failure or a file over 64 MiB is told, and
  // callers stop either way.
  auto bytes = formats::ReadFileBytes(*path, kMaxPictureFileBytes, &io);
  if (!bytes) ui_.Tell(editor::DescribeIoErrorZh(io));
  return bytes;
}

bool PortraitEditor::WriteChosen(const char* filter, const char* extension, const std::vector<uint8_t>& bytes) {
  const auto path = ui_.ChooseFile({true, kSaveTitle, filter, extension});
  if (!path) return false;
  // mustExist false lets the dialog name a file that does not exist yet.
  if (formats::IoResult written = formats::WriteFileReplacing(*path, bytes, /*mustExist=*/false); !written) {
    ui_.Tell(editor::DescribeIoErrorZh(written));
    return false;
  }
  return true;
}

void PortraitEditor::ImportBmp(int kind) {
  const auto file = ReadChosen(kBitmapFilter);
  if (!file) return;
  // The area is unchanged on refusal, so only the reason is shown.
  if (const BmpError error = area_.ImportBmp(kind, *file); error != BmpError::kNone) ui_.Tell(BmpErrorText(error));
}

void PortraitEditor::ExportBmp(int kind) {
  // Without a picture no dialog is opened.
  if (const auto file = area_.ExportBmp(kind)) WriteChosen(kBitmapFilter, "bmp", *file);
}

void PortraitEditor::ImportSfx() {
  const auto file = ReadChosen(kSfxFilter);
  if (!file) return;
  // An ExchangeResult tests false on refusal; the area is unchanged then.
  if (const ExchangeResult r = area_.ImportSfx(*file); !r) ui_.Tell(ExchangeErrorText(r, /*sfx=*/true));
}

void PortraitEditor::ImportSxf() {
  const auto file = ReadChosen(kSxfFilter);
  if (!file) return;
  if (const ExchangeResult r = area_.ImportSxf(*file); !r) ui_.Tell(ExchangeErrorText(r, /*sfx=*/false));
}

void PortraitEditor::ExportSxf() {
  // Refused before any file is chosen, so nothing is created.
  ExchangeResult r;
  const auto file = area_.ExportSxf(&r);
  if (!file) {
    ui_.Tell(ExchangeErrorText(r, /*sfx=*/false));
    return;
  }
  WriteChosen(kSxfFilter, "SXF", *file);
}

// --- Apply ----------------------------------------------------------------------

bool PortraitEditor::ClearFaceEverywhere(int face) {
  // In appended mode every kind has the same record, so the first kind clears the face and later
  // kinds find no data and skip it. A face with no data under any allowed kind is not cleared or
  // marked modified.
  bool cleared = false;
  for (int kind = 0; kind < kImageKindCount; ++kind) {
    TFaceFileRec* rec = Source(kind);
    if (!rec || !rec->File->HasFace(face)) continue;
    bool hasData = false;
    for (int k = 0; k < kImageKindCount; ++k)
      if (KindAllowed(rec->File->Type(), k)) hasData |= rec->File->Entry(rec->File->EntryIndex(face, k)).HasData();
    if (!hasData) continue;
    rec->File->ClearFace(face);
    rec->Modified = true;
    cleared = true;
  }
  return cleared;
}

// Stores every changed picture, and the frame, where an archive holds the
// face; returns the changed kinds that no archive took.
std::vector<int> PortraitEditor::StoreArea() {
  std::vector<int> notStored;
  for (int kind = 0; kind < kImageKindCount; ++kind) {
    // A moved frame counts as a change of the large kind even when its picture is unchanged.
    const bool frame = kind == ikLarge && area_.FrameChanged();
    if (!area_.IsChanged(kind) && !frame) continue;
    TFaceFileRec* rec = Source(kind);
    if (!rec || !rec->File->HasFace(select_)) {
      // Kinds without an archive in this mode are dropped without report.
      if (KindCanHaveSource(kind)) notStored.push_back(kind);
      continue;
    }
    TFaceFile& archive = *rec->File;
    if (area_.IsChanged(kind)) {
      IndexedBitmap picture = *area_.Picture(kind);
      archive.PutImage(kind, select_, picture);
      area_.Load(kind, std::move(picture));  // the picture as stored: cut or extended to its kind's size
      rec->Modified = true;
    }
    // The frame is written only when it differs; clamped to 0..79 and 0..59, it fits the byte.
    if (kind == ikLarge &&
        (archive.GetFrameX(select_) != area_.FrameX() || archive.GetFrameY(select_) != area_.FrameY())) {
      archive.SetFrameX(select_, static_cast<uint8_t>(area_.FrameX()));
      archive.SetFrameY(select_, static_cast<uint8_t>(area_.FrameY()));
      rec->Modified = true;
    }
  }
  return notStored;
}

bool PortraitEditor::Apply() {
  // Nothing pending counts as success, so callers go on.
  if (!area_.Pending()) return true;
  TFaceFileRec* shown = Shown();
  if (!shown || select_ < 0) {
    ui_.Tell(kNoFaceSelected);
    return false;
  }
  std::vector<int> notStored;
  // All empty clears the face, all present stores it, and any mix is refused with the edits still
  // pending.
  if (area_.AllEmpty()) {
    ClearFaceEverywhere(select_);
  } else if (area_.AllPresent()) {
    // select_ == cnt_ is the append cell: a face is appended first so that StoreArea finds
    // HasFace(select_).
    if (select_ == cnt_) {
      shown->File->AppendFace();
      cnt_ = shown->File->FaceCount();
      shown->Modified = true;
    }
    notStored = StoreArea();
  } else {
    ui_.Tell(kPartialFace);
    return false;
  }
  // Pending ends even when some kinds were not stored; those are reported by caption.
  area_.Applied();
  if (!notStored.empty()) ui_.Tell(KindsNotStored(notStored));
  return true;
}

bool PortraitEditor::QueryApply() {
  if (area_.Pending()) {
    switch (ui_.Ask(kApplyQuestion)) {
      case Answer::kCancel:
        return false;
      case Answer::kYes:
        if (!Apply()) return false;
        break;
      case Answer::kNo:
        break;
    }
  }
  // Reached after Yes, No or nothing pending: the area is emptied in each case.
  area_.Reset();
  return true;
}

// --- saving -----------------------------------------------------------------------

bool PortraitEditor::StoreOwn(TFaceFileRec& rec) {
  return StoreArchive(rec, rec.FileName, /*ownFile=*/true, options_, ui_);
}

bool PortraitEditor::StoreAs(TFaceFileRec& rec) {
  const auto path = ui_.ChooseFile({true, kSaveTitle, kSaveArchiveFilter, "s10"});
  if (!path) return false;
  // Choosing the file it came from is a plain save of it.
  const bool own = !rec.IsNew && *path == rec.FileName;
  return StoreArchive(rec, *path, own, options_, ui_);
}

bool PortraitEditor::SaveQuery(const TFaceFileRec& rec, const std::function<bool()>& save) {
  // A closed or unmodified archive needs no question.
  if (!rec.IsOpen() || !rec.Modified) return true;
  switch (ui_.Ask(SaveQuestion(rec.FileName))) {
    case Answer::kCancel:
      return false;
    case Answer::kNo:
      return true;
    case Answer::kYes:
      // A save that fails or is cancelled stops what asked.
      return save();
  }
  // Reached only for an answer outside the enumerators.
  return false;
}

bool PortraitEditor::SaveQueryAppended() {
  return SaveQuery(addRec_, [this] { return Save(); });
}

bool PortraitEditor::SaveQueryRow(int row) {
  return SaveQuery(RowRec(row), [this, row] { return RowSave(row); });
}

bool PortraitEditor::Save() {
  // Pending edits that cannot be applied stop the save; an unmodified archive succeeds without
  // writing, and a new one goes through the dialog.
  if (mode_ != Mode::kAppended || !addRec_.IsOpen() || !Apply()) return false;
  if (!addRec_.Modified) return true;
  if (addRec_.IsNew) return SaveAs();
  return StoreOwn(addRec_);
}

bool PortraitEditor::SaveAs() {
  if (mode_ != Mode::kAppended || !addRec_.IsOpen() || !Apply()) return false;
  return StoreAs(addRec_);
}

// --- File and Edit menus -------------------------------------------------------------

void PortraitEditor::New() {
  // New asks about pending edits and empties the area; Open below applies them without asking, and
  // OpenPath then resets the area.
  if (mode_ != Mode::kAppended || !QueryApply() || !SaveQueryAppended()) return;
  addRec_.File = std::make_unique<TFaceFile>();
  addRec_.File->SetUp(gtFace);
  // IsNew makes the next Save go through the Save As dialog.
  addRec_.FileName = kNewArchiveName;
  addRec_.IsNew = true;
  addRec_.Modified = false;
  UseSources();
  ShowFromStart();
}

void PortraitEditor::Open() {
  if (mode_ != Mode::kAppended || !Apply() || !SaveQueryAppended()) return;
  if (const auto path = ui_.ChooseFile({false, kOpenTitle, kOpenArchiveFilter, ""})) OpenPath(*path);
}

void PortraitEditor::ReplaceWith(TFaceFileRec& rec, LoadedArchive loaded, const std::string& path) {
  rec.File = std::move(loaded.file);
  rec.FileName = path;
  rec.IsNew = false;
  rec.Modified = false;
}

void PortraitEditor::OpenPath(const std::string& path) {
  if (mode_ != Mode::kAppended) return;
  LoadedArchive loaded = LoadArchive(path, gtFace);
  // A refused file is told and the current archive stays open.
  if (!loaded.file) {
    ui_.Tell(loaded.error);
    return;
  }
  ReplaceWith(addRec_, std::move(loaded), path);
  UseSources();
  ShowFromStart();
  // The face in the area came from the old archive; ShowFromStart has already cleared the
  // selection.
  area_.Reset();
}

void PortraitEditor::Close() {
  if (mode_ != Mode::kAppended || !QueryApply() || !SaveQueryAppended()) return;
  addRec_.Free();
  ShowNothing();
}

void PortraitEditor::Merge() {
  if (mode_ != Mode::kAppended || !addRec_.IsOpen()) {
    ui_.Tell(kNoArchiveToMerge);
    return;
  }
  if (!QueryApply()) return;
  const auto path = ui_.ChooseFile({false, kOpenTitle, kOpenArchiveFilter, ""});
  if (!path) return;
  LoadedArchive loaded = LoadArchive(*path, gtFace);
  if (!loaded.file) {
    ui_.Tell(loaded.error);
    return;
  }
  const TFaceFile& from = *loaded.file;
  TFaceFile& into = *addRec_.File;
  // Merged faces start after the existing ones: with 10 faces here and 3 in the file, faces 10 to
  // 12 are added.
  const int first = into.FaceCount();
  std::vector<int> unreadable;
  for (int i = 0; i < from.FaceCount(); ++i) {
    // Each face of the file gets a face here, even an unreadable one, so the merged faces keep
    // their order.
    into.AppendFace();
    // A face is taken whole or left empty: the editor never stores a part of one.
    std::array<IndexedBitmap, kImageKindCount> pictures;
    int read = 0, withData = 0;
    for (int kind = 0; kind < kImageKindCount; ++kind) {
      // The bool results are counted: read is the number of kinds decoded.
      read += from.GetImage(kind, i, pictures[static_cast<size_t>(kind)]);
      withData += from.Entry(from.EntryIndex(i, kind)).HasData();
    }
    if (read == kImageKindCount) {
      for (int kind = 0; kind < kImageKindCount; ++kind)
        into.PutImage(kind, first + i, pictures[static_cast<size_t>(kind)]);
      // Frames are clamped into the editor's range before they are narrowed to a byte.
      into.SetFrameX(first + i, static_cast<uint8_t>(ClampFrameX(from.GetFrameX(i))));
      into.SetFrameY(first + i, static_cast<uint8_t>(ClampFrameY(from.GetFrameY(i))));
    } else if (withData > 0) {
      unreadable.push_back(into.FaceNumber(first + i));
    }
    ui_.Progress(i + 1, from.FaceCount());
  }
  // Modified even when the file held no faces.
  addRec_.Modified = true;
  cnt_ = Shown() ? Shown()->File->FaceCount() : cnt_;
  if (!unreadable.empty()) ui_.Tell(FacesNotMerged(unreadable));
}

void PortraitEditor::SetMode(Mode mode) {
  if (mode == mode_) return;
  // A switch is refused while the other mode's archives are open.
  if (mode == Mode::kHistorical && addRec_.IsOpen()) {
    ui_.Tell(kCloseAppendedFirst);
    return;
  }
  if (mode == Mode::kAppended && std::any_of(rows_.begin(), rows_.end(), [](const auto& r) { return r.IsOpen(); })) {
    ui_.Tell(kCloseHistoricalFirst);
    return;
  }
  mode_ = mode;
  UseSources();
  // The current tab is selected again, which recounts the shown archive for the new mode or shows
  // nothing.
  SelectTab(Tab());
}

bool PortraitEditor::MayClose() {
  // The appended archive is settled first, then each row; the first Cancel or failed save keeps
  // the window open.
  if (!QueryApply() || !SaveQueryAppended()) return false;
  for (int row = 0; row < kRows; ++row)
    if (!SaveQueryRow(row)) return false;
  return true;
}

// --- the historical panel ------------------------------------------------------------

void PortraitEditor::RowNew(int row) {
  if (!QueryApply() || !SaveQueryRow(row)) return;
  TFaceFileRec& rec = RowRec(row);
  rec.File = std::make_unique<TFaceFile>();
  // RowType gives the new archive the row's container type.
  rec.File->SetUp(RowType(row));
  rec.FileName = kNewHistoricalName;
  rec.IsNew = true;
  rec.Modified = false;
  // The grid is refreshed only when this row's kind is the one shown.
  if (RowKind(row) == kind_) ShowFromStart();
}

void PortraitEditor::RowOpen(int row) {
  if (!QueryApply() || !SaveQueryRow(row)) return;
  if (const auto path = ui_.ChooseFile({false, kOpenTitle, kOpenArchiveFilter, ""})) RowOpenPath(row, *path);
}

void PortraitEditor::RowOpenPath(int row, const std::string& path) {
  // The row's type is the type the file must have.
  LoadedArchive loaded = LoadArchive(path, RowType(row));
  if (!loaded.file) {
    ui_.Tell(loaded.error);
    return;
  }
  ReplaceWith(RowRec(row), std::move(loaded), path);
  if (RowKind(row) == kind_) ShowFromStart();
}

bool PortraitEditor::RowSave(int row) {
  TFaceFileRec& rec = RowRec(row);
  // Pending edits are applied first, whatever archives they belong to; a refusal stops the save.
  if (!Apply()) return false;
  if (!rec.IsOpen() || !rec.Modified) return true;
  if (rec.IsNew) return RowSaveAs(row);
  return StoreOwn(rec);
}

bool PortraitEditor::RowSaveAs(int row) {
  TFaceFileRec& rec = RowRec(row);
  if (!Apply() || !rec.IsOpen()) return false;
  return StoreAs(rec);
}

void PortraitEditor::RowClose(int row) {
  if (!QueryApply() || !SaveQueryRow(row)) return;
  RowRec(row).Free();
  if (RowKind(row) == kind_) ShowNothing();
}

void PortraitEditor::SaveAll() {
  // Stops at the first row whose save fails or is cancelled; closed or unmodified rows succeed.
  for (int row = 0; row < kRows; ++row)
    if (!RowSave(row)) return;
}

void PortraitEditor::CloseAll() {
  // Each row is asked on its own: a Cancel on one row does not stop the later rows.
  for (int row = 0; row < kRows; ++row) RowClose(row);
}

}  // namespace limnery::model
