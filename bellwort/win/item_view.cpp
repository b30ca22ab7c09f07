#include "bellwort/win/item_view.h"

namespace bellwort::win {

namespace {
using model::ItemPage;
constexpr int kWidths[] = {44, 110, 70, 64, 48, 90};
constexpr int kRowH = 22;
}  // namespace

ItemView::ItemView(winui::Panel& page, Context& context) : ctx_(context), view_(page, ItemPage::Table()) {
  items_ = std::make_unique<ListMirror>(page, winui::Rect{4, 4, 460, 500}, "AllItemList", ctx_.ws.itemList,
                                        model::kItemColumnTitles, kWidths);
  items_->onSelect = [this] { ShowItem(); };
  items_->onColumnClick = [this](int column) {
    model::SortByClick(ctx_.ws.itemList, ctx_.ws.sort, column, model::ItemColumnNumeric);
    items_->Sync();
    ShowItem();
  };
  view_.Add("EditItem1", {556, 8, 120, kRowH}, 80);
  view_.EditBox("EditItem1").SetReadOnly(true);
  view_.Add("ComboItemSoldier", {556, 34, 140, kRowH}, 80);
  view_.Add("ComboItemType", {556, 60, 90, kRowH}, 80);
  view_.Add("EditItem3", {556, 86, 40, kRowH}, 80);
  view_.EditBox("EditItem3").SetReadOnly(true);
  bonus_ = std::make_unique<winui::TrackBar>(page, winui::Rect{600, 84, 220, 28}, 0, model::kMaxItemBonus);
  bonus_->SetName("TrackItem1");
  bonus_->onChange = [this](int position) { view_.EditBox("EditItem3").SetText(std::to_string(position)); };
  view_.Add("EditItem4", {556, 118, 48, kRowH}, 80);
  view_.Add("EditItem2", {556, 146, 40, kRowH}, 80);
  view_.EditBox("EditItem2").SetReadOnly(true);
  image_ = std::make_unique<winui::TrackBar>(page, winui::Rect{600, 144, 220, 28}, 0, model::kMaxItemImage);
  image_->SetName("TrackItem2");
  image_->onChange = [this](int position) { view_.EditBox("EditItem2").SetText(std::to_string(position)); };
  view_.AddButton("所有寶物屬於他", {476, 186, 150, 24}, "CoItem1").onClick = [this] { Give(true); };
  auto& ownerless = view_.AddButton("無人寶物屬於他", {632, 186, 150, 24}, "CoItem2");
  ownerless.onClick = [this] { Give(false); };
  ownerless.SetTooltip("設定寶物編號由0至99全部出土");
  view_.AddButton("最大", {476, 216, 80, 24}, "CoItem3").onClick = [this] {
    auto form = view_.Read();
    ItemPage::FillBest(form);
    view_.Show(form);
    FollowBoxes();
  };
  view_.Combo("ComboItemType").SetItems(ItemPage::Items("ComboItemType", ctx_.ws));
}

void ItemView::Reload() {
  view_.Combo("ComboItemSoldier").SetItems(ItemPage::Items("ComboItemSoldier", ctx_.ws));
  Refresh();
}

void ItemView::Refresh() {
  items_->Sync();
  ShowItem();
}

// The sliders stand where their boxes' numbers say.
void ItemView::FollowBoxes() {
  bonus_->SetPosition(static_cast<int>(editor::ParseWholeNumber(view_.EditBox("EditItem3").Text()).value_or(0)));
  image_->SetPosition(static_cast<int>(editor::ParseWholeNumber(view_.EditBox("EditItem2").Text()).value_or(0)));
}

void ItemView::ShowItem() {
  item_ = ctx_.ws.itemList.SelectedRecord();
  shown_ = ItemPage::Show(ctx_.ws, item_);
  view_.Show(shown_);
  FollowBoxes();
}

void ItemView::Store() {
  if (item_ < 0) return;
  const auto result = ItemPage::Store(ctx_.ws, item_, view_.Read(), shown_);
  if (result.error) ctx_.message(*result.error);
  ctx_.refreshPages();
}

void ItemView::Give(bool all) {
  if (!ItemPage::GiveItems(ctx_.ws, view_.Read(), all)) return;
  items_->Sync();
  ShowItem();
}

}  // namespace bellwort::win
