/*
 * Brings a built page's combo boxes in line with the workspace's rebuilt lists, and leaves the
 * page's other boxes as they are.
 */
#include "quillmere/win/list_refill.h"

namespace quillmere::win {

void RefillPlaceBoxes(winui::FormView& view, const editor::PageTable& table, const ListsBefore& before,
                      const Workspace& workspace) {
  for (const auto& row : table.Rows()) {
    if (row.source != editor::Source::kCorps && row.source != editor::Source::kLocations) continue;
    auto& box = view.Combo(row.control);
    // The selected index is read before the entries change. It is then mapped from the lists in
    // `before` to the current ones, so the box goes on naming the same corps or location.
    const int shown = box.Selected();
    box.SetItems(editor::Entries(row, workspace.Lists()));
    box.Select(row.source == editor::Source::kCorps ? model::SameCorpsEntry(before.corps, workspace.corps, shown)
                                                    : model::SameLocationEntry(before.armies, workspace.armies, shown));
  }
}

void RenameInBoxes(winui::FormView& view, const editor::PageTable& table, const std::vector<int>& officers,
                   const editor::OfficerNames& names) {
  for (const auto& row : table.Rows()) {
    if (row.source != editor::Source::kOfficers && row.source != editor::Source::kOfficersNoNone) continue;
    auto& box = view.Combo(row.control);
    // Entry n stands for officer n, so only those entries get the new numbered name.
    for (int n : officers) box.SetItem(n, names.Numbered(n));
  }
}

}  // namespace quillmere::win
