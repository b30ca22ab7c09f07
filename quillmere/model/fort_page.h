// The fort page: the 69 forts and passes, one at a time.
#pragma once

#include <vector>

#include "editor/form.h"
#include "editor/page_table.h"
#include "editor/report_list.h"
#include "formats/save/save_document.h"
#include "quillmere/model/lists.h"

namespace quillmere::model {

class FortPage {
 public:
  // The boxes in the order a confirmation stores them, then ComboBox_Fort,
  // which only names the forts (they are chosen in the list).
  static const editor::PageTable& Table();

  // ListView_Fort: "编号", "地域", "建筑", "所属", "防御", "最大防御".
  static std::vector<editor::ReportColumn> Columns();
  static editor::ReportRow RowOf(const formats::save::SaveDocument& doc, const PageLists& lists, int fort);
  static std::vector<editor::ReportRow> Rows(const formats::save::SaveDocument& doc, const PageLists& lists);

  static editor::Form Show(const formats::save::SaveDocument& doc, int fort, const PageLists& lists);
  static editor::ConfirmResult Confirm(formats::save::SaveDocument& doc, int fort, const editor::Form& form,
                                       const editor::Form& shown, const PageLists& lists);
  // "最大": both defence boxes at 5000; "确认修改" stores them.
  static void Best(editor::Form& form);
};

}  // namespace quillmere::model
