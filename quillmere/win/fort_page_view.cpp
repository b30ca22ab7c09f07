/*
 * Builds the fort page: a report list of forts, a name box, and boxes for each fort table row that
 * has a field, with buttons to fill in the best values and to confirm or cancel. Selecting a fort
 * in the list sets the session's current fort. Show loads that fort's Form into the boxes and
 * keeps it in shown_, and Confirm gives the model both the edited Form and the one shown.
 */
#include "quillmere/win/fort_page_view.h"

#include "quillmere/model/fort_page.h"
#include "quillmere/win/page_layout.h"

namespace quillmere::win {

using model::FortPage;

FortPageView::FortPageView(winui::Panel& page, Workspace& workspace)
    : workspace_(workspace), view_(page, FortPage::Table()) {
  list_ = std::make_unique<winui::ReportListView>(page, winui::Rect{4, 4, 420, 554}, FortPage::Columns(),
                                                  "ListView_Fort");
  list_->onSelect = [this](int fort) {
    // A negative index means nothing is selected, and the current fort stays.
    if (fort < 0) return;
    workspace_.session.Pages().CurFort = fort;
    Show();
  };
  view_.Add("ComboBox_Fort", {520, 10, 150, 22}, 80);  // names the forts only: they are chosen in the list
  int y = 44;
  for (const auto& row : FortPage::Table().Rows()) {
    // Rows without a field are skipped and leave no gap: each box added moves y on by 32, so the
    // third field box sits at y 44 + 2 × 32 = 108.
    if (!row.field) continue;
    view_.Add(row, {520, y, row.widget == editor::Widget::kCombo ? 170 : 100, 22}, 80);
    y += 32;
  }
  AddButtons(view_, {{"最大", "Btn_BestFort", [this] {
                        auto form = view_.Read();
                        // Best only changes the Form in the boxes; the document changes only when
                        // the changes are confirmed.
                        FortPage::Best(form);
                        view_.Show(form);
                      }}},
             {630, 121}, 60);
  AddButtons(view_, {{"确认修改", "Btn_MConfirm7", [this] { Confirm(); }},
                     {"撤销修改", "Btn_MCancel7", [this] { Show(); }}},
             {440, 190}, 120);
  // What adding fortresses to every area should mean for the game is not
  // known: the button stays, unusable, rather than change forts blindly.
  auto more = AddButtons(view_, {{"所有地域增加城塞", "Button4", nullptr}}, {440, 226}, 248);
  more.front()->Enable(false);
  AddHints(view_, {440, 280}, 440, false);
  Reload();
}

void FortPageView::Reload() {
  view_.FillLists(workspace_.Lists());
  RefreshList();
  list_->SelectRecord(workspace_.session.Pages().CurFort);
  Show();
}

void FortPageView::RefreshList() { list_->SetRows(FortPage::Rows(workspace_.session.Doc(), workspace_.Page())); }

void FortPageView::Show() {
  const int fort = workspace_.session.Pages().CurFort;
  shown_ = FortPage::Show(workspace_.session.Doc(), fort, workspace_.Page());
  view_.Show(shown_);
  // The name box is set from the fort index after the Form is shown, so it names the fort shown
  // whatever the Form says.
  view_.Combo("ComboBox_Fort").Select(fort);
}

void FortPageView::Confirm() {
  const int fort = workspace_.session.Pages().CurFort;
  auto result = FortPage::Confirm(workspace_.session.Doc(), fort, view_.Read(), shown_, workspace_.Page());
  // The list row is redrawn before the error check, so it matches the document whether or not the
  // model reported an error.
  list_->UpdateRow(FortPage::RowOf(workspace_.session.Doc(), workspace_.Page(), fort));
  if (result.error) {
    workspace_.message(*result.error);
    return;
  }
  Show();
}

void FortPageView::ListsChanged(const ListsBefore& before) {
  RefillPlaceBoxes(view_, FortPage::Table(), before, workspace_);
  RefreshList();
}

}  // namespace quillmere::win
