/*
 * Lists, shows and stores the treasures one item at a time, and hands them to an officer in bulk.
 * kTable drives both Show and Confirm through the page_rows helpers, and Confirm feeds it one row
 * at a time so that a failing box stops the rest. The report list builds its cells straight from
 * the document's item arrays. Give rewrites ItemOwner for the chosen set of items, using the owner
 * and kind boxes.
 */
#include "quillmere/model/item_page.h"

#include <string>

#include "quillmere/model/page_rows.h"
#include "formats/save/names.h"
#include "formats/text/names.h"

namespace quillmere::model {

namespace {

using namespace page_rows;

// Give reads both boxes and Confirm stores them, so the table and Give must name the same
// controls.
constexpr std::string_view kOwnerControl = "ComboBox_ItemOwner";
constexpr std::string_view kKindControl = "ComboBox_ItemSort";

// Confirm stores these in this order. With a bad value in 增加能力, the image and kind are already
// stored.
constexpr Row kRows[] = {
    EditRow("Edit_ItemImage", f::ItemImage, "图像"),
    ComboRow(kKindControl, f::ItemSort, Map::kValue, Source::kFixed, sn::kItemSorts, {}, "种类"),
    EditRow("Edit_ItemAdd", f::ItemAdd, "增加能力"),
    EditRow("Edit_ItemValue", f::ItemValue, "价值"),
    editor::WithPickLabel(ComboRow(kOwnerControl, f::ItemOwner, Map::kOfficer, Source::kOfficers, {}, {}, "拥有者"),
                          "Label_ItemOwner"),
};
constexpr editor::PageTable kTable{kRows};

// There are six captions and six widths, one for each cell RowOf builds, in the same order.
constexpr std::string_view kCaptions[] = {"编号", "宝物", "种类", "拥有者", "增加能力", "价值"};
constexpr int kWidths[] = {40, 110, 48, 64, 64, 48};

// An officer number from a file names nobody from 832 up.
std::string OwnerText(const editor::OfficerNames& names, int owner) {
  return owner < editor::kOfficerCount ? names.Name(owner) : "--";
}

}  // namespace

const editor::PageTable& ItemPage::Table() { return kTable; }

std::vector<editor::ReportColumn> ItemPage::Columns() { return editor::CommonColumns(kCaptions, kWidths, 1, 3); }

editor::ReportRow ItemPage::RowOf(const SaveDocument& doc, const editor::OfficerNames& names, int item) {
  const auto i = static_cast<size_t>(item);
  return {item,
          {std::to_string(item), std::string(formats::text::ItemNames()[i]),
           std::string(sn::NameOr(sn::kItemSorts, doc.ItemSort[i], "--")), OwnerText(names, doc.ItemOwner[i]),
           std::to_string(doc.ItemAdd[i]), std::to_string(doc.ItemValue[i])}};
}

std::vector<editor::ReportRow> ItemPage::Rows(const SaveDocument& doc, const editor::OfficerNames& names) {
  std::vector<editor::ReportRow> rows;
  // Every item gets a row whose id is the item number, so a row's id indexes the document's item
  // arrays directly.
  for (int item = 0; item < static_cast<int>(save::kItemCount); ++item) rows.push_back(RowOf(doc, names, item));
  return rows;
}

Form ItemPage::Show(const SaveDocument& doc, int item, const editor::ListContext& lists) {
  return ShowOne(kTable, doc, item, lists);
}

editor::ConfirmResult ItemPage::Confirm(SaveDocument& doc, int item, const Form& form, const Form& shown,
                                        const editor::ListContext& lists) {
  editor::ConfirmResult result;
  // Row by row, so that an empty number box stops the confirmation where it stands.
  for (const Row& row : kTable.Rows()) {
    // An empty number box is refused here, before any conversion, with the same error a non-number
    // gives.
    if (row.widget == editor::Widget::kEdit && form.Text(row.control).empty()) {
      result.error = editor::NotAnInteger("");
      return result;
    }
    // A table of this single row lets ConfirmOne store just this box.
    const editor::PageTable one{std::span<const Row>(&row, 1)};
    result = ConfirmOne(one, doc, item, form, shown, lists);
    if (!result.ok()) return result;
  }
  return result;
}

ActionResult ItemPage::Give(SaveDocument& doc, HandOver which, const Form& form) {
  const int owner = form.Choice(kOwnerControl);
  // A negative choice means nothing is picked in the owner box.
  if (owner < 0) return ActionResult::Refused(kChooseAnOfficer);
  const bool none = owner >= editor::kOfficerCount;
  // Choices from kOfficerCount up are the 无 entry. Giving the ownerless items to nobody would
  // change nothing, so that case is refused like an empty owner box.
  if (which == HandOver::kOwnerless && none) return ActionResult::Refused(kChooseAnOfficer);
  const int kind = form.Choice(kKindControl);
  if (which == HandOver::kThisKind && kind < 0) return ActionResult::Refused(kChooseAKind);
  // With 无 chosen, the taken items get the no-owner value kNone16.
  const uint16_t newOwner = none ? save::kNone16 : static_cast<uint16_t>(owner);
  ActionResult result;
  for (size_t i = 0; i < save::kItemCount; ++i) {
    // kThisKind compares each stored sort with the kind box's choice. kOwnerless takes any owner
    // number from kOfficerCount up.
    const bool take = which == HandOver::kAll || (which == HandOver::kThisKind && doc.ItemSort[i] == kind) ||
                      (which == HandOver::kOwnerless && doc.ItemOwner[i] >= save::kOfficerCount);
    if (!take) continue;
    doc.ItemOwner[i] = newOwner;
    // changed is set as soon as any item is taken, even one that already had this owner, so the
    // window rebuilds its lists.
    result.changed = true;
  }
  return result;
}

}  // namespace quillmere::model
