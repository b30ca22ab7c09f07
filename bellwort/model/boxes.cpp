/*
 * Maps between a field's stored value and a choice box item, where the last item stands for the
 * field's none value. ShowChoices reads each listed box's field into the form. StoreChoice writes
 * a box back only when it was changed.
 */
#include "bellwort/model/boxes.h"

#include "bellwort/model/texts.h"

namespace bellwort::model {

namespace {

int64_t NoneOf(const formats::FieldDef& field) { return field.width == 1 ? 0xFF : 0xFFFF; }
int NoneItem(const editor::Row& row) { return static_cast<int>(row.names.size()) - 1; }

const ChoiceBox* Find(std::span<const ChoiceBox> boxes, std::string_view control) {
  for (const auto& box : boxes)
    if (box.control == control) return &box;
  return nullptr;
}

}  // namespace

// With items for values 0..2 plus none, NoneItem is 3: a byte of 0xFF gives 3, value 2 gives 2,
// and value 3 gives -1.
int ChoiceItem(const editor::Row& row, const formats::FieldDef& field, int64_t value) {
  if (value == NoneOf(field)) return NoneItem(row);
  return value >= 0 && value < NoneItem(row) ? static_cast<int>(value) : -1;
}

std::optional<int64_t> ChoiceValue(const editor::Row& row, const ChoiceBox& box, int item) {
  // Items below 0 or past the none item store nothing.
  if (item < 0 || item > NoneItem(row)) return std::nullopt;
  if (item == NoneItem(row)) return box.noneStores ? std::optional<int64_t>(NoneOf(*box.field)) : std::nullopt;
  return item;
}

void ShowChoices(const editor::PageTable& table, std::span<const ChoiceBox> boxes, const editor::RecordReader& access,
                 int record, editor::Form& form) {
  for (const auto& box : boxes)
    form.choice[std::string(box.control)] =
        ChoiceItem(table.Find(box.control), *box.field, access.Get(*box.field, record, 0));
}

void StoreChoice(const editor::Row& row, std::span<const ChoiceBox> boxes, editor::RecordAccess& access, int record,
                 const editor::Form& form, const editor::Form& shown) {
  const ChoiceBox* box = Find(boxes, row.control);
  if (!box) return;
  const int item = form.Choice(row.control);
  // An unchanged box writes nothing, even when its shown value matched no item.
  if (item == shown.Choice(row.control)) return;
  if (const auto value = ChoiceValue(row, *box, item)) access.Set(*box->field, record, 0, *value);
}

std::vector<std::string> WeaponCheckBoxes(int first) {
  std::vector<std::string> names;
  // Given first 50, this yields CheckBox50, CheckBox51 and so on.
  for (int w = 0; w < static_cast<int>(kWeapons.size()); ++w) names.push_back("CheckBox" + std::to_string(first + w));
  return names;
}

}  // namespace bellwort::model
