// The player page: the player's own block (officer, money, experience,
// records), the game date and the spy option.
#pragma once

#include <string>
#include <vector>

#include "formats/save/save_document.h"
#include "editor/form.h"
#include "quillmere/model/officer_names.h"
#include "quillmere/model/session.h"

namespace quillmere {

inline constexpr const char* kInvalidDate = "无效时间";

class PlayerPage {
 public:
  static Form Show(const formats::save::SaveDocument& doc, const PageState& pages, const OfficerNames& names);
  // Stores the boxes. A bad date is reported ("无效时间") and the rest still stored.
  static ConfirmResult Confirm(formats::save::SaveDocument& doc, PageState& pages, const Form& form);
  // "全满": the boxes at their best, spies in every city.
  static void FillUp(Form& form);
  // "回到剧本开始": the date boxes at the scenario's start.
  static void BackToStart(const formats::save::SaveDocument& doc, Form& form);
};

}  // namespace quillmere
