// Tessaline's main window: the Unicode save editor's frame.
#pragma once

#include "winui/frame.h"

namespace tessaline::win {

class TessalineFrame : public winui::FrameWindow {
 public:
  TessalineFrame();
};

}  // namespace tessaline::win
