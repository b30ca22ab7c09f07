/*
 * Builds the force list from the document's used force slots. It also maps a box's entry across a
 * rebuild of the corps or field-army lists by finding, in the new list, the slot or leader that
 * the old entry stood for.
 */
#include "quillmere/model/lists.h"

#include "editor/save_access.h"

namespace quillmere::model {

namespace save = formats::save;

ForceList ForceList::Build(const save::SaveDocument& doc, const editor::OfficerNames& officers) {
  ForceList list;
  list.slots = editor::SlotList::InUse(editor::SaveDocumentReader(doc), save::fields::ForceUsed,
                                       static_cast<int>(save::kForceCount), save::kNone8);
  // Names follow Slots() one for one, so a list position indexes names directly.
  for (int slot : list.slots.Slots()) list.names.push_back(officers.Name(editor::RulerOf(doc, slot)));
  return list;
}

std::string ForceList::NameOf(int64_t slot) const {
  const int position = PositionOf(slot);
  return position < 0 ? editor::kNoneText : names[static_cast<size_t>(position)];
}

int SameCorpsEntry(const editor::CorpsList& before, const editor::CorpsList& after, int entry) {
  // Entry 0 is 无 and negatives mean no choice, so both pass through unchanged. Entry 3 names
  // before.slots[2]; if after holds that slot at position 0, the result is 1.
  if (entry <= 0) return entry;
  if (entry > static_cast<int>(before.slots.size())) return -1;
  const int position = after.PositionOf(before.slots[static_cast<size_t>(entry - 1)]);
  return position < 0 ? -1 : position + 1;
}

int SameLocationEntry(const editor::FieldArmies& before, const editor::FieldArmies& after, int entry) {
  const int cities = static_cast<int>(save::kCityCount);
  if (entry < cities) return entry;
  const int army = entry - cities;
  // An entry past the old armies was 未知, which moves to just after the new list's armies.
  if (army >= static_cast<int>(before.leaders.size())) return cities + static_cast<int>(after.leaders.size());  // 未知
  const int position = after.PositionOf(before.leaders[static_cast<size_t>(army)]);
  return position < 0 ? -1 : cities + position;
}

}  // namespace quillmere::model
