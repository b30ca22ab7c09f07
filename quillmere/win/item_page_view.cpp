/*
 * Builds and runs the treasure page: a report list of every item on the left, and on the right the
 * current item's property boxes with confirm, undo and bulk hand-over buttons. Selecting a row
 * sets the session's CurItem and shows that item. Show keeps the form it displayed in shown_, and
 * Confirm passes it along with what the boxes now hold.
 */
#include "quillmere/win/item_page_view.h"

#include "quillmere/model/item_page.h"
#include "quillmere/model/pick.h"
#include "quillmere/win/list_refill.h"
#include "quillmere/win/page_layout.h"

namespace quillmere::win {

using model::ItemPage;

ItemPageView::ItemPageView(winui::Panel& page, Workspace& workspace)
    : workspace_(workspace), view_(page, ItemPage::Table()) {
  view_.AddGroup("宝物", {4, 2, 466, 556});
  list_ = std::make_unique<winui::ReportListView>(page, winui::Rect{12, 22, 450, 528}, ItemPage::Columns(),
                                                  "ListView_Item");
  // A negative index means no row is selected, so it is ignored.
  list_->onSelect = [this](int item) {
    if (item < 0) return;
    workspace_.session.Pages().CurItem = item;
    Show();
  };
  view_.AddGroup("属性", {480, 2, 400, 200});
  // Rows go down from y 26 and are 32 apart, so the third row is at 90; combo boxes are 200 wide,
  // the others 100.
  int y = 26;
  for (const auto& row : ItemPage::Table().Rows()) {
    view_.Add(row, {570, y, row.widget == editor::Widget::kCombo ? 200 : 100, 22}, 84);
    y += 32;
  }
  ConnectPickLabels(view_, ItemPage::Table(), workspace_);
  AddButtons(view_, {{"确认修改", "Btn_MConfirm3", [this] { Confirm(); }},
                     {"撤销修改", "Btn_MCanel3", [this] { Show(); }}},
             {490, 214}, 130);
  // Give receives the button's index as its HandOver value.
  AddButtons(view_, {{"此人获得所有物品", "Btn_AllItem", [this] { Give(0); }},
                     {"此人获得所有此类物品", "Btn_AllThisItem", [this] { Give(1); }},
                     {"此人获得无人物品", "Btn_OtherItem", [this] { Give(2); }}},
             {490, 262}, 264, true);
  AddHints(view_, {480, 380}, 400);
  Reload();
}

void ItemPageView::Reload() {
  view_.FillLists(workspace_.Lists());
  RefreshList();
  list_->SelectRecord(workspace_.session.Pages().CurItem);
  Show();
}

void ItemPageView::RefreshList() { list_->SetRows(ItemPage::Rows(workspace_.session.Doc(), workspace_.names)); }

void ItemPageView::Show() {
  shown_ = ItemPage::Show(workspace_.session.Doc(), workspace_.session.Pages().CurItem, workspace_.Lists());
  view_.Show(shown_);
}

void ItemPageView::Confirm() {
  const int item = workspace_.session.Pages().CurItem;
  auto result = ItemPage::Confirm(workspace_.session.Doc(), item, view_.Read(), shown_, workspace_.Lists());
  // The list row is redrawn before the error check, so it shows what the document holds even when
  // Confirm reports an error.
  list_->UpdateRow(ItemPage::RowOf(workspace_.session.Doc(), workspace_.names, item));
  if (result.error) {
    workspace_.message(*result.error);
    return;
  }
  Show();
}

void ItemPageView::Give(int which) {
  auto result =
      ItemPage::Give(workspace_.session.Doc(), static_cast<ItemPage::HandOver>(which), view_.Read());
  workspace_.Report(result);
  // The list is rebuilt only when the hand-over changed something.
  if (result.changed) RefreshList();
}

void ItemPageView::Renamed(const std::vector<int>& officers) {
  RenameInBoxes(view_, ItemPage::Table(), officers, workspace_.names);
  RefreshList();
}

void ItemPageView::ReceivePick(int officer) { view_.Combo("ComboBox_ItemOwner").Select(officer); }

}  // namespace quillmere::win
