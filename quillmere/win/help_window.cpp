/*
 * Builds the about box as a popup window holding one centred, coloured label for each entry in
 * kLines, sized to fit them and placed with CenterOn. ShowModal creates the box on the stack and
 * runs a modal loop over the owner. Clicks, key presses and the dialog keyboard's OK and Cancel
 * commands all post WM_CLOSE, and WM_CLOSE destroys the window.
 */
#include "quillmere/win/help_window.h"

#include "winui/app.h"
#include "winui/font.h"

namespace quillmere {

namespace {

struct Line {
  const char* text;
  COLORREF colour;
  bool bold;
};

const Line kLines[] = {
    {"Quillmere  V 0.9.8f", RGB(0, 0, 160), true},
    {"三国志X存档修改器 —— Vellumry 编辑器套件", RGB(0, 0, 0), false},
    {"支持三国志X中文版，并可将日文武将信息转为中文", RGB(0, 0, 0), false},
    {"增加部分隐藏信息的修改，包括旗帜、健康、义理、性格、寿尽等", RGB(0, 0, 0), false},
    {"姊妹工具：Rosterkin V1.6（新武将登录档修改）", RGB(0, 128, 0), false},
    {"2004年11月2日", RGB(0, 0, 0), false},
    {"。。。单击或安任意键进入修改。。。", RGB(192, 0, 0), false},
};

constexpr int kWidth = 460;
constexpr int kLineHeight = 24;

}  // namespace

TForm_Help::TForm_Help(HWND owner) {
  // 40 pixels plus one row per line plus 30: for the 7 lines this gives 40 + 168 + 30 = 238.
  int height = 40 + kLineHeight * static_cast<int>(std::size(kLines)) + 30;
  CreateWindowObject(L"TForm_Help", "关于 Quillmere", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                     WS_EX_DLGMODALFRAME, winui::Rect{0, 0, kWidth, height}, owner);
  int y = 20;
  for (const auto& line : kLines) {
    auto label =
        std::make_unique<winui::Label>(*this, line.text, winui::Rect{20, y, kWidth - 46, kLineHeight - 4}, SS_CENTER);
    label->SetTextColor(line.colour);
    if (line.bold) label->SetFont(winui::BoldFont());
    // A click on a label may not reach the window, so each label also closes the box.
    label->onClick = [this] { Close(); };
    labels_.push_back(std::move(label));
    y += kLineHeight;
  }
  winui::CenterOn(hwnd_, nullptr);
}

void TForm_Help::ShowModal(HWND owner) {
  TForm_Help box(owner);
  SetFocus(box.Handle());
  winui::RunModal(box, owner);
}

// Posting instead of destroying at once lets the current message finish before WM_CLOSE calls
// DestroyWindow.
void TForm_Help::Close() { PostMessageW(hwnd_, WM_CLOSE, 0, 0); }

LRESULT TForm_Help::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      Close();
      return 0;
    case WM_GETDLGCODE:  // every key is ours, not the dialog keyboard's
      return DLGC_WANTALLKEYS;
    case WM_COMMAND:  // Enter and Esc arrive as the dialog keyboard's OK and Cancel
      if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) {
        Close();
        return 0;
      }
      break;
    case WM_CLOSE:
      DestroyWindow(hwnd_);
      return 0;
  }
  return Window::HandleMessage(msg, wp, lp);
}

}  // namespace quillmere
