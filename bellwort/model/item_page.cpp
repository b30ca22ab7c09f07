#include "bellwort/model/item_page.h"

#include "bellwort/model/boxes.h"
#include "bellwort/model/image_access.h"
#include "bellwort/model/texts.h"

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

// In the order a store writes them.
constexpr Row kRows[] = {
    OwnRow("EditItem1", Widget::kEdit, "寶物名稱"),
    ComboRow("ComboItemSoldier", f::ItemOwner, Map::kOfficer, Source::kOfficers, {}, {}, "所屬武將"),
    EditRow("EditItem3", f::ItemAdd, "附加能力"),
    EditRow("EditItem4", f::ItemValue, "價值"),
    ChoiceRow("ComboItemType", "寶物種類", kItemKinds),
    EditRow("EditItem2", tr::Def(tr::ReadingId::ItemImageByte), "圖像編號"),
};
// An item always has a kind: "無" leaves it as it is.
constexpr ChoiceBox kChoices[] = {{"ComboItemType", &f::ItemSort, /*noneStores=*/false}};

uint32_t Of(const Workspace& ws, const formats::FieldDef& field, int item) {
  return ws.buffer.Get(field, static_cast<size_t>(item));
}

bool IsItem(int item) { return item >= 0 && item < kItemCount; }

}  // namespace

bool ItemColumnNumeric(int column) { return column == 3 || column == 4; }

std::vector<std::string> ItemCells(const Workspace& ws, int item) {
  const uint32_t kind = Of(ws, f::ItemSort, item);
  return {Padded(item, 3),
          ItemName(item),
          kind < kItemKinds.size() - 1 ? std::string(kItemKinds[kind]) : std::string(),
          std::to_string(Of(ws, f::ItemAdd, item)),
          std::to_string(Of(ws, f::ItemValue, item)),
          ws.names.NameOrDashes(static_cast<int>(Of(ws, f::ItemOwner, item)))};
}

void BuildItemList(Workspace& ws) {
  ws.itemList.Clear();
  for (int n = 0; n < kItemCount; ++n) ws.itemList.rows.push_back({n, ItemCells(ws, n)});
  ws.itemList.SelectFirst();
}

const editor::PageTable& ItemPage::Table() {
  static const editor::PageTable table{kRows};
  return table;
}

std::vector<std::string> ItemPage::Items(std::string_view control, const Workspace& ws) {
  const auto& row = Table().Find(control);
  if (row.source == Source::kOfficers) return ws.names.OfficerItemsWithNone();
  return {row.names.begin(), row.names.end()};
}

Form ItemPage::Show(const Workspace& ws, int item) {
  Form form;
  if (!IsItem(item)) return form;
  const ImageAccess access(ws.buffer);
  editor::ShowRecords(Table(), access, std::span<const int>(&item, 1), NoLists(), NoText(), form);
  ShowChoices(Table(), kChoices, access, item, form);
  form.text["EditItem1"] = ItemName(item);
  return form;
}

ConfirmResult ItemPage::Store(Workspace& ws, int item, const Form& form, const Form& shown) {
  if (!IsItem(item)) return {};
  ImageAccess access(ws.buffer);
  const auto ownStep = [&](const Row& row, ConfirmResult&) { StoreChoice(row, kChoices, access, item, form, shown); };
  auto result =
      editor::ConfirmRecords(Table(), access, std::span<const int>(&item, 1), form, shown, NoLists(), NoText(), ownStep);
  const int row = ws.itemList.RowOf(item);
  if (row >= 0) ws.itemList.rows[static_cast<size_t>(row)].cells = ItemCells(ws, item);
  return result;
}

void ItemPage::FillBest(Form& form) {
  form.text["EditItem3"] = std::to_string(kMaxItemBonus);
  form.text["EditItem4"] = "100";
}

bool ItemPage::GiveItems(Workspace& ws, const Form& form, bool all) {
  const int owner = form.Choice("ComboItemSoldier");
  if (owner < 0) return false;
  const uint32_t value = IsOfficer(owner) ? static_cast<uint32_t>(owner) : formats::save::kNone16;
  for (int n = 0; n < kItemCount; ++n)
    if (all || Of(ws, f::ItemOwner, n) == formats::save::kNone16)
      ws.buffer.Set(f::ItemOwner, static_cast<size_t>(n), 0, value);
  BuildItemList(ws);
  return true;
}

}  // namespace bellwort::model
