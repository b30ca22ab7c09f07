// A program's main window: a top-level frame with a menu bar whose closing
// ends the program.
#pragma once

#include <functional>
#include <string>

#include "winui/menu.h"
#include "winui/window.h"

namespace winui {

class FrameWindow : public Window {
 public:
  FrameWindow(const wchar_t* className, const std::string& title, const Rect& r,
              DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN);

  MenuBar& Menu() { return menu_; }
  // Shows the window and runs the message loop until it is closed.
  int Run();

  // Runs once, after the window is first shown (e.g. a welcome box).
  std::function<void()> onFirstShow;
  // Asked before closing; false keeps the window open.
  std::function<bool()> onCloseQuery;

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  MenuBar menu_;
};

}  // namespace winui
