/*
 * Builds the corps list and the field-army list from the save document's per-slot arrays, and maps
 * a slot or leader back to its list position by linear search. Each corps entry is named by
 * RulerOf: the leader of the force's corps whose order is 1.
 */
#include "editor/lists.h"

#include <algorithm>

namespace editor {

int RulerOf(const formats::save::SaveDocument& doc, int force) {
  for (size_t g = 0; g < doc.GroupForce.size(); ++g) {
    if (doc.GroupForce[g] == force && doc.GroupOrder[g] == 1) {
      int leader = doc.GroupLeader[g];
      // A leader number beyond the officers shows as the "无" entry.
      return leader < kOfficerCount ? leader : kNoOfficerEntry;
    }
  }
  return kNoOfficerEntry;
}

CorpsList CorpsList::Build(const formats::save::SaveDocument& doc, const OfficerNames& names) {
  CorpsList list;
  for (size_t g = 0; g < doc.GroupForce.size(); ++g) {
    // Force 0xFF marks a corps slot not in use. It gets no entry, so list positions can differ
    // from slot numbers.
    if (doc.GroupForce[g] == 0xFF) continue;
    std::string ruler = names.Name(RulerOf(doc, doc.GroupForce[g]));
    // The first corps shows only its ruler. Another adds its order and leader; for example, order
    // 2 gives "ruler=2=leader".
    std::string entry = doc.GroupOrder[g] == 1
                            ? ruler + "=1="
                            : ruler + "=" + std::to_string(doc.GroupOrder[g]) + "=" + names.Name(doc.GroupLeader[g]);
    list.slots.push_back(static_cast<int>(g));
    list.entries.push_back(std::move(entry));
  }
  return list;
}

int CorpsList::PositionOf(int slot) const {
  auto it = std::find(slots.begin(), slots.end(), slot);
  return it == slots.end() ? -1 : static_cast<int>(it - slots.begin());
}

std::string CorpsList::EntryOf(int slot) const {
  int p = PositionOf(slot);
  return p < 0 ? "--" : entries[static_cast<size_t>(p)];
}

FieldArmies FieldArmies::Build(const formats::save::SaveDocument& doc) {
  FieldArmies armies;
  for (int k = 0; k < kOfficerCount; ++k)
    if (doc.OutCastLeader[static_cast<size_t>(k)] == k) armies.leaders.push_back(k);
  return armies;
}

int FieldArmies::PositionOf(int leader) const {
  auto it = std::find(leaders.begin(), leaders.end(), leader);
  return it == leaders.end() ? -1 : static_cast<int>(it - leaders.begin());
}

}  // namespace editor
