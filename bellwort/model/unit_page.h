// The unit page ("部隊"): the field armies (one per officer who leads one),
// an army's gold, food and map points, and the troop units marching with it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bellwort/model/workspace.h"
#include "editor/form.h"
#include "editor/page_table.h"

namespace bellwort::model {

inline constexpr std::string_view kUnitColumnTitles[] = {"編號", "部隊名稱", "所屬軍團", "資金", "糧草"};
bool UnitColumnNumeric(int column);
inline constexpr std::string_view kTroopColumnTitles[] = {"編號", "領隊", "兵種", "人數", "訓練", "士氣"};

// Rows stand for the officers whose field-army record is in use.
void BuildUnitList(Workspace& ws);
// "共有部隊 : n"
std::string UnitCountText(const Workspace& ws);
// The troop units of unit `officer`: those he leads, and those led by officers
// at his location. Rows stand for unit numbers 1000..2249.
void BuildTroopList(Workspace& ws, int officer);

struct UnitView {
  editor::Form form;
  int portrait = -1;  // Image5: the army's officer
};
struct TroopView {
  editor::Form form;
  int leader = -1;  // Image6: the troop's leader; -1: hide it
};

class UnitPage {
 public:
  static const editor::PageTable& Table();       // the army's boxes
  static const editor::PageTable& TroopTable();  // one troop unit's boxes
  static std::vector<std::string> Items(std::string_view control, const Workspace& ws);
  static const std::vector<std::string>& WeaponBoxes();  // CheckBox57 .. CheckBox63

  static UnitView Show(const Workspace& ws, int officer);
  static TroopView ShowTroop(const Workspace& ws, int unit);
  // The troop boxes with nothing to show: both boxes on "無", the rest empty.
  static editor::Form NoTroop();
  static editor::ConfirmResult Store(Workspace& ws, int officer, const editor::Form& form, const editor::Form& shown);
  static editor::ConfirmResult StoreTroop(Workspace& ws, int unit, const editor::Form& form, const editor::Form& shown);

  static void FillMoney(editor::Form& form);                 // CoTeam4
  static void FillTroop(editor::Form& form, bool best);      // CoTeam1 / CoTeam2
};

}  // namespace bellwort::model
