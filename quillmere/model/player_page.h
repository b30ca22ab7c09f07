// The player page: the player's own block (officer, money, experience,
// records), the game date and the spy option.
#pragma once

#include "editor/form.h"
#include "editor/officer_names.h"
#include "editor/page_table.h"
#include "formats/save/save_document.h"
#include "quillmere/model/page_state.h"

namespace quillmere::model {

using editor::ConfirmResult;
using editor::Form;

inline constexpr const char* kInvalidDate = "无效时间";

class PlayerPage {
 public:
  // Every control of the page, in the order a confirmation stores them.
  static const editor::PageTable& Table();

  static Form Show(const formats::save::SaveDocument& doc, const PageState& pages, const editor::OfficerNames& names);
  // Stores the boxes. A bad date is reported ("无效时间") and the rest still
  // stored. The player's officer is stored as the box shows it.
  static ConfirmResult Confirm(formats::save::SaveDocument& doc, PageState& pages, const Form& form);
  // "全满": the boxes at their best, spies in every city.
  static void FillUp(Form& form);
  // "回到剧本开始": the date boxes at the scenario's start.
  static void BackToStart(const formats::save::SaveDocument& doc, Form& form);
};

}  // namespace quillmere::model
