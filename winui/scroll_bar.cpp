/*
 * Wraps a scroll bar control whose position_ stays within 0..max_. SetMax resets the range and
 * clamps the position again. OnScroll turns the parent's scroll codes into a new position and
 * calls onChange only when the position changes.
 */
#include "winui/scroll_bar.h"

#include <algorithm>

namespace winui {

ScrollBar::ScrollBar(Window& parent, const Rect& r, bool vertical)
    : Control(parent, L"SCROLLBAR", "", vertical ? SBS_VERT : SBS_HORZ, 0, r) {
  SetMax(0);
}

void ScrollBar::SetMax(int max) {
  max_ = std::max(0, max);
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL;
  info.nMin = 0;
  info.nMax = max_;
  // With a page of 0 the thumb can reach max itself. SIF_DISABLENOSCROLL greys the bar instead of
  // hiding it when the range is empty.
  info.nPage = 0;
  SetScrollInfo(hwnd_, SB_CTL, &info, TRUE);
  SetPosition(position_);
}

void ScrollBar::SetPosition(int position) {
  position_ = std::clamp(position, 0, max_);
  SetScrollPos(hwnd_, SB_CTL, position_, TRUE);
}

bool ScrollBar::OnScroll(HWND from, WPARAM wp) {
  if (from != hwnd_) return false;
  int to = position_;
  switch (LOWORD(wp)) {
    case SB_LINEUP:
      to -= 1;
      break;
    case SB_LINEDOWN:
      to += 1;
      break;
    case SB_PAGEUP:
      to -= largeStep_;
      break;
    case SB_PAGEDOWN:
      to += largeStep_;
      break;
    case SB_TOP:
      to = 0;
      break;
    case SB_BOTTOM:
      to = max_;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // The 32-bit position; the message carries only 16 bits of it.
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_TRACKPOS;
      to = GetScrollInfo(hwnd_, SB_CTL, &info) && LOWORD(wp) == SB_THUMBTRACK ? info.nTrackPos : HIWORD(wp);
      break;
    }
    default:
      // Other codes, such as SB_ENDSCROLL, are claimed without moving the bar.
      return true;
  }
  to = std::clamp(to, 0, max_);
  if (to == position_) return true;
  SetPosition(to);
  if (onChange) onChange(position_);
  return true;
}

}  // namespace winui
