#include "quillmere/win/officer_page_view.h"

#include "formats/save/names.h"
#include "quillmere/model/officer_page.h"
#include "quillmere/model/pick.h"

namespace quillmere {

namespace {

namespace sn = formats::save::names;
constexpr COLORREF kPickColour = RGB(128, 0, 128);

struct Captioned {
  const char* control;
  const char* caption;
  const char* pickLabel = nullptr;  // a purple caption that picks an officer
};

constexpr Captioned kCombos[] = {
    {"ComboBox_MGroup", "军团"},
    {"ComboBox_CurCity", "所在"},
    {"ComboBox_HomeCity", "自宅"},
    {"ComboBox_MDegree", "身份"},
    {"ComboBox_MLive", "生死"},
    {"ComboBox_Gender", "性别"},
    {"ComboBox_Family", "家族", "Label_Family"},
    {"ComboBox_Father", "父亲", "Label_Father"},
    {"ComboBox_Mother", "母亲", "Label_Mother"},
    {"ComboBox_Another", "配偶", "Label_Another"},
    {"ComboBox_Brother", "兄弟", "Label_Brother"},
    {"ComboBox_Enemy", "仇人", "Label_Enemy"},
    {"ComboBox_MYili", "义理"},
    {"ComboBox_MDengyong", "登用"},
    {"ComboBox_MQiyong", "起用"},
    {"ComboBox_MHan", "拥汉"},
    {"ComboBox_MDrink", "饮酒"},
    {"ComboBox_MCare", "关心"},
    {"ComboBox_MDesire", "物欲"},
    {"ComboBox_MCharacter", "性格"},
    {"ComboBox_MStratagem", "战略"},
    {"ComboBox_MTask", "任务"},
    {"ComboBox_MBuilding", "设施"},
    {"ComboBox_MHealth", "健康"},
    {"ComboBox_MDead", "寿尽"},
};

constexpr Captioned kEdits[] = {
    {"Edit_MTongshuai", "统率"}, {"Edit_MWuli", "武力"},       {"Edit_MZhili", "智力"},
    {"Edit_MZhengzhi", "政治"},  {"Edit_MMeili", "魅力"},      {"Edit_MXiangxing", "相性"},
    {"Edit_MTouyuan", "投缘"},   {"Edit_MZhongcheng", "忠诚"}, {"Edit_MGongji", "功绩"},
    {"Edit_MShengwang", "声望"}, {"Edit_MFriend", "亲密度"},   {"Edit_MFlag", "旗帜"},
    {"Edit_MStory", "列传"},     {"Edit_MFace", "头像"},       {"Edit_MEnterYear", "登场"},
    {"Edit_MBornYear", "生年"},  {"Edit_MDeadYear", "卒年"},   {"Edit_MShiguan", "仕官起始"},
};

constexpr int kComboTop = 6, kComboLeft = 240, kComboRow = 26, kComboColumn = 166;
constexpr int kEditTop = 246, kEditRow = 26, kEditColumn = 146;

}  // namespace

OfficerPageView::OfficerPageView(winui::Panel& page, Editor& editor) : editor_(editor), view_(page) {
  group_ = &view_.AddGroup("当前武将：", {4, 2, 228, 236});
  auto& current = view_.AddCombo("ComboBox_CurPrsn", {12, 22, 212, 22});
  current.onSelect = [this] {
    if (onChooseOfficer) onChooseOfficer(view_.Combo("ComboBox_CurPrsn").Selected());
  };
  face_ = std::make_unique<winui::ImageBox>(page, winui::Rect{12, 52, 64, 80});
  face_->SetName("Image_Face");
  face_->onClick = [this] { ChooseFace(); };
  view_.AddLabel("点击头像可以选择头像", {12, 136, 212, 18});
  view_.AddLabeledEdit("Edit_Xing", "姓", 84, 52, 24, 80);
  view_.AddLabeledEdit("Edit_Ming", "名", 84, 80, 24, 80);
  view_.AddLabeledEdit("Edit_Zi", "字", 84, 108, 24, 80);
  BuildCombos();
  BuildEdits();
  BuildSkills();
  BuildTroops();
  BuildButtons();
  view_.AddLabel("3、此修改器可修改存档和剧本。修改剧本时，对不属于剧本的数据进行的修改无效。", {8, 506, 700, 18})
      .SetTextColor(RGB(0, 0, 160));
  view_.AddLabel("5、特殊人物的属性项目少于普通武将，所以对其某些属性的修改是无效的。", {8, 526, 700, 18})
      .SetTextColor(RGB(0, 0, 160));
  view_.AddLabel("双击紫色文字可到武将查找页选择武将", {8, 164, 220, 18}).SetTextColor(kPickColour);
  FillLists();
}

void OfficerPageView::BuildCombos() {
  for (int i = 0; i < static_cast<int>(std::size(kCombos)); ++i) {
    const auto& c = kCombos[i];
    int x = kComboLeft + (i / 9) * kComboColumn, y = kComboTop + (i % 9) * kComboRow;
    if (!c.pickLabel) {
      view_.AddLabeledCombo(c.control, c.caption, x, y, 44, 118);
      continue;
    }
    // A relative's caption is the purple label that picks the officer.
    auto& label = view_.AddLabel(c.caption, {x, y + 3, 40, 18}, SS_RIGHT);
    view_.AddCombo(c.control, {x + 44, y, 118, 22});
    label.SetTextColor(kPickColour);
    label.SetName(c.pickLabel);
    int mode = PickTargetOfLabel(c.pickLabel)->mode;
    label.onDoubleClick = [this, mode] { editor_.startPick(mode); };
  }
}

void OfficerPageView::BuildEdits() {
  for (int i = 0; i < static_cast<int>(std::size(kEdits)); ++i) {
    int x = 4 + (i % 6) * kEditColumn, y = kEditTop + (i / 6) * kEditRow;
    view_.AddLabeledEdit(kEdits[i].control, kEdits[i].caption, x, y, 62, 76);
  }
}

void OfficerPageView::BuildSkills() {
  view_.AddGroup("特技", {4, 326, 612, 174});
  for (int b = 0; b < 6; ++b)
    for (int j = 0; j < 8; ++j) {
      std::string name = OfficerPage::SkillControl(b, j);
      if (name.empty()) continue;
      int column = b == 5 ? j - 6 : j;  // the last byte's two skills start the row
      view_.AddCheck(name, std::string(sn::kSkills[b][j]), {12 + column * 75, 344 + b * 25, 72, 22});
    }
}

void OfficerPageView::BuildTroops() {
  view_.AddGroup("私兵", {624, 326, 264, 174});
  view_.AddLabeledCombo("ComboBox_Bingzhong", "兵种", 630, 344, 40, 90);
  view_.AddLabeledEdit("Edit_Bingshu", "数量", 764, 344, 40, 76);
  view_.AddLabeledEdit("Edit_Jingyan", "经验", 630, 372, 40, 90);
  view_.AddLabeledEdit("Edit_Shiqi", "士气", 764, 372, 40, 76);
  for (int w = 0; w < 7; ++w)
    view_.AddCheck("CB_SB" + std::to_string(w + 1), std::string(sn::kWeapons[w]),
                   {634 + (w % 3) * 82, 404 + (w / 3) * 25, 80, 22});
  auto& all = view_.AddCheck("CB_SBAll", "全选", {634 + 2 * 82, 404 + 2 * 25, 80, 22});
  all.onClick = [this] {
    Form form = view_.Read();
    OfficerPage::SetAllWeapons(form, form.Check("CB_SBAll"));
    view_.Show(form);
  };
}

void OfficerPageView::BuildButtons() {
  struct Action {
    const char* caption;
    const char* name;
    std::function<void()> run;
  };
  auto withForm = [this](auto change) {
    return [this, change] {
      Form form = view_.Read();
      change(form);
      view_.Show(form);
    };
  };
  const Action actions[] = {
      {"确认修改", "Btn_MConfirm", [this] { Confirm(); }},
      {"撤销修改", "Btn_MCancel", [this] { Show(); }},
      {"全部技能", "Btn_AllSkills", withForm([](Form& f) { OfficerPage::AllSkills(f); })},
      {"能力全满", "Btn_BT", withForm([](Form& f) { OfficerPage::BestAbilities(f); })},
      {"所有武将老不死", "Button_LongLongLife",
       withForm([this](Form& f) { OfficerPage::LongLife(editor_.session.Doc(), f); })},
      {"所有亲密度最高", "Btn_AllFriend",
       withForm([this](Form& f) { OfficerPage::BestFriends(editor_.session.Doc(), f); })},
      {"此人 日文->中文", "Button_JisToBig5", [this] { ConvertJapaneseNames(false); }},
      {"所有 日文->中文", "Button_AllJisToBig5", [this] { ConvertJapaneseNames(true); }},
  };
  for (int i = 0; i < static_cast<int>(std::size(actions)); ++i) {
    auto& button = view_.AddButton(actions[i].caption, {744, 6 + i * 29, 140, 26}, actions[i].name);
    button.onClick = actions[i].run;
  }
}

void OfficerPageView::FillLists() {
  OfficerContext context{editor_.names, editor_.corps, editor_.armies};
  for (const auto& name : OfficerPage::ComboControls()) view_.Combo(name).SetItems(OfficerPage::Items(name, context));
  view_.Combo("ComboBox_CurPrsn").SetItems(OfficerPage::Items("ComboBox_CurPrsn", context));
}

void OfficerPageView::RenameInLists(const std::vector<int>& officers) {
  for (int n : officers) {
    view_.Combo("ComboBox_CurPrsn").SetItem(n, editor_.names.Numbered(n));
    for (const auto& c : kCombos)
      if (c.pickLabel) view_.Combo(c.control).SetItem(n, editor_.names.Numbered(n));
  }
}

void OfficerPageView::Show() {
  OfficerContext context{editor_.names, editor_.corps, editor_.armies};
  shown_ = OfficerPage::Show(editor_.session.Doc(), editor_.session.Pages(), context);
  group_->SetText(shown_.caption);
  view_.Show(shown_);
  RedrawFace();
}

void OfficerPageView::Confirm() {
  OfficerContext context{editor_.names, editor_.corps, editor_.armies};
  std::vector<int> renamed;
  auto result =
      OfficerPage::Confirm(editor_.session.Doc(), editor_.session.Pages(), view_.Read(), shown_, context, &renamed);
  if (!renamed.empty()) editor_.renamed(renamed);
  if (result.error) {
    editor_.message(*result.error);
    return;
  }
  Show();
}

void OfficerPageView::ReceivePick(const std::string& combo, int officer) { view_.Combo(combo).Select(officer); }

void OfficerPageView::RedrawFace() {
  std::string text = view_.Edit("Edit_MFace").Text();
  auto face = ParseWholeNumber(text);
  if (!face) face = editor_.session.Doc().PrsnFace[static_cast<size_t>(editor_.session.Pages().CurPrsn)];
  if (editor_.drawFace) editor_.drawFace(*face_, static_cast<int>(*face));
}

void OfficerPageView::ChooseFace() {
  if (!editor_.chooseFace) return;
  auto current = ParseWholeNumber(view_.Edit("Edit_MFace").Text());
  auto face = editor_.chooseFace(current ? static_cast<int>(*current) : -1);
  if (!face || std::to_string(*face) == view_.Edit("Edit_MFace").Text()) return;
  view_.Edit("Edit_MFace").SetText(std::to_string(*face));
  if (editor_.drawFace) editor_.drawFace(*face_, *face);
}

void OfficerPageView::ConvertJapaneseNames(bool all) {
  auto converted = OfficerPage::JisToBig5(editor_.session.Doc(), editor_.session.Pages(), all);
  if (!converted.empty()) editor_.renamed(converted);
  // The name boxes show the converted names; the other boxes keep what was typed.
  OfficerContext context{editor_.names, editor_.corps, editor_.armies};
  Form fresh = OfficerPage::Show(editor_.session.Doc(), editor_.session.Pages(), context);
  Form names;
  for (const char* box : {"Edit_Xing", "Edit_Ming", "Edit_Zi"}) {
    names.text[box] = fresh.Text(box);
    shown_.text[box] = fresh.Text(box);
  }
  view_.Show(names);
}

}  // namespace quillmere
