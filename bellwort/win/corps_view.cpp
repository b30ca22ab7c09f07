#include "bellwort/win/corps_view.h"

#include "bellwort/model/texts.h"

namespace bellwort::win {

namespace {

using model::CorpsPage;

constexpr int kCorpsWidths[] = {0, 96, 76, 96, 100, 0, 0, 0, 0};
constexpr int kFriendWidths[] = {0, 96, 50, 72, 64, 64, 0};
constexpr int kRowH = 22;

}  // namespace

CorpsPageView::CorpsPageView(winui::Panel& page, Context& context) : ctx_(context), view_(page, CorpsPage::Table()) {
  corps_ = std::make_unique<ListMirror>(page, winui::Rect{4, 4, 480, 222}, "AllKingList", ctx_.ws.corpsList,
                                        model::kCorpsColumnTitles, kCorpsWidths);
  corps_->onSelect = [this] { ShowCorps(); };

  view_.Add("ComboKingKing", {556, 8, 104, kRowH}, 60);
  view_.Add("EditKing1", {716, 8, 104, kRowH}, 52);
  view_.Add("ComboKingColor", {556, 36, 80, kRowH}, 60);
  swatch_ = std::make_unique<winui::ColourSwatch>(page, winui::Rect{640, 36, 20, kRowH});
  swatch_->SetName("EditKingColor");
  view_.Add("ComboKingTitle", {716, 36, 104, kRowH}, 52);
  view_.Add("ComboCountryName", {556, 64, 104, kRowH}, 60);
  view_.Add("ComboKingKing2", {716, 64, 104, kRowH}, 52);
  view_.Add("CheckKing2", {556, 92, 80, kRowH});
  view_.Add("ComboAgency", {556, 120, 104, kRowH}, 60);
  view_.Add("ComboAgencyTarget", {716, 120, 104, kRowH}, 52);
  view_.EditBox("EditKing1").SetReadOnly(true);
  image_ = std::make_unique<winui::ImageBox>(page, winui::Rect{864, 8, 64, 80});
  image_->SetName("Image7");

  view_.AddGroup("外交", {492, 152, 444, 260});
  friends_ = std::make_unique<ListMirror>(page, winui::Rect{500, 172, 428, 150}, "KingFriendList", ctx_.ws.friendList,
                                          model::kFriendColumnTitles, kFriendWidths);
  friends_->onSelect = [this] { ShowFriend(); };
  view_.Add("EditKingFriend", {560, 330, 40, kRowH}, 56);
  view_.EditBox("EditKingFriend").SetReadOnly(true);
  track_ = std::make_unique<winui::TrackBar>(page, winui::Rect{604, 328, 200, 28}, 0, 100);
  track_->SetName("TrackKing2");
  track_->onChange = [this](int position) {
    model::CorpsPage::SetFriendship(ctx_.ws, ctx_.ws.friendList.selected, position);
    friends_->Sync();
    ShowFriend();
  };
  word_ = &view_.AddLabel("", {810, 333, 110, 20});
  word_->SetName("lblKing1");
  between_ = &view_.AddLabel("", {500, 360, 428, 20});
  between_->SetName("Label122");
  auto& ally = static_cast<winui::CheckBox&>(view_.Add("CheckKing1", {500, 384, 80, kRowH}));
  ally.onClick = [this, &ally] {
    model::CorpsPage::SetAlly(ctx_.ws, ctx_.ws.friendList.selected, ally.Checked());
    friends_->Sync();
  };
  auto& best = view_.AddButton("全部最大", {740, 382, 88, 24}, "CoKing2");
  best.onClick = [this] {
    model::CorpsPage::SetAllFriendship(ctx_.ws, true);
    friends_->Sync();
    ShowFriend();
  };
  auto& worst = view_.AddButton("全部最小", {834, 382, 88, 24}, "CoKing10");
  worst.onClick = [this] {
    model::CorpsPage::SetAllFriendship(ctx_.ws, false);
    friends_->Sync();
    ShowFriend();
  };

  constexpr const char* kButtonNames[] = {"CoKing3", "CoKing4", "CoKing5", "CoKing6", "CoKing7", "CoKing8", "CoKing9"};
  // In the order they stand on the page.
  constexpr model::CorpsButton kOrder[] = {model::kCoKing3, model::kCoKing8, model::kCoKing9, model::kCoKing4,
                                           model::kCoKing6, model::kCoKing7, model::kCoKing5};
  for (int i = 0; i < model::kCorpsButtons; ++i) {
    const auto b = kOrder[i];
    auto& button = view_.AddButton("", {4, 234 + 28 * i, 480, 24}, kButtonNames[b]);
    button.onClick = [this, b] { Bulk(b); };
    buttons_[static_cast<size_t>(b)] = &button;
  }

  view_.Combo("ComboKingColor").onSelect = [this] {
    const int colour = view_.Combo("ComboKingColor").Selected();
    swatch_->SetColour(colour >= 0 ? std::optional<COLORREF>(model::kForceColours[static_cast<size_t>(colour)])
                                   : std::nullopt);
  };
  view_.Combo("ComboAgency").onSelect = [this] {
    auto form = view_.Read();
    const auto items = CorpsPage::PolicyChosen(ctx_.ws, form);
    FillTargets(items, !items.empty());
  };
  for (const auto& row : CorpsPage::Table().Rows())
    if (row.widget == editor::Widget::kCombo && !row.names.empty())
      view_.Combo(row.control).SetItems(CorpsPage::Items(row.control, ctx_.ws));
}

void CorpsPageView::Reload() {
  for (const char* combo : {"ComboKingKing", "ComboKingKing2", "ComboKingColor", "ComboCountryName"})
    view_.Combo(combo).SetItems(CorpsPage::Items(combo, ctx_.ws));
  Refresh();
}

void CorpsPageView::Refresh() {
  corps_->Sync();
  ShowCorps();
}

void CorpsPageView::FillTargets(const std::vector<std::string>& items, bool enabled) {
  auto& targets = view_.Combo("ComboAgencyTarget");
  targets.SetItems(items);
  targets.Select(-1);
  targets.Enable(enabled);
}

void CorpsPageView::ShowCorps() {
  slot_ = ctx_.ws.corpsList.SelectedRecord();
  model::BuildFriendList(ctx_.ws, slot_);
  shown_ = CorpsPage::Show(ctx_.ws, slot_);
  FillTargets(shown_.targetItems, shown_.targetEnabled);
  view_.Show(shown_.form);
  for (const auto& row : CorpsPage::Table().Rows()) {
    const bool off = std::find(shown_.disabled.begin(), shown_.disabled.end(), row.control) != shown_.disabled.end();
    if (row.widget == editor::Widget::kCombo) view_.Combo(row.control).Enable(!off);
    if (row.widget == editor::Widget::kCheck) view_.Check(row.control).Enable(!off);
  }
  track_->Enable(shown_.hasForce);
  swatch_->SetColour(shown_.hasColour ? std::optional<COLORREF>(shown_.colour) : std::nullopt);
  ctx_.DrawOfficer(*image_, shown_.leader);
  for (int b = 0; b < model::kCorpsButtons; ++b) buttons_[static_cast<size_t>(b)]->SetText(shown_.captions[static_cast<size_t>(b)]);
  friends_->Sync();
  ShowFriend();
  if (onCaptions) onCaptions();
}

void CorpsPageView::ShowFriend() {
  const auto v = CorpsPage::ShowFriend(ctx_.ws, slot_, ctx_.ws.friendList.selected);
  editor::Form form;
  form.text["EditKingFriend"] = ctx_.ws.friendList.selected < 0 ? "" : std::to_string(v.friendship);
  form.check["CheckKing1"] = v.ally ? editor::Tri::Checked : editor::Tri::Unchecked;
  view_.Show(form);
  track_->SetPosition(v.friendship);
  word_->SetText(v.word);
  between_->SetText(v.between);
}

void CorpsPageView::Store() {
  if (slot_ < 0) return;
  const auto result = CorpsPage::Store(ctx_.ws, slot_, view_.Read(), shown_.form);
  if (result.error) ctx_.message(*result.error);
  ShowCorps();
}

void CorpsPageView::Bulk(model::CorpsButton button) {
  if (slot_ < 0) return;
  std::string message;
  switch (button) {
    case model::kCoKing3:
      message = CorpsPage::CorpsOfficers(ctx_.ws, slot_, true);
      break;
    case model::kCoKing8:
    case model::kCoKing9:
      message = CorpsPage::CorpsLoyalty(ctx_.ws, slot_, button == model::kCoKing8);
      break;
    case model::kCoKing4:
      message = CorpsPage::CorpsCities(ctx_.ws, slot_, true);
      break;
    case model::kCoKing6:
      message = CorpsPage::CorpsAreas(ctx_.ws, slot_, true);
      break;
    case model::kCoKing7:
    case model::kCoKing5:
      message = CorpsPage::WholeForce(ctx_.ws, slot_, button == model::kCoKing7);
      break;
    default:
      return;
  }
  ctx_.refreshPages();
  ctx_.message(message);
}

}  // namespace bellwort::win
