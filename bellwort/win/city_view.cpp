#include "bellwort/win/city_view.h"

namespace bellwort::win {

namespace {

using model::CityPage;

constexpr int kCityWidths[] = {40, 56, 72, 72, 72, 52, 66, 66, 48, 40};
constexpr int kUnitWidths[] = {40, 66, 56, 48, 48};
constexpr int kRowH = 22;

}  // namespace

CityView::CityView(winui::Panel& page, Context& context)
    : ctx_(context), view_(page, CityPage::Table()), garrison_(page, CityPage::GarrisonTable()) {
  cities_ = std::make_unique<ListMirror>(page, winui::Rect{4, 4, 600, 222}, "AllCityList", ctx_.ws.cityList,
                                         model::kCityColumnTitles, kCityWidths);
  cities_->onSelect = [this] { ShowCity(); };
  cities_->onColumnClick = [this](int column) {
    model::SortByClick(ctx_.ws.cityList, ctx_.ws.sort, column, model::CityColumnNumeric);
    cities_->Sync();
    ShowCity();
  };

  view_.Add("EditCity10", {672, 8, 84, kRowH}, 64);
  view_.EditBox("EditCity10").SetReadOnly(true);
  view_.Add("ComboCityType", {672, 34, 84, kRowH}, 64);
  view_.Add("ComboCityKing2", {672, 60, 110, kRowH}, 64);
  view_.Add("ComboCityKing1", {672, 86, 110, kRowH}, 64);
  view_.Combo("ComboCityKing1").Enable(false);
  view_.Add("ComboCityLeader", {672, 112, 130, kRowH}, 64);
  view_.Add("ComboCity1", {672, 138, 84, kRowH}, 64);
  view_.Add("ComboCity2", {800, 138, 110, kRowH}, 40);
  const char* numbers[] = {"EditCity1", "EditCity2", "EditCity3", "EditCity4", "EditCity5",
                           "EditCity6", "EditCity7", "EditCity8", "EditCity9"};
  for (int i = 0; i < 9; ++i) view_.Add(numbers[i], {672 + (i % 2) * 160, 166 + (i / 2) * 26, 80, kRowH}, 64);
  image_ = std::make_unique<winui::ImageBox>(page, winui::Rect{866, 8, 64, 80});
  image_->SetName("Image3");
  auto button = [&](winui::FormView& on, const char* text, const char* name, winui::Rect r, std::function<void()> f) {
    auto& b = on.AddButton(text, r, name);
    b.onClick = std::move(f);
    return &b;
  };
  button(view_, "最大", "CoCity1", {832, 296, 48, 24}, [this] {
    auto form = view_.Read();
    CityPage::FillCity(form, true);
    view_.Show(form);
  });
  button(view_, "最小", "CoCity2", {884, 296, 48, 24}, [this] {
    auto form = view_.Read();
    CityPage::FillCity(form, false);
    view_.Show(form);
  });

  view_.AddGroup("守備部隊", {4, 232, 600, 150});
  units_ = std::make_unique<ListMirror>(page, winui::Rect{12, 250, 282, 124}, "AllCitySoldierList",
                                        ctx_.ws.garrisonList, model::kGarrisonColumnTitles, kUnitWidths);
  units_->onSelect = [this] { ShowGarrison(); };
  units_->onColumnClick = [this](int column) {
    model::SortByClick(ctx_.ws.garrisonList, ctx_.ws.sort, column, model::GarrisonColumnNumeric);
    units_->Sync();
    ShowGarrison();
  };
  garrison_.Add("ComboCitySoldierType", {342, 250, 84, kRowH}, 40);
  garrison_.Add("EditCity21", {472, 250, 60, kRowH}, 40);
  garrison_.Add("EditCity22", {342, 276, 48, kRowH}, 40);
  garrison_.Add("EditCity23", {472, 276, 48, kRowH}, 40);
  const auto& weapons = CityPage::WeaponBoxes();
  for (size_t w = 0; w < weapons.size(); ++w)
    garrison_.Add(weapons[w], {304 + static_cast<int>(w % 4) * 60, 302 + static_cast<int>(w / 4) * 20, 58, 20});
  button(garrison_, "最大", "CoCity3", {304, 346, 52, 24}, [this] {
    auto form = garrison_.Read();
    CityPage::FillGarrison(form, true);
    garrison_.Show(form);
  });
  button(garrison_, "最小", "CoCity4", {360, 346, 52, 24}, [this] {
    auto form = garrison_.Read();
    CityPage::FillGarrison(form, false);
    garrison_.Show(form);
  });
  button(garrison_, "儲存", "CoCity5", {416, 346, 52, 24}, [this] {
    const auto result =
        CityPage::StoreGarrison(ctx_.ws, ctx_.ws.garrisonList.SelectedRecord(), garrison_.Read(), shownGarrison_);
    if (result.error) ctx_.message(*result.error);
    units_->Sync();
    ShowGarrison();
  });
  button(garrison_, "最大兵隊", "CoCity6", {484, 346, 112, 24}, [this] {
    CityPage::FillAllGarrisons(ctx_.ws, city_, garrison_.Combo("ComboCitySoldierType").Selected());
    units_->Sync();
    ShowGarrison();
  });

  officerButtons_[0] = button(view_, "", "CoCity7", {612, 330, 326, 24}, [this] {
    if (onActivateDead) onActivateDead();
  });
  officerButtons_[1] = button(view_, "", "CoCity8", {612, 358, 326, 24}, [this] { Operate(CityPage::FreeToOrdinary); });
  officerButtons_[2] = button(view_, "", "CoCity9", {612, 386, 326, 24}, [this] { Operate(CityPage::AllFreeToCity); });
  officerButtons_[3] = button(view_, "", "CoCity10", {612, 414, 326, 24}, [this] {
    Operate([](model::Workspace& ws, int city) { return CityPage::SetLoyalty(ws, city, false); });
  });
  officerButtons_[4] = button(view_, "", "CoCity11", {612, 442, 326, 24}, [this] {
    Operate([](model::Workspace& ws, int city) { return CityPage::SetLoyalty(ws, city, true); });
  });

  view_.Combo("ComboCity1").onSelect = [this] {
    auto form = view_.Read();
    const bool aim = CityPage::PolicyChosen(form);
    view_.Show(form);
    view_.Combo("ComboCity2").Enable(aim);
  };
  for (const char* combo : {"ComboCityType", "ComboCity1"}) view_.Combo(combo).SetItems(CityPage::Items(combo, ctx_.ws));
  garrison_.Combo("ComboCitySoldierType").SetItems(CityPage::Items("ComboCitySoldierType", ctx_.ws));
}

void CityView::Reload() {
  for (const char* combo : {"ComboCityKing2", "ComboCityKing1", "ComboCityLeader", "ComboCity2"})
    view_.Combo(combo).SetItems(CityPage::Items(combo, ctx_.ws));
  Refresh();
}

void CityView::Refresh() {
  cities_->Sync();
  ShowCity();
}

void CityView::ShowCity() {
  // Showing the same city again keeps its garrison unit.
  const int keep = ctx_.ws.cityList.SelectedRecord() == city_ ? ctx_.ws.garrisonList.selected : -1;
  city_ = ctx_.ws.cityList.SelectedRecord();
  shown_ = CityPage::Show(ctx_.ws, city_);
  view_.Show(shown_.form);
  view_.Combo("ComboCity2").Enable(shown_.aimEnabled);
  for (size_t b = 0; b < officerButtons_.size(); ++b) {
    officerButtons_[b]->SetText(b < shown_.buttonCaptions.size() ? shown_.buttonCaptions[b] : "");
    officerButtons_[b]->Enable(shown_.officerButtons);
  }
  ctx_.DrawOfficer(*image_, shown_.mayor);
  model::BuildGarrisonList(ctx_.ws, city_);
  if (keep >= 0) ctx_.ws.garrisonList.Select(keep);
  units_->Sync();
  ShowGarrison();
}

void CityView::ShowGarrison() {
  shownGarrison_ = CityPage::ShowGarrison(ctx_.ws, ctx_.ws.garrisonList.SelectedRecord());
  garrison_.Show(shownGarrison_);
}

void CityView::Store() {
  if (city_ < 0) return;
  auto result = CityPage::Store(ctx_.ws, city_, view_.Read(), shown_.form);
  if (result.ok())
    result = CityPage::StoreGarrison(ctx_.ws, ctx_.ws.garrisonList.SelectedRecord(), garrison_.Read(), shownGarrison_);
  if (result.error) ctx_.message(*result.error);
  ctx_.refreshPages();
}

void CityView::Operate(std::string (*operation)(model::Workspace&, int)) {
  const auto message = operation(ctx_.ws, city_);
  ctx_.refreshPages();
  ctx_.message(message);
}

}  // namespace bellwort::win
