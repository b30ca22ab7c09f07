// Bellwort's main window: the traditional-edition save editor.
#pragma once

#include "winui/frame.h"

namespace bellwort::win {

class TEditSaveFile : public winui::FrameWindow {
 public:
  TEditSaveFile();
};

}  // namespace bellwort::win
