// A patch of one colour, framed: a colour's sample beside the box that picks it.
#pragma once

#include <optional>

#include "winui/controls.h"

namespace winui {

class ColourSwatch : public Control {
 public:
  ColourSwatch(Window& parent, const Rect& r);
  // Nothing: the patch is empty (the window's own background).
  void SetColour(std::optional<COLORREF> colour);
  void OnDrawItem(DRAWITEMSTRUCT* dis) override;

 private:
  std::optional<COLORREF> colour_;
};

}  // namespace winui
