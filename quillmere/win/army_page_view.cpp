#include "quillmere/win/army_page_view.h"

#include "quillmere/model/army_page.h"
#include "quillmere/win/list_refill.h"
#include "quillmere/win/page_layout.h"

namespace quillmere::win {

using editor::Form;
using model::ArmyPage;

namespace {

constexpr const char* kAllWeapons = "CB_ABAll";

}  // namespace

ArmyPageView::ArmyPageView(winui::Panel& page, Workspace& workspace)
    : workspace_(workspace), view_(page, ArmyPage::Table()) {
  BuildLists(page);
  BuildBoxes();
  BuildButtons();
  ConnectPickLabels(view_, ArmyPage::Table(), workspace_);
  AddHints(view_, {8, 508}, 592);
  Reload();
}

void ArmyPageView::BuildLists(winui::Panel& page) {
  view_.AddGroup("城内", {4, 2, 290, 380});
  cities_ = std::make_unique<winui::ReportListView>(page, winui::Rect{10, 20, 278, 356}, ArmyPage::CityColumns(),
                                                    "ListView_ArmyCity");
  cities_->onSelect = [this](int city) {
    if (city < 0) return;
    ArmyPage::ChooseCity(workspace_.session.Pages(), city);
    armies_->SelectRecord(-1);
    RefreshUnits();
    Show();
  };
  view_.AddGroup("城外__军势", {300, 2, 420, 190});
  armies_ = std::make_unique<winui::ReportListView>(page, winui::Rect{306, 20, 408, 166}, ArmyPage::OutCastColumns(),
                                                    "ListView_ArmyOutCast");
  armies_->onSelect = [this](int leader) {
    if (leader < 0) return;
    ArmyPage::ChooseFieldArmy(workspace_.session.Pages(), leader);
    cities_->SelectRecord(-1);
    RefreshUnits();
    Show();
  };
  view_.AddGroup("部队", {300, 194, 300, 188});
  units_ = std::make_unique<winui::ReportListView>(page, winui::Rect{306, 212, 288, 164}, ArmyPage::UnitColumns(),
                                                   "ListView_Army");
  units_->onSelect = [this](int unit) {
    workspace_.session.Pages().CurArmy = unit;
    const Form unitBoxes = ArmyPage::ShowUnit(workspace_.session.Doc(), workspace_.session.Pages(), workspace_.Page());
    for (const auto& [name, value] : unitBoxes.choice) shown_.choice[name] = value;
    for (const auto& [name, value] : unitBoxes.text) shown_.text[name] = value;
    for (const auto& [name, value] : unitBoxes.check) shown_.check[name] = value;
    view_.Show(unitBoxes);
    UpdateButtons();
  };
}

void ArmyPageView::BuildBoxes() {
  // The field army's boxes beside the lists.
  view_.AddGroup("军势", {726, 2, 154, 250});
  view_.Add("ComboBox_ArmyLeader", {772, 22, 102, 22}, 42);
  int y = 56;
  for (const char* box : {"Edit_ArmyX", "Edit_ArmyY", "Edit_ArmyStartX", "Edit_ArmyStartY", "Edit_ArmyMoney",
                          "Edit_ArmyFood"}) {
    view_.Add(box, {782, y, 92, 22}, 52);
    y += 28;
  }
  // The unit's boxes below the lists.
  view_.AddGroup("部队属性", {4, 388, 600, 112});
  view_.Add("ComboBox_ArmyBingzhong", {48, 408, 100, 22}, 40);
  view_.Add("Edit_ArmyBingshu", {200, 408, 70, 22}, 44);
  view_.Add("Edit_ArmyJingyan", {330, 408, 60, 22}, 44);
  view_.Add("Edit_ArmyShiqi", {450, 408, 60, 22}, 44);
  view_.AddGroup("兵器", {10, 436, 588, 56});
  int i = 0;
  for (const auto& row : ArmyPage::Table().Rows())
    if (row.widget == editor::Widget::kCheck) view_.Add(row, {18 + (i++) * 72, 458, 70, 22});
  static_cast<winui::CheckBox&>(view_.Check(kAllWeapons)).onClick = [this] {
    Form form = view_.Read();
    ArmyPage::SetAllWeapons(form, form.Check(kAllWeapons));
    view_.Show(form);
  };
}

void ArmyPageView::BuildButtons() {
  AddButtons(view_, {{"确认修改", "Btn_MConfirm5", [this] { Confirm(); }},
                     {"撤销修改", "Btn_MCanel5", [this] { Show(); }}},
             {612, 262}, 130);
  auto& doc = workspace_.session.Doc();
  auto& pages = workspace_.session.Pages();
  auto random = [this] { return static_cast<uint32_t>(random_()); };
  unitButtons_ = AddButtons(view_, {{"部队增强", "Btn_SuperArmy", [this, &doc, &pages] {
                                       Form form = view_.Read();
                                       if (ArmyPage::ReinforceUnit(doc, pages, form)) {
                                         view_.Show(form);
                                         UnitsChanged();
                                       }
                                     }}},
                            {612, 296}, 130);
  armyButtons_ = AddButtons(view_, {{"军势增强", "Btn_SuperOutCast", [this, &doc, &pages, random] {
                                       Form form = view_.Read();
                                       if (ArmyPage::ReinforceFieldArmy(doc, pages, random, form)) {
                                         view_.Show(form);
                                         UnitsChanged(kFieldArmiesChanged);
                                       }
                                     }}},
                            {750, 296}, 130);
  cityButtons_ = AddButtons(
      view_,
      {{"城增强(中)", "Btn_CityArmyN",
        [this, &doc, &pages, random] {
          if (ArmyPage::ReinforceCity(doc, pages, random, ArmyPage::Strength::kMedium)) UnitsChanged();
        }},
       {"城增强(强)", "Btn_CityArmyS",
        [this, &doc, &pages, random] {
          if (ArmyPage::ReinforceCity(doc, pages, random, ArmyPage::Strength::kStrong)) UnitsChanged();
        }}},
      {612, 330}, 130);
  AddButtons(view_, {{"所有城市获得基本军队", "Btn_CityArmyAN",
                      [this, &doc, random] {
                        ArmyPage::ReinforceAllCities(doc, random, ArmyPage::Strength::kMedium);
                        UnitsChanged();
                      }},
                     {"所有城市获得超强军队", "Btn_CityArmyAS",
                      [this, &doc, random] {
                        ArmyPage::ReinforceAllCities(doc, random, ArmyPage::Strength::kStrong);
                        UnitsChanged();
                      }}},
             {612, 364}, 268, true);
}

void ArmyPageView::Reload() {
  view_.FillLists(workspace_.Lists());
  RefreshLists();
  Show();
}

void ArmyPageView::RefreshCities() {
  cities_->SetRows(ArmyPage::CityRows(workspace_.session.Doc(), workspace_.Page()));
}

void ArmyPageView::RefreshLists() {
  auto& pages = workspace_.session.Pages();
  ArmyPage::KeepFieldArmy(pages, workspace_.armies);
  RefreshCities();
  armies_->SetRows(ArmyPage::OutCastRows(workspace_.session.Doc(), workspace_.Page()));
  cities_->SelectRecord(pages.CurArmyCity);
  armies_->SelectRecord(pages.CurOutCast);
  RefreshUnits();
}

void ArmyPageView::RefreshUnits() {
  units_->SetRows(ArmyPage::UnitRows(workspace_.session.Doc(), workspace_.session.Pages()));
  units_->SelectRecord(workspace_.session.Pages().CurArmy);
  UpdateButtons();
}

void ArmyPageView::UpdateButtons() {
  const auto enabled = ArmyPage::Enabled(workspace_.session.Doc(), workspace_.session.Pages());
  for (auto* button : unitButtons_) button->Enable(enabled.unit);
  for (auto* button : armyButtons_) button->Enable(enabled.fieldArmy);
  for (auto* button : cityButtons_) button->Enable(enabled.city);
}

void ArmyPageView::Show() {
  shown_ = ArmyPage::Show(workspace_.session.Doc(), workspace_.session.Pages(), workspace_.Page());
  view_.Show(shown_);
  UpdateButtons();
}

void ArmyPageView::ChooseCity(int city) {
  ArmyPage::ChooseCity(workspace_.session.Pages(), city);
  RefreshLists();
  Show();
}

void ArmyPageView::Confirm() {
  auto& pages = workspace_.session.Pages();
  pages.CurArmy = units_->SelectedRecord().value_or(-1);
  pages.CurOutCast = armies_->SelectedRecord().value_or(model::PageState::kNoOutCast);
  const auto result = ArmyPage::Confirm(workspace_.session.Doc(), pages, view_.Read(), shown_, workspace_.Page());
  UnitsChanged(kFieldArmiesChanged);
  if (result.error) {
    workspace_.message(*result.error);
    return;
  }
  Show();
}

void ArmyPageView::UnitsChanged(unsigned more) { workspace_.Changed(kUnitsChanged | more); }

void ArmyPageView::Renamed(const std::vector<int>& officers) {
  RenameInBoxes(view_, ArmyPage::Table(), officers, workspace_.names);
  RefreshLists();
}

void ArmyPageView::ReceivePick(int officer) { view_.Combo("ComboBox_ArmyLeader").Select(officer); }

}  // namespace quillmere::win
