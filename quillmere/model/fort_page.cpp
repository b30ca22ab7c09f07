/*
 * Builds the fort page: a row table binding boxes to each fort's sort, owning corps, defence and
 * maximum defence, plus a names-only fort combo. It also produces a report with one row per fort.
 * Show and Confirm pass one fort index through the shared ShowOne and ConfirmOne with the page
 * lists' context, and Best fills the defence boxes in the form.
 */
#include "quillmere/model/fort_page.h"

#include <string>

#include "quillmere/model/page_rows.h"
#include "formats/save/names.h"
#include "formats/text/names.h"

namespace quillmere::model {

namespace {

using namespace page_rows;

// The fort names for ComboBox_Fort, which has no field of its own.
const std::vector<std::string_view>& FortNameList() {
  // Copied once, on first use, into a static list; the views point into what FortNames returns.
  static const std::vector<std::string_view> names(formats::text::FortNames().begin(),
                                                   formats::text::FortNames().end());
  return names;
}

std::vector<Row> BuildRows() {
  std::vector<Row> rows = {
      ComboRow("ComboBox_FortSort", f::FortSort, Map::kNoneFirst, Source::kNoneThenFixed, sn::kFortSorts, {}, "设施"),
      ComboRow("ComboBox_FortGroup", f::FortGroup, Map::kCorps, Source::kCorps, {}, {}, "所属"),
      EditRow("Edit_FortDef", f::FortDef, "防御"),
      EditRow("Edit_FortMaxDef", f::FortMaxDef, "最大防御"),
  };
  // This row is bound to no field; it only lists the fort names.
  Row forts = editor::OwnRow("ComboBox_Fort", editor::Widget::kCombo, "地域");
  forts.names = FortNameList();
  rows.push_back(forts);
  return rows;
}

// The captions and widths pair up by position and match the cell order built in RowOf.
constexpr std::string_view kCaptions[] = {"编号", "地域", "建筑", "所属", "防御", "最大防御"};
constexpr int kWidths[] = {40, 64, 44, 110, 48, 64};

}  // namespace

const editor::PageTable& FortPage::Table() {
  static const std::vector<Row> rows = BuildRows();
  static const editor::PageTable table{rows};
  return table;
}

std::vector<editor::ReportColumn> FortPage::Columns() { return editor::CommonColumns(kCaptions, kWidths, 1, 3); }

editor::ReportRow FortPage::RowOf(const SaveDocument& doc, const PageLists& lists, int fort) {
  const auto i = static_cast<size_t>(fort);
  // The fort number is both the row key and the first cell; an unknown sort value shows as "--".
  return {fort,
          {std::to_string(fort), std::string(formats::text::FortNames()[i]),
           std::string(sn::NameOr(sn::kFortSorts, doc.FortSort[i], "--")), lists.corps.EntryOf(doc.FortGroup[i]),
           std::to_string(doc.FortDef[i]), std::to_string(doc.FortMaxDef[i])}};
}

std::vector<editor::ReportRow> FortPage::Rows(const SaveDocument& doc, const PageLists& lists) {
  std::vector<editor::ReportRow> rows;
  // Each fort index from 0 up to kFortCount gets one row, in slot order.
  for (int fort = 0; fort < static_cast<int>(save::kFortCount); ++fort) rows.push_back(RowOf(doc, lists, fort));
  return rows;
}

Form FortPage::Show(const SaveDocument& doc, int fort, const PageLists& lists) {
  return ShowOne(Table(), doc, fort, lists.Context());
}

editor::ConfirmResult FortPage::Confirm(SaveDocument& doc, int fort, const Form& form, const Form& shown,
                                        const PageLists& lists) {
  return ConfirmOne(Table(), doc, fort, form, shown, lists.Context());
}

// Only the form changes; the values reach the document when the form is confirmed.
void FortPage::Best(Form& form) {
  form.text["Edit_FortDef"] = "5000";
  form.text["Edit_FortMaxDef"] = "5000";
}

}  // namespace quillmere::model
