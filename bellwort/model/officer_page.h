// The officer page ("武將"): one officer's identity, family, standing,
// abilities, skills, personality, portrait, private troops and intimacy.
//
// Showing fills a Form from SaveBuffer; storing ("寫入修改") writes back, in
// the page table's order, what the user changed: a box left as it was shown
// stores nothing, so an officer stored untouched keeps every byte, also the
// values the boxes can only show as "無" (a relative numbered 900, a corps byte
// of 60). The first box that is not a number stops the store there.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bellwort/model/workspace.h"
#include "editor/form.h"
#include "editor/page_table.h"

namespace bellwort::model {

using editor::ConfirmResult;
using editor::Form;
using editor::Tri;

// What the page shows of an officer besides the boxes' values.
struct OfficerView {
  Form form;
  bool serving = false;       // officers 0..759: status, abilities, skills and troops groups shown
  bool newOfficer = false;    // 650..759: the personality group shown
  bool cityEnabled = false;   // ComboSoldierCity: the officer is in a city or nowhere
  bool placeEnabled = false;  // ComboLocat: the officer serves a force
  int portrait = -1;          // the portrait index to draw into Image1; -1: hide it
};

// What a store changed besides the officer's own record.
struct OfficerStored {
  ConfirmResult result;
  bool statusChanged = false;  // the place counts and the city list were refreshed
};

class OfficerPage {
 public:
  // Every control of the page, in the order a store writes them.
  static const editor::PageTable& Table();
  // The private-troops group alone ("儲存私兵").
  static const editor::PageTable& TroopTable();
  // The items of a combo box of the page.
  static std::vector<std::string> Items(std::string_view control, const Workspace& ws);
  // Control names of the skill and weapon check boxes.
  static const std::vector<std::string>& SkillBoxes();   // CheckBox1 .. CheckBox42
  static const std::vector<std::string>& WeaponBoxes();  // CheckBox43 .. CheckBox49

  static OfficerView Show(const Workspace& ws, int officer);
  // "寫入修改": `shown` is the form as it was shown.
  static OfficerStored Store(Workspace& ws, int officer, const Form& form, const Form& shown);
  // "儲存私兵": officers below 760.
  static ConfirmResult StoreTroops(Workspace& ws, int officer, const Form& form, const Form& shown);

  // Buttons that only fill boxes.
  static void SetAllSkills(Form& form, bool on);
  static void SetTroops(Form& form, int officer, bool best);     // "全部最大" / "全部最小" of the troops
  static void SetAbilities(Form& form, int officer, bool best);  // "全部最大" / "全部最小" of the abilities
  // ComboTitle changed: the merit box gets the rank's lower bound.
  static void RankChosen(Form& form);
  // ComboSoldierHome changed: the city box follows it when the officer is in a city.
  static void HomeChosen(Form& form, const OfficerView& shown);
};

}  // namespace bellwort::model
