#include "quillmere/win/player_page_view.h"

#include "quillmere/model/pick.h"
#include "quillmere/model/player_page.h"

namespace quillmere {

namespace {

constexpr COLORREF kPickColour = RGB(128, 0, 128);

struct Captioned {
  const char* control;
  const char* caption;
};

// The cavalry and infantry boxes stand beside each other's captions, matching the fields.
constexpr Captioned kExperience[] = {
    {"Edit_ExpNongye", "农业"},   {"Edit_ExpShangye", "商业"},  {"Edit_ExpXiugai", "修筑"}, {"Edit_ExpJimou", "计谋"},
    {"Edit_ExpDiebao", "谍报"},   {"Edit_ExpJishu", "技术"},    {"Edit_ExpZhian", "治安"},  {"Edit_ExpXianshu", "仙术"},
    {"Edit_ExpJiusheng", "交杯"}, {"Edit_ExpGongbing", "弓兵"}, {"Edit_ExpBubing", "骑兵"}, {"Edit_ExpQibing", "步兵"},
    {"Edit_ExpShuizhan", "水战"}};

struct RecordGroup {
  const char* caption;
  const char* controls[3];
};
constexpr RecordGroup kRecords[] = {
    {"战斗", {"Edit_BatHuishu", "Edit_BatShengli", "Edit_BatLiansheng"}},
    {"一骑", {"Edit_FitHuishu", "Edit_FitShengli", "Edit_FitLiansheng"}},
    {"舌战", {"Edit_QurHuishu", "Edit_QurShengli", "Edit_QurLiansheng"}},
};
constexpr const char* kRecordParts[] = {"回数", "胜利", "连胜"};

constexpr const char* kHints[] = {
    "使用提示：1、\"确认修改\"之后再选择\"保存存档\"，方可使修改生效。",
    "2、双击对应的紫色文字，可以到武将查找页中选择武将。",
    "3、此修改器可修改存档和剧本。修改剧本时，对不属于剧本的数据进行的修改无效。",
    "4、利用武将修改中的“所有 日文-->中文”功能可以将日文版存档中的新武将姓名转为中文",
    "5、特殊人物的属性项目少于普通武将，所以对其某些属性的修改是无效的。",
};

}  // namespace

PlayerPageView::PlayerPageView(winui::Panel& page, Editor& editor) : editor_(editor), view_(page) {
  group_ = &view_.AddGroup("玩家控制武将", {8, 4, 360, 128});
  auto& pick = view_.AddLabel("武将", {20, 27, 40, 18}, SS_RIGHT);
  pick.SetTextColor(kPickColour);
  pick.SetName("Label_Player");
  pick.onDoubleClick = [this] { editor_.startPick(PickTargetOfLabel("Label_Player")->mode); };
  auto& player = view_.AddCombo("ComboBox_Player", {64, 24, 200, 22});
  player.onSelect = [this] { RedrawFace(); };
  face_ = std::make_unique<winui::ImageBox>(page, winui::Rect{280, 22, 64, 80});
  face_->SetName("Image_Player");
  view_.AddLabeledEdit("Edit_Money", "金钱", 20, 56, 44, 100);
  view_.AddLabeledEdit("Edit_ChenQing", "陈情", 20, 84, 44, 100);

  view_.AddGroup("时间", {380, 4, 300, 56});
  view_.AddEdit("Edit_Year", {392, 26, 56, 22});
  view_.AddLabel("年", {450, 29, 16, 18});
  view_.AddEdit("Edit_Month", {470, 26, 40, 22});
  view_.AddLabel("月", {514, 29, 16, 18});
  view_.AddEdit("Edit_Day", {534, 26, 40, 22});
  view_.AddLabel("日", {578, 29, 16, 18});
  view_.AddCheck("CheckBox_Spy", "所有城市置入间谍", {384, 70, 200, 20});

  view_.AddGroup("经验", {8, 140, 680, 112});
  for (int i = 0; i < static_cast<int>(std::size(kExperience)); ++i)
    view_.AddLabeledEdit(kExperience[i].control, kExperience[i].caption, 16 + (i % 4) * 166, 162 + (i / 4) * 22, 48,
                         100);

  for (int g = 0; g < 3; ++g) {
    int x = 8 + g * 230;
    view_.AddGroup(kRecords[g].caption, {x, 260, 220, 96});
    for (int r = 0; r < 3; ++r)
      view_.AddLabeledEdit(kRecords[g].controls[r], kRecordParts[r], x + 8, 282 + r * 24, 48, 120);
  }

  auto& confirm = view_.AddButton("确认修改", {710, 10, 120, 28}, "Btn_Confirm");
  confirm.onClick = [this] { Confirm(); };
  auto& cancel = view_.AddButton("撤销修改", {710, 46, 120, 28}, "Btn_Cancel");
  cancel.onClick = [this] { Show(); };
  auto& full = view_.AddButton("全满", {710, 82, 120, 28}, "Button2");
  full.onClick = [this] {
    Form form = view_.Read();
    PlayerPage::FillUp(form);
    view_.Show(form);
  };
  auto& back = view_.AddButton("回到剧本开始", {710, 118, 120, 28}, "Btn_TimeBack");
  back.onClick = [this] {
    Form form = view_.Read();
    PlayerPage::BackToStart(editor_.session.Doc(), form);
    view_.Show(form);
  };
  for (int i = 0; i < static_cast<int>(std::size(kHints)); ++i)
    view_.AddLabel(kHints[i], {8, 372 + i * 22, 860, 18}).SetTextColor(RGB(0, 0, 160));
  FillNames();
}

void PlayerPageView::FillNames() { view_.Combo("ComboBox_Player").SetItems(editor_.names.NumberedList()); }

void PlayerPageView::Show() {
  Form form = PlayerPage::Show(editor_.session.Doc(), editor_.session.Pages(), editor_.names);
  group_->SetText(form.caption);
  view_.Show(form);
  RedrawFace();
}

void PlayerPageView::Confirm() {
  Form form = view_.Read();
  auto result = PlayerPage::Confirm(editor_.session.Doc(), editor_.session.Pages(), form);
  for (const auto& message : result.messages) editor_.message(message);
  if (result.error) editor_.message(*result.error);
}

void PlayerPageView::ReceivePick(int officer) {
  view_.Combo("ComboBox_Player").Select(officer);
  RedrawFace();
}

void PlayerPageView::RedrawFace() {
  int player = view_.Combo("ComboBox_Player").Selected();
  if (player < 0 || !editor_.drawFace) return;
  editor_.drawFace(*face_, editor_.session.Doc().PrsnFace[static_cast<size_t>(player)]);
}

}  // namespace quillmere
