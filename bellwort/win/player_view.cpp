/*
 * Runs the player page: a FormView from PlayerPage::Table() with the top boxes, thirteen
 * experience boxes, a three-by-three grid of records, an info label, a portrait and three buttons.
 * Refresh shows what PlayerPage::Show returns and keeps that form in shown_. Store then hands
 * shown_ to the model along with the form read now.
 */
#include "bellwort/win/player_view.h"

namespace bellwort::win {

namespace {
using model::PlayerPage;
constexpr int kRowH = 22;
// The experience boxes in the order they stand, four to a row.
constexpr const char* kExperience[] = {"EditPlayer11", "EditPlayer12", "EditPlayer13", "EditPlayer14", "EditPlayer15",
                                       "EditPlayer17", "EditPlayer16", "EditPlayer25", "EditPlayer26", "EditPlayer21",
                                       "EditPlayer22", "EditPlayer23", "EditPlayer24"};
}  // namespace

PlayerView::PlayerView(winui::Panel& page, Context& context) : ctx_(context), view_(page, PlayerPage::Table()) {
  view_.Add("EditPlayer1", {36, 12, 48, kRowH}, 28);
  view_.Add("EditPlayer2", {116, 12, 36, kRowH}, 28);
  view_.Add("EditPlayer3", {184, 12, 36, kRowH}, 28);
  view_.Add("ComboPlayerSoldier", {312, 12, 160, kRowH}, 80);
  view_.Add("EditPlayer7", {548, 12, 80, kRowH}, 48);
  info_ = &view_.AddLabel("", {690, 96, 240, 60});
  info_->SetName("Label48");
  image_ = std::make_unique<winui::ImageBox>(page, winui::Rect{690, 8, 64, 80});
  image_->SetName("Image2");

  view_.AddGroup("經驗", {4, 48, 620, 130});
  for (int i = 0; i < 13; ++i)
    view_.Add(kExperience[i], {60 + (i % 4) * 150, 70 + (i / 4) * 26, 70, kRowH}, 52);

  view_.AddGroup("戰績", {4, 188, 620, 116});
  const char* tallies[] = {"回數", "勝利回數", "連勝回數"};
  const char* kinds[] = {"戰鬥", "單挑", "舌戰"};
  for (int c = 0; c < 3; ++c) view_.AddLabel(tallies[c], {90 + c * 150, 206, 80, 18});
  for (int r = 0; r < 3; ++r) {
    view_.AddLabel(kinds[r], {16, 230 + r * 24, 60, 18});
    for (int c = 0; c < 3; ++c)
      view_.Add("EditPlayer" + std::to_string(31 + r + 3 * c), {90 + c * 150, 228 + r * 24, 70, kRowH});
  }

  auto& spies = view_.AddButton("啟用天眼到所有城市", {640, 180, 220, 26}, "CoPlayer1");
  // Reports the model's message only; no page is refreshed.
  spies.onClick = [this] { ctx_.message(PlayerPage::SpiesEverywhere(ctx_.ws)); };
  view_.AddButton("全部最大", {640, 212, 220, 26}, "CoPlayer2").onClick = [this] {
    auto form = view_.Read();
    // Changes the boxes only, until "寫入修改".
    PlayerPage::FillBest(form);
    view_.Show(form);
  };
  view_.AddButton("設定所有武將親密度最大", {640, 244, 220, 26}, "CoPlayer3").onClick = [this] {
    const auto message = PlayerPage::BestIntimacy(ctx_.ws);
    // Intimacy belongs to other pages' data, so those pages are refreshed before the message.
    ctx_.refreshPages();
    ctx_.message(message);
  };
}

void PlayerView::Reload() {
  view_.Combo("ComboPlayerSoldier").SetItems(PlayerPage::Items("ComboPlayerSoldier", ctx_.ws));
  Refresh();
}

void PlayerView::Refresh() {
  const auto v = PlayerPage::Show(ctx_.ws);
  shown_ = v.form;
  view_.Show(shown_);
  info_->SetText(v.info);
  ctx_.DrawOfficer(*image_, v.portrait);
}

void PlayerView::Store() {
  const auto result = PlayerPage::Store(ctx_.ws, view_.Read(), shown_);
  if (result.error) ctx_.message(*result.error);
  ctx_.refreshPages();
}

}  // namespace bellwort::win
