/*
 * Progress control whose Step sets the range and position, shows the bar on first use and paints
 * it immediately.
 */
#include "winui/progress_bar.h"

namespace winui {

ProgressBar::ProgressBar(Window& parent, const Rect& r) : Control(parent, PROGRESS_CLASSW, "", 0, 0, r) {}

void ProgressBar::Step(int done, int total) {
  // A total of zero or less becomes a range of 1.
  SendMessageW(hwnd_, PBM_SETRANGE32, 0, total > 0 ? total : 1);
  SendMessageW(hwnd_, PBM_SETPOS, static_cast<WPARAM>(done), 0);
  if (!IsWindowVisible(hwnd_)) Show(true);
  UpdateWindow(hwnd_);
}

}  // namespace winui
