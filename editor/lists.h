// Lists built from the document that several pages share: the corps list and
// the field armies. Rebuilt after every load and every confirmation that can
// change them.
#pragma once

#include <string>
#include <vector>

#include "formats/save/save_document.h"
#include "editor/officer_names.h"

namespace editor {

// The ruler of force `force`: the leader of its first corps; kNoOfficerEntry when it has none.
int RulerOf(const formats::save::SaveDocument& doc, int force);

struct CorpsList {
  std::vector<int> slots;            // corps slots in use, in slot order
  std::vector<std::string> entries;  // "曹操=1=", "曹操=2=夏侯惇"

  static CorpsList Build(const formats::save::SaveDocument& doc, const OfficerNames& names);
  // The list position of corps slot `slot`, or -1 when it is not in use.
  int PositionOf(int slot) const;
  // "--" for a corps slot not in use.
  std::string EntryOf(int slot) const;
};

// Field armies standing outside the cities: officers k whose field army is led by k itself.
struct FieldArmies {
  std::vector<int> leaders;

  static FieldArmies Build(const formats::save::SaveDocument& doc);
  int PositionOf(int leader) const;
};

}  // namespace editor
