// Rosterkin's main window: the registered-officer editor.
#pragma once

#include "winui/frame.h"

namespace rosterkin::win {

class TForm_Main : public winui::FrameWindow {
 public:
  TForm_Main();
};

}  // namespace rosterkin::win
