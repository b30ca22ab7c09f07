// A row of tabs without pages: the owner lays out its own controls for the
// selected tab (one set of controls serving every tab). Controls meant to
// show over the tabs' area must lie above the strip: create them after it
// and call SendToBack on the strip.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "winui/controls.h"

namespace winui {

class TabStrip : public Control {
 public:
  TabStrip(Window& parent, const Rect& r, const std::vector<std::string>& titles);
  int Selected() const;
  // Selects tab `index` without calling onSelect.
  void Select(int index);
  void SendToBack();
  std::function<void(int index)> onSelect;  // the user chose a tab
  bool OnNotify(NMHDR* hdr, LRESULT& result) override;
};

}  // namespace winui
