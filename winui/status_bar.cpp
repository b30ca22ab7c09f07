/*
 * Wraps a status control whose panels come from widths in layout pixels. SetParts turns the widths
 * into DPI-scaled right edges. ApplyDpi runs it again after a DPI change, so the panels keep their
 * layout sizes.
 */
#include "winui/status_bar.h"

#include "winui/text.h"

namespace winui {

StatusBar::StatusBar(Window& parent, const Rect& r, std::vector<int> widths)
    : Control(parent, STATUSCLASSNAMEW, "", CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER, 0, r),
      widths_(std::move(widths)) {
  SetParts();
}

void StatusBar::SetParts() {
  std::vector<int> edges;
  int right = 0;
  for (size_t i = 0; i < widths_.size(); ++i) {
    right += widths_[i];
    // Edges are running sums, and the last edge is -1, which reaches the right border. Example:
    // widths {100, 80, 50} give the layout edges 100 and 180, each scaled, then -1.
    edges.push_back(i + 1 == widths_.size() ? -1 : Scale(right, Dpi()));
  }
  SendMessageW(hwnd_, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
}

void StatusBar::SetPanelText(int panel, const std::string& text) {
  const std::wstring wide = Widen(text);
  SendMessageW(hwnd_, SB_SETTEXTW, static_cast<WPARAM>(panel), reinterpret_cast<LPARAM>(wide.c_str()));
}

std::string StatusBar::PanelText(int panel) const {
  const auto length = LOWORD(SendMessageW(hwnd_, SB_GETTEXTLENGTHW, static_cast<WPARAM>(panel), 0));
  std::wstring text(length + 1u, L'\0');
  SendMessageW(hwnd_, SB_GETTEXTW, static_cast<WPARAM>(panel), reinterpret_cast<LPARAM>(text.data()));
  text.resize(length);
  return Narrow(text);
}

void StatusBar::ApplyDpi(int oldDpi, int dpi) {
  Control::ApplyDpi(oldDpi, dpi);
  SetParts();
}

}  // namespace winui
