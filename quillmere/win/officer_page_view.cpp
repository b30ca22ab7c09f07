/*
 * Builds the officer page and moves data between its boxes and the document. The constructor lays
 * out the current-officer combo, the face, the name boxes, every field row of the page table
 * placed by PlaceOf, and the action buttons. Show fills the boxes from the document and keeps that
 * form in shown_ for Confirm. The form buttons read the boxes, change the form and show it again.
 * Name changes from Confirm or from the Japanese conversion are reported through
 * workspace_.renamed, so the other pages follow.
 */
#include "quillmere/win/officer_page_view.h"

#include "formats/save/layout.h"
#include "quillmere/model/officer_page.h"
#include "quillmere/model/pick.h"
#include "quillmere/win/list_refill.h"

namespace quillmere::win {

namespace {

namespace f = formats::save::fields;
using editor::Form;
using editor::Row;
using editor::Widget;
using model::OfficerPage;

constexpr COLORREF kHintColour = RGB(0, 0, 160);
constexpr int kComboTop = 6, kComboLeft = 240, kComboRow = 26, kComboColumn = 166;
constexpr int kEditTop = 246, kEditRow = 26, kEditColumn = 146;

// Where a row's box goes. The officer's own fields fill the grids in table
// order (combo boxes) or by place (number boxes); the troop and the skills
// have groups of their own.
winui::Rect PlaceOf(const Row& row, int comboIndex) {
  if (row.field == &f::PrsnSkills) {
    // Skill j of byte b: bit 0x80 >> j. The last byte's two skills start its row.
    int position = 0;
    while ((0x80 >> position) != row.bit) ++position;
    // For bit 0x20 the loop stops at position 2; in byte 1 that is column 2, a box at x 162, y
    // 369. Byte 5's bits 0x02 and 0x01 (positions 6 and 7) land in columns 0 and 1.
    const int column = row.element == 5 ? position - 6 : position;
    return {12 + column * 75, 344 + row.element * 25, 72, 22};
  }
  // Weapons go three to a row, 82 apart; place 4 is at x 716, y 429.
  if (row.field == &f::PrsnArmyWeapons) return {634 + (row.place % 3) * 82, 404 + (row.place / 3) * 25, 80, 22};
  if (row.field == &f::PrsnArmyKind || row.field == &f::PrsnArmyCount || row.field == &f::PrsnArmyExp ||
      row.field == &f::PrsnArmyMorale)
    return {670 + (row.place % 2) * 134, 344 + (row.place / 2) * 28, row.place % 2 ? 76 : 90, 22};
  // Other combos fill columns of nine in table order: comboIndex 10 is column 1, row 1, so x 450,
  // y 32. The added 44 leaves room for the caption.
  if (row.widget == Widget::kCombo)
    return {kComboLeft + (comboIndex / 9) * kComboColumn + 44, kComboTop + (comboIndex % 9) * kComboRow, 118, 22};
  // Number boxes go six to a row by place: place 7 is at x 212, y 272, with 62 left for the
  // caption.
  return {4 + (row.place % 6) * kEditColumn + 62, kEditTop + (row.place / 6) * kEditRow, 76, 22};
}

int CaptionWidth(const Row& row) {
  if (row.field == &f::PrsnArmyKind || row.field == &f::PrsnArmyCount || row.field == &f::PrsnArmyExp ||
      row.field == &f::PrsnArmyMorale)
    return 40;
  // For combos and number boxes these widths match the offsets PlaceOf adds, so the captions sit
  // just left of their boxes.
  return row.widget == Widget::kCombo ? 44 : 62;
}

}  // namespace

OfficerPageView::OfficerPageView(winui::Panel& page, Workspace& workspace)
    : workspace_(workspace), view_(page, OfficerPage::Table()) {
  group_ = &view_.AddGroup("当前武将：", {4, 2, 228, 236});
  auto& current = view_.Add("ComboBox_CurPrsn", {12, 22, 212, 22});
  static_cast<winui::ComboBox&>(current).onSelect = [this] {
    if (onChooseOfficer) onChooseOfficer(view_.Combo("ComboBox_CurPrsn").Selected());
  };
  face_ = std::make_unique<winui::ImageBox>(page, winui::Rect{12, 52, 64, 80});
  face_->SetName("Image_Face");
  face_->onClick = [this] { ChooseFace(); };
  view_.AddLabel("点击头像可以选择头像", {12, 136, 212, 18});
  view_.Add("Edit_Xing", {108, 52, 80, 22}, 24);
  view_.Add("Edit_Ming", {108, 80, 80, 22}, 24);
  view_.Add("Edit_Zi", {108, 108, 80, 22}, 24);
  BuildBoxes();
  BuildButtons();
  view_.AddLabel("3、此修改器可修改存档和剧本。修改剧本时，对不属于剧本的数据进行的修改无效。", {8, 506, 700, 18})
      .SetTextColor(kHintColour);
  view_.AddLabel("5、特殊人物的属性项目少于普通武将，所以对其某些属性的修改是无效的。", {8, 526, 700, 18})
      .SetTextColor(kHintColour);
  view_.AddLabel("双击紫色文字可到武将查找页选择武将", {8, 164, 220, 18}).SetTextColor(RGB(128, 0, 128));
  // Only the entries are filled here; the window calls Show after building the page.
  FillLists();
}

void OfficerPageView::BuildBoxes() {
  view_.AddGroup("特技", {4, 326, 612, 174});
  view_.AddGroup("私兵", {624, 326, 264, 174});
  int comboIndex = 0;
  for (const auto& row : OfficerPage::Table().Rows()) {
    // Rows without a field, and text rows, get no box here.
    if (!row.field || row.IsText()) continue;
    // The troop kind combo sits in the troop group, so it takes no slot in the combo grid.
    const bool gridCombo = row.widget == Widget::kCombo && row.field != &f::PrsnArmyKind;
    view_.Add(row, PlaceOf(row, comboIndex), CaptionWidth(row));
    if (gridCombo) ++comboIndex;
    if (auto* label = view_.PickLabel(row.control)) {
      const int mode = model::PickTargetOfLabel(row.pickLabel)->mode;
      // Double-clicking a row's pick label starts a pick with that label's mode.
      label->onDoubleClick = [this, mode] { workspace_.startPick(mode); };
    }
  }
  // The all-weapons check box takes the slot a ninth weapon would have, x 798, y 454.
  auto& all = view_.Add("CB_SBAll", {634 + 2 * 82, 404 + 2 * 25, 80, 22});
  static_cast<winui::CheckBox&>(all).onClick = [this] {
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
       withForm([this](Form& f) { OfficerPage::LongLife(workspace_.session.Doc(), f); })},
      {"所有亲密度最高", "Btn_AllFriend",
       withForm([this](Form& f) { OfficerPage::BestFriends(workspace_.session.Doc(), f); })},
      {"此人 日文->中文", "Button_JisToBig5", [this] { ConvertJapaneseNames(false); }},
      {"所有 日文->中文", "Button_AllJisToBig5", [this] { ConvertJapaneseNames(true); }},
  };
  for (int i = 0; i < static_cast<int>(std::size(actions)); ++i) {
    // Buttons stack down from y 6, 29 apart, so the eighth is at y 209.
    auto& button = view_.AddButton(actions[i].caption, {744, 6 + i * 29, 140, 26}, actions[i].name);
    button.onClick = actions[i].run;
  }
}

void OfficerPageView::FillLists() { view_.FillLists(workspace_.Lists()); }

void OfficerPageView::RenameInLists(const std::vector<int>& officers) {
  RenameInBoxes(view_, OfficerPage::Table(), officers, workspace_.names);
}

void OfficerPageView::ListsChanged(const ListsBefore& before) {
  RefillPlaceBoxes(view_, OfficerPage::Table(), before, workspace_);
}

void OfficerPageView::Show() {
  shown_ = OfficerPage::Show(workspace_.session.Doc(), workspace_.session.Pages(), workspace_.Lists());
  group_->SetText(shown_.caption);
  view_.Show(shown_);
  RedrawFace();
}

void OfficerPageView::Confirm() {
  std::vector<int> renamed;
  auto result = OfficerPage::Confirm(workspace_.session.Doc(), workspace_.session.Pages(), view_.Read(), shown_,
                                     workspace_.Lists(), &renamed);
  // Renames are reported before the error check, so names that did change reach the other pages
  // even when Confirm reports an error.
  if (!renamed.empty()) workspace_.renamed(renamed);
  if (result.error) {
    workspace_.message(*result.error);
    return;
  }
  Show();
}

void OfficerPageView::ReceivePick(const std::string& combo, int officer) { view_.Combo(combo).Select(officer); }

void OfficerPageView::RedrawFace() {
  // A face number that was typed but not yet confirmed is drawn. If the box does not parse, the
  // current officer's face in the document is used.
  auto face = editor::ParseWholeNumber(view_.EditBox("Edit_MFace").Text());
  if (!face) face = workspace_.session.Doc().PrsnFace[static_cast<size_t>(workspace_.session.Pages().CurPrsn)];
  if (workspace_.drawFace) workspace_.drawFace(*face_, static_cast<int>(*face));
}

void OfficerPageView::ChooseFace() {
  if (!workspace_.chooseFace) return;
  auto& box = view_.EditBox("Edit_MFace");
  auto current = editor::ParseWholeNumber(box.Text());
  auto face = workspace_.chooseFace(current ? static_cast<int>(*current) : -1);
  // Nothing happens when nothing is picked or the same face is picked again. The new number goes
  // only into the box; the document is not touched here.
  if (!face || std::to_string(*face) == box.Text()) return;
  box.SetText(std::to_string(*face));
  if (workspace_.drawFace) workspace_.drawFace(*face_, *face);
}

void OfficerPageView::ConvertJapaneseNames(bool all) {
  // Converts in the document, for this officer or for all of them, and reports the converted
  // officers.
  auto converted = OfficerPage::JisToBig5(workspace_.session.Doc(), workspace_.session.Pages(), all);
  if (!converted.empty()) workspace_.renamed(converted);
  // The name boxes show the converted names; the other boxes keep what was typed.
  Form fresh = OfficerPage::Show(workspace_.session.Doc(), workspace_.session.Pages(), workspace_.Lists());
  Form names;
  for (auto box : OfficerPage::kNameControls) {
    const std::string name(box);
    names.text[name] = fresh.Text(name);
    // shown_ takes the new names too, so it matches what the name boxes now show.
    shown_.text[name] = fresh.Text(name);
  }
  view_.Show(names);
}

}  // namespace quillmere::win
