// Limnery's about box (TfrmAbout): the product and its version, a credits
// line, the community forum's address as a link, the notice shown at start,
// and "确定".
#pragma once

#include <memory>
#include <vector>

#include "winui/controls.h"
#include "winui/window.h"

namespace limnery::win {

class TfrmAbout : public winui::Window {
 public:
  explicit TfrmAbout(HWND owner);
  static void ShowModal(HWND owner);

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void Close();
  std::vector<std::unique_ptr<winui::Control>> controls_;
};

}  // namespace limnery::win
