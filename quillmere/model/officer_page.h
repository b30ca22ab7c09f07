// The officer page: every field of one or many officers at once. Showing
// fills a Form with the values the selected officers share; confirming stores
// every box that carries a value into all of them, in a fixed order.
#pragma once

#include <array>
#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include "editor/form.h"
#include "quillmere/model/lists.h"
#include "quillmere/model/officer_names.h"
#include "quillmere/model/session.h"

namespace quillmere {

// What the officer page needs besides the document: the names and the lists.
struct OfficerContext {
  const OfficerNames& names;
  const CorpsList& corps;
  const FieldArmies& armies;
};

class OfficerPage {
 public:
  // The control names, for the window to create and bind.
  static const std::vector<std::string>& ComboControls();
  static const std::vector<std::string>& CheckControls();  // skills CB_Sbj and weapons CB_SB1..7
  // The skill box of byte b, bit position j (0 = 0x80): "CB_Sbj"; empty where the bit is unused.
  static std::string SkillControl(int byte, int position);

  // The entries of a combo box.
  static std::vector<std::string> Items(std::string_view combo, const OfficerContext& context);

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
};

// Officers the page works on: PrsnSelected, in number order.
std::vector<int> SelectedOfficers(const PageState& pages);

}  // namespace quillmere
