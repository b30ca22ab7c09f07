// A status bar of panels with texts, placed where the window puts it (it does
// not follow the window's bottom edge by itself).
#pragma once

#include <string>
#include <vector>

#include "winui/controls.h"

namespace winui {

class StatusBar : public Control {
 public:
  // `widths`: each panel's width in layout pixels; the last panel takes the rest.
  StatusBar(Window& parent, const Rect& r, std::vector<int> widths);
  void SetPanelText(int panel, const std::string& text);
  std::string PanelText(int panel) const;
  void ApplyDpi(int oldDpi, int dpi) override;

 private:
  void SetParts();
  std::vector<int> widths_;
};

}  // namespace winui
