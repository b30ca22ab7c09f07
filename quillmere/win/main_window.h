// Quillmere's main window: the save and scenario editor's eight pages.
#pragma once

#include <memory>

#include "winui/controls.h"
#include "winui/frame.h"

namespace quillmere {

class TForm_Main : public winui::FrameWindow {
 public:
  TForm_Main();

 private:
  void BuildMenu();
  std::unique_ptr<winui::TabControl> pages_;
};

}  // namespace quillmere
