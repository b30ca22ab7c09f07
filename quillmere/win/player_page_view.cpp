/*
 * Builds page 0 on a FormView laid out from PlayerPage's table and connects its controls to the
 * model. Show turns the document into a form and shows it; Confirm reads the form back into the
 * document and passes every message on through the workspace. The 全满 and 回到剧本开始 buttons read the
 * form, let a PlayerPage function change it, and show it again. The portrait box follows the
 * officer chosen in ComboBox_Player and is drawn through the workspace's drawFace service, so each
 * path that changes that choice calls RedrawFace afterwards.
 */
#include "quillmere/win/player_page_view.h"

#include "formats/save/layout.h"
#include "quillmere/model/pick.h"
#include "quillmere/model/player_page.h"

namespace quillmere::win {

namespace {

namespace f = formats::save::fields;
using model::PlayerPage;

// Captions of the three record groups, left to right; BuildBoxes places group g at x = 8 + g *
// 230.
constexpr const char* kRecordGroups[] = {"战斗", "一骑", "舌战"};

// Shown one per line below the boxes, from y 372 and 22 pixels apart.
constexpr const char* kHints[] = {
    "使用提示：1、\"确认修改\"之后再选择\"保存存档\"，方可使修改生效。",
    "2、双击对应的紫色文字，可以到武将查找页中选择武将。",
    "3、此修改器可修改存档和剧本。修改剧本时，对不属于剧本的数据进行的修改无效。",
    "4、利用武将修改中的“所有 日文-->中文”功能可以将日文版存档中的新武将姓名转为中文",
    "5、特殊人物的属性项目少于普通武将，所以对其某些属性的修改是无效的。",
};

}  // namespace

PlayerPageView::PlayerPageView(winui::Panel& page, Workspace& workspace)
    : workspace_(workspace), view_(page, PlayerPage::Table()) {
  group_ = &view_.AddGroup("玩家控制武将", {8, 4, 360, 128});
  // The page's purple label: a double click asks the workspace to start picking in the mode that
  // PickTargetOfLabel gives for Label_Player.
  auto& pick = view_.AddLabel("武将", {20, 27, 40, 18}, SS_RIGHT);
  pick.SetTextColor(RGB(128, 0, 128));
  pick.SetName("Label_Player");
  pick.onDoubleClick = [this] { workspace_.startPick(model::PickTargetOfLabel("Label_Player")->mode); };
  // The cast relies on the table's row for ComboBox_Player making a combo box.
  auto& player = static_cast<winui::ComboBox&>(view_.Add("ComboBox_Player", {64, 24, 200, 22}));
  player.onSelect = [this] { RedrawFace(); };
  // The portrait box is owned by this page, not by the view, and only RedrawFace draws into it.
  face_ = std::make_unique<winui::ImageBox>(page, winui::Rect{280, 22, 64, 80});
  face_->SetName("Image_Player");
  view_.Add("Edit_Money", {64, 56, 100, 22}, 44);
  view_.Add("Edit_ChenQing", {64, 84, 100, 22}, 44);

  view_.AddGroup("时间", {380, 4, 300, 56});
  view_.Add("Edit_Year", {392, 26, 56, 22});
  view_.AddLabel("年", {450, 29, 16, 18});
  view_.Add("Edit_Month", {470, 26, 40, 22});
  view_.AddLabel("月", {514, 29, 16, 18});
  view_.Add("Edit_Day", {534, 26, 40, 22});
  view_.AddLabel("日", {578, 29, 16, 18});
  view_.Add("CheckBox_Spy", {384, 70, 200, 20});
  BuildBoxes();
  BuildButtons();
  for (int i = 0; i < static_cast<int>(std::size(kHints)); ++i)
    view_.AddLabel(kHints[i], {8, 372 + i * 22, 860, 18}).SetTextColor(RGB(0, 0, 160));
  // Runs last, once every control has been added.
  FillNames();
}

void PlayerPageView::BuildBoxes() {
  view_.AddGroup("经验", {8, 140, 680, 112});
  // Group g covers 220 pixels from x 8 + g * 230, so the third spans x 468 to 688.
  for (int g = 0; g < 3; ++g) view_.AddGroup(kRecordGroups[g], {8 + g * 230, 260, 220, 96});
  for (const auto& row : PlayerPage::Table().Rows()) {
    const int p = row.place;
    // Experience rows run four to a line, 166 pixels apart: place 5 lands at x 64 + 1 * 166 = 230,
    // y 162 + 1 * 22 = 184.
    if (row.field == &f::PlayerExp) view_.Add(row, {64 + (p % 4) * 166, 162 + (p / 4) * 22, 100, 22}, 48);
    // Battle, duel and debate rows share one placement, p / 3 choosing the group column and p % 3
    // the line: place 4 is at x 64 + 230 = 294, y 282 + 24 = 306. Rows of other fields are not
    // placed here.
    if (row.field == &f::PlayerBattle || row.field == &f::PlayerDuel || row.field == &f::PlayerDebate)
      view_.Add(row, {64 + (p / 3) * 230, 282 + (p % 3) * 24, 120, 22}, 48);
  }
}

void PlayerPageView::BuildButtons() {
  auto& confirm = view_.AddButton("确认修改", {710, 10, 120, 28}, "Btn_Confirm");
  confirm.onClick = [this] { Confirm(); };
  auto& cancel = view_.AddButton("撤销修改", {710, 46, 120, 28}, "Btn_Cancel");
  // Undoing simply shows the document again, dropping whatever was typed.
  cancel.onClick = [this] { Show(); };
  auto& full = view_.AddButton("全满", {710, 82, 120, 28}, "Button2");
  full.onClick = [this] {
    auto form = view_.Read();
    // FillUp is given only the form, so only the boxes change here.
    PlayerPage::FillUp(form);
    view_.Show(form);
  };
  auto& back = view_.AddButton("回到剧本开始", {710, 118, 120, 28}, "Btn_TimeBack");
  back.onClick = [this] {
    auto form = view_.Read();
    PlayerPage::BackToStart(workspace_.session.Doc(), form);
    view_.Show(form);
  };
}

void PlayerPageView::FillNames() { view_.FillLists(workspace_.Lists()); }

void PlayerPageView::Show() {
  // The whole form, including the group's caption, is built from the document, the page state and
  // the names.
  auto form = PlayerPage::Show(workspace_.session.Doc(), workspace_.session.Pages(), workspace_.names);
  group_->SetText(form.caption);
  view_.Show(form);
  RedrawFace();
}

void PlayerPageView::Confirm() {
  // Every message is passed on first, then the error if there is one.
  auto result = PlayerPage::Confirm(workspace_.session.Doc(), workspace_.session.Pages(), view_.Read());
  for (const auto& message : result.messages) workspace_.message(message);
  if (result.error) workspace_.message(*result.error);
}

void PlayerPageView::ReceivePick(int officer) {
  // The pick arrives as an officer number and is selected directly; the portrait then follows the
  // new selection.
  view_.Combo("ComboBox_Player").Select(officer);
  RedrawFace();
}

void PlayerPageView::RedrawFace() {
  const int player = view_.Combo("ComboBox_Player").Selected();
  // With no selection (-1) or no drawing service, the last portrait stays as it was.
  if (player < 0 || !workspace_.drawFace) return;
  // The selected index is used directly as the officer's index into PrsnFace.
  workspace_.drawFace(*face_, workspace_.session.Doc().PrsnFace[static_cast<size_t>(player)]);
}

}  // namespace quillmere::win
