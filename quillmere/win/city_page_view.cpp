/*
 * Builds the city page: a report list of cities on the left, two columns of boxes generated from
 * the city table on the right, and buttons for one city or for all cities. Selecting a city in the
 * list writes it into the session's page state, and Show reads that state back to load a Form from
 * the document. Show keeps that Form in shown_, so Confirm can pass the model both the edited Form
 * and the one first shown. The bulk buttons work on the document directly, then rebuild the list
 * or announce the change through the workspace.
 */
#include "quillmere/win/city_page_view.h"

#include "quillmere/model/city_page.h"
#include "quillmere/win/page_layout.h"

namespace quillmere::win {

using model::CityPage;

namespace {

constexpr int kRowsPerColumn = 9;

}  // namespace

CityPageView::CityPageView(winui::Panel& page, Workspace& workspace)
    : workspace_(workspace), view_(page, CityPage::Table()) {
  list_ = std::make_unique<winui::ReportListView>(page, winui::Rect{4, 4, 400, 554}, CityPage::Columns(),
                                                  "ListView_City");
  list_->onSelect = [this](int city) {
    // A negative index means nothing is selected, and the current city is left as it was.
    if (city < 0) return;
    workspace_.session.Pages().CurCity = city;
    Show();
  };
  // Two columns of boxes, in the order a confirmation stores them.
  int i = 0;
  for (const auto& row : CityPage::Table().Rows()) {
    const int column = i / kRowsPerColumn, line = i % kRowsPerColumn;
    const int width = row.widget == editor::Widget::kCombo ? 150 : 110;
    view_.Add(row, {486 + column * 244, 8 + line * 30, width, 22}, 76);
    ++i;
  }
  ConnectPickLabels(view_, CityPage::Table(), workspace_);
  AddButtons(view_, {{"确认修改", "Btn_MConfirm4", [this] { Confirm(); }},
                     {"撤销修改", "Btn_MCancel4", [this] { Show(); }},
                     {"内政全满", "Button_BestCity",
                      [this] {
                        auto form = view_.Read();
                        CityPage::BestCity(form);
                        view_.Show(form);
                      }},
                     {"部队修改-->", "Button3",
                      [this] {
                        // Nothing happens unless a handler was set; the handler receives the
                        // current city from page state.
                        if (onGoToUnits) onGoToUnits(workspace_.session.Pages().CurCity);
                      }}},
             {414, 286}, 110);
  AddButtons(view_, {{"所有城市内政全满", "Btn_AllBestCity",
                      [this] {
                        auto form = view_.Read();
                        CityPage::AllBestCities(workspace_.session.Doc(), form);
                        view_.Show(form);
                        // The bulk change can touch every city, so the whole list is rebuilt, not
                        // just the boxes.
                        RefreshList();
                      }},
                     {"所有城市自动选择太守", "Btn_SelMayor",
                      [this] {
                        CityPage::AutoMayors(workspace_.session.Doc());
                        // Governors are officers too, so both city and officer listeners are told.
                        workspace_.Changed(kCitiesChanged | kOfficersChanged);
                      }}},
             {414, 322}, 228);
  AddHints(view_, {414, 380}, 466);
  Reload();
}

void CityPageView::Reload() {
  view_.FillLists(workspace_.Lists());
  RefreshList();
  // The selection is made after the rows are rebuilt, so it lands on the new rows.
  list_->SelectRecord(workspace_.session.Pages().CurCity);
  Show();
}

void CityPageView::RefreshList() { list_->SetRows(CityPage::Rows(workspace_.session.Doc(), workspace_.Page())); }

void CityPageView::Show() {
  shown_ = CityPage::Show(workspace_.session.Doc(), workspace_.session.Pages().CurCity, workspace_.Page());
  view_.Show(shown_);
}

void CityPageView::Confirm() {
  auto result = CityPage::Confirm(workspace_.session.Doc(), workspace_.session.Pages().CurCity, view_.Read(), shown_,
                                  workspace_.Page());
  // The change is announced before the error check, so listeners refresh in both cases; on error
  // the boxes keep the user's input instead of being reset by Show.
  workspace_.Changed(kCitiesChanged);
  if (result.error) {
    workspace_.message(*result.error);
    return;
  }
  Show();
}

void CityPageView::ListsChanged(const ListsBefore& before) {
  RefillPlaceBoxes(view_, CityPage::Table(), before, workspace_);
  RefreshList();
}

void CityPageView::Renamed(const std::vector<int>& officers) {
  RenameInBoxes(view_, CityPage::Table(), officers, workspace_.names);
  RefreshList();
}

// The officer index is used directly as the entry index in the governor box.
void CityPageView::ReceivePick(int officer) { view_.Combo("ComboBox_CityMayor").Select(officer); }

}  // namespace quillmere::win
