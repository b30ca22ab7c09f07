#include "bellwort/win/area_view.h"

namespace bellwort::win {

namespace {
using model::AreaPage;
constexpr int kWidths[] = {44, 80, 56, 80, 56, 64};
constexpr int kRowH = 22;
}  // namespace

AreaView::AreaView(winui::Panel& page, Context& context) : ctx_(context), view_(page, AreaPage::Table()) {
  areas_ = std::make_unique<ListMirror>(page, winui::Rect{4, 4, 420, 500}, "AllAreaList", ctx_.ws.areaList,
                                        model::kAreaColumnTitles, kWidths);
  areas_->onSelect = [this] { ShowArea(); };
  areas_->onColumnClick = [this](int column) {
    model::SortByClick(ctx_.ws.areaList, ctx_.ws.sort, column, model::AreaColumnNumeric);
    areas_->Sync();
    ShowArea();
  };
  view_.Add("ComboAreaKing2", {512, 8, 120, kRowH}, 80);
  view_.Add("ComboAreaItem", {512, 34, 84, kRowH}, 80);
  view_.Add("EditArea1", {512, 60, 70, kRowH}, 80);
  view_.Add("EditArea2", {512, 86, 70, kRowH}, 80);
  image_ = std::make_unique<winui::ImageBox>(page, winui::Rect{660, 8, 64, 80});
  image_->SetName("Image4");
  auto fillDefence = [this](bool best) {
    auto form = view_.Read();
    AreaPage::FillDefence(form, best);
    view_.Show(form);
  };
  view_.AddButton("全部最大", {432, 120, 96, 24}, "CoArea1").onClick = [fillDefence] { fillDefence(true); };
  view_.AddButton("全部最小", {534, 120, 96, 24}, "CoArea3").onClick = [fillDefence] { fillDefence(false); };
  fill_ = &view_.AddButton("", {432, 152, 300, 24}, "CoArea4");
  fill_->onClick = [this] {
    const auto message = AreaPage::FillUnheld(ctx_.ws, view_.Read());
    if (message.empty()) return;
    areas_->Sync();
    ShowArea();
    ctx_.message(message);
  };
  view_.Combo("ComboAreaItem").SetItems(AreaPage::Items("ComboAreaItem", ctx_.ws));
  view_.Combo("ComboAreaItem").onSelect = [this] { fill_->SetText(AreaPage::FillCaption(view_.Read())); };
}

void AreaView::Reload() {
  view_.Combo("ComboAreaKing2").SetItems(AreaPage::Items("ComboAreaKing2", ctx_.ws));
  Refresh();
}

void AreaView::Refresh() {
  areas_->Sync();
  ShowArea();
}

void AreaView::ShowArea() {
  area_ = ctx_.ws.areaList.SelectedRecord();
  shown_ = AreaPage::Show(ctx_.ws, area_);
  view_.Show(shown_.form);
  fill_->SetText(shown_.fillCaption);
  ctx_.DrawOfficer(*image_, shown_.leader);
}

void AreaView::Store() {
  if (area_ < 0) return;
  const auto result = AreaPage::Store(ctx_.ws, area_, view_.Read(), shown_.form);
  if (result.error) ctx_.message(*result.error);
  ctx_.refreshPages();
}

}  // namespace bellwort::win
