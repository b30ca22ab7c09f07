// A drop-down list whose entries each show a colour swatch before their text
// (the colour box of a force). The texts are kept by the box, so programs and
// the test driver read them as from any combo box.
#pragma once

#include <string>
#include <vector>

#include "winui/controls.h"

namespace winui {

class ColourComboBox : public ComboBox {
 public:
  ColourComboBox(Window& parent, const Rect& r, int dropHeight = 300);
  // Entry i reads names[i] beside a swatch of colours[i] (0xRRGGBB).
  void SetColours(const std::vector<std::string>& names, const std::vector<uint32_t>& colours);

  void OnDrawItem(DRAWITEMSTRUCT* dis) override;
  void ApplyDpi(int oldDpi, int dpi) override;

 private:
  void SetItemHeights();
  std::vector<COLORREF> colours_;
};

}  // namespace winui
