/*
 * Wraps a horizontal track bar in a host window of its own, which receives the bar's scroll
 * messages and turns them into calls of onChange with the current position. The constructor sets
 * the range and the tick spacing. Position and SetPosition talk to the bar directly, and
 * TBM_SETPOS sends no scroll message, so a position set by the program raises no onChange.
 */
#include "winui/track_bar.h"

#include <commctrl.h>

#include "winui/controls.h"

namespace winui {

// Track bars report their moves to their parent as scroll messages; the
// parent here is this host, so the bar can go on any page.
class TrackBar::Host final : public Window {
 public:
  Host(Window& parent, const Rect& r, TrackBar& owner) : owner_(owner) {
    CreateWindowObject(L"VellumryTrackBarHost", "", WS_CHILD | WS_VISIBLE, 0, r, parent.Handle());
  }

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
    if ((msg == WM_HSCROLL || msg == WM_VSCROLL) && owner_.slider_ && reinterpret_cast<HWND>(lp) == owner_.Handle()) {
      // TB_ENDTRACK follows a drag or key press that was already reported, so skipping it reports
      // each move once.
      if (LOWORD(wp) != TB_ENDTRACK && owner_.onChange) owner_.onChange(owner_.Position());
      return 0;
    }
    return Window::HandleMessage(msg, wp, lp);
  }

 private:
  TrackBar& owner_;
};

class TrackBar::Slider final : public Control {
 public:
  Slider(Window& host, const Rect& r) : Control(host, TRACKBAR_CLASSW, "", WS_TABSTOP | TBS_HORZ | TBS_AUTOTICKS, 0, r) {}
};

TrackBar::TrackBar(Window& parent, const Rect& r, int min, int max) {
  host_ = std::make_unique<Host>(parent, r, *this);
  slider_ = std::make_unique<Slider>(*host_, Rect{0, 0, r.w, r.h});
  SendMessageW(Handle(), TBM_SETRANGEMIN, FALSE, min);
  SendMessageW(Handle(), TBM_SETRANGEMAX, TRUE, max);
  // A range above 20 gets one tick per tenth of the range, and any other range one tick per step:
  // 0 to 100 gets a tick every 10, 0 to 15 every 1.
  SendMessageW(Handle(), TBM_SETTICFREQ, (max - min) > 20 ? (max - min) / 10 : 1, 0);
}

TrackBar::~TrackBar() {
  slider_.reset();
  host_.reset();
}

HWND TrackBar::Handle() const { return slider_->Handle(); }
int TrackBar::Position() const { return static_cast<int>(SendMessageW(Handle(), TBM_GETPOS, 0, 0)); }
void TrackBar::SetPosition(int position) { SendMessageW(Handle(), TBM_SETPOS, TRUE, position); }
void TrackBar::Enable(bool enabled) { slider_->Enable(enabled); }
void TrackBar::Show(bool visible) { host_->Show(visible); }
void TrackBar::SetName(const std::string& name) { slider_->SetName(name); }

}  // namespace winui
