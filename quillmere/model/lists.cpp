#include "quillmere/model/lists.h"

#include "editor/save_access.h"

namespace quillmere::model {

namespace save = formats::save;

ForceList ForceList::Build(const save::SaveDocument& doc, const editor::OfficerNames& officers) {
  ForceList list;
  list.slots = editor::SlotList::InUse(editor::SaveDocumentReader(doc), save::fields::ForceUsed,
                                       static_cast<int>(save::kForceCount), save::kNone8);
  for (int slot : list.slots.Slots()) list.names.push_back(officers.Name(editor::RulerOf(doc, slot)));
  return list;
}

std::string ForceList::NameOf(int64_t slot) const {
  const int position = PositionOf(slot);
  return position < 0 ? editor::kNoneText : names[static_cast<size_t>(position)];
}

}  // namespace quillmere::model
