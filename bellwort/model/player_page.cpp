/*
 * Shows and stores the player's date, controlled officer, money, experience and battle records,
 * all in record 0 of the save. Showing fills the boxes from the tables, then replaces the three
 * date boxes with the current date, worked out from the start date plus the elapsed time. Storing
 * writes the head rows first; the three date boxes go through StoreDate instead of a field. The
 * record rows are written only when the head succeeded and the officer was not switched. The spy
 * and intimacy operations write straight into the buffer without any form.
 */
#include "bellwort/model/player_page.h"

#include "bellwort/model/image_access.h"
#include "bellwort/model/texts.h"
#include "formats/save/calendar.h"

namespace bellwort::model {

namespace {

namespace f = formats::save::fields;
namespace tr = formats::save::traditional;
using editor::ComboRow;
using editor::ConfirmResult;
using editor::EditRow;
using editor::Form;
using editor::Map;
using editor::OwnRow;
using editor::Row;
using editor::Source;
using editor::Widget;
using formats::save::GameDate;

// The three date boxes are own rows, with no field behind them; StoreDate handles them.
constexpr Row kHeadRows[] = {
    OwnRow("EditPlayer1", Widget::kEdit, "年"),
    OwnRow("EditPlayer2", Widget::kEdit, "月"),
    OwnRow("EditPlayer3", Widget::kEdit, "日"),
    ComboRow("ComboPlayerSoldier", f::PlayerPrsn, Map::kOfficer, Source::kOfficersNoNone, {}, {}, "操作武將"),
    EditRow("EditPlayer7", tr::Def(tr::ReadingId::PlayerMoneyLow), "金錢"),
};

// The experience (by its element of PlayerExp) and the battle records.
constexpr Row kRecordRows[] = {
    EditRow("EditPlayer11", f::PlayerExp, "農業", 0),
    EditRow("EditPlayer12", f::PlayerExp, "商業", 1),
    EditRow("EditPlayer13", f::PlayerExp, "修築", 2),
    EditRow("EditPlayer25", f::PlayerExp, "計謀", 3),
    EditRow("EditPlayer26", f::PlayerExp, "諜報", 4),
    EditRow("EditPlayer14", f::PlayerExp, "技術", 5),
    EditRow("EditPlayer15", f::PlayerExp, "治安", 6),
    EditRow("EditPlayer17", f::PlayerExp, "仙術", 7),
    EditRow("EditPlayer16", f::PlayerExp, "飲酒", 8),
    EditRow("EditPlayer23", f::PlayerExp, "弓兵", 9),
    EditRow("EditPlayer22", f::PlayerExp, "騎兵", 10),
    EditRow("EditPlayer21", f::PlayerExp, "步兵", 11),
    EditRow("EditPlayer24", f::PlayerExp, "水兵", 12),
    EditRow("EditPlayer31", tr::Def(tr::ReadingId::PlayerBattleCount), "回數"),
    EditRow("EditPlayer34", tr::Def(tr::ReadingId::PlayerBattleWins), "勝利回數"),
    EditRow("EditPlayer37", tr::Def(tr::ReadingId::PlayerBattleStreak), "連勝回數"),
    EditRow("EditPlayer32", tr::Def(tr::ReadingId::PlayerDuelCount), "回數"),
    EditRow("EditPlayer35", tr::Def(tr::ReadingId::PlayerDuelWins), "勝利回數"),
    EditRow("EditPlayer38", tr::Def(tr::ReadingId::PlayerDuelStreak), "連勝回數"),
    EditRow("EditPlayer33", tr::Def(tr::ReadingId::PlayerDebateCount), "回數"),
    EditRow("EditPlayer36", tr::Def(tr::ReadingId::PlayerDebateWins), "勝利回數"),
    EditRow("EditPlayer39", tr::Def(tr::ReadingId::PlayerDebateStreak), "連勝回數"),
};

// Year, month, day: this order is the order of parts[] and of GameDate in StoreDate.
constexpr const char* kDateBoxes[] = {"EditPlayer1", "EditPlayer2", "EditPlayer3"};

// Head rows first, then record rows: the order Table shows and a full page writes.
std::vector<Row> AllRows() {
  std::vector<Row> rows(std::begin(kHeadRows), std::end(kHeadRows));
  rows.insert(rows.end(), std::begin(kRecordRows), std::end(kRecordRows));
  return rows;
}

// Head and records have separate tables so Store can skip the records after switching officers.
const editor::PageTable& HeadTable() {
  static const editor::PageTable table{kHeadRows};
  return table;
}
const editor::PageTable& RecordTable() {
  static const editor::PageTable table{kRecordRows};
  return table;
}

GameDate StartDate(const Workspace& ws) {
  return {static_cast<int>(ws.buffer.Get(f::StartYear, 0)), static_cast<int>(ws.buffer.Get(f::StartMonth, 0)),
          static_cast<int>(ws.buffer.Get(f::StartDay, 0))};
}

// The date in the boxes: on or after the start date it is time elapsed since
// then (in eighths of a day), before it a new start date. A month outside
// 1..12 or a day outside 1..30 is refused.
void StoreDate(Workspace& ws, const Form& form, const Form& shown, ConfirmResult& result) {
  bool changed = false;
  // Changing any one of the three boxes stores all three, since the date is written as a whole.
  for (const char* box : kDateBoxes) changed = changed || form.Text(box) != shown.Text(box);
  if (!changed) return;
  int parts[3] = {};
  for (int i = 0; i < 3; ++i) {
    // The first box that is not a whole number sets the error and stops before anything is
    // written.
    const auto value = editor::ParseWholeNumber(form.Text(kDateBoxes[i]));
    if (!value) {
      result.error = editor::NotAnInteger(form.Text(kDateBoxes[i]));
      return;
    }
    parts[i] = static_cast<int>(*value);
  }
  const GameDate typed{parts[0], parts[1], parts[2]};
  // The year must fit 0..0xFFFF.
  if (typed.year < 0 || typed.year > 0xFFFF || typed.month < 1 || typed.month > 12 || typed.day < 1 || typed.day > 30) {
    result.error = "不合法日期 ( " + form.Text(kDateBoxes[0]) + "年" + form.Text(kDateBoxes[1]) + "月" +
                   form.Text(kDateBoxes[2]) + "日 )：月份為 1 至 12，日為 1 至 30";
    return;
  }
  const GameDate start = StartDate(ws);
  // The calendar has 360-day years and 30-day months. With start 200/1/1 and typed 201/3/5, days =
  // 360 + 60 + 4 = 424, so ElapsedTime becomes 3392.
  const long long days = 360LL * (typed.year - start.year) + 30LL * (typed.month - start.month) + (typed.day - start.day);
  if (days >= 0) {
    ws.buffer.Set(f::ElapsedTime, 0, 0, 8 * days);
    return;
  }
  // A date before the start becomes the new start, with elapsed time 0, so the shown date equals
  // the typed one.
  ws.buffer.Set(f::StartYear, 0, 0, typed.year);
  ws.buffer.Set(f::StartMonth, 0, 0, typed.month);
  ws.buffer.Set(f::StartDay, 0, 0, typed.day);
  ws.buffer.Set(f::ElapsedTime, 0, 0, 0);
}

}  // namespace

// The rows vector is kept static, beside the table built from it.
const editor::PageTable& PlayerPage::Table() {
  static const std::vector<Row> rows = AllRows();
  static const editor::PageTable table{rows};
  return table;
}

// Every combo of the page gets the officer list; the control name is not looked at.
std::vector<std::string> PlayerPage::Items(std::string_view, const Workspace& ws) { return ws.names.OfficerItems(); }

PlayerView PlayerPage::Show(const Workspace& ws) {
  PlayerView v;
  const ImageAccess access(ws.buffer);
  const int record = 0;
  // The record 0 values fill the boxes; the date boxes have no field and are set just below.
  editor::ShowRecords(Table(), access, std::span<const int>(&record, 1), NoLists(), NoText(), v.form);
  const GameDate start = StartDate(ws);
  const GameDate now = formats::save::DateAfter(start, ws.buffer.Get(f::ElapsedTime, 0));
  v.form.text["EditPlayer1"] = std::to_string(now.year);
  v.form.text["EditPlayer2"] = std::to_string(now.month);
  v.form.text["EditPlayer3"] = std::to_string(now.day);
  const int officer = ws.PlayerOfficer();
  v.portrait = officer;
  // Three lines: the controlled officer's numbered name (empty if none), the start date, and the
  // scenario number counted from 1.
  v.info = (officer >= 0 ? ws.names.Numbered(officer) : std::string()) + "\n" + std::to_string(start.year) + "年" +
           std::to_string(start.month) + "月" + std::to_string(start.day) + "日\n" + "劇本" +
           std::to_string(ws.buffer.At(tr::kScenarioByte) + 1);
  return v;
}

ConfirmResult PlayerPage::Store(Workspace& ws, const Form& form, const Form& shown) {
  ImageAccess access(ws.buffer);
  const int record = 0;
  // Acting only on the day box makes StoreDate run once for the three date rows.
  const auto ownStep = [&](const Row& row, ConfirmResult& result) {
    if (row.control == "EditPlayer3") StoreDate(ws, form, shown, result);
  };
  auto result =
      editor::ConfirmRecords(HeadTable(), access, std::span<const int>(&record, 1), form, shown, NoLists(), NoText(), ownStep);
  // An invalid number or date in the head leaves the record rows unwritten.
  if (!result.ok()) return result;
  // A new officer starts with no experience and no record.
  const int officer = form.Choice("ComboPlayerSoldier");
  // Only a switch to a different real officer resets the records, and whatever the record boxes
  // hold is then ignored. Keeping the officer, or choosing -1, stores the record boxes as usual.
  if (officer >= 0 && officer != shown.Choice("ComboPlayerSoldier")) {
    for (const auto& row : kRecordRows) access.Set(*row.field, record, row.element, 0);
    return result;
  }
  return editor::ConfirmRecords(RecordTable(), access, std::span<const int>(&record, 1), form, shown, NoLists(),
                                NoText());
}

// Sets only box texts; nothing reaches the save until Store, which writes them because they differ
// from the shown form. 仙術 (EditPlayer17) gets 1000, the other experience boxes 5000, and the nine
// battle record boxes 200.
void PlayerPage::FillBest(Form& form) {
  form.text["EditPlayer7"] = "50000";
  for (const char* box : {"EditPlayer11", "EditPlayer12", "EditPlayer13", "EditPlayer14", "EditPlayer15",
                          "EditPlayer16", "EditPlayer21", "EditPlayer22", "EditPlayer23", "EditPlayer24",
                          "EditPlayer25", "EditPlayer26"})
    form.text[box] = "5000";
  form.text["EditPlayer17"] = "1000";
  for (int box = 31; box <= 39; ++box) form.text["EditPlayer" + std::to_string(box)] = "200";
}

// Writes kCityCount single bytes of kSpyCityValue from the start of the spy block in the long
// layout. It then writes another kCityCount bytes of kSpyTailValue right after them.
std::string PlayerPage::SpiesEverywhere(Workspace& ws) {
  const auto& spy = formats::save::TableOf(formats::save::TableId::SpyBlock);
  const size_t start = spy.Offset(formats::save::Layout::Long);
  for (size_t i = 0; i < formats::save::kCityCount; ++i) {
    ws.buffer.Put(start + i, 1, formats::save::kSpyCityValue);
    ws.buffer.Put(start + formats::save::kCityCount + i, 1, formats::save::kSpyTailValue);
  }
  return "天眼設定完成";
}

std::string PlayerPage::BestIntimacy(Workspace& ws) {
  // Element 0 of PrsnFriend is set to 200 for each person below kFirstSpecialPerson.
  for (size_t n = 0; n < static_cast<size_t>(kFirstSpecialPerson); ++n) ws.buffer.Set(f::PrsnFriend, n, 0, 200);
  return "設定所有武將親密度最大完成";
}

}  // namespace bellwort::model
