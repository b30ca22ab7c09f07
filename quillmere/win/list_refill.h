// Keeping a page's boxes in step with lists that changed elsewhere: corps and
// location boxes take the new entries and go on naming what they named;
// officer boxes take new names. Selections and unconfirmed boxes stay.
#pragma once

#include <vector>

#include "editor/lists.h"
#include "editor/page_table.h"
#include "quillmere/win/workspace.h"
#include "winui/form_view.h"

namespace quillmere::win {

// Every corps and location box of `table` shown in `view`.
void RefillPlaceBoxes(winui::FormView& view, const editor::PageTable& table, const ListsBefore& before,
                      const Workspace& workspace);
// Entry n of every officer box of `table`, for each renamed officer n.
void RenameInBoxes(winui::FormView& view, const editor::PageTable& table, const std::vector<int>& officers,
                   const editor::OfficerNames& names);

}  // namespace quillmere::win
