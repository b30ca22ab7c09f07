// The welcome and about box shown at start-up and from the About menu; shared
// with Rosterkin. A click anywhere or any key closes it.
#pragma once

#include <memory>
#include <vector>

#include "winui/controls.h"
#include "winui/window.h"

namespace quillmere {

class TForm_Help : public winui::Window {
 public:
  explicit TForm_Help(HWND owner);
  // Shows the box modally over `owner` until it is dismissed.
  static void ShowModal(HWND owner);

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void Close();
  std::vector<std::unique_ptr<winui::Label>> labels_;
};

}  // namespace quillmere
