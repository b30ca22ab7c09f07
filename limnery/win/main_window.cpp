/*
 * Builds Limnery's main frame and ties it to the PortraitEditor model. WindowUi adapts model::Ui
 * to message boxes, the file dialogs and the progress bar, and editor_ reports through it. The
 * constructor builds the menu, sizes the client area, then builds the grid, the editing area and
 * the panel. Each user action calls one editor_ method and then Refresh, which redraws caption,
 * tab, grid, editing area, menus and panel from the model. Grid cells are placed from the model's
 * layout, and only again when the image kind changes (placedKind_).
 */
#include "limnery/win/main_window.h"

#include "limnery/model/messages.h"
#include "limnery/win/about_box.h"
#include "limnery/win/panel_window.h"
#include "winui/dialogs.h"
#include "winui/face_picker.h"
#include "winui/menu.h"

namespace limnery::win {

namespace {

using formats::grp::ikLarge;
using formats::grp::ImageHeight;
using formats::grp::ImageKindCaption;
using formats::grp::ImageWidth;
using formats::grp::kFrameHeight;
using formats::grp::kFrameWidth;
using formats::grp::kImageKindCount;
using model::kProgram;

// Menu command ids, for checks and greying.
enum MenuId : int {
  // Ids run on from 100 in order; ShowMenus enables and checks items by these ids.
  kNew = 100,
  kOpen,
  kSave,
  kSaveAs,
  kClose,
  kMerge,
  kExport,
  kDelete,
  kAppendedMode,
  kHistoricalMode,
  kPanel,
  kFixedBorder,
  kSaveEmpty,
  kSavePacked,
};

// Layout, in 96-DPI pixels of the client area.
constexpr int kClientWidth = 880;
constexpr int kClientHeight = 506;  // the progress bar below the hint included
constexpr winui::Rect kTabs{8, 8, 546, 454};  // the grid's places are given inside it
// The scroll bar lies inside the tab strip at x = 8 + 516 = 524, y = 40, its right edge at 541
// inside the strip's 554.
constexpr winui::Rect kScrollBar{kTabs.x + 516, kTabs.y + 32, 17, 412};
constexpr int kAreaLeft = 568;
constexpr int kCaptionHeight = 16;
constexpr int kLargeTop = 28;
// 28 + 240 + 28 = 296, the top of the second row of edit images.
constexpr int kSmallTop = kLargeTop + 240 + 28;
// Left edges of edit images 1 to 5 (kinds 0 to 4).
constexpr int kEditLeft[kImageKindCount] = {kAreaLeft, kAreaLeft, kAreaLeft + 76, kAreaLeft + 152, kAreaLeft + 228};
// 296 + 80 + 14 = 390, the top of the first row of buttons.
constexpr int kButtonTop = kSmallTop + 80 + 14;
constexpr int kButtonWidth = 116;
constexpr int kButtonHeight = 26;

constexpr DWORD kFixedStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kSizableStyle = kFixedStyle | WS_THICKFRAME | WS_MAXIMIZEBOX;

const char* const kTabTitles[] = {"小头像", "大头像", "微头像", "小头像 左", "小头像 右"};

// Places from the model are relative to the tab strip; adding its origin (8, 8) gives client
// coordinates.
winui::Rect InTabs(const model::Place& p) { return {kTabs.x + p.x, kTabs.y + p.y, p.w, p.h}; }

winui::Rect EditRect(int kind) {
  // Kinds that share a left edge in kEditLeft still differ in top: the large kind takes the first
  // row, every other kind the second.
  return {kEditLeft[kind], kind == ikLarge ? kLargeTop : kSmallTop, ImageWidth(kind), ImageHeight(kind)};
}

winui::IndexedImage Shown(const std::optional<formats::grp::IndexedBitmap>& picture) {
  // No picture yields an empty image, which clears the box.
  return picture ? winui::ToIndexedImage(*picture) : winui::IndexedImage{};
}

}  // namespace

// Questions and messages as boxes titled "Limnery", over whichever of our
// windows is active (the panel's commands ask over the panel).
class TfrmMain::WindowUi : public model::Ui {
 public:
  explicit WindowUi(TfrmMain& main) : main_(main) {}

  model::Answer Ask(const std::string& question) override {
    // Any result but Yes or No, such as closing the box, counts as Cancel.
    switch (winui::ShowMessage(Owner(), question, kProgram, MB_YESNOCANCEL | MB_ICONQUESTION)) {
      case IDYES:
        return model::Answer::kYes;
      case IDNO:
        return model::Answer::kNo;
      default:
        return model::Answer::kCancel;
    }
  }
  bool Confirm(const std::string& question) override {
    return winui::ShowMessage(Owner(), question, kProgram, MB_YESNO | MB_ICONWARNING) == IDYES;
  }
  void Tell(const std::string& message) override {
    winui::ShowMessage(Owner(), message, kProgram, MB_OK | MB_ICONWARNING);
  }
  std::optional<std::string> ChooseFile(const model::FileDialog& dialog) override {
    winui::FileDialogOptions options;
    options.title = dialog.title;
    options.filter = dialog.filter;
    options.defaultExt = dialog.defaultExt;
    return dialog.save ? winui::SaveFileDialog(Owner(), options) : winui::OpenFileDialog(Owner(), options);
  }
  void Progress(int done, int total) override {
    main_.progress_->Step(done, total);
    // Only a call with done reaching total hides the bar.
    if (done >= total) main_.progress_->Show(false);
  }

 private:
  HWND Owner() const {
    // Boxes go over the active window, so those raised from the panel belong to the panel. They
    // fall back to the main window when no window of this thread is active.
    HWND active = GetActiveWindow();
    return active ? active : main_.Handle();
  }
  TfrmMain& main_;
};

// ui_ is declared before editor_, so *ui_ already exists when editor_ is built from it; swapping
// those members would hand editor_ a null reference.
TfrmMain::TfrmMain()
    : FrameWindow(L"TfrmMain", "", winui::Rect{CW_USEDEFAULT, CW_USEDEFAULT, kClientWidth, kClientHeight},
                  kFixedStyle),
      ui_(std::make_unique<WindowUi>(*this)),
      editor_(*ui_) {
  BuildMenu();
  // The client area is sized before any control is placed in it.
  FitClientArea(kClientWidth, kClientHeight);
  BuildGrid();
  BuildEditingArea();
  // The panel comes after the editor and the window handle exist, because its constructor uses
  // both.
  panel_ = std::make_unique<TfrmPanel>(*this);
  onCloseQuery = [this] {
    // The editor decides, possibly asking to save. If closing is refused, Refresh shows whatever
    // changed while it asked.
    const bool close = editor_.MayClose();
    if (!close) Refresh();
    return close;
  };
  Refresh();
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::FitClientArea(int width, int height) {
  RECT window, client;
  GetWindowRect(hwnd_, &window);
  GetClientRect(hwnd_, &client);
  const int extraW = (window.right - window.left) - client.right;
  const int extraH = (window.bottom - window.top) - client.bottom;
  // Example: a window 896 by 545 around a client of 880 by 506 gives extras of 16 and 39, added to
  // the scaled target size.
  SetWindowPos(hwnd_, nullptr, 0, 0, Px(width) + extraW, Px(height) + extraH,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TfrmMain::BuildMenu() {
  using winui::MenuItem;
  // run turns a PortraitEditor member pointer into a callback through RunCommand; Save and SaveAs
  // are called directly instead.
  auto run = [this](void (model::PortraitEditor::*command)()) { return [this, command] { RunCommand(command); }; };
  Menu().Attach(
      *this,
      {
          {"文件(&F)",
           {MenuItem("新建(&N)", run(&model::PortraitEditor::New)).WithId(kNew),
            MenuItem("打开(&O)...", run(&model::PortraitEditor::Open)).WithId(kOpen),
            MenuItem("保存(&S)", [this] { editor_.Save(); Refresh(); }).WithId(kSave),
            MenuItem("另存为(&A)...", [this] { editor_.SaveAs(); Refresh(); }).WithId(kSaveAs),
            MenuItem("关闭(&C)", run(&model::PortraitEditor::Close)).WithId(kClose),
            MenuItem::Separator(),
            {"退出(&X)", [this] { PostMessageW(hwnd_, WM_CLOSE, 0, 0); }}}},
          {"编辑(&E)",
           {MenuItem("导入(&I)...", run(&model::PortraitEditor::Merge)).WithId(kMerge),
            MenuItem("导出(&E)...").WithId(kExport).Disabled(),
            MenuItem("删除(&D)...", run(&model::PortraitEditor::DeleteSelectedFace)).WithId(kDelete),
            MenuItem::Separator(),
            MenuItem("追加头像(&A)", [this] { SetMode(model::Mode::kAppended); }).WithId(kAppendedMode).Radio(),
            MenuItem("史实头像(&H)", [this] { SetMode(model::Mode::kHistorical); }).WithId(kHistoricalMode).Radio()}},
          {"显示(&V)",
           {MenuItem("史实面板(&H)", [this] { panel_->Show(); }).WithId(kPanel),
            MenuItem("固定边框", [this] { ToggleFixedBorder(); }).WithId(kFixedBorder)}},
          {"选项(&O)",
           {MenuItem("保存空白头像(&I)",
                     [this] {
                       // The option flips from the model's current value, and only the menus are
                       // redrawn since nothing else shows it.
                       editor_.SetSaveEmpty(!editor_.Menus().saveEmpty);
                       ShowMenus();
                     })
                .WithId(kSaveEmpty),
            MenuItem("压缩保存(&P)",
                     [this] {
                       editor_.SetSavePacked(!editor_.Menus().savePacked);
                       ShowMenus();
                     })
                .WithId(kSavePacked)}},
          {"帮助(&H)", {{"关于(&A)...", [this] { ShowAbout(); }}}},
      });
}

void TfrmMain::BuildGrid() {
  std::vector<std::string> titles(std::begin(kTabTitles), std::end(kTabTitles));
  // The title order is the tab index that onSelect passes to SelectTab.
  TabControl1 = std::make_unique<winui::TabStrip>(*this, kTabs, titles);
  TabControl1->SetName("TabControl1");
  TabControl1->onSelect = [this](int tab) {
    editor_.SelectTab(tab);
    Refresh();
  };
  for (int i = 0; i < model::kCells; ++i) {
    const int n = i + 1;
    Cell& cell = cells_[static_cast<size_t>(i)];
    // The picture above its frame: later siblings lie below earlier ones.
    cell.image = std::make_unique<winui::PictureBox>(*this, winui::Rect{0, 0, 64, 80}, 64, 80);
    cell.image->SetName("Image" + std::to_string(n));
    // n is the 1-based cell number the editor expects.
    cell.image->onLeftUp = [this, n](int, int) {
      editor_.SelectCell(n);
      Refresh();
    };
    cell.image->onRightDown = [this, n](int, int) { CellPopup(n); };
    // The 66 by 82 frame is one pixel larger on every side than the 64 by 80 picture, drawing a
    // black border around it.
    cell.shape = std::make_unique<winui::Label>(*this, "", winui::Rect{0, 0, 66, 82}, SS_BLACKFRAME);
    cell.shape->SetName("Shape" + std::to_string(n));
    cell.label = std::make_unique<winui::Label>(*this, "", winui::Rect{0, 0, 28, 16}, SS_CENTER);
    cell.label->SetName("Label" + std::to_string(n));
  }
  ScrollBar1 = std::make_unique<winui::ScrollBar>(*this, kScrollBar);
  ScrollBar1->SetName("ScrollBar1");
  ScrollBar1->onChange = [this](int position) {
    editor_.ScrollTo(position);
    // Scrolling changes only the grid, so only the grid is redrawn.
    ShowGrid();
  };
  // At the bottom of the z-order the tab strip cannot cover the cells and the scroll bar drawn
  // over it.
  TabControl1->SendToBack();
  // Lays out the cells for the model's current kind and records that kind in placedKind_.
  PlaceCells();
}

void TfrmMain::BuildEditingArea() {
  for (int kind = 0; kind < kImageKindCount; ++kind) {
    const winui::Rect r = EditRect(kind);
    captions_.push_back(std::make_unique<winui::Label>(
        *this, ImageKindCaption(kind), winui::Rect{r.x, r.y - kCaptionHeight - 2, std::max(r.w, 70), kCaptionHeight}));
    auto& image = editImages_[static_cast<size_t>(kind)];
    image = std::make_unique<winui::PictureBox>(*this, r, r.w, r.h);
    image->SetName("EImage" + std::to_string(kind + 1));
    image->onRightDown = [this, kind](int, int) { ImagePopup(kind); };
  }
  // Only the large image drags the frame: press and move redraw just the frame, and release
  // refreshes everything.
  winui::PictureBox& large = *editImages_[ikLarge];
  large.onLeftDown = [this](int x, int y) {
    if (editor_.FramePress(x, y)) ShowFrame();
  };
  large.onMouseMove = [this](int x, int y) {
    if (editor_.FrameMove(x, y)) ShowFrame();
  };
  large.onLeftUp = [this](int x, int y) {
    if (editor_.FrameRelease(x, y)) Refresh();
  };

  auto button = [this](const char* caption, const char* name, int column, int row, std::function<void()> action) {
    auto b = std::make_unique<winui::Button>(
        *this, caption,
        winui::Rect{kAreaLeft + column * (kButtonWidth + 10), kButtonTop + row * (kButtonHeight + 8), kButtonWidth,
                    kButtonHeight});
    b->SetName(name);
    b->onClick = [this, action = std::move(action)] {
      action();
      Refresh();
    };
    return b;
  };
  Button1 = button("应用(&A)", "Button1", 0, 0, [this] { editor_.Apply(); });
  Button2 = button("导入SFX(&S)", "Button2", 1, 0, [this] { editor_.ImportSfx(); });
  Button4 = button("导入SXF(&I)", "Button4", 0, 1, [this] { editor_.ImportSxf(); });
  Button3 = button("导出SXF(&P)", "Button3", 1, 1, [this] { editor_.ExportSxf(); });
  // 390 + 2 * 34 + 4 = 462. The progress bar then sits at 484 and ends at 498, inside the 506-high
  // client area.
  const int hintTop = kButtonTop + 2 * (kButtonHeight + 8) + 4;
  hint_ = std::make_unique<winui::Label>(*this, "编辑头像前请先从左边点击需要编辑的头像",
                                         winui::Rect{kAreaLeft, hintTop, kClientWidth - kAreaLeft - 8, 18});
  hint_->SetTextColor(RGB(0, 0, 192));
  progress_ = std::make_unique<winui::ProgressBar>(*this, winui::Rect{kAreaLeft, hintTop + 22, 300, 14});
  progress_->Show(false);
}

LRESULT TfrmMain::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  // Scroll messages from the child bar arrive here with its handle in lp. ScrollBar1 takes them
  // when the handle is its own, and the null check covers messages that arrive before BuildGrid.
  if ((msg == WM_VSCROLL || msg == WM_HSCROLL) && ScrollBar1 &&
      ScrollBar1->OnScroll(reinterpret_cast<HWND>(lp), wp))
    return 0;
  return FrameWindow::HandleMessage(msg, wp, lp);
}

void TfrmMain::OpenAtStart(const std::string& path) {
  editor_.OpenPath(path);
  Refresh();
}

void TfrmMain::RunCommand(void (model::PortraitEditor::*command)()) {
  (editor_.*command)();
  Refresh();
}

void TfrmMain::Refresh() {
  SetText(editor_.Caption());
  // The tab strip is moved only when it differs from the model's tab.
  if (TabControl1->Selected() != editor_.Tab()) TabControl1->Select(editor_.Tab());
  ShowGrid();
  ShowArea();
  ShowMenus();
  // panel_ is null until the constructor creates it.
  if (panel_) panel_->Refresh();
}

void TfrmMain::PlaceCells() {
  const model::GridLayout& layout = editor_.Layout();
  const int kind = editor_.Kind();
  placedKind_ = kind;
  for (size_t i = 0; i < cells_.size(); ++i) {
    // layout.cells is indexed like cells_. Hidden cells keep their last positions and are only
    // hidden.
    const model::CellPlace& place = layout.cells[i];
    Cell& cell = cells_[i];
    if (place.shown) {
      cell.image->Move(InTabs(place.image));
      // The picture size follows the kind, because each kind's images differ in size.
      cell.image->SetPictureSize(ImageWidth(kind), ImageHeight(kind));
      cell.shape->Move(InTabs(place.frame));
      cell.label->Move(InTabs(place.label));
    }
    cell.image->Show(place.shown);
    cell.shape->Show(place.shown);
    cell.label->Show(place.shown);
  }
}

void TfrmMain::ShowGrid() {
  // The layout is redone lazily, only after the kind changed since the last PlaceCells.
  if (placedKind_ != editor_.Kind()) PlaceCells();
  const auto shown = editor_.Cells();
  for (size_t i = 0; i < cells_.size(); ++i) {
    Cell& cell = cells_[i];
    cell.image->SetImage(Shown(shown[i].picture));
    cell.image->Enable(shown[i].enabled);
    cell.label->SetText(shown[i].label);
    // An empty number box would show as a patch of the window's colour on the tab's white.
    cell.label->Show(editor_.Layout().cells[i].shown && !shown[i].label.empty());
  }
  const model::GridScroll scroll = editor_.Scroll();
  ScrollBar1->SetMax(scroll.max);
  ScrollBar1->SetLargeStep(scroll.largeStep);
  ScrollBar1->SetPosition(scroll.position);
  ScrollBar1->Enable(scroll.enabled);
}

void TfrmMain::ShowArea() {
  for (int kind = 0; kind < kImageKindCount; ++kind)
    editImages_[static_cast<size_t>(kind)]->SetImage(Shown(editor_.Area().Picture(kind)));
  ShowFrame();
  // Apply is enabled only while the editing area has pending changes.
  Button1->Enable(editor_.Area().Pending());
}

void TfrmMain::ShowFrame() {
  const model::EditArea& area = editor_.Area();
  std::optional<RECT> frame;
  if (!area.IsEmpty(ikLarge))
    frame = RECT{area.FrameX(), area.FrameY(), area.FrameX() + kFrameWidth, area.FrameY() + kFrameHeight};
  editImages_[ikLarge]->SetOverlay(frame);
}

void TfrmMain::ShowMenus() {
  const model::MenuState menus = editor_.Menus();
  winui::MenuBar& bar = Menu();
  // All five file commands share one flag.
  for (int id : {kNew, kOpen, kSave, kSaveAs, kClose}) bar.SetEnabled(id, menus.fileCommands);
  bar.SetEnabled(kPanel, menus.panel);
  bar.SetEnabled(kMerge, menus.merge);
  bar.SetEnabled(kDelete, menus.deleteFace);
  bar.SetChecked(kAppendedMode, menus.appended);
  // The radio pair always has exactly one item checked.
  bar.SetChecked(kHistoricalMode, !menus.appended);
  // The fixed-border flag lives in the window, not the model.
  bar.SetChecked(kFixedBorder, fixedBorder_);
  bar.SetChecked(kSaveEmpty, menus.saveEmpty);
  bar.SetChecked(kSavePacked, menus.savePacked);
}

void TfrmMain::CellPopup(int n) {
  using winui::MenuItem;
  // PressCell tells the model which cell was pressed and returns which entries apply.
  const model::CellMenu menu = editor_.PressCell(n);
  auto act = [this](bool enabled, void (model::PortraitEditor::*command)()) -> std::function<void()> {
    // A disabled entry gets no callback.
    if (!enabled) return nullptr;
    return [this, command] { RunCommand(command); };
  };
  winui::ShowPopupMenu(*this, {MenuItem("导入(&I)..."), MenuItem("导出(&E)..."),
                               MenuItem("插入(&N)", act(menu.insert, &model::PortraitEditor::InsertFace)),
                               MenuItem("删除(&D)...", act(menu.remove, &model::PortraitEditor::DeleteFace))});
}

void TfrmMain::ImagePopup(int kind) {
  using winui::MenuItem;
  const model::ImageMenu menu = editor_.ImageMenuOf(kind);
  auto act = [this](bool enabled, std::function<void()> action) -> std::function<void()> {
    if (!enabled) return nullptr;
    return [this, action = std::move(action)] {
      action();
      Refresh();
    };
  };
  winui::ShowPopupMenu(
      *this, {MenuItem("导入(&I)...", act(true, [this, kind] { editor_.ImportBmp(kind); })),
              MenuItem("导出(&E)...", act(menu.exportBmp, [this, kind] { editor_.ExportBmp(kind); })),
              MenuItem("清空(&C)", act(menu.clear, [this, kind] { editor_.ClearImage(kind); })),
              MenuItem("截取小头像(&S)"),
              MenuItem("复制小头像(&O)", act(menu.copySmall, [this, kind] { editor_.CopySmall(kind); })),
              MenuItem("水平翻转(&H)", act(menu.flip, [this, kind] { editor_.FlipImage(kind); })),
              MenuItem("生成微头像(&T)", act(menu.makeTiny, [this] { editor_.MakeTiny(); }))});
}

void TfrmMain::SetMode(model::Mode mode) {
  editor_.SetMode(mode);
  // The editor may end in another mode than asked, so what follows goes by CurrentMode.
  const bool historical = editor_.CurrentMode() == model::Mode::kHistorical;
  // The panel is placed and shown only when this call asked for historical mode, the editor is in
  // it, and the panel is not already visible.
  if (historical && mode == model::Mode::kHistorical && !IsWindowVisible(panel_->Handle())) {
    panel_->PlaceBelowOwner();
    panel_->Show();
  }
  // Leaving historical mode always hides the panel.
  if (!historical) panel_->Show(false);
  Refresh();
}

void TfrmMain::ToggleFixedBorder() {
  fixedBorder_ = !fixedBorder_;
  // Setting GWL_STYLE replaces every bit, so WS_VISIBLE is added back to keep the window shown.
  SetWindowLongPtrW(hwnd_, GWL_STYLE, static_cast<LONG_PTR>((fixedBorder_ ? kFixedStyle : kSizableStyle) | WS_VISIBLE));
  // SWP_FRAMECHANGED makes the new frame take effect without moving or resizing the window.
  SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  ShowMenus();
}

void TfrmMain::ShowAbout() { TfrmAbout::ShowModal(hwnd_); }

}  // namespace limnery::win
