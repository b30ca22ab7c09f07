// Tidewatch's frame: the live memory editor and patcher.
#pragma once

#include "winui/frame.h"

namespace tidewatch::win {

class CMainFrame : public winui::FrameWindow {
 public:
  CMainFrame();
};

}  // namespace tidewatch::win
