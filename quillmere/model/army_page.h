// The unit page: the garrisons of the cities, the field armies outside them
// and the units that march with them, and the buttons that reinforce them.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "editor/form.h"
#include "editor/page_table.h"
#include "editor/report_list.h"
#include "formats/save/save_document.h"
#include "quillmere/model/lists.h"
#include "quillmere/model/page_state.h"

namespace quillmere::model {

// Where the reinforcement buttons take their troop types from: a
// pseudo-random number, taken modulo the number of types.
using RandomNumbers = std::function<uint32_t()>;

class ArmyPage {
 public:
  // Every box: the unit's, then the field army's, then "全选".
  static const editor::PageTable& Table();

  // ListView_ArmyCity ("城内"), ListView_ArmyOutCast ("城外__军势"), ListView_Army ("部队").
  static std::vector<editor::ReportColumn> CityColumns();
  static std::vector<editor::ReportColumn> OutCastColumns();
  static std::vector<editor::ReportColumn> UnitColumns();
  static std::vector<editor::ReportRow> CityRows(const formats::save::SaveDocument& doc, const PageLists& lists);
  static std::vector<editor::ReportRow> OutCastRows(const formats::save::SaveDocument& doc, const PageLists& lists);
  // The chosen city's 20 garrison slots, or the chosen field army's units
  // and a last row "新建" for the first free unit slot.
  static std::vector<editor::ReportRow> UnitRows(const formats::save::SaveDocument& doc, const PageState& pages);

  // Choosing in the three lists.
  static void ChooseCity(PageState& pages, int city);
  static void ChooseFieldArmy(PageState& pages, int leader);
  static void ChooseNothing(PageState& pages);
  // Whether the current unit is the "新建" row of the chosen field army.
  static bool IsNewUnit(const formats::save::SaveDocument& doc, const PageState& pages);

  // After a load: the first field army, if any, is the current one.
  static void AfterLoad(PageState& pages, const editor::FieldArmies& armies);
  // After the field armies changed: a current field army that is gone is no longer chosen.
  static void KeepFieldArmy(PageState& pages, const editor::FieldArmies& armies);

  // The field army's and the unit's boxes.
  static editor::Form Show(const formats::save::SaveDocument& doc, const PageState& pages, const PageLists& lists);
  // The unit's boxes alone (a unit chosen in the list).
  static editor::Form ShowUnit(const formats::save::SaveDocument& doc, const PageState& pages,
                               const PageLists& lists);
  // CB_ABAll: the seven weapon boxes take its state.
  static void SetAllWeapons(editor::Form& form, editor::Tri state);
  // "确认修改": the unit (a "新建" row joins the field army first), then the
  // field army (a new leader takes its units along; "无" releases them).
  static editor::ConfirmResult Confirm(formats::save::SaveDocument& doc, const PageState& pages,
                                       const editor::Form& form, const editor::Form& shown, const PageLists& lists);

  // Which reinforcement buttons can act.
  struct Buttons {
    bool unit = false;       // "部队增强"
    bool fieldArmy = false;  // "军势增强"
    bool city = false;       // "城增强(中)", "城增强(强)"
  };
  static Buttons Enabled(const formats::save::SaveDocument& doc, const PageState& pages);

  // "部队增强": the current unit at its best; its boxes show it.
  static bool ReinforceUnit(formats::save::SaveDocument& doc, const PageState& pages, editor::Form& form);
  // "军势增强": every unit of the field army, and its gold and food; the boxes show them.
  static bool ReinforceFieldArmy(formats::save::SaveDocument& doc, const PageState& pages,
                                 const RandomNumbers& random, editor::Form& form);
  enum class Strength { kMedium, kStrong };
  // "城增强(中)", "城增强(强)": the current city's first 5 or 10 garrison slots.
  static bool ReinforceCity(formats::save::SaveDocument& doc, const PageState& pages, const RandomNumbers& random,
                            Strength strength);
  // "所有城市获得基本军队", "所有城市获得超强军队": every city held by a corps.
  static void ReinforceAllCities(formats::save::SaveDocument& doc, const RandomNumbers& random, Strength strength);
};

}  // namespace quillmere::model
