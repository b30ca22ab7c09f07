// A progress bar for long work done inside one command: each step repaints
// it at once, since the message loop does not run until the command ends.
#pragma once

#include "winui/controls.h"

namespace winui {

class ProgressBar : public Control {
 public:
  ProgressBar(Window& parent, const Rect& r);
  // `done` of `total` steps; shows the bar.
  void Step(int done, int total);
};

}  // namespace winui
