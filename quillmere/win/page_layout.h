// Pieces every editing page places the same way: rows of buttons, the
// hints at the foot of a page, and the purple labels that pick an officer.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "editor/page_table.h"
#include "quillmere/win/workspace.h"
#include "winui/form_view.h"

namespace quillmere::win {

struct PageButton {
  const char* caption;
  const char* name;
  std::function<void()> run;
};

struct Point {
  int x, y;
};

// Buttons of `width` side by side from `at` (or one below another), 28 pixels high.
std::vector<winui::Button*> AddButtons(winui::FormView& view, std::initializer_list<PageButton> buttons, Point at,
                                       int width, bool downwards = false);
// The page's hint, and (with `picks`) how the purple labels work.
void AddHints(winui::FormView& view, Point at, int width, bool picks = true);
// A double click on a row's purple label starts picking its officer.
void ConnectPickLabels(winui::FormView& view, const editor::PageTable& table, Workspace& workspace);

}  // namespace quillmere::win
