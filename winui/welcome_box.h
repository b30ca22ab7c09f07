// The welcome and about box that Quillmere and Rosterkin show at start-up and
// from their About menus, each with its own lines. A click anywhere or any key
// closes it.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "winui/controls.h"
#include "winui/window.h"

namespace winui {

struct WelcomeLine {
  const char* text;
  COLORREF colour = RGB(0, 0, 0);
  bool bold = false;
};

class TForm_Help : public Window {
 public:
  TForm_Help(HWND owner, const std::string& title, std::span<const WelcomeLine> lines);
  // Shows the box modally over `owner` until it is dismissed.
  static void ShowModal(HWND owner, const std::string& title, std::span<const WelcomeLine> lines);

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void Close();
  std::vector<std::unique_ptr<Label>> labels_;
};

}  // namespace winui
