/*
 * Builds the face picker window and keeps it in step with an editor::FacePicker, which owns
 * paging, slot contents and the choice. The constructor starts the picker, builds the portrait
 * slots and the buttons, then draws the first page. Every navigation, Go or Apply that the picker
 * accepts redraws the whole page through ShowPage, which asks the picker what each slot shows. A
 * green label kept at the bottom of the sibling order follows the mouse to frame the hovered
 * portrait. Clicking a choosable portrait stores its index in result_ and closes the window, which
 * ShowFacePicker then reads.
 */
#include "winui/face_picker.h"

#include "editor/form.h"

#include "winui/app.h"
#include "winui/dialogs.h"
#include "winui/mouse.h"

namespace winui {

namespace {

// The message and caption shown when the end-marker picture is clicked.
constexpr char kEggText[] = "不要点了！没看到我没有编号吗？";
constexpr char kEggCaption[] = "抗议";

// Layout, in 96-DPI pixels. Portraits sit in cells of 80 x 112; the green
// frame reaches 5 pixels around a portrait, so numbers start below it.
constexpr int kColumns = 7;
constexpr int kGridLeft = 20;
constexpr int kGridTop = 15;
constexpr int kCellWidth = 80;
constexpr int kCellHeight = 112;
constexpr int kFrame = 5;
constexpr int kNumberGap = kFrame + 2;
constexpr int kNumberHeight = 16;
// Whole rows only: kSlots divided by kColumns drops any remainder.
constexpr int kRows = editor::FacePicker::kSlots / kColumns;
// Only the last column adds a full portrait width; the other columns each step one cell width. The
// grid margin is added on both sides.
constexpr int kWidth = 2 * kGridLeft + (kColumns - 1) * kCellWidth + editor::kFaceWidth;
constexpr int kNavigationTop = kGridTop + kRows * kCellHeight + 4;
constexpr int kButtonHeight = 26;
constexpr int kTypingTop = kNavigationTop + kButtonHeight + 10;
constexpr int kHeight = kTypingTop + kButtonHeight + 14;

Rect ImageRect(int slot) {
  // Slots fill row by row. For example, slot 9 is in column 2, row 1, so it sits at x = 20 + 160 =
  // 180 and y = 15 + 112 = 127.
  return {kGridLeft + slot % kColumns * kCellWidth, kGridTop + slot / kColumns * kCellHeight, editor::kFaceWidth, editor::kFaceHeight};
}

Rect FrameRect(int slot) {
  const Rect r = ImageRect(slot);
  // Five pixels larger on every side, so only this rim shows once the portrait covers the middle.
  return {r.x - kFrame, r.y - kFrame, r.w + 2 * kFrame, r.h + 2 * kFrame};
}

Rect NumberRect(int slot) {
  const Rect r = ImageRect(slot);
  // Starts kNumberGap (7) pixels below the portrait, which is 2 pixels below the green rim.
  return {r.x, r.y + r.h + kNumberGap, r.w, kNumberHeight};
}

}  // namespace

IndexedImage ToIndexedImage(const editor::IndexedBitmap& bitmap) {
  return {bitmap.width, bitmap.height, bitmap.pixels, {bitmap.palette.begin(), bitmap.palette.end()}};
}

bool DrawFace(ImageBox& box, const editor::FaceArchives& archives, int face) {
  const auto portrait = archives.ReadFace(face);
  // A missing portrait still gets a picture: the no-face one.
  box.SetImage(ToIndexedImage(portrait ? *portrait : editor::NoFacePicture()));
  return portrait.has_value();
}

void DrawNoFace(ImageBox& box) { box.SetImage(ToIndexedImage(editor::NoFacePicture())); }

// A plain green area: shown behind a portrait, it frames it.
class TfrmPic::HighlightLabel : public Label {
 public:
  // WS_CLIPSIBLINGS stops it painting over the portraits above it in the sibling order. It starts
  // at slot 0's frame and is moved later.
  explicit HighlightLabel(Window& parent) : Label(parent, "", FrameRect(0), WS_CLIPSIBLINGS) {}
  bool OnColor(HDC dc, LRESULT& result) override {
    // Created once and reused for every paint of every picker. Returning it makes the label's
    // background green, and the true return marks the colour request as handled.
    static HBRUSH green = CreateSolidBrush(kGreen);
    SetBkColor(dc, kGreen);
    result = reinterpret_cast<LRESULT>(green);
    return true;
  }

 private:
  static constexpr COLORREF kGreen = RGB(0, 128, 0);
};

TfrmPic::TfrmPic(HWND owner, editor::Portraits& portraits, std::string program)
    : archives_(portraits.Archives()), picker_(portraits.Picker()), program_(std::move(program)) {
  // The thin border only outlines the window on the desktop; it has no caption.
  CreateWindowObject(L"TfrmPic", "头像", WS_POPUP | WS_BORDER | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT,
                     Rect{0, 0, kWidth + 2, kHeight + 2}, owner);
  // Must run before ShowPage, which reads the picker's slots. BuildButtons must also come first,
  // because UpdateButtons dereferences the two button pointers it sets.
  picker_.Start(archives_);
  BuildSlots();
  BuildButtons();
  // Enter goes to EnterPressed, which acts on whichever edit box has focus. Cancel closes with
  // result_ still -1.
  OnCommandId(IDOK, [this] { EnterPressed(); });
  OnCommandId(IDCANCEL, [this] { Close(); });
  ShowPage();
  CenterOn(hwnd_, nullptr);
}

void TfrmPic::BuildSlots() {
  Label23 = std::make_unique<HighlightLabel>(*this);
  Label23->Show(false);
  // Once the mouse leaves a portrait and lands on the green rim, the frame hides.
  OnMouseMove(*Label23, [this] { HideHighlight(); });
  for (int s = 0; s < editor::FacePicker::kSlots; ++s) {
    auto& image = images_.emplace_back(std::make_unique<ImageBox>(*this, ImageRect(s)));
    // The names count from 1, so slot 0 is named Image1.
    image->SetName("Image" + std::to_string(s + 1));
    image->onClick = [this, s] { ImageClick(s); };
    OnMouseMove(*image, [this, s] { Highlight(s); });
    numbers_.push_back(std::make_unique<Label>(*this, "", NumberRect(s), SS_CENTER));
  }
  // A separate hidden box that ShowSlot moves onto whichever slot holds the end marker.
  imgEgg = std::make_unique<ImageBox>(*this, ImageRect(0));
  imgEgg->SetImage(ToIndexedImage(editor::EggPicture()));
  imgEgg->onClick = [this] { ShowMessage(hwnd_, kEggText, kEggCaption); };
  imgEgg->Show(false);
  // Behind the portraits (later siblings lie below earlier ones), so that
  // only its rim shows around one.
  SetWindowPos(Label23->Handle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

Button& TfrmPic::AddButton(const std::string& caption, const Rect& r, std::function<void()> onClick) {
  // The vector holds the owning pointer, so the returned reference stays valid when controls_
  // grows.
  auto button = std::make_unique<Button>(*this, caption, r);
  button->onClick = std::move(onClick);
  auto& held = *button;
  controls_.push_back(std::move(button));
  return held;
}

void TfrmPic::BuildButtons() {
  constexpr int kNavWidth = 70, kNavStep = kNavWidth + 8;
  int x = kGridLeft;
  // The lambda captures x by reference, so each nav button sits 78 pixels right of the last: 20,
  // 98, 176, 254, 332, 410. The member-function pointer lets one Navigate serve all six.
  auto nav = [&](const char* caption, void (editor::FacePicker::*step)()) -> Button& {
    auto& button = AddButton(caption, {x, kNavigationTop, kNavWidth, kButtonHeight}, [this, step] { Navigate(step); });
    x += kNavStep;
    return button;
  };
  nav("首页", &editor::FacePicker::FirstPage);
  nav("上一页", &editor::FacePicker::PreviousPage);
  nav("下一页", &editor::FacePicker::NextPage);
  nav("尾页", &editor::FacePicker::LastPage);
  newOfficersButton_ = &nav("新武将", &editor::FacePicker::NewOfficersPage);
  appendedButton_ = &nav("追加武将", &editor::FacePicker::AppendedPage);
  // The cancel button is right-aligned, with the same margin as the grid on the left.
  AddButton("取消", {kWidth - kGridLeft - kNavWidth, kNavigationTop, kNavWidth, kButtonHeight}, [this] { Close(); });

  // The two boxes, each with its caption before it and its button after it.
  constexpr int kCaptionDrop = 5, kEditDrop = 2, kEditHeight = 22, kEditWidth = 60;
  controls_.push_back(
      std::make_unique<Label>(*this, "转到", Rect{kGridLeft, kTypingTop + kCaptionDrop, 34, 18}));
  Edit1 = std::make_unique<Edit>(*this, Rect{56, kTypingTop + kEditDrop, kEditWidth, kEditHeight});
  AddButton("Go", {122, kTypingTop, 44, kButtonHeight}, [this] { GoClick(); });
  controls_.push_back(
      std::make_unique<Label>(*this, "头像最大编号", Rect{200, kTypingTop + kCaptionDrop, 86, 18}));
  Edit2 = std::make_unique<Edit>(*this, Rect{290, kTypingTop + kEditDrop, kEditWidth, kEditHeight});
  AddButton("应用", {356, kTypingTop, 56, kButtonHeight}, [this] { ApplyClick(); });
}

void TfrmPic::ShowPage() {
  HideHighlight();
  // Hidden first, so it shows only if a slot on the new page is the end marker.
  imgEgg->Show(false);
  for (int s = 0; s < editor::FacePicker::kSlots; ++s) ShowSlot(s);
  UpdateButtons();
}

void TfrmPic::ShowSlot(int s) {
  const editor::PickerSlot slot = picker_.Slot(s);
  ImageBox& image = *images_[static_cast<size_t>(s)];
  Label& number = *numbers_[static_cast<size_t>(s)];
  // Any other kind of slot hides both its image and its number.
  const bool shown = slot.shows == editor::SlotShows::kPortrait || slot.shows == editor::SlotShows::kEgg;
  if (slot.shows == editor::SlotShows::kPortrait) DrawFace(image, archives_, slot.face);
  if (slot.shows == editor::SlotShows::kEgg) image.SetImage(ToIndexedImage(editor::EggPicture()));
  // The slot's own image stays hidden here; imgEgg stands in its place.
  if (slot.shows == editor::SlotShows::kEndMarker) {
    imgEgg->Move(ImageRect(s));
    imgEgg->Show(true);
  }
  number.SetText(shown ? std::to_string(slot.face) : "");
  image.Show(shown);
  number.Show(shown);
}

void TfrmPic::UpdateButtons() {
  newOfficersButton_->Enable(picker_.NewOfficersEnabled());
  appendedButton_->Enable(picker_.AppendedEnabled());
}

void TfrmPic::Highlight(int slot) {
  // Mouse moves repeat over the same portrait, so an unchanged slot skips the move and the show.
  if (highlighted_ == slot) return;
  highlighted_ = slot;
  Label23->Move(FrameRect(slot));
  Label23->Show(true);
}

void TfrmPic::HideHighlight() {
  highlighted_ = -1;
  Label23->Show(false);
}

void TfrmPic::Navigate(void (editor::FacePicker::*step)()) {
  (picker_.*step)();
  ShowPage();
}

void TfrmPic::GoClick() {
  // Only an accepted number changes the page; any other answer leaves the page as drawn.
  if (picker_.GoTo(Edit1->Text()) == editor::TypedNumber::kTaken) ShowPage();
}

void TfrmPic::ApplyClick() {
  const std::string text = Edit2->Text();
  switch (picker_.ApplyLimit(text)) {
    case editor::TypedNumber::kNotANumber:
      ShowMessage(hwnd_, editor::NotAnInteger(text), program_, MB_ICONERROR);
      break;
    case editor::TypedNumber::kTaken:
      // Redrawn so that what is shown is what can be picked.
      ShowPage();
      break;
    case editor::TypedNumber::kIgnored:
      break;
  }
}

void TfrmPic::ImageClick(int slot) {
  // A negative result means the slot cannot be chosen, so the window stays open.
  result_ = picker_.Choose(slot);
  if (result_ >= 0) Close();
}

void TfrmPic::EnterPressed() {
  const HWND focus = GetFocus();
  if (focus == Edit1->Handle()) GoClick();
  if (focus == Edit2->Handle()) ApplyClick();
}

// Posting instead of destroying at once lets the click handler that called this return before the
// window and its controls are torn down.
void TfrmPic::Close() { PostMessageW(hwnd_, WM_CLOSE, 0, 0); }

LRESULT TfrmPic::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_CLOSE) {
    // The base class is not reached for WM_CLOSE; the window is destroyed directly.
    DestroyWindow(hwnd_);
    return 0;
  }
  return Window::HandleMessage(msg, wp, lp);
}

int ShowFacePicker(HWND owner, editor::Portraits& portraits, const std::string& program) {
  // Built on the stack, so the window object lives until RunModal returns and its result is read.
  TfrmPic picker(owner, portraits, program);
  RunModal(picker, owner);
  return picker.Result();
}

}  // namespace winui
