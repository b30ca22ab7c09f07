/*
 * Builds the portrait picker window: a grid of image cells, a label, a read-only box holding the
 * chosen number and three buttons, all driven by model::SoldierImagePicker. A single click makes
 * the picker choose that cell and copies Chosen() into Edit1; a double click does the same and
 * then takes it. The paging buttons move the picker, and ShowPage redraws every cell and the
 * label. Take stores Edit1's text in taken_ and destroys the window; Choose returns taken_ once
 * RunModal returns, so a window closed any other way yields nothing.
 */
#include "bellwort/win/soldier_image.h"

#include "winui/app.h"

namespace bellwort::win {

namespace {
constexpr int kColumns = 5;
// Cell i sits in column i % 5 and row i / 5; cell 7, for example, is at x = 14 + 2 * 78 = 170, y =
// 12 + 1 * 92 = 104, which leaves 14 px between columns and 12 px between rows.
constexpr int kCellW = 64, kCellH = 80, kStepX = 78, kStepY = 92, kLeft = 14, kTop = 12;
}  // namespace

// A portrait that also hears double clicks.
class TSoldierImage::Cell final : public winui::ImageBox {
 public:
  using ImageBox::ImageBox;
  std::function<void()> onDoubleClick;
  // Double clicks stop here and are never passed to ImageBox; every other notification code falls
  // through to it.
  void OnCommand(int code) override {
    if (code == STN_DBLCLK) {
      if (onDoubleClick) onDoubleClick();
      return;
    }
    ImageBox::OnCommand(code);
  }
};

TSoldierImage::TSoldierImage(const Context& context, const std::string& target) : ctx_(context), picker_(target) {
  CreateWindowObject(L"TSoldierImage", "武將頭像列表", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME,
                     winui::Rect{0, 0, 410, 500}, context.owner);
  for (int i = 0; i < model::SoldierImagePicker::kCells; ++i) {
    const winui::Rect r{kLeft + (i % kColumns) * kStepX, kTop + (i / kColumns) * kStepY, kCellW, kCellH};
    auto cell = std::make_unique<Cell>(*this, r);
    cell->SetName("Image" + std::to_string(i + 1));
    cell->onClick = [this, i] {
      picker_.Choose(i);
      // edit1_ is assigned only further down, but this runs on a click, after the constructor has
      // finished.
      edit1_->SetText(picker_.Chosen());
    };
    cell->onDoubleClick = [this, i] {
      picker_.Choose(i);
      edit1_->SetText(picker_.Chosen());
      Take();
    };
    cells_.push_back(std::move(cell));
  }
  auto label1 = std::make_unique<winui::Label>(*this, "", winui::Rect{kLeft, 384, 360, 20});
  label1->SetName("Label1");
  // The raw pointer is a view; controls_ keeps ownership for the window's lifetime.
  label1_ = label1.get();
  controls_.push_back(std::move(label1));
  controls_.push_back(std::make_unique<winui::Label>(*this, "已選圖像", winui::Rect{kLeft, 412, 64, 20}));
  auto edit1 = std::make_unique<winui::Edit>(*this, winui::Rect{kLeft + 66, 408, 70, 22});
  edit1->SetReadOnly(true);
  edit1->SetName("Edit1");
  edit1->SetText(picker_.Chosen());
  edit1_ = edit1.get();
  controls_.push_back(std::move(edit1));
  // Every button shares the row at y = 440 and the 100 x 26 size; only its text, name, x and
  // handler differ.
  auto button = [&](const char* text, const char* name, int x, std::function<void()> onClick) {
    auto b = std::make_unique<winui::Button>(*this, text, winui::Rect{x, 440, 100, 26});
    b->SetName(name);
    b->onClick = std::move(onClick);
    controls_.push_back(std::move(b));
  };
  button("前20圖像", "CoImage1", kLeft, [this] {
    picker_.Previous();
    ShowPage();
  });
  button("後20圖像", "CoImage2", kLeft + 110, [this] {
    picker_.Next();
    ShowPage();
  });
  button("確定修改", "CoImage3", kLeft + 270, [this] { Take(); });
  // Cancel destroys the window without setting taken_, so Choose returns nothing.
  OnCommandId(IDCANCEL, [this] { DestroyWindow(hwnd_); });
  // Must come after label1_ and edit1_ are set, since ShowPage writes to label1_.
  ShowPage();
  winui::CenterOn(hwnd_, context.owner);
}

// Cells whose slot has no portrait on the current page are hidden instead of drawn.
void TSoldierImage::ShowPage() {
  for (int i = 0; i < model::SoldierImagePicker::kCells; ++i) {
    auto& cell = *cells_[static_cast<size_t>(i)];
    const auto portrait = picker_.CellPortrait(i);
    if (portrait) ctx_.DrawPortrait(cell, *portrait);
    cell.Show(portrait.has_value());
  }
  label1_->SetText(picker_.Label());
}

void TSoldierImage::Take() {
  taken_ = edit1_->Text();
  DestroyWindow(hwnd_);
}

LRESULT TSoldierImage::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  // wParam names the window under the cursor; returning TRUE over any cell keeps the hand cursor,
  // and everything else falls to the base handler.
  if (msg == WM_SETCURSOR) {
    for (const auto& cell : cells_)
      if (reinterpret_cast<HWND>(wp) == cell->Handle()) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
      }
  }
  return Window::HandleMessage(msg, wp, lp);
}

std::optional<std::string> TSoldierImage::Choose(const Context& context, const std::string& target) {
  TSoldierImage picker(context, target);
  winui::RunModal(picker, context.owner);
  return picker.taken_;
}

}  // namespace bellwort::win
