// Combo boxes whose items are a field's values 0..n-1 followed by "無" for
// none (0xFF in a byte, 0xFFFF in two bytes): the troop types, facilities,
// policies, item kinds, personality. A value that is neither shows no item;
// a box left as it was shown stores nothing.
//
// Such a box is an own row of its page table (ChoiceRow, carrying its items),
// and the page lists which field each one edits; ShowChoices fills them after
// the engine showed the rest, and ChoiceStep stores them in table order.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editor/page_table.h"

namespace bellwort::model {

struct ChoiceBox {
  std::string_view control;
  const formats::FieldDef* field;
  // Whether choosing "無" stores none; otherwise it leaves the field as it is
  // (an item's kind has no none).
  bool noneStores = true;
};

// A row for such a box: its items are `names`, the last of them "無".
constexpr editor::Row ChoiceRow(std::string_view control, std::string_view caption,
                                std::span<const std::string_view> names) {
  editor::Row row = editor::OwnRow(control, editor::Widget::kCombo, caption);
  row.names = names;
  return row;
}

// The item that shows `value`; -1 for none of them.
int ChoiceItem(const editor::Row& row, const formats::FieldDef& field, int64_t value);
// What item `item` stores; nothing when it stores nothing.
std::optional<int64_t> ChoiceValue(const editor::Row& row, const ChoiceBox& box, int item);

void ShowChoices(const editor::PageTable& table, std::span<const ChoiceBox> boxes, const editor::RecordReader& access,
                 int record, editor::Form& form);
// Stores the box of `row`, if it is one of `boxes` and was changed.
void StoreChoice(const editor::Row& row, std::span<const ChoiceBox> boxes, editor::RecordAccess& access, int record,
                 const editor::Form& form, const editor::Form& shown);

// The names of a row of weapon check boxes: "CheckBox<first>" onwards, one
// per weapon, in the weapons' bit order.
std::vector<std::string> WeaponCheckBoxes(int first);

}  // namespace bellwort::model
