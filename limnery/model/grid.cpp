/*
 * Places the thumbnail grid's cells for each image kind and finds a kind's tab. Kind 0 gets two
 * 240 x 240 cells side by side; every other kind fills 7 x 4 cells on a 72 x 104 pitch. Each frame
 * is one pixel larger than its picture on every side.
 */
#include "limnery/model/grid.h"

#include <algorithm>

namespace limnery::model {

// Linear search over the tab order; a kind not listed gives -1, and kind 4 gives 2.
int TabOfKind(int kind) {
  const auto it = std::find(kTabKinds.begin(), kTabKinds.end(), kind);
  return it == kTabKinds.end() ? -1 : static_cast<int>(it - kTabKinds.begin());
}

namespace {

constexpr int kLabelWidth = 28;
constexpr int kLabelHeight = 16;

CellPlace Cell(Place image, Place label) {
  return {true, image, {image.x - 1, image.y - 1, image.w + 2, image.h + 2}, label};
}

}  // namespace

GridLayout LayoutFor(int kind) {
  GridLayout layout;
  if (kind == 0) {
    layout.cols = 2;
    layout.rows = 1;
    for (int a = 0; a < 2; ++a)
      layout.cells[static_cast<size_t>(a)] =
          Cell({8 + a * 256, 32, 240, 240}, {112 + a * 256, 276, kLabelWidth, kLabelHeight});
    return layout;
  }
  for (int a = 0; a < kCells; ++a) {
    const int col = a % 7, row = a / 7;
    layout.cells[static_cast<size_t>(a)] =
        kind == 4 ? Cell({24 + col * 72, 64 + row * 104, 32, 40}, {24 + col * 72, 116 + row * 104, kLabelWidth, kLabelHeight})
                  : Cell({8 + col * 72, 32 + row * 104, 64, 80}, {8 + col * 72 + 16, 116 + row * 104, kLabelWidth, kLabelHeight});
  }
  return layout;
}

}  // namespace limnery::model
