// Limnery's main window: the portrait archive editor.
#pragma once

#include "winui/frame.h"

namespace limnery::win {

class TfrmMain : public winui::FrameWindow {
 public:
  TfrmMain();
};

}  // namespace limnery::win
