// The city page ("城市"): the 50 cities with their counts of officers, one
// city's boxes, its 20 garrison units, and the operations that move officers
// into a city or set its officers' loyalty.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bellwort/model/workspace.h"
#include "editor/form.h"
#include "editor/page_table.h"

namespace bellwort::model {

enum CityColumn : int {
  kCityColNumber = 0,
  kCityColName,
  kCityColMayor,
  kCityColCorps,
  kCityColForce,
  kCityColPop,
  kCityColMoney,
  kCityColFood,
  kCityColInOffice,
  kCityColFree,
  kCityColumns,
};
inline constexpr std::string_view kCityColumnTitles[] = {"編號", "城市", "太守", "軍團", "勢力",
                                                         "人口", "資金", "糧草", "在任", "在野"};
bool CityColumnNumeric(int column);
inline constexpr std::string_view kGarrisonColumnTitles[] = {"編號", "兵種", "人數", "訓練", "士氣"};
bool GarrisonColumnNumeric(int column);

std::vector<std::string> CityCells(const Workspace& ws, int city);
void BuildCityList(Workspace& ws);
// After officers changed status: every row's 在任 and 在野.
void RefreshCityCounts(Workspace& ws);
// The selected city's 20 garrison units (rows stand for unit numbers).
void BuildGarrisonList(Workspace& ws, int city);

struct CityView {
  editor::Form form;
  bool aimEnabled = false;       // ComboCity2: only for the policy 都市攻略
  bool officerButtons = false;   // CoCity7..CoCity11: only for a city held by a corps
  std::vector<std::string> buttonCaptions;  // CoCity7 .. CoCity11
  int mayor = -1;                // Image3: the governor's portrait; -1: none
};

class CityPage {
 public:
  static const editor::PageTable& Table();          // the city's boxes, in store order
  static const editor::PageTable& GarrisonTable();  // one garrison unit's boxes
  static std::vector<std::string> Items(std::string_view control, const Workspace& ws);
  static const std::vector<std::string>& WeaponBoxes();  // CheckBox50 .. CheckBox56

  static CityView Show(const Workspace& ws, int city);
  static editor::Form ShowGarrison(const Workspace& ws, int unit);
  // "寫入修改": the city's boxes, then the selected garrison unit's.
  static editor::ConfirmResult Store(Workspace& ws, int city, const editor::Form& form, const editor::Form& shown);
  // "儲存": one garrison unit.
  static editor::ConfirmResult StoreGarrison(Workspace& ws, int unit, const editor::Form& form,
                                             const editor::Form& shown);

  // ComboCity1 changed: the target box is for 都市攻略 only, and starts empty.
  static bool PolicyChosen(editor::Form& form);
  // "最大" / "最小" of the city boxes and of the garrison boxes.
  static void FillCity(editor::Form& form, bool best);
  static void FillGarrison(editor::Form& form, bool best);
  // "最大兵隊": all 20 units of the city get the type chosen in the garrison box.
  static void FillAllGarrisons(Workspace& ws, int city, int typeItem);

  // CoCity8 .. CoCity11: the message to show.
  static std::string FreeToOrdinary(Workspace& ws, int city);
  static std::string AllFreeToCity(Workspace& ws, int city);
  static std::string SetLoyalty(Workspace& ws, int city, bool best);
};

}  // namespace bellwort::model
