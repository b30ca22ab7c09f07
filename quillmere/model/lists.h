// The lists Quillmere's pages share besides the officer names: the forces
// (by their rulers' names, with the conversions between a force's slot and
// its list position), the corps and the field armies.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editor/lists.h"
#include "editor/officer_names.h"
#include "editor/page_table.h"
#include "editor/slots.h"
#include "formats/save/save_document.h"

namespace quillmere::model {

// The forces in use (`ForceUsed` not 0xFF), in slot order, each named by its ruler.
struct ForceList {
  editor::SlotList slots;
  std::vector<std::string> names;  // the rulers' names; "无" for a force without a ruler

  static ForceList Build(const formats::save::SaveDocument& doc, const editor::OfficerNames& officers);
  int Count() const { return slots.Count(); }
  int PositionOf(int64_t slot) const { return slots.PositionOf(slot); }
  int SlotAt(int position) const { return slots.SlotAt(position); }
  // A force's name by its slot; "无" for a slot without a force.
  std::string NameOf(int64_t slot) const;
};

// After the corps list or the field armies changed, the entry of a corps box
// ("无", then the corps) or of a location box (the cities, the field armies,
// then "未知") that names what `entry` named before; -1 when that is gone.
int SameCorpsEntry(const editor::CorpsList& before, const editor::CorpsList& after, int entry);
int SameLocationEntry(const editor::FieldArmies& before, const editor::FieldArmies& after, int entry);

// Every list a page may need, as the window holds them.
struct PageLists {
  const editor::OfficerNames& names;
  const editor::CorpsList& corps;
  const editor::FieldArmies& armies;
  const ForceList& forces;

  editor::ListContext Context() const { return {names, corps, armies}; }
};

// The hint of the pages whose confirmations only change the document in memory.
inline constexpr const char* kConfirmThenStoreHint = "提示：\"确认修改\"之后再选择\"保存存档\"，方可使修改生效";

// A message box of a page's own: its text and caption (empty: the program's name).
struct Notice {
  std::string text;
  std::string caption;
  bool operator==(const Notice&) const = default;
};

// What a page's action did: the conversion error that stopped it, the
// messages to show, and whether the document changed (the window then
// rebuilds the lists that depend on it).
struct ActionResult {
  std::optional<std::string> error;
  std::vector<Notice> notices;
  bool changed = false;

  bool ok() const { return !error && notices.empty(); }
  static ActionResult Refused(std::string text, std::string caption = {}) {
    ActionResult r;
    r.notices.push_back({std::move(text), std::move(caption)});
    return r;
  }
};

}  // namespace quillmere::model
