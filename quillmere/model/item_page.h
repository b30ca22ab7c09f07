// The item page: the 200 treasures, one at a time, and handing them to an
// officer in bulk.
#pragma once

#include <vector>

#include "editor/form.h"
#include "editor/page_table.h"
#include "editor/report_list.h"
#include "formats/save/save_document.h"
#include "quillmere/model/lists.h"

namespace quillmere::model {

inline constexpr const char* kChooseAnOfficer = "请选择一个武将";
inline constexpr const char* kChooseAKind = "请先选择一种宝物种类";

class ItemPage {
 public:
  // The boxes of group "属性", in the order a confirmation stores them.
  static const editor::PageTable& Table();

  // ListView_Item.
  static std::vector<editor::ReportColumn> Columns();
  static editor::ReportRow RowOf(const formats::save::SaveDocument& doc, const editor::OfficerNames& names, int item);
  static std::vector<editor::ReportRow> Rows(const formats::save::SaveDocument& doc,
                                             const editor::OfficerNames& names);

  static editor::Form Show(const formats::save::SaveDocument& doc, int item, const editor::ListContext& lists);
  // Every number box is converted, an empty one too: the first that is not a
  // number stops the confirmation there (the boxes before it are stored).
  static editor::ConfirmResult Confirm(formats::save::SaveDocument& doc, int item, const editor::Form& form,
                                       const editor::Form& shown, const editor::ListContext& lists);

  // "此人获得所有物品", "此人获得所有此类物品", "此人获得无人物品": hand items to the
  // officer of the owner box at once ("无" makes them ownerless, except for
  // the ownerless items themselves).
  enum class HandOver { kAll, kThisKind, kOwnerless };
  static ActionResult Give(formats::save::SaveDocument& doc, HandOver which, const editor::Form& form);
};

}  // namespace quillmere::model
