/*
 * Builds the unit page from a single row table and turns the save document's unit and field-army
 * arrays into list rows and form boxes, then back again. BuildRows creates the table once, and two
 * slices of it are used. The first kUnitRowCount rows edit one unit. The six rows after the leader
 * row edit the field-army record, which is indexed by its leader. PageState's CurArmyCity,
 * CurOutCast and CurArmy select what is shown, and each Choose function sets one of city or field
 * army and clears the other. Slots from kFirstFieldUnit on belong to a field army through
 * ArmyOwner, with -1 marking a free slot, and the reinforcement functions write straight into the
 * document.
 */
#include "quillmere/model/army_page.h"

#include <algorithm>
#include <array>
#include <string>

#include "quillmere/model/page_rows.h"
#include "formats/save/names.h"
#include "formats/text/names.h"
#include "quillmere/model/city_page.h"
#include "quillmere/model/forces.h"

namespace quillmere::model {

namespace {

using namespace page_rows;
using editor::ReportRow;

constexpr std::string_view kLeader = "ComboBox_ArmyLeader", kKind = "ComboBox_ArmyBingzhong",
                           kCount = "Edit_ArmyBingshu", kExp = "Edit_ArmyJingyan", kMorale = "Edit_ArmyShiqi",
                           kMoney = "Edit_ArmyMoney", kFood = "Edit_ArmyFood", kAllWeapons = "CB_ABAll";
// The rows are kind, count, experience and morale, then one box per weapon bit. These rows lead
// the table, so UnitRowsTable takes exactly this many from its front.
constexpr size_t kUnitRowCount = 4 + save::kWeaponBitCount;
constexpr uint8_t kAllWeaponBits = 0xFF;  // the seven weapons and the unused top bit

// Names CB_AB1 upward, one per weapon bit, built on the first call. Index w pairs with
// save::WeaponMask(w) in BuildRows and with the boxes SetAllWeapons and ReinforceUnit set.
const std::array<std::string, save::kWeaponBitCount>& WeaponControls() {
  static const auto names = [] {
    std::array<std::string, save::kWeaponBitCount> list;
    for (size_t w = 0; w < list.size(); ++w) list[w] = "CB_AB" + std::to_string(w + 1);
    return list;
  }();
  return names;
}

// UnitRowsTable and FieldArmyRowsTable slice this vector by position. Inserting or reordering rows
// before the leader row shifts both slices.
std::vector<Row> BuildRows() {
  std::vector<Row> rows = {
      ComboRow(kKind, f::ArmyKind, Map::kTroopType, Source::kNoneThenFixed, sn::kTroopTypes, {}, "兵种"),
      EditRow(kCount, f::ArmyCount, "兵数"),
      EditRow(kExp, f::ArmyExp, "经验"),
      EditRow(kMorale, f::ArmyMorale, "士气"),
  };
  // Each weapon box reads and writes only its own bit of ArmyWeapons, selected by WeaponMask(w).
  for (size_t w = 0; w < save::kWeaponBitCount; ++w)
    rows.push_back(editor::BitRow(WeaponControls()[w], f::ArmyWeapons, 0, save::WeaponMask(w), sn::kWeapons[w]));
  // The field army: the leader is the page's own step; X, Y, gold, food, start X, start Y in the order stored.
  rows.push_back(
      editor::WithPickLabel(editor::OwnRow(kLeader, Widget::kCombo, "将领", Source::kOfficers), "Label_ArmyLeader"));
  rows.push_back(EditRow("Edit_ArmyX", f::OutCastX, "坐标X"));
  rows.push_back(EditRow("Edit_ArmyY", f::OutCastY, "坐标Y"));
  rows.push_back(EditRow(kMoney, f::OutCastMoney, "金钱"));
  rows.push_back(EditRow(kFood, f::OutCastFood, "兵粮"));
  rows.push_back(EditRow("Edit_ArmyStartX", f::OutCastStartX, "出发X"));
  rows.push_back(EditRow("Edit_ArmyStartY", f::OutCastStartY, "出发Y"));
  // 全选 is a page-owned box with no document field, so Confirm never stores it. SetAllWeapons
  // copies its state onto the weapon boxes.
  rows.push_back(editor::OwnRow(kAllWeapons, Widget::kCheck, "全选"));
  return rows;
}

const editor::PageTable& UnitRowsTable() {
  // Covers kind, count, experience, morale and the weapon boxes, all stored into the unit slot.
  static const editor::PageTable table{ArmyPage::Table().Rows().subspan(0, kUnitRowCount)};
  return table;
}
// The field army's boxes after its leader.
const editor::PageTable& FieldArmyRowsTable() {
  // Skips the leader row at kUnitRowCount and takes the six edits X, Y, gold, food, start X and
  // start Y. The leader and 全选 are handled by hand in Show and Confirm.
  static const editor::PageTable table{ArmyPage::Table().Rows().subspan(kUnitRowCount + 1, 6)};
  return table;
}

constexpr std::string_view kCityCaptions[] = {"编号", "城市", "军团", "太守"};
constexpr int kCityWidths[] = {40, 52, 104, 60};
constexpr std::string_view kOutCastCaptions[] = {"编号", "将领", "军团", "金钱", "兵粮", "坐标X", "坐标Y"};
constexpr int kOutCastWidths[] = {40, 60, 104, 60, 60, 46, 46};
constexpr std::string_view kUnitCaptions[] = {"编号", "兵种", "兵力", "经验", "士气"};
constexpr int kUnitWidths[] = {44, 64, 52, 44, 44};

// Callers range-check first (IsUnit, IsCity, UnitsOf), because a negative n would wrap to a huge
// size_t.
size_t At(int n) { return static_cast<size_t>(n); }

// Units the file holds: a scenario has the garrisons and the first 50 field-army units.
int UnitLimit(const SaveDocument& doc) {
  return static_cast<int>(doc.layout == save::Layout::Scenario ? save::kScenarioUnitCount : save::kUnitCount);
}
// Slots below this are the cities' garrisons, kUnitsPerCity per city. Field-army units start here,
// which is why UnitsOf and FirstFreeUnit begin their scans at this slot.
constexpr int kFirstFieldUnit = static_cast<int>(save::kGarrisonUnitCount);

bool IsCity(int city) { return city >= 0 && city < static_cast<int>(save::kCityCount); }
bool IsUnit(const SaveDocument& doc, int unit) { return unit >= 0 && unit < UnitLimit(doc); }

// Scans only field-army slots in index order, so the units come back ascending. A garrison slot is
// never returned, even if its owner matches.
std::vector<int> UnitsOf(const SaveDocument& doc, int leader) {
  std::vector<int> units;
  for (int u = kFirstFieldUnit; u < UnitLimit(doc); ++u)
    if (doc.ArmyOwner[At(u)] == leader) units.push_back(u);
  return units;
}

// Returns the lowest field-army slot with owner -1, or -1 when every slot up to UnitLimit is
// owned. UnitRows offers this slot as the 新建 row.
int FirstFreeUnit(const SaveDocument& doc) {
  for (int u = kFirstFieldUnit; u < UnitLimit(doc); ++u)
    if (doc.ArmyOwner[At(u)] == -1) return u;
  return -1;
}

ReportRow UnitRow(const SaveDocument& doc, int unit) {
  const size_t u = At(unit);
  // An empty kind shows as a blank unit with zeros, whatever the count, experience and morale
  // fields hold.
  if (doc.ArmyKind[u] == save::kNone8) return {unit, {std::to_string(unit), "--", "0", "0", "0"}};
  return {unit,
          {std::to_string(unit), std::string(sn::NameOr(sn::kTroopTypes, doc.ArmyKind[u], "--")),
           std::to_string(doc.ArmyCount[u]), std::to_string(doc.ArmyExp[u]), std::to_string(doc.ArmyMorale[u])}};
}

// An out-of-range unit resets the unit boxes to kind entry 0, zero numbers and unchecked weapons
// instead of reading the document. This covers CurArmy -1 for a field army with no unit chosen.
void ShowUnitInto(const SaveDocument& doc, int unit, const PageLists& lists, Form& form) {
  if (!IsUnit(doc, unit)) {
    form.choice[std::string(kKind)] = 0;
    for (auto box : {kCount, kExp, kMorale}) form.text[std::string(box)] = "0";
    for (const auto& box : WeaponControls()) form.check[box] = editor::Tri::Unchecked;
    return;
  }
  ShowOneInto(UnitRowsTable(), doc, unit, lists.Context(), form);
}

// Raises a unit to at least the given values.
void RaiseTo(SaveDocument& doc, size_t u, uint16_t count, uint16_t exp, uint8_t morale) {
  // Each field keeps the larger value. For example, a count of 7000 raised to 5000 stays 7000,
  // while 3000 becomes 5000.
  doc.ArmyCount[u] = std::max(doc.ArmyCount[u], count);
  doc.ArmyExp[u] = std::max(doc.ArmyExp[u], exp);
  doc.ArmyMorale[u] = std::max(doc.ArmyMorale[u], morale);
}

// Returns a type from 0 to types-1. For example, random() returning 20 with 9 types gives type 2.
uint8_t RandomType(const RandomNumbers& random, uint32_t types) { return static_cast<uint8_t>(random() % types); }

// Only an empty slot gets a type, so an existing troop type is never replaced here.
void FillEmptyType(SaveDocument& doc, size_t u, const RandomNumbers& random, uint32_t types) {
  if (doc.ArmyKind[u] == save::kNone8) doc.ArmyKind[u] = RandomType(random, types);
}

// The garrison slots 20c .. 20c + count - 1.
template <typename Fn>
void ForGarrison(int city, int count, Fn fn) {
  // For example, city 3 with count 5 visits slots 60 to 64.
  for (int i = 0; i < count; ++i) fn(At(city) * save::kUnitsPerCity + At(i));
}

// 城增强(中): empty slots among the first five get one of the first nine types. All five are raised to
// at least 5000 troops, 100 experience and 100 morale, and their weapons are left as they are.
void Medium(SaveDocument& doc, int city, const RandomNumbers& random) {
  ForGarrison(city, 5, [&](size_t u) {
    FillEmptyType(doc, u, random, 9);
    RaiseTo(doc, u, 5000, 100, 100);
  });
}

}  // namespace

// Built on the first call and shared by every caller, including the two slice tables.
const editor::PageTable& ArmyPage::Table() {
  static const std::vector<Row> rows = BuildRows();
  static const editor::PageTable table{rows};
  return table;
}

std::vector<editor::ReportColumn> ArmyPage::CityColumns() {
  return editor::CommonColumns(kCityCaptions, kCityWidths, 1, 3);
}
std::vector<editor::ReportColumn> ArmyPage::OutCastColumns() {
  return editor::CommonColumns(kOutCastCaptions, kOutCastWidths, 1, 2);
}
std::vector<editor::ReportColumn> ArmyPage::UnitColumns() {
  return editor::CommonColumns(kUnitCaptions, kUnitWidths, 1, 1);
}

std::vector<ReportRow> ArmyPage::CityRows(const SaveDocument& doc, const PageLists& lists) {
  std::vector<ReportRow> rows;
  // One row per city; each row's id is the city index used by ChooseCity.
  for (int c = 0; c < static_cast<int>(save::kCityCount); ++c)
    rows.push_back({c,
                    {std::to_string(c), std::string(formats::text::CityNames()[At(c)]),
                     CityPage::CorpsCell(doc, lists, c), CityPage::MayorCell(doc, lists, c)}});
  return rows;
}

std::vector<ReportRow> ArmyPage::OutCastRows(const SaveDocument& doc, const PageLists& lists) {
  std::vector<ReportRow> rows;
  // Lists only the leaders in the field-army list, in that list's order. Each row's id is the
  // leader, and the OutCast fields are indexed by him.
  for (int k : lists.armies.leaders) {
    const size_t i = At(k);
    rows.push_back({k,
                    {std::to_string(k), lists.names.Name(k), lists.corps.EntryOf(doc.PrsnGroup[i]),
                     std::to_string(doc.OutCastMoney[i]), std::to_string(doc.OutCastFood[i]),
                     std::to_string(doc.OutCastX[i]), std::to_string(doc.OutCastY[i])}});
  }
  return rows;
}

std::vector<ReportRow> ArmyPage::UnitRows(const SaveDocument& doc, const PageState& pages) {
  std::vector<ReportRow> rows;
  // A chosen city takes precedence over a field army. With neither chosen, the list is empty.
  if (IsCity(pages.CurArmyCity)) {
    ForGarrison(pages.CurArmyCity, static_cast<int>(save::kUnitsPerCity),
                [&](size_t u) { rows.push_back(UnitRow(doc, static_cast<int>(u))); });
  } else if (forces::IsOfficer(pages.CurOutCast)) {
    for (int u : UnitsOf(doc, pages.CurOutCast)) rows.push_back(UnitRow(doc, u));
    // A trailing row flagged true offers the first free slot. No such row appears when every
    // field-army slot is owned.
    if (const int free = FirstFreeUnit(doc); free >= 0)
      rows.push_back({free, {std::to_string(free), "新建", "0", "0", "0"}, true});
  }
  return rows;
}

void ArmyPage::ChooseCity(PageState& pages, int city) {
  pages.CurOutCast = PageState::kNoOutCast;
  pages.CurArmyCity = city;
  // The current unit becomes the city's first garrison slot; for example, city 2 selects unit 40.
  pages.CurArmy = city * static_cast<int>(save::kUnitsPerCity);
}

void ArmyPage::ChooseFieldArmy(PageState& pages, int leader) {
  pages.CurArmyCity = PageState::kNoArmyCity;
  pages.CurOutCast = leader;
  // No unit is current until a row of UnitRows is picked. Show then blanks the unit boxes.
  pages.CurArmy = -1;
}

void ArmyPage::ChooseNothing(PageState& pages) {
  pages.CurArmyCity = PageState::kNoArmyCity;
  pages.CurOutCast = PageState::kNoOutCast;
  pages.CurArmy = -1;
}

void ArmyPage::AfterLoad(PageState& pages, const editor::FieldArmies& armies) {
  // An empty list leaves the page state unchanged.
  if (!armies.leaders.empty()) ChooseFieldArmy(pages, armies.leaders.front());
}

void ArmyPage::KeepFieldArmy(PageState& pages, const editor::FieldArmies& armies) {
  // A negative position means the leader no longer leads a field army, so the city, field army and
  // unit choices are all cleared.
  if (forces::IsOfficer(pages.CurOutCast) && armies.PositionOf(pages.CurOutCast) < 0) ChooseNothing(pages);
}

Form ArmyPage::ShowUnit(const SaveDocument& doc, const PageState& pages, const PageLists& lists) {
  Form form;
  ShowUnitInto(doc, pages.CurArmy, lists, form);
  return form;
}

void ArmyPage::SetAllWeapons(Form& form, editor::Tri state) {
  for (const auto& box : WeaponControls()) form.check[box] = state;
}

bool ArmyPage::IsNewUnit(const SaveDocument& doc, const PageState& pages) {
  // True only for a free slot (owner -1) in the field-army range while a field army is chosen,
  // that is, the 新建 row. A garrison slot never counts.
  return forces::IsOfficer(pages.CurOutCast) && pages.CurArmy >= kFirstFieldUnit && IsUnit(doc, pages.CurArmy) &&
         doc.ArmyOwner[At(pages.CurArmy)] == -1;
}

Form ArmyPage::Show(const SaveDocument& doc, const PageState& pages, const PageLists& lists) {
  Form form;
  const int k = pages.CurOutCast;
  if (forces::IsOfficer(k)) {
    // The leader box's choice value is the leader's officer index.
    form.choice[std::string(kLeader)] = k;
    ShowOneInto(FieldArmyRowsTable(), doc, k, lists.Context(), form);
  } else {
    // With no field army chosen, the boxes get fixed placeholders: entry 0, zero gold and food,
    // and -1 coordinates.
    form.choice[std::string(kLeader)] = 0;
    form.text[std::string(kMoney)] = form.text[std::string(kFood)] = "0";
    for (auto box : {"Edit_ArmyX", "Edit_ArmyY", "Edit_ArmyStartX", "Edit_ArmyStartY"}) form.text[box] = "-1";
  }
  // The unit boxes are filled in both cases, so a garrison unit still shows.
  ShowUnitInto(doc, pages.CurArmy, lists, form);
  return form;
}

editor::ConfirmResult ArmyPage::Confirm(SaveDocument& doc, const PageState& pages, const Form& form,
                                        const Form& shown, const PageLists& lists) {
  editor::ConfirmResult result;
  const int k = pages.CurOutCast;
  const int unit = pages.CurArmy;
  // The unit is handled first. A 新建 slot is given to the field army before its boxes are stored,
  // so it stays owned even when the store reports an error.
  if (IsUnit(doc, unit)) {
    if (IsNewUnit(doc, pages)) doc.ArmyOwner[At(unit)] = static_cast<int16_t>(k);
    result = ConfirmOne(UnitRowsTable(), doc, unit, form, shown, lists.Context());
    if (!result.ok()) return result;
  }
  // A garrison unit ends here, because the field-army part needs a chosen leader.
  if (!forces::IsOfficer(k)) return result;
  const int leader = form.Choice(kLeader);
  // Units move only when the leader box changed. A negative choice means the box has no entry.
  if (leader >= 0 && leader != shown.Choice(kLeader)) {
    // A choice that is not an officer, such as 无, frees every unit of the army.
    const bool release = !forces::IsOfficer(leader);
    // When passing to a new leader, units whose kind is empty are skipped and stay owned by k.
    for (int u : UnitsOf(doc, k)) {
      if (release)
        doc.ArmyOwner[At(u)] = -1;
      else if (doc.ArmyKind[At(u)] != save::kNone8)
        doc.ArmyOwner[At(u)] = static_cast<int16_t>(leader);
    }
    // The record stays at index k; only its leader field changes, set to -1 on release.
    doc.OutCastLeader[At(k)] = static_cast<int16_t>(release ? -1 : leader);
  }
  // The six field-army edits are stored into record k even after a leader change.
  return ConfirmOne(FieldArmyRowsTable(), doc, k, form, shown, lists.Context());
}

ArmyPage::Buttons ArmyPage::Enabled(const SaveDocument& doc, const PageState& pages) {
  Buttons buttons;
  // 部队增强 needs a real unit; the 新建 slot has nothing to reinforce yet.
  buttons.unit = IsUnit(doc, pages.CurArmy) && !IsNewUnit(doc, pages);
  buttons.fieldArmy = forces::IsOfficer(pages.CurOutCast);
  buttons.city = IsCity(pages.CurArmyCity);
  return buttons;
}

bool ArmyPage::ReinforceUnit(SaveDocument& doc, const PageState& pages, Form& form) {
  // Writes the document directly and mirrors the values into the form, so the boxes match what is
  // stored.
  if (!Enabled(doc, pages).unit) return false;
  const size_t u = At(pages.CurArmy);
  doc.ArmyCount[u] = 10000;
  doc.ArmyExp[u] = 200;
  doc.ArmyMorale[u] = 200;
  // Every bit is set, matching the checked weapon boxes and 全选 below.
  doc.ArmyWeapons[u] = kAllWeaponBits;
  form.text[std::string(kCount)] = "10000";
  form.text[std::string(kExp)] = form.text[std::string(kMorale)] = "200";
  for (const auto& box : WeaponControls()) form.check[box] = editor::Tri::Checked;
  form.check[std::string(kAllWeapons)] = editor::Tri::Checked;
  return true;
}

bool ArmyPage::ReinforceFieldArmy(SaveDocument& doc, const PageState& pages, const RandomNumbers& random,
                                  Form& form) {
  if (!Enabled(doc, pages).fieldArmy) return false;
  const int k = pages.CurOutCast;
  // An empty kind gets one of the first nine types. Unlike RaiseTo, the values are set outright,
  // so a unit above them is lowered to 10000/200/200.
  for (int unit : UnitsOf(doc, k)) {
    const size_t u = At(unit);
    FillEmptyType(doc, u, random, 9);
    doc.ArmyCount[u] = 10000;
    doc.ArmyExp[u] = 200;
    doc.ArmyMorale[u] = 200;
    doc.ArmyWeapons[u] = kAllWeaponBits;
  }
  // Gold and food are indexed by the leader k, as every OutCast array is.
  doc.OutCastMoney[At(k)] = doc.OutCastFood[At(k)] = 999999;
  form.text[std::string(kMoney)] = form.text[std::string(kFood)] = "999999";
  return true;
}

bool ArmyPage::ReinforceCity(SaveDocument& doc, const PageState& pages, const RandomNumbers& random,
                             Strength strength) {
  const int city = pages.CurArmyCity;
  if (!IsCity(city)) return false;
  // Medium works on five slots with nine types, raised to 5000/100/100, with weapons untouched.
  if (strength == Strength::kMedium) {
    Medium(doc, city, random);
    return true;
  }
  // Strong works on ten slots; empty slots may get any troop type. Each slot is raised to
  // 10000/200/200 and all weapon bits are set.
  ForGarrison(city, 10, [&](size_t u) {
    FillEmptyType(doc, u, random, save::kTroopTypeCount);
    RaiseTo(doc, u, 10000, 200, 200);
    doc.ArmyWeapons[u] = kAllWeaponBits;
  });
  return true;
}

void ArmyPage::ReinforceAllCities(SaveDocument& doc, const RandomNumbers& random, Strength strength) {
  for (int city = 0; city < static_cast<int>(save::kCityCount); ++city) {
    // A city whose corps number names no corps in use is no one's.
    if (!forces::CorpsInUse(doc, doc.CityGroup[At(city)])) continue;
    if (strength == Strength::kMedium) {
      Medium(doc, city, random);
      continue;
    }
    // "所有城市获得超强军队": every slot takes a new type; the weapons stay.
    ForGarrison(city, 10, [&](size_t u) {
      // The type is drawn from the first eight, replacing any existing kind, including one already
      // set.
      doc.ArmyKind[u] = RandomType(random, 8);
      RaiseTo(doc, u, 10000, 200, 200);
    });
  }
}

}  // namespace quillmere::model
