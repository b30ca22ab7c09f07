/*
 * Builds what the officer roster list shows, using the file's records. It supplies the row names
 * and cells, an ability filter taken from the five search boxes, and a column sort. Search sets
 * one bit per record in shown_ and ClickColumn updates sort_. Rows combines the two into the
 * ordered record indices that the view displays, and Cells gives the text of each row. The free
 * functions build names for list rows and for the officer lists, and fall back to a numbered
 * placeholder when a record has no names. The ability fields, the search boxes and list columns 2
 * to 6 all line up by position.
 */
#include "rosterkin/model/roster_list.h"

#include "formats/text/field_text.h"

namespace rosterkin::model {

namespace {

namespace f = formats::tperson::fields;
using formats::tperson::kFirstOfficer;
using formats::tperson::kRecordCount;

// The position here is the position of the matching search box and of list column position plus 2.
// Ability, Search and Rows all index this array by that position.
constexpr const formats::FieldDef* kAbilities[] = {&f::PrsnTongshuai, &f::PrsnWuli, &f::PrsnZhili, &f::PrsnZhengzhi,
                                                   &f::PrsnMeili};
// Indices into kListColumns. Every other column is an ability column, found at kAbilities[column -
// 2].
constexpr int kNumberColumn = 0, kNameColumn = 1;

constexpr editor::Row kSearchBoxes[] = {
    editor::OwnRow("Edit_STongshuai", editor::Widget::kEdit, "统"),
    editor::OwnRow("Edit_SWuli", editor::Widget::kEdit, "武"),
    editor::OwnRow("Edit_SZhili", editor::Widget::kEdit, "智"),
    editor::OwnRow("Edit_SZhengzhi", editor::Widget::kEdit, "政"),
    editor::OwnRow("Edit_SMeili", editor::Widget::kEdit, "魅"),
};
constexpr editor::PageTable kSearchTable{kSearchBoxes};
// Search reads box a as the wanted value for ability a, so the two arrays must keep the same
// length and order.
static_assert(std::size(kSearchBoxes) == std::size(kAbilities));

std::string ShownText(const TPersonFile& file, const formats::FieldDef& field, int record) {
  // Decodes the field's raw bytes for this record into display text. The cast expects a record
  // that is not negative.
  return formats::text::DecodeBig5AsGbk(file.FieldBytes(field, static_cast<size_t>(record)));
}

int64_t Ability(const TPersonFile& file, size_t ability, int record) {
  return file.Get(*kAbilities[ability], static_cast<size_t>(record));
}

}  // namespace

// Numbered from 1, so record 0 gives "新武将1".
std::string UnnamedOfficer(int record) { return "新武将" + std::to_string(record + 1); }

std::string ListName(const TPersonFile& file, int record) {
  std::string name = ShownText(file, f::PrsnXing, record) + ShownText(file, f::PrsnMing, record) + " " +
                     ShownText(file, f::PrsnZi, record);
  // When all three parts are empty, the joined text is exactly the single space, and the record
  // counts as unnamed. A record with only a courtesy name still shows its own text, such as " X".
  return name == " " ? UnnamedOfficer(record) : name;
}

std::string OfficerListName(const TPersonFile& file, int record) {
  std::string name = ShownText(file, f::PrsnXing, record) + ShownText(file, f::PrsnMing, record);
  // There is no separator here, so an empty name means both surname and given name are empty, even
  // if a courtesy name is set.
  return name.empty() ? UnnamedOfficer(record) : name;
}

void RefreshOfficerNames(editor::OfficerNames& names, const TPersonFile& file) {
  std::vector<std::string> all;
  // Builds one entry per record in record order, so entry r belongs to record r.
  for (int r = 0; r < static_cast<int>(kRecordCount); ++r) all.push_back(OfficerListName(file, r));
  names.SetNewOfficerNames(all);
}

void RefreshOfficerName(editor::OfficerNames& names, const TPersonFile& file, int record) {
  // The officer lists number the registered officers from kFirstOfficer, so record r is entry
  // kFirstOfficer + r.
  names.RenameNewOfficer(static_cast<int>(kFirstOfficer) + record, OfficerListName(file, record));
}

const editor::PageTable& RosterList::SearchTable() { return kSearchTable; }

editor::ConfirmResult RosterList::Search(const TPersonFile& file, const editor::Form& boxes) {
  kSearchTable.CheckKnows(boxes);
  editor::ConfirmResult result;
  std::array<int64_t, std::size(kAbilities)> wanted{};
  for (size_t a = 0; a < wanted.size(); ++a) {
    // An empty box reads as 0, which sets no condition. A box whose text is not a number sets the
    // error in result. The early return then leaves shown_ untouched, so the list keeps its last
    // search.
    wanted[a] = boxes.Number(kSearchBoxes[a].control, result).value_or(0);
    if (!result.ok()) return result;
  }
  for (int r = 0; r < static_cast<int>(kRecordCount); ++r) {
    bool pass = true;
    for (size_t a = 0; a < wanted.size() && pass; ++a)
      if (wanted[a] > 0) pass = Ability(file, a, r) == wanted[a];
    shown_[static_cast<size_t>(r)] = pass;
  }
  return result;
}

bool RosterList::Shown(int record) const {
  // Records out of range, including -1 for no choice, count as not shown instead of indexing past
  // the bitset.
  return record >= 0 && record < static_cast<int>(kRecordCount) && shown_[static_cast<size_t>(record)];
}

void RosterList::ClickColumn(int column) {
  // Clicks outside the seven columns are ignored.
  if (column < 0 || column >= static_cast<int>(kListColumns.size())) return;
  // The number and the name first go up, the abilities first go down (the best on top).
  sort_.Click(column, column == kNumberColumn || column == kNameColumn);
}

std::vector<int> RosterList::Rows(const TPersonFile& file) const {
  std::vector<int> rows;
  // Rows are collected in record order, so the stable sorts below keep records with equal keys in
  // ascending record order.
  for (int r = 0; r < static_cast<int>(kRecordCount); ++r)
    if (shown_[static_cast<size_t>(r)]) rows.push_back(r);
  const int column = sort_.Column();
  if (column == kNameColumn)
    editor::StableSortBy(rows, sort_.Ascending(), [&](int r) { return editor::TextSortKey(ListName(file, r)); });
  else if (column == kNumberColumn)
    editor::StableSortBy(rows, sort_.Ascending(), [](int r) { return r; });
  else
    editor::StableSortBy(rows, sort_.Ascending(),
                         [&](int r) { return Ability(file, static_cast<size_t>(column - 2), r); });
  return rows;
}

std::vector<std::string> RosterList::Cells(const TPersonFile& file, int record) {
  // The first cell is the officer number kFirstOfficer + record, the same number the officer lists
  // use.
  std::vector<std::string> cells = {std::to_string(static_cast<int>(kFirstOfficer) + record), ListName(file, record)};
  for (size_t a = 0; a < std::size(kAbilities); ++a) cells.push_back(std::to_string(Ability(file, a, record)));
  return cells;
}

}  // namespace rosterkin::model
