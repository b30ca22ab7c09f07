/*
 * Helpers the page views share for laying out buttons and hint labels, and for wiring pick labels
 * to workspace.startPick.
 */
#include "quillmere/win/page_layout.h"

#include "quillmere/model/lists.h"
#include "quillmere/model/pick.h"

namespace quillmere::win {

namespace {

constexpr int kButtonHeight = 28, kButtonGap = 8, kHintHeight = 18;
constexpr COLORREF kHintColour = RGB(0, 0, 160), kPickColour = RGB(128, 0, 128);

}  // namespace

std::vector<winui::Button*> AddButtons(winui::FormView& view, std::initializer_list<PageButton> buttons, Point at,
                                       int width, bool downwards) {
  std::vector<winui::Button*> added;
  int i = 0;
  for (const auto& wanted : buttons) {
    // Going across, each button is width plus 8 further right; going downwards, 34 further down,
    // so three buttons from y 262 sit at 262, 296 and 330.
    const int x = downwards ? at.x : at.x + i * (width + kButtonGap);
    const int y = downwards ? at.y + i * (kButtonHeight + 6) : at.y;
    auto& button = view.AddButton(wanted.caption, {x, y, width, kButtonHeight}, wanted.name);
    button.onClick = wanted.run;
    added.push_back(&button);
    ++i;
  }
  return added;
}

void AddHints(winui::FormView& view, Point at, int width, bool picks) {
  view.AddLabel(model::kConfirmThenStoreHint, {at.x, at.y, width, kHintHeight}).SetTextColor(kHintColour);
  // The purple pick hint goes 22 below the first hint, and only when picks is set.
  if (picks)
    view.AddLabel("双击紫色文字可到武将查找页选择武将", {at.x, at.y + kHintHeight + 4, width, kHintHeight})
        .SetTextColor(kPickColour);
}

void ConnectPickLabels(winui::FormView& view, const editor::PageTable& table, Workspace& workspace) {
  for (const auto& row : table.Rows()) {
    auto* label = view.PickLabel(row.control);
    if (!label) continue;
    const int mode = model::PickTargetOfLabel(row.pickLabel)->mode;
    // The workspace is held by reference, so it must outlive the labels.
    label->onDoubleClick = [&workspace, mode] { workspace.startPick(mode); };
  }
}

}  // namespace quillmere::win
