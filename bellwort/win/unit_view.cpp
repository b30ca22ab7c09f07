/*
 * Builds the "部隊" page's controls on a panel and keeps them in step with the workspace's unit and
 * troop lists. Selecting a unit row runs ShowUnit, which shows that unit's form and portrait,
 * rebuilds the troop list for it, then has ShowTroop show the selected troop. Store writes the
 * unit form back through UnitPage::Store and asks every page to refresh; the troop "儲存" button
 * stores only the selected troop. shownUnit_ and shownTroop_ keep the forms as last shown and are
 * passed to the store calls beside the edited ones.
 */
#include "bellwort/win/unit_view.h"

namespace bellwort::win {

namespace {
using model::UnitPage;
// Pixel widths of the list columns, in order.
constexpr int kUnitWidths[] = {44, 100, 80, 72, 72};
constexpr int kTroopWidths[] = {44, 80, 64, 56, 48, 48};
constexpr int kRowH = 22;
}  // namespace

UnitView::UnitView(winui::Panel& page, Context& context)
    : ctx_(context), view_(page, UnitPage::Table()), troop_(page, UnitPage::TroopTable()) {
  units_ = std::make_unique<ListMirror>(page, winui::Rect{4, 4, 420, 250}, "AllTeamList", ctx_.ws.unitList,
                                        model::kUnitColumnTitles, kUnitWidths);
  units_->onSelect = [this] { ShowUnit(); };
  units_->onColumnClick = [this](int column) {
    // Sorts unitList in place by the clicked column; the selected row may now hold a different
    // record, so the list is resynced and the unit reshown.
    model::SortByClick(ctx_.ws.unitList, ctx_.ws.sort, column, model::UnitColumnNumeric);
    units_->Sync();
    ShowUnit();
  };
  count_ = &view_.AddLabel("", {4, 260, 200, 20});
  count_->SetName("Label99");
  const char* boxes[] = {"EditTeam1", "EditTeam2", "EditTeam3", "EditTeam4",
                         "EditTeam5", "EditTeam6", "EditTeam7", "EditTeam8"};
  for (int i = 0; i < 8; ++i) {
    // The first two boxes stack in one 90 px column at y 8 and 34; the other six form two 60 px
    // columns. For i = 5: x = 492 + 124 = 616, y = 60 + 26 * 1 = 86.
    const bool money = i < 2;
    view_.Add(boxes[i], {money ? 492 : 492 + (i % 2) * 124, money ? 8 + 26 * i : 60 + 26 * ((i - 2) / 2), money ? 90 : 60, kRowH}, 56);
  }
  view_.AddButton("最大", {590, 20, 56, 24}, "CoTeam4").onClick = [this] {
    if (unit_ < 0) return;
    // Fills the form as currently edited and only shows it; nothing reaches the workspace until
    // Store.
    auto form = view_.Read();
    UnitPage::FillMoney(form);
    view_.Show(form);
  };
  unitImage_ = std::make_unique<winui::ImageBox>(page, winui::Rect{700, 8, 64, 80});
  unitImage_->SetName("Image5");

  troops_ = std::make_unique<ListMirror>(page, winui::Rect{4, 286, 420, 220}, "AllTeamSoldierList", ctx_.ws.troopList,
                                         model::kTroopColumnTitles, kTroopWidths);
  troops_->onSelect = [this] { ShowTroop(); };
  troop_.Add("ComboTeam1", {492, 290, 130, kRowH}, 56);
  troop_.Add("ComboTeam2", {492, 316, 90, kRowH}, 56);
  troop_.Add("EditTeam11", {492, 342, 60, kRowH}, 56);
  troop_.Add("EditTeam12", {616, 342, 44, kRowH}, 56);
  troop_.Add("EditTeam13", {492, 368, 44, kRowH}, 56);
  const auto& weapons = UnitPage::WeaponBoxes();
  // Weapon boxes run four to a row, 60 px apart and 20 px down; w = 5 lands at x = 496, y = 416.
  for (size_t w = 0; w < weapons.size(); ++w)
    troop_.Add(weapons[w], {436 + static_cast<int>(w % 4) * 60, 396 + static_cast<int>(w / 4) * 20, 58, 20});
  // Shared by "最大" and "最小", which each hold a copy; with no troop row selected it does nothing.
  auto fill = [this](bool best) {
    if (ctx_.ws.troopList.selected < 0) return;
    auto form = troop_.Read();
    UnitPage::FillTroop(form, best);
    troop_.Show(form);
  };
  troop_.AddButton("最大", {436, 442, 56, 24}, "CoTeam1").onClick = [fill] { fill(true); };
  troop_.AddButton("最小", {498, 442, 56, 24}, "CoTeam2").onClick = [fill] { fill(false); };
  troop_.AddButton("儲存", {560, 442, 56, 24}, "CoTeam3").onClick = [this] {
    // Reports any error, then resyncs and reshows the troop in both cases.
    const auto result = UnitPage::StoreTroop(ctx_.ws, ctx_.ws.troopList.SelectedRecord(), troop_.Read(), shownTroop_);
    if (result.error) ctx_.message(*result.error);
    troops_->Sync();
    ShowTroop();
  };
  troopImage_ = std::make_unique<winui::ImageBox>(page, winui::Rect{700, 290, 64, 80});
  troopImage_->SetName("Image6");
  // ComboTeam2's items are filled once here, while ComboTeam1's are refilled on every Reload.
  troop_.Combo("ComboTeam2").SetItems(UnitPage::Items("ComboTeam2", ctx_.ws));
}

void UnitView::Reload() {
  troop_.Combo("ComboTeam1").SetItems(UnitPage::Items("ComboTeam1", ctx_.ws));
  Refresh();
}

// Resyncs the unit list and the count label, then reshows the selected unit and its troops.
void UnitView::Refresh() {
  units_->Sync();
  count_->SetText(model::UnitCountText(ctx_.ws));
  ShowUnit();
}

void UnitView::ShowUnit() {
  // Keeps the troop selection only while the same unit stays selected, e.g. after a sort or a
  // troop store; otherwise -1 leaves BuildTroopList's selection.
  const int keep = ctx_.ws.unitList.SelectedRecord() == unit_ ? ctx_.ws.troopList.selected : -1;
  unit_ = ctx_.ws.unitList.SelectedRecord();
  const auto v = UnitPage::Show(ctx_.ws, unit_);
  shownUnit_ = v.form;
  view_.Show(shownUnit_);
  ctx_.DrawOfficer(*unitImage_, v.portrait);
  // The troop list is rebuilt before the kept row is reselected and mirrored.
  model::BuildTroopList(ctx_.ws, unit_);
  if (keep >= 0) ctx_.ws.troopList.Select(keep);
  troops_->Sync();
  ShowTroop();
}

void UnitView::ShowTroop() {
  const auto v = UnitPage::ShowTroop(ctx_.ws, ctx_.ws.troopList.SelectedRecord());
  shownTroop_ = v.form;
  troop_.Show(shownTroop_);
  ctx_.DrawOfficer(*troopImage_, v.leader);
}

void UnitView::Store() {
  if (unit_ < 0) return;
  const auto result = UnitPage::Store(ctx_.ws, unit_, view_.Read(), shownUnit_);
  if (result.error) ctx_.message(*result.error);
  // Every page is refreshed after the store, whether or not it reported an error.
  ctx_.refreshPages();
}

}  // namespace bellwort::win
