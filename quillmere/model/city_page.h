// The city page: the 50 cities, one at a time, the bulk buttons that fill
// every city at once, and the automatic choice of governors.
#pragma once

#include <vector>

#include "editor/form.h"
#include "editor/page_table.h"
#include "editor/report_list.h"
#include "formats/save/save_document.h"
#include "quillmere/model/lists.h"

namespace quillmere::model {

class CityPage {
 public:
  // Every box, in the order a confirmation stores them.
  static const editor::PageTable& Table();

  // ListView_City: "编号", "城市", "规模", "军团", "太守", "人口".
  static std::vector<editor::ReportColumn> Columns();
  static editor::ReportRow RowOf(const formats::save::SaveDocument& doc, const PageLists& lists, int city);
  static std::vector<editor::ReportRow> Rows(const formats::save::SaveDocument& doc, const PageLists& lists);
  // The corps' and the governor's cells as every city list shows them.
  static std::string CorpsCell(const formats::save::SaveDocument& doc, const PageLists& lists, int city);
  static std::string MayorCell(const formats::save::SaveDocument& doc, const PageLists& lists, int city);

  static editor::Form Show(const formats::save::SaveDocument& doc, int city, const PageLists& lists);
  static editor::ConfirmResult Confirm(formats::save::SaveDocument& doc, int city, const editor::Form& form,
                                       const editor::Form& shown, const PageLists& lists);

  // "内政全满": the boxes at their best; "确认修改" stores them.
  static void BestCity(editor::Form& form);
  // "所有城市内政全满": every city at its best in the document at once, and the
  // boxes as "内政全满" fills them but with a population of 2000.
  static void AllBestCities(formats::save::SaveDocument& doc, editor::Form& form);
  // "所有城市自动选择太守": for each city, the best-ranked officer at home there
  // governs it (the highest abilities among equals); those passed over lose
  // their rank as the algorithm goes.
  static void AutoMayors(formats::save::SaveDocument& doc);
};

}  // namespace quillmere::model
