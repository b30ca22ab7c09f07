/*
 * Runs a top-level window as the program's main frame. Run shows the window, queues a private
 * message that calls onFirstShow once the loop starts, then runs the message loop with the menu's
 * accelerators. Destroying the window ends the loop.
 */
#include "winui/frame.h"

#include "winui/app.h"

namespace winui {

namespace {
constexpr UINT kFirstShown = WM_APP + 2;
}

FrameWindow::FrameWindow(const wchar_t* className, const std::string& title, const Rect& r, DWORD style) {
  CreateWindowObject(className, title, style, WS_EX_CONTROLPARENT, r, nullptr);
}

int FrameWindow::Run() {
  ShowWindow(hwnd_, SW_SHOW);
  UpdateWindow(hwnd_);
  // Posted rather than called, so onFirstShow runs from the message loop after the first paint.
  PostMessageW(hwnd_, kFirstShown, 0, 0);
  return RunMessageLoop(*this, menu_.Accelerators());
}

LRESULT FrameWindow::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case kFirstShown:
      if (onFirstShow) onFirstShow();
      return 0;
    case WM_CLOSE:
      // Returning here, without reaching the base handler, keeps the window open.
      if (onCloseQuery && !onCloseQuery()) return 0;
      break;
    case WM_DESTROY:
      Window::HandleMessage(msg, wp, lp);
      // Posts a quit message with exit code 0 after the base class has handled the destroy.
      PostQuitMessage(0);
      return 0;
  }
  return Window::HandleMessage(msg, wp, lp);
}

}  // namespace winui
