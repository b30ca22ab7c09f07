// The slots of a fixed table that are in use, in slot order, and the two
// conversions every list over them needs: a slot to its position among the
// used slots, and a position back to its slot. A number read from a file
// that names a free slot or no slot at all has no position: it shows as
// none, never as the neighbouring entry.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/page_table.h"

namespace editor {

class SlotList {
 public:
  SlotList() = default;
  explicit SlotList(std::vector<int> slots) : slots_(std::move(slots)) {}

  // Records 0..count-1 whose `field` does not hold `freeValue`.
  static SlotList InUse(const RecordReader& records, const FieldDef& field, int count, int64_t freeValue);

  const std::vector<int>& Slots() const { return slots_; }
  int Count() const { return static_cast<int>(slots_.size()); }
  bool Empty() const { return slots_.empty(); }
  bool InUse(int64_t slot) const { return PositionOf(slot) >= 0; }
  // The position of `slot`; -1 for a free slot or a number outside the table.
  int PositionOf(int64_t slot) const;
  // The slot at `position`; -1 for a position outside the list.
  int SlotAt(int position) const;

 private:
  std::vector<int> slots_;
};

}  // namespace editor
