/*
 * Collects used slots in ascending order and converts a slot to its position and back, each
 * answering -1 when nothing matches.
 */
#include "editor/slots.h"

#include <algorithm>

namespace editor {

SlotList SlotList::InUse(const RecordReader& records, const FieldDef& field, int count, int64_t freeValue) {
  std::vector<int> slots;
  for (int slot = 0; slot < count; ++slot)
    if (records.Get(field, slot, 0) != freeValue) slots.push_back(slot);
  return SlotList(std::move(slots));
}

int SlotList::PositionOf(int64_t slot) const {
  auto it = std::find(slots_.begin(), slots_.end(), slot);
  return it == slots_.end() ? -1 : static_cast<int>(it - slots_.begin());
}

int SlotList::SlotAt(int position) const {
  // With slots {0, 5}, position 1 gives 5 and position 2 gives -1.
  return position >= 0 && position < Count() ? slots_[static_cast<size_t>(position)] : -1;
}

}  // namespace editor
