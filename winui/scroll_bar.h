// A scroll bar control with positions 0..max, a large step for a click in
// its trough, and a handler for the position the user moved it to. A scroll
// bar tells its parent, not itself: the parent window hands each WM_VSCROLL
// (or WM_HSCROLL) whose lParam is this control to OnScroll.
#pragma once

#include <functional>

#include "winui/controls.h"

namespace winui {

class ScrollBar : public Control {
 public:
  ScrollBar(Window& parent, const Rect& r, bool vertical = true);
  void SetMax(int max);
  int Max() const { return max_; }
  void SetPosition(int position);
  int Position() const { return position_; }
  void SetLargeStep(int step) { largeStep_ = step; }

  // The parent's WM_VSCROLL/WM_HSCROLL for this control; true when it was ours.
  bool OnScroll(HWND from, WPARAM wp);
  std::function<void(int position)> onChange;

 private:
  int max_ = 0;
  int position_ = 0;
  int largeStep_ = 1;
};

}  // namespace winui
