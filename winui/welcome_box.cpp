/*
 * Shows a fixed-width box with one centred label per line, sized to the number of lines and
 * centred by CenterOn. Any click on the box or on a label, and any key, asks it to close. WM_CLOSE
 * then destroys the window, which the modal loop in ShowModal waits for.
 */
#include "winui/welcome_box.h"

#include "winui/app.h"
#include "winui/font.h"

namespace winui {

namespace {

constexpr int kWidth = 460;
constexpr int kLineHeight = 24;

}  // namespace

TForm_Help::TForm_Help(HWND owner, const std::string& title, std::span<const WelcomeLine> lines) {
  // The height is the top margin, the lines and the bottom margin: three lines give 40 + 72 + 30 =
  // 142 layout pixels.
  int height = 40 + kLineHeight * static_cast<int>(lines.size()) + 30;
  CreateWindowObject(L"TForm_Help", title, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                     WS_EX_DLGMODALFRAME, Rect{0, 0, kWidth, height}, owner);
  int y = 20;
  for (const auto& line : lines) {
    auto label =
        std::make_unique<Label>(*this, line.text, Rect{20, y, kWidth - 46, kLineHeight - 4}, SS_CENTER);
    label->SetTextColor(line.colour);
    if (line.bold) label->SetFont(BoldFont());
    label->onClick = [this] { Close(); };
    labels_.push_back(std::move(label));
    y += kLineHeight;
  }
  CenterOn(hwnd_, nullptr);
}

void TForm_Help::ShowModal(HWND owner, const std::string& title, std::span<const WelcomeLine> lines) {
  TForm_Help box(owner, title, lines);
  SetFocus(box.Handle());
  RunModal(box, owner);
}

// Posting lets the current message, such as a label's click, finish before the window is
// destroyed.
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

}  // namespace winui
