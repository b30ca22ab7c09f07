#include "quillmere/model/player_page.h"

#include <array>

#include "editor/lists.h"
#include "editor/save_access.h"
#include "formats/save/calendar.h"
#include "formats/save/names.h"

namespace quillmere::model {

namespace {

namespace save = formats::save;
namespace sn = formats::save::names;
namespace f = formats::save::fields;
using editor::EditRow;
using editor::Placed;
using editor::Row;
using editor::Widget;
using save::GameDate;
using save::SaveDocument;

constexpr const char* kDateControls[] = {"Edit_Year", "Edit_Month", "Edit_Day"};
constexpr std::string_view kSpyControl = "CheckBox_Spy";

// Experience i is shown in place i (the cavalry and infantry boxes carry each
// other's names, but each shows the field its caption names); record group g,
// part r in place 3g + r.
constexpr Row kRows[] = {
    editor::ComboRow("ComboBox_Player", f::PlayerPrsn, editor::Map::kOfficer, editor::Source::kOfficersNoNone, {},
                     {}, "武将"),
    editor::OwnRow("Edit_Year", Widget::kEdit, "年"),
    editor::OwnRow("Edit_Month", Widget::kEdit, "月"),
    editor::OwnRow("Edit_Day", Widget::kEdit, "日"),
    editor::OwnRow(kSpyControl, Widget::kCheck, "所有城市置入间谍"),
    EditRow("Edit_Money", f::PlayerMoney, "金钱"),
    EditRow("Edit_ChenQing", f::PlayerChenQing, "陈情"),
    Placed(EditRow("Edit_ExpNongye", f::PlayerExp, sn::kPlayerExp[0], 0), 0),
    Placed(EditRow("Edit_ExpShangye", f::PlayerExp, sn::kPlayerExp[1], 1), 1),
    Placed(EditRow("Edit_ExpXiugai", f::PlayerExp, sn::kPlayerExp[2], 2), 2),
    Placed(EditRow("Edit_ExpJimou", f::PlayerExp, sn::kPlayerExp[3], 3), 3),
    Placed(EditRow("Edit_ExpDiebao", f::PlayerExp, sn::kPlayerExp[4], 4), 4),
    Placed(EditRow("Edit_ExpJishu", f::PlayerExp, sn::kPlayerExp[5], 5), 5),
    Placed(EditRow("Edit_ExpZhian", f::PlayerExp, sn::kPlayerExp[6], 6), 6),
    Placed(EditRow("Edit_ExpXianshu", f::PlayerExp, sn::kPlayerExp[7], 7), 7),
    Placed(EditRow("Edit_ExpJiusheng", f::PlayerExp, sn::kPlayerExp[8], 8), 8),
    Placed(EditRow("Edit_ExpGongbing", f::PlayerExp, sn::kPlayerExp[9], 9), 9),
    Placed(EditRow("Edit_ExpBubing", f::PlayerExp, sn::kPlayerExp[10], 10), 10),
    Placed(EditRow("Edit_ExpQibing", f::PlayerExp, sn::kPlayerExp[11], 11), 11),
    Placed(EditRow("Edit_ExpShuizhan", f::PlayerExp, sn::kPlayerExp[12], 12), 12),
    Placed(EditRow("Edit_BatHuishu", f::PlayerBattle, sn::kPlayerTallies[0], 0), 0),
    Placed(EditRow("Edit_BatShengli", f::PlayerBattle, sn::kPlayerTallies[1], 1), 1),
    Placed(EditRow("Edit_BatLiansheng", f::PlayerBattle, sn::kPlayerTallies[2], 2), 2),
    Placed(EditRow("Edit_FitHuishu", f::PlayerDuel, sn::kPlayerTallies[0], 0), 3),
    Placed(EditRow("Edit_FitShengli", f::PlayerDuel, sn::kPlayerTallies[1], 1), 4),
    Placed(EditRow("Edit_FitLiansheng", f::PlayerDuel, sn::kPlayerTallies[2], 2), 5),
    Placed(EditRow("Edit_QurHuishu", f::PlayerDebate, sn::kPlayerTallies[0], 0), 6),
    Placed(EditRow("Edit_QurShengli", f::PlayerDebate, sn::kPlayerTallies[1], 1), 7),
    Placed(EditRow("Edit_QurLiansheng", f::PlayerDebate, sn::kPlayerTallies[2], 2), 8),
};
constexpr editor::PageTable kTable{kRows};

// The player block is one record.
constexpr int kPlayerRecord[] = {0};

GameDate StartOf(const SaveDocument& doc) { return {doc.StartYear, doc.StartMonth, doc.StartDay}; }

void ShowDate(Form& form, const GameDate& date) {
  form.text[kDateControls[0]] = std::to_string(date.year);
  form.text[kDateControls[1]] = std::to_string(date.month);
  form.text[kDateControls[2]] = std::to_string(date.day);
}

bool IsRecordRow(const Row& row) {
  return row.field == &f::PlayerBattle || row.field == &f::PlayerDuel || row.field == &f::PlayerDebate;
}

// Storing the player's officer needs no lists: an entry is an officer number.
struct NoLists {
  editor::OfficerNames names;
  editor::CorpsList corps;
  editor::FieldArmies armies;
};

}  // namespace

const editor::PageTable& PlayerPage::Table() { return kTable; }

Form PlayerPage::Show(const SaveDocument& doc, const PageState& pages, const editor::OfficerNames& names) {
  Form form;
  form.caption = "玩家控制武将" + names.Numbered(doc.PlayerPrsn);
  static const NoLists none;
  editor::ShowRecords(kTable, editor::SaveDocumentReader(doc), kPlayerRecord, {names, none.corps, none.armies},
                      editor::SimplifiedNameCodec(), form);
  ShowDate(form, save::DateAfter(StartOf(doc), doc.ElapsedTime));
  form.check[std::string(kSpyControl)] = pages.SpyOption ? editor::Tri::Checked : editor::Tri::Unchecked;
  return form;
}

ConfirmResult PlayerPage::Confirm(SaveDocument& doc, PageState& pages, const Form& form) {
  // The date's three boxes are read together at the last of them; an empty
  // box counts as 0, and a date before the start is refused.
  int parts[3] = {0, 0, 0};
  auto ownStep = [&](const Row& row, ConfirmResult& result) {
    if (row.control == kSpyControl) {
      pages.SpyOption = form.Check(kSpyControl) == editor::Tri::Checked;
      return;
    }
    for (int i = 0; i < 3; ++i) {
      if (row.control != kDateControls[i]) continue;
      if (auto value = form.Number(row.control, result)) parts[i] = static_cast<int>(*value);
      if (i < 2 || !result.ok()) return;
      if (auto elapsed = save::ElapsedUntil(StartOf(doc), {parts[0], parts[1], parts[2]}))
        doc.ElapsedTime = *elapsed;
      else
        result.messages.push_back(kInvalidDate);
    }
  };
  editor::SaveDocumentAccess access(doc);
  static const NoLists none;
  // Compared with an empty form, every box that shows something is stored.
  return editor::ConfirmRecords(kTable, access, kPlayerRecord, form, Form{}, {none.names, none.corps, none.armies},
                                editor::SimplifiedNameCodec(), ownStep);
}

void PlayerPage::FillUp(Form& form) {
  form.text["Edit_Money"] = "888888";
  for (const auto& row : kTable.Rows()) {
    if (row.field == &f::PlayerExp) form.text[std::string(row.control)] = "9999";
    if (IsRecordRow(row)) form.text[std::string(row.control)] = "99";
  }
  form.text["Edit_ChenQing"] = "0";
  form.check[std::string(kSpyControl)] = editor::Tri::Checked;
}

void PlayerPage::BackToStart(const SaveDocument& doc, Form& form) { ShowDate(form, StartOf(doc)); }

}  // namespace quillmere::model
