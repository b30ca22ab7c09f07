// Limnery's main window as decisions (TfrmMain): which archives are open and
// which supplies each image kind, the page of thumbnails, the selected face
// and its editing area, Apply and the questions before anything is dropped,
// the File and Edit menus, the two modes, and the historical panel's rows
// (TfrmPanel). The window shows what this holds after every command and asks
// the user through Ui.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "limnery/model/archives.h"
#include "limnery/model/edit_area.h"
#include "limnery/model/grid.h"
#include "limnery/model/ui.h"

namespace limnery::model {

enum class Mode { kAppended, kHistorical };

// The historical panel's rows.
constexpr int kRowLarge = 0;
constexpr int kRowSmall = 1;
constexpr int kRowTiny = 2;
constexpr int kRows = 3;
int RowKind(int row);         // ikLarge, ikSmall, ikTiny
uint32_t RowType(int row);    // gtLarge, gtSmall, gtTiny

// What the menus offer now.
struct MenuState {
  bool fileCommands = true;  // New, Open, Save, Save As, Close: appended mode only
  bool panel = false;        // "史实面板(&H)": historical mode only
  bool appended = true;      // the radio pair
  bool merge = false;        // "导入(&I)..." of the Edit menu: an appended archive is open
  bool deleteFace = false;   // "删除(&D)..." of the Edit menu: a face is selected
  bool saveEmpty = false;    // "保存空白头像(&I)"
  bool savePacked = false;   // "压缩保存(&P)"
};

// The grid popup's entries that act ("导入(&I)..." and "导出(&E)..." never do).
struct CellMenu {
  bool insert = false;
  bool remove = false;
};

class PortraitEditor {
 public:
  explicit PortraitEditor(Ui& ui);
  PortraitEditor(const PortraitEditor&) = delete;
  PortraitEditor& operator=(const PortraitEditor&) = delete;

  // --- what the window shows ------------------------------------------------
  Mode CurrentMode() const { return mode_; }
  int Kind() const { return kind_; }
  int Tab() const { return TabOfKind(kind_); }
  int Count() const { return cnt_; }     // faces of the shown archive, -1 when none
  int Top() const { return top_; }       // face in the first cell, -1 when none
  int Selected() const { return select_; }  // face in the editing area, -1 when none
  const GridLayout& Layout() const { return layout_; }
  // The cells as RefreshGrid fills them, pictures decoded from the archive.
  std::array<GridCell, kCells> Cells() const;
  GridScroll Scroll() const;
  const EditArea& Area() const { return area_; }
  // "Limnery - [" + the appended archive's file name + "]".
  std::string Caption() const;
  MenuState Menus() const;
  const TFaceFileRec& Appended() const { return addRec_; }
  const TFaceFileRec& Row(int row) const { return rows_[static_cast<size_t>(row)]; }
  // What the row's read-only file-name box shows.
  const std::string& RowName(int row) const { return Row(row).FileName; }

  // --- options --------------------------------------------------------------
  void SetSaveEmpty(bool on) { options_.saveEmpty = on; }
  void SetSavePacked(bool on) { options_.packed = on; }

  // --- the grid -------------------------------------------------------------
  void SelectTab(int tab);
  void ScrollTo(int position);
  // A left click on cell n (1-based): the face goes into the editing area,
  // once pending edits are settled.
  void SelectCell(int n);
  // A right press on cell n: remembered for the popup's commands.
  CellMenu PressCell(int n);
  void InsertFace();  // before the remembered cell's face, or appended
  void DeleteFace();  // the remembered cell's face
  void DeleteSelectedFace();  // the Edit menu's "删除(&D)...": the face in the editing area

  // --- the editing area -----------------------------------------------------
  ImageMenu ImageMenuOf(int kind) const { return area_.Menu(kind); }
  void ImportBmp(int kind);
  void ExportBmp(int kind);
  void ClearImage(int kind) { area_.Clear(kind); }
  void FlipImage(int kind) { area_.Flip(kind); }
  void CopySmall(int kind) { area_.CopySmall(kind); }
  void MakeTiny() { area_.MakeTiny(); }
  void ImportSfx();
  void ImportSxf();
  void ExportSxf();
  // The frame drag over the large picture, in picture coordinates.
  bool FramePress(int x, int y) { return area_.Press(x, y); }
  bool FrameMove(int x, int y) { return area_.Move(x, y); }
  bool FrameRelease(int x, int y) { return area_.Release(x, y); }

  // Stores the editing area into the selected face ("应用(&A)"). True when
  // nothing was pending or everything was applied; false (told) otherwise,
  // the edits still pending.
  bool Apply();
  // Pending edits: asks whether to apply them (Yes applies, No drops, Cancel
  // stops); then the editing area is emptied. False when the caller stops.
  bool QueryApply();

  // --- File and Edit menus, modes ---------------------------------------------
  void New();
  void Open();
  // Open without the dialog: the command line's file.
  void OpenPath(const std::string& path);
  bool Save();
  bool SaveAs();
  void Close();
  void Merge();
  void SetMode(Mode mode);
  // Closing the window: pending edits and every modified archive are settled
  // first; false keeps the window open.
  bool MayClose();

  // --- the historical panel ---------------------------------------------------
  void RowNew(int row);
  void RowOpen(int row);
  void RowOpenPath(int row, const std::string& path);
  bool RowSave(int row);
  bool RowSaveAs(int row);
  void RowClose(int row);
  void SaveAll();
  void CloseAll();

 private:
  TFaceFileRec& RowRec(int row) { return rows_[static_cast<size_t>(row)]; }
  TFaceFileRec* Source(int kind) const;  // the open archive supplying `kind`, or none
  TFaceFileRec* Shown() const { return Source(kind_); }
  // The kinds that an archive can supply in this mode.
  bool KindCanHaveSource(int kind) const;
  void UseSources();
  // The grid shows `rec` from its first page (the record just opened or made).
  void ShowFromStart();
  void ShowNothing();
  void FaceIntoArea(int face);
  bool ClearFaceEverywhere(int face);
  std::vector<int> StoreArea();
  // The save query before the archive is dropped: Yes saves it with `save`,
  // No goes on, Cancel stops; false when the caller stops.
  bool SaveQuery(const TFaceFileRec& rec, const std::function<bool()>& save);
  bool SaveQueryAppended();
  bool SaveQueryRow(int row);
  bool StoreAs(TFaceFileRec& rec);
  bool StoreOwn(TFaceFileRec& rec);
  void ReplaceWith(TFaceFileRec& rec, LoadedArchive loaded, const std::string& path);
  std::optional<std::vector<uint8_t>> ReadChosen(const char* filter);
  bool WriteChosen(const char* filter, const char* extension, const std::vector<uint8_t>& bytes);
  void RemoveFace(int index);
  int MenuThumbFace() const { return top_ + menuThumb_ - 1; }

  Ui& ui_;
  Mode mode_ = Mode::kAppended;
  TFaceFileRec addRec_;
  std::array<TFaceFileRec, kRows> rows_;
  std::array<TFaceFileRec*, kImageKindCount> sources_{};
  int kind_ = 1;
  GridLayout layout_;
  int cnt_ = -1;
  int top_ = -1;
  int select_ = -1;
  int scrollPosition_ = 0;
  int menuThumb_ = 0;  // the cell last pressed with the right button, 0 for none
  EditArea area_;
  StoreOptions options_;
};

}  // namespace limnery::model
