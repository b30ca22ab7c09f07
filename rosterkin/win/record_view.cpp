/*
 * Lays out and drives the form for the current registered officer. It places each row of
 * RecordPage's table on a FormView by its kind of box, then adds the portrait, the action buttons
 * and the hint. Show fills the form from the session's current record and keeps the result in
 * shown_. Confirm writes the read form back through RecordPage::Confirm, measured against shown_,
 * then renames that officer in the lists and reports the record through onRecordsChanged. The
 * Japanese-to-Chinese conversions rewrite names in the file and refresh only the text boxes. Two
 * image boxes share one place, and DrawFace shows exactly one of them.
 */
#include "rosterkin/win/record_view.h"

#include <string>

#include "formats/tperson/tperson.h"
#include "rosterkin/model/record_page.h"
#include "rosterkin/model/roster_list.h"
#include "winui/face_picker.h"

namespace rosterkin::win {

namespace {

namespace f = formats::tperson::fields;
using editor::Form;
using editor::Row;
using editor::Widget;
using model::RecordPage;

constexpr COLORREF kHintColour = RGB(0, 0, 160);
constexpr int kLeft = 400;  // the form's left edge in the window

// Where a row's box goes, by the kind of box and its place among its kind.
struct Grid {
  int left, top, columnWidth, rowHeight, columns, captionWidth, boxWidth;
  // The index fills rows left to right. For example, kNumberGrid.At(7) is column 1, row 1: x = 400
  // + 98 + 56 = 554, y = 142 + 26 = 168, width 38.
  winui::Rect At(int index) const {
    return {left + (index % columns) * columnWidth + captionWidth, top + (index / columns) * rowHeight, boxWidth, 22};
  }
};
// There is a single column, so columnWidth is never multiplied by anything but 0.
constexpr Grid kNameGrid{500, 8, 0, 26, 1, 36, 76};
constexpr Grid kOfficerGrid{618, 8, 188, 26, 2, 60, 116};
constexpr Grid kNumberGrid{kLeft, 142, 98, 26, 6, 56, 38};
constexpr Grid kListGrid{kLeft, 200, 146, 26, 4, 36, 104};
constexpr int kSkillsTop = 284, kMemoTop = 462, kButtonsTop = 522, kHintTop = 558;

winui::Rect SkillPlace(const Row& row) {
  int position = 0;
  while ((0x80 >> position) != row.bit) ++position;
  // Byte 5 has two boxes (bits 6 and 7): they start their row.
  const int column = row.element == 5 ? position - 6 : position;
  // For example, element 2, bit 0x20 gives position 2, so x = 400 + 10 + 142 = 552 and y = 284 +
  // 18 + 48 = 350. Element 5, bit 0x02 gives position 6, which becomes column 0.
  return {kLeft + 10 + column * 71, kSkillsTop + 18 + row.element * 24, 68, 22};
}

}  // namespace

RecordView::RecordView(winui::Window& parent, Workspace& workspace)
    : workspace_(workspace), view_(parent, RecordPage::Table()) {
  // noFace_ and face_ occupy the same rectangle, and both open the portrait picker when clicked.
  noFace_ = std::make_unique<winui::ImageBox>(parent, winui::Rect{kLeft, 8, 64, 80});
  noFace_->SetName("Image_NoFace");
  winui::DrawNoFace(*noFace_);
  noFace_->onClick = [this] { ChooseFace(); };
  face_ = std::make_unique<winui::ImageBox>(parent, winui::Rect{kLeft, 8, 64, 80});
  face_->SetName("Image_Face");
  face_->onClick = [this] { ChooseFace(); };
  face_->Show(false);
  view_.AddLabel("点击头像选择", {kLeft - 8, 90, 84, 18}, SS_CENTER);
  view_.Add("Edit_Face", {kLeft + 32, 110, 44, 22}, 32);
  // The pointer is kept so Show and ShowTexts can set the caption.
  current_ = &view_.AddLabel("", {500, 113, 484, 18});
  current_->SetName("Label_Current");
  BuildBoxes();
  BuildButtons();
  view_.AddLabel(model::kHint, {kLeft, kHintTop, 584, 18}).SetTextColor(kHintColour);
  // Fills the form at once from the session's current record.
  Show();
}

void RecordView::BuildBoxes() {
  view_.AddGroup("特技", {kLeft, kSkillsTop, 584, 170});
  int names = 0, officers = 0, numbers = 0, lists = 0;
  for (const auto& row : RecordPage::Table().Rows()) {
    if (row.control == "Edit_Face") continue;  // under the portrait
    // Check boxes go into the skills group by byte and bit. The other rows go to a grid by kind,
    // and each counter advances so boxes of one kind fill their grid in table order.
    if (row.widget == Widget::kCheck) {
      view_.Add(row, SkillPlace(row));
    } else if (row.IsText() || !row.field) {
      if (row.control == "Memo_Story") {
        view_.Add(row, {kLeft + 40, kMemoTop, 544, 52}, 40, ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL);
      } else {
        view_.Add(row, kNameGrid.At(names++), kNameGrid.captionWidth);
      }
    } else if (row.map == editor::Map::kOfficer) {
      view_.Add(row, kOfficerGrid.At(officers++), kOfficerGrid.captionWidth);
    } else if (row.widget == Widget::kEdit) {
      view_.Add(row, kNumberGrid.At(numbers++), kNumberGrid.captionWidth);
    } else {
      view_.Add(row, kListGrid.At(lists++), kListGrid.captionWidth);
    }
  }
}

void RecordView::BuildButtons() {
  struct Action {
    const char* caption;
    const char* name;
    int width;
    std::function<void()> run;
  };
  // The chosen RecordPage function changes only the boxes on screen. The file changes when the
  // form is confirmed.
  auto withForm = [this](void (*change)(Form&)) {
    return [this, change] {
      Form form = view_.Read();
      change(form);
      view_.Show(form);
    };
  };
  const Action actions[] = {
      {"确认修改", "Btn_MConfirm", 76, [this] { Confirm(); }},
      {"撤销修改", "Btn_MCancel", 76, [this] { Show(); }},
      {"全部技能", "Btn_AllSkills", 76, withForm(&RecordPage::AllSkills)},
      {"能力全满", "Btn_BT", 76, withForm(&RecordPage::BestAbilities)},
      {"此人日文-->中文", "Button1", 118, [this] { ConvertCurrent(); }},
      {"所有武将日文-->中文", "Button2", 138, [this] { ConvertAll(); }},
  };
  // Buttons run left to right, 6 pixels apart.
  int x = kLeft;
  for (const auto& action : actions) {
    view_.AddButton(action.caption, {x, kButtonsTop, action.width, 28}, action.name).onClick = action.run;
    x += action.width + 6;
  }
}

void RecordView::FillLists() { view_.FillLists(workspace_.Lists()); }

bool RecordView::HasCurrent() {
  // When no record is chosen, the user is told so and the action stops.
  if (workspace_.session.Current() >= 0) return true;
  workspace_.message(model::kNoRecordChosen);
  return false;
}

void RecordView::Show() {
  const int record = workspace_.session.Current();
  // shown_ keeps what the form displayed, so Confirm can compare the read boxes against it.
  shown_ = record < 0 ? RecordPage::Cleared()
                      : RecordPage::Show(workspace_.session.File(), record, workspace_.Lists());
  view_.Show(shown_);
  current_->SetText(shown_.caption);
  RedrawFace();
}

void RecordView::RedrawFace() {
  const int record = workspace_.session.Current();
  if (record < 0) return DrawFace(std::nullopt);
  const auto& archives = workspace_.portraits.Archives();
  // PortraitToDraw decides from the stored face number and which archives are open. nullopt shows
  // the placeholder.
  DrawFace(model::PortraitToDraw(workspace_.session.File().Get(f::PrsnFace, static_cast<size_t>(record)),
                                 archives.HistoricalOpen(), archives.AppendedOpen()));
}

void RecordView::DrawFace(std::optional<int> face) {
  if (face) winui::DrawFace(*face_, workspace_.portraits.Archives(), *face);
  face_->Show(face.has_value());
  noFace_->Show(!face.has_value());
}

void RecordView::Confirm() {
  if (!HasCurrent()) return;
  const int record = workspace_.session.Current();
  const auto result =
      RecordPage::Confirm(workspace_.session.File(), record, view_.Read(), shown_, workspace_.Lists());
  // What was stored before a box that holds no number stays stored: the lists show it.
  Rename({record});
  if (onRecordsChanged) onRecordsChanged({record});
  // On failure the form is not refilled, so the user's entries stay in the boxes to be corrected.
  if (!result.ok()) {
    workspace_.message(*result.error);
    return;
  }
  // On success the form is read back from the file, which also renews shown_.
  Show();
}

void RecordView::Rename(const std::vector<int>& records) {
  // Names are refreshed first, so Numbered below returns the new names.
  for (int record : records) model::RefreshOfficerName(workspace_.names, workspace_.session.File(), record);
  for (const auto& row : RecordPage::Table().Rows()) {
    if (row.map != editor::Map::kOfficer) continue;
    auto& combo = view_.Combo(row.control);
    for (int record : records) {
      // Each officer combo holds every officer, so the item index is the officer number,
      // kFirstOfficer + record.
      const int officer = static_cast<int>(formats::tperson::kFirstOfficer) + record;
      combo.SetItem(officer, workspace_.names.Numbered(officer));
    }
  }
}

void RecordView::ShowTexts() {
  const Form texts = RecordPage::Texts(workspace_.session.File(), workspace_.session.Current(), workspace_.names);
  // Only the text entries of shown_ are replaced. The numbers keep what the form displayed, while
  // the texts match the converted file.
  for (const auto& [name, text] : texts.text) shown_.text[name] = text;
  view_.Show(texts);
  current_->SetText(texts.caption);
}

void RecordView::ConvertCurrent() {
  if (!HasCurrent()) return;
  const int record = workspace_.session.Current();
  model::JisToBig5(workspace_.session.File(), record);
  Rename({record});
  ShowTexts();
  if (onRecordsChanged) onRecordsChanged({record});
}

void RecordView::ConvertAll() {
  model::AllJisToBig5(workspace_.session.File());
  std::vector<int> all;
  for (int record = 0; record < static_cast<int>(formats::tperson::kRecordCount); ++record) all.push_back(record);
  Rename(all);
  // Without a chosen record, the form stays cleared.
  if (workspace_.session.Current() >= 0) ShowTexts();
  if (onRecordsChanged) onRecordsChanged(all);
}

void RecordView::ChooseFace() {
  if (!HasCurrent() || !workspace_.chooseFace) return;
  // Without the historical portrait archive, the picker is not opened and the user is told why.
  if (!workspace_.portraits.Archives().HistoricalOpen()) return workspace_.message(model::kNoPortraits);
  const auto face = workspace_.chooseFace();
  auto& box = view_.EditBox("Edit_Face");
  // A cancelled pick, or the number already in the box, changes nothing. Otherwise the new number
  // goes only into the box and the picture until the form is confirmed.
  if (!face || std::to_string(*face) == box.Text()) return;
  box.SetText(std::to_string(*face));
  DrawFace(*face);
}

}  // namespace rosterkin::win
