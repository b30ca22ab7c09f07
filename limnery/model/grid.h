// The thumbnail grid on the left of Limnery's main window: where its 28
// cells (picture, frame and face number) lie for each image kind, and what a
// page of an archive puts into them.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "formats/grp/bitmap.h"

namespace limnery::model {

constexpr int kCells = 28;

// The tabs in order and the kind each selects: "小头像", "大头像", "微头像", "小头像 左", "小头像 右".
inline constexpr std::array<int, 5> kTabKinds = {1, 0, 4, 2, 3};
int TabOfKind(int kind);

struct Place {
  int x = 0, y = 0, w = 0, h = 0;  // in the tab control, 96-DPI pixels
};

struct CellPlace {
  bool shown = false;
  Place image;  // ImageN
  Place frame;  // ShapeN: one pixel larger on each side
  Place label;  // LabelN: the face number
};

struct GridLayout {
  int cols = 7;
  int rows = 4;
  std::array<CellPlace, kCells> cells;
};

// Kinds 1 to 3: 7 x 4 cells of 64 x 80; kind 4: 7 x 4 of 32 x 40; kind 0: two of 240 x 240.
GridLayout LayoutFor(int kind);

// What one cell shows.
struct GridCell {
  bool enabled = false;
  std::optional<formats::grp::IndexedBitmap> picture;
  std::string label;  // the face number; empty for the append cell and unused cells
};

// The scroll bar beside the grid.
struct GridScroll {
  int max = 0;
  int largeStep = 4;
  int position = 0;
  bool enabled = false;
};

}  // namespace limnery::model
