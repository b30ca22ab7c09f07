// The officer page: every field of one or many officers at once. Showing
// fills a Form with the values the selected officers share; confirming stores
// every box that carries a value into all of them, in the table's order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editor/form.h"
#include "editor/lists.h"
#include "editor/officer_names.h"
#include "editor/page_table.h"
#include "formats/save/save_document.h"
#include "quillmere/model/page_state.h"

namespace quillmere::model {

using editor::ConfirmResult;
using editor::Form;
using editor::Tri;

// What the officer page needs besides the document: the names and the lists.
using OfficerContext = editor::ListContext;

class OfficerPage {
 public:
  // Every control of the page: the fields in the order a confirmation stores
  // them, then the page's own controls. Each row's `place` orders the boxes of
  // its kind on the page.
  static const editor::PageTable& Table();

  // The officers the page edits: the selection, or the current officer alone when
  // nothing is selected (then a confirmation changes nobody).
  static Form Show(const formats::save::SaveDocument& doc, const PageState& pages, const OfficerContext& context);

  // Stores the form into every selected officer. `shown` is the form as it was
  // shown (its name texts decide whether a name was changed). Officers whose
  // names changed are added to `renamed`.
  static ConfirmResult Confirm(formats::save::SaveDocument& doc, const PageState& pages, const Form& form,
                               const Form& shown, const OfficerContext& context, std::vector<int>* renamed);

  // Shortcuts that change only boxes.
  static void AllSkills(Form& form);
  static void BestAbilities(Form& form);
  static void SetAllWeapons(Form& form, Tri state);
  // Shortcuts that change the document at once; they also set their box.
  static void LongLife(formats::save::SaveDocument& doc, Form& form);
  static void BestFriends(formats::save::SaveDocument& doc, Form& form);

  // Shift-JIS names of a Japanese-edition save to Big5: the selected new
  // officers, or all of them. Returns the officers converted.
  static std::vector<int> JisToBig5(formats::save::SaveDocument& doc, const PageState& pages, bool all);

  // The name boxes, whose texts the Japanese-name buttons refresh.
  static constexpr std::string_view kNameControls[] = {"Edit_Xing", "Edit_Ming", "Edit_Zi"};
};

// Officers the page works on: PrsnSelected, in number order.
std::vector<int> SelectedOfficers(const PageState& pages);

}  // namespace quillmere::model
