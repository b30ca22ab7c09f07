/*
 * Backs the city page: the city list, one city's form, its garrison units and the bulk officer
 * operations, all reading and writing the workspace's save buffer. The editor engine's ShowRecords
 * and ConfirmRecords handle the plain rows. The corps, policy and target boxes are own rows,
 * handled in table order by the step lambdas here. Garrison units are numbered city *
 * kUnitsPerCity + index, and the garrison list is rebuilt after each write. Operations that change
 * officers update the officer list's cells in place, then rebuild the place counts and the city
 * list's count columns.
 */
#include "bellwort/model/city_page.h"

#include "bellwort/model/boxes.h"
#include "bellwort/model/image_access.h"
#include "bellwort/model/officer_list.h"
#include "bellwort/model/officer_rules.h"
#include "bellwort/model/texts.h"

namespace bellwort::model {

namespace {

namespace f = formats::save::fields;
namespace tr = formats::save::traditional;
using editor::ComboRow;
using editor::ConfirmResult;
using editor::EditRow;
using editor::Form;
using editor::Map;
using editor::OwnRow;
using editor::Row;
using editor::Source;
using editor::Tri;
using editor::Widget;

// The aim byte and training are read through the traditional layout's reading table rather than
// the common field set.
const formats::FieldDef& kAimByte = tr::Def(tr::ReadingId::CityAimByte);
const formats::FieldDef& kTraining = tr::Def(tr::ReadingId::ArmyTraining);

// The city's boxes in the order a store writes them.
constexpr Row kCityRows[] = {
    OwnRow("EditCity10", Widget::kEdit, "城市名稱"),
    ComboRow("ComboCityType", f::CitySize, Map::kValue, Source::kFixed, kCitySizes, {}, "規模"),
    OwnRow("ComboCityKing2", Widget::kCombo, "軍團"),
    OwnRow("ComboCityKing1", Widget::kCombo, "勢力"),
    ComboRow("ComboCityLeader", f::CityMayor, Map::kOfficer, Source::kOfficers, {}, {}, "太守"),
    ChoiceRow("ComboCity1", "方針", kCityPolicies),
    OwnRow("ComboCity2", Widget::kCombo, "目標"),
    EditRow("EditCity1", f::CityPop, "人口"),
    EditRow("EditCity2", f::CityMoney, "資金"),
    EditRow("EditCity3", f::CityFood, "糧草"),
    EditRow("EditCity4", f::CityPol, "治安"),
    EditRow("EditCity5", f::CityAgr, "農業"),
    EditRow("EditCity6", f::CityCom, "商業"),
    EditRow("EditCity7", f::CityTec, "技術"),
    EditRow("EditCity8", f::CityDef, "防禦"),
    EditRow("EditCity9", f::CityMaxDef, "最大防禦"),
};
// The policy box is the only plain choice box; its value lives in CityGui.
constexpr ChoiceBox kCityChoices[] = {{"ComboCity1", &f::CityGui}};

constexpr Row kGarrisonLeadingRows[] = {
    ChoiceRow("ComboCitySoldierType", "兵種", kTroopTypes),
    EditRow("EditCity21", f::ArmyCount, "人數"),
    EditRow("EditCity22", tr::Def(tr::ReadingId::ArmyTraining), "訓練"),
    EditRow("EditCity23", f::ArmyMorale, "士氣"),
};
// The troop type box keeps the default noneStores, so choosing none writes the none value.
constexpr ChoiceBox kGarrisonChoices[] = {{"ComboCitySoldierType", &f::ArmyKind}};

constexpr int kWeaponCount = static_cast<int>(kWeapons.size());
constexpr int kUnitsPerCity = static_cast<int>(formats::save::kUnitsPerCity);
constexpr uint8_t kAllWeapons = 127;

// The leading rows come first, then one bit row per weapon, each tying WeaponBoxes()[w] to weapon
// w's mask in ArmyWeapons.
std::vector<Row> GarrisonRows() {
  std::vector<Row> rows(std::begin(kGarrisonLeadingRows), std::end(kGarrisonLeadingRows));
  for (int w = 0; w < kWeaponCount; ++w)
    rows.push_back(editor::BitRow(CityPage::WeaponBoxes()[static_cast<size_t>(w)], f::ArmyWeapons, 0,
                                  formats::save::WeaponMask(static_cast<size_t>(w)), kWeapons[static_cast<size_t>(w)]));
  return rows;
}

uint32_t Of(const Workspace& ws, const formats::FieldDef& field, int record) {
  return ws.buffer.Get(field, static_cast<size_t>(record));
}

bool IsCity(int city) { return city >= 0 && city < kCityCount; }

// The corps holding a city; -1 for none (also for a corps byte that names no corps).
int CorpsOfCity(const Workspace& ws, int city) {
  const int corps = static_cast<int>(Of(ws, f::CityGroup, city));
  return IsCorps(corps) ? corps : -1;
}

// kNone8 shows dashes; a value at or past the none item's index shows an empty cell.
std::string TroopTypeText(uint32_t type) {
  if (type == formats::save::kNone8) return std::string(kDashes);
  return type < kTroopTypes.size() - 1 ? std::string(kTroopTypes[type]) : std::string();
}

// An unselected or unchanged box writes nothing; the item past the used slots is none and writes
// kNone8.
void StoreCorpsBox(Workspace& ws, int city, const Form& form, const Form& shown) {
  const int item = form.Choice("ComboCityKing2");
  if (item < 0 || item == shown.Choice("ComboCityKing2")) return;
  const auto& used = ws.corps.UsedSlots();
  const int corps = item < static_cast<int>(used.size()) ? used[static_cast<size_t>(item)] : formats::save::kNone8;
  ws.buffer.Set(f::CityGroup, static_cast<size_t>(city), 0, corps);
}

// The target is a city only while the policy is 都市攻略; any other policy has none.
void StoreAim(Workspace& ws, int city, const Form& form, const Form& shown) {
  const bool policyChanged = form.Choice("ComboCity1") != shown.Choice("ComboCity1");
  const int aim = form.Choice("ComboCity2");
  const bool aimChanged = aim != shown.Choice("ComboCity2");
  const auto at = static_cast<size_t>(city);
  // Reads the policy from the buffer, which already holds the new one because ComboCity1 comes
  // before ComboCity2 in kCityRows and is stored first.
  if (Of(ws, f::CityGui, city) == tr::kCityPolicyAttack) {
    // Under 都市攻略, a changed aim or policy writes the chosen city, or kNone8 for -1 or any item
    // that is not a city.
    if (aimChanged || policyChanged) ws.buffer.Set(kAimByte, at, 0, IsCity(aim) ? aim : formats::save::kNone8);
  } else if (policyChanged) {
    // Leaving 都市攻略 clears the target; a non-attack policy that did not change leaves the byte as
    // it is.
    ws.buffer.Set(kAimByte, at, 0, formats::save::kNone8);
  }
}

// The officers of the list below 760 for whom `take` says yes; returns how many.
template <typename Take, typename Apply>
int ForListedOfficers(Workspace& ws, Take take, Apply apply) {
  int count = 0;
  for (auto& row : ws.officerList.rows) {
    // Records from kFirstSpecialPerson up are skipped before `take` is asked.
    if (row.record >= kFirstSpecialPerson || !take(row)) continue;
    apply(row);
    ++count;
  }
  return count;
}

// Compares the status cell's text, so it relies on the list cells being current.
bool IsFree(const ListRow& row) { return row.cells[kColStatus] == kStatuses[kFree]; }

// 君主, 都督, 太守, 一般 or 在野.
bool ServesOrFree(const ListRow& row) {
  for (int s = kRuler; s <= kFree; ++s)
    if (row.cells[kColStatus] == kStatuses[static_cast<size_t>(s)]) return true;
  return false;
}

// Free officers of the list become ordinary officers of the city's corps;
// `move` also brings them to the city.
int MakeOrdinary(Workspace& ws, int city, bool move) {
  const std::string name = CityName(city);
  const int corps = CorpsOfCity(ws, city);
  // Without move, only free officers whose home cell names this city qualify; with move, every
  // free officer does.
  const int count = ForListedOfficers(
      ws, [&](const ListRow& row) { return IsFree(row) && (move || row.cells[kColHome] == name); },
      [&](ListRow& row) {
        const auto n = static_cast<size_t>(row.record);
        // Corps, degree and live state are written before the row's cells are read again.
        ws.buffer.Set(f::PrsnGroup, n, 0, corps);
        ws.buffer.Set(f::PrsnDegree, n, 0, kOrdinary);
        ws.buffer.Set(f::PrsnLive, n, 0, 2);
        if (move) {
          ws.buffer.Set(f::PrsnHomeCity, n, 0, city);
          ws.buffer.Set(f::PrsnCurCity, n, 0, city);
        }
        // Cells are recomputed from the buffer after the writes, and only force, corps, status and
        // home are copied back.
        const auto cells = OfficerCells(ws, row.record);
        for (int c : {kColForce, kColCorps, kColStatus, kColHome}) row.cells[static_cast<size_t>(c)] = cells[static_cast<size_t>(c)];
      });
  // Places must be rebuilt before RefreshCityCounts, which reads their in-office and free texts.
  ws.places.Build(ws.buffer);
  RefreshCityCounts(ws);
  return count;
}

}  // namespace

bool CityColumnNumeric(int column) {
  // Columns from name through population, and the in-office column, are text; number, money, food
  // and free sort as numbers.
  return !((column >= kCityColName && column <= kCityColPop) || column == kCityColInOffice);
}

// Only the troop type column is text.
bool GarrisonColumnNumeric(int column) { return column != 1; }

std::vector<std::string> CityCells(const Workspace& ws, int city) {
  // Cells default to dashes, so a city with no corps keeps dashes in corps and force, and force
  // stays dashes when the corps has no force.
  std::vector<std::string> cells(kCityColumns, std::string(kDashes));
  cells[kCityColNumber] = Padded(city, 3);
  cells[kCityColName] = PlaceName(city);
  cells[kCityColMayor] = ws.names.Name(static_cast<int>(Of(ws, f::CityMayor, city)));
  const int corps = CorpsOfCity(ws, city);
  if (corps >= 0) {
    const auto& entry = ws.corps.Entry(corps);
    cells[kCityColCorps] = ws.names.Name(entry.leader);
    if (entry.HasForce()) cells[kCityColForce] = ws.names.Name(entry.ruler);
  }
  cells[kCityColPop] = std::to_string(Of(ws, f::CityPop, city));
  cells[kCityColMoney] = std::to_string(Of(ws, f::CityMoney, city));
  cells[kCityColFood] = std::to_string(Of(ws, f::CityFood, city));
  cells[kCityColInOffice] = ws.places.InOfficeText(city);
  cells[kCityColFree] = ws.places.FreeText(city);
  return cells;
}

void BuildCityList(Workspace& ws) {
  ws.cityList.Clear();
  for (int c = 0; c < kCityCount; ++c) ws.cityList.rows.push_back({c, CityCells(ws, c)});
  ws.cityList.SelectFirst();
}

void RefreshCityCounts(Workspace& ws) {
  for (auto& row : ws.cityList.rows) {
    // Only the two count columns change; the rest of each row is left as it is.
    row.cells[kCityColInOffice] = ws.places.InOfficeText(row.record);
    row.cells[kCityColFree] = ws.places.FreeText(row.record);
  }
}

void BuildGarrisonList(Workspace& ws, int city) {
  ws.garrisonList.Clear();
  if (!IsCity(city)) return;
  for (int i = 0; i < kUnitsPerCity; ++i) {
    // Units are laid out by city: with 20 units per city, city 3's units are 60..79.
    const int unit = city * kUnitsPerCity + i;
    ws.garrisonList.rows.push_back({unit,
                                    {Padded(i, 3), TroopTypeText(Of(ws, f::ArmyKind, unit)),
                                     std::to_string(Of(ws, f::ArmyCount, unit)), std::to_string(Of(ws, kTraining, unit)),
                                     std::to_string(Of(ws, f::ArmyMorale, unit))}});
  }
  ws.garrisonList.SelectFirst();
}

const editor::PageTable& CityPage::Table() {
  static const editor::PageTable table{kCityRows};
  return table;
}

const editor::PageTable& CityPage::GarrisonTable() {
  // Built once, on first use; rows is a local static too, so it lives as long as table.
  static const std::vector<Row> rows = GarrisonRows();
  static const editor::PageTable table{rows};
  return table;
}

const std::vector<std::string>& CityPage::WeaponBoxes() {
  static const std::vector<std::string> boxes = WeaponCheckBoxes(50);
  return boxes;
}

std::vector<std::string> CityPage::Items(std::string_view control, const Workspace& ws) {
  // Garrison controls are looked up in the garrison table when the city table lacks them.
  const auto& table = Table().Has(control) ? Table() : GarrisonTable();
  const auto& row = table.Find(control);
  // Boxes sourced from officers list the officers plus a none entry; fixed rows list their names.
  if (row.source == Source::kOfficers) return ws.names.OfficerItemsWithNone();
  if (!row.names.empty()) return {row.names.begin(), row.names.end()};
  if (control == "ComboCityKing2") return ws.corps.CorpsItems(ws.names);
  if (control == "ComboCityKing1") return ws.corps.ForceItems(ws.names, true);
  if (control == "ComboCity2") {
    // The target box lists the cities, then kNone.
    auto items = CityItems();
    items.emplace_back(kNone);
    return items;
  }
  return {};
}

CityView CityPage::Show(const Workspace& ws, int city) {
  CityView v;
  if (!IsCity(city)) return v;
  Form& form = v.form;
  const ImageAccess access(ws.buffer);
  // The engine gives the plain rows and ShowChoices the policy box; the name box is then
  // overwritten with the place name.
  editor::ShowRecords(Table(), access, std::span<const int>(&city, 1), NoLists(), NoText(), form);
  ShowChoices(Table(), kCityChoices, access, city, form);
  const std::string name = PlaceName(city);
  form.text["EditCity10"] = name;
  const int corps = CorpsOfCity(ws, city);
  const int corpsItems = static_cast<int>(ws.corps.UsedSlots().size());
  const int position = ws.corps.ListPositionOf(corps);
  // With no holding corps, selects the item after the used slots, the none item.
  form.choice["ComboCityKing2"] = position < 0 ? corpsItems : position;
  const int forcePosition = corps >= 0 ? ws.corps.Entry(corps).forcePosition : kUnset;
  // With no force position, the box selects index ForceCount(), past the listed forces.
  form.choice["ComboCityKing1"] = forcePosition == kUnset ? ws.corps.ForceCount() : forcePosition;
  v.aimEnabled = Of(ws, f::CityGui, city) == tr::kCityPolicyAttack;
  const uint32_t aim = Of(ws, kAimByte, city);
  // Shows kNoCityItem when the policy is not 都市攻略 or the byte is kNone8; shows the city index when
  // the byte names a city, and no item otherwise.
  form.choice["ComboCity2"] = !v.aimEnabled || aim == formats::save::kNone8 ? kNoCityItem
                              : IsCity(static_cast<int>(aim))             ? static_cast<int>(aim)
                                                                          : -1;
  // The officer buttons need a holding corps, matching the checks in FreeToOrdinary, AllFreeToCity
  // and SetLoyalty.
  v.officerButtons = corps >= 0;
  v.buttonCaptions = {"設定死亡武將到城市<" + name + ">", "設定城市<" + name + ">在野武將為一般",
                      "設定所有<在野>到城市<" + name + ">為一般", "設定城市<" + name + ">所有武將忠誠最小",
                      "設定城市<" + name + ">所有武將忠誠最大"};
  const int mayor = static_cast<int>(Of(ws, f::CityMayor, city));
  v.mayor = IsOfficer(mayor) ? mayor : -1;
  return v;
}

Form CityPage::ShowGarrison(const Workspace& ws, int unit) {
  Form form;
  const ImageAccess access(ws.buffer);
  editor::ShowRecords(GarrisonTable(), access, std::span<const int>(&unit, 1), NoLists(), NoText(), form);
  ShowChoices(GarrisonTable(), kGarrisonChoices, access, unit, form);
  return form;
}

ConfirmResult CityPage::Store(Workspace& ws, int city, const Form& form, const Form& shown) {
  if (!IsCity(city)) return {};
  ImageAccess access(ws.buffer);
  // ComboCityKing2 and ComboCity2 are written here; StoreChoice handles ComboCity1 and ignores the
  // other rows.
  const auto ownStep = [&](const Row& row, ConfirmResult&) {
    if (row.control == "ComboCityKing2") StoreCorpsBox(ws, city, form, shown);
    if (row.control == "ComboCity2") StoreAim(ws, city, form, shown);
    StoreChoice(row, kCityChoices, access, city, form, shown);
  };
  auto result = editor::ConfirmRecords(Table(), access, std::span<const int>(&city, 1), form, shown, NoLists(),
                                       NoText(), ownStep);
  const int row = ws.cityList.RowOf(city);
  // The city's list row is rebuilt after the writes so the edited cells show.
  if (row >= 0) ws.cityList.rows[static_cast<size_t>(row)].cells = CityCells(ws, city);
  return result;
}

ConfirmResult CityPage::StoreGarrison(Workspace& ws, int unit, const Form& form, const Form& shown) {
  const int row = ws.garrisonList.RowOf(unit);
  // A unit not in the current garrison list gets an empty result.
  if (row < 0) return {};
  ImageAccess access(ws.buffer);
  const auto ownStep = [&](const Row& r, ConfirmResult&) { StoreChoice(r, kGarrisonChoices, access, unit, form, shown); };
  auto result = editor::ConfirmRecords(GarrisonTable(), access, std::span<const int>(&unit, 1), form, shown, NoLists(),
                                       NoText(), ownStep);
  // Integer division recovers the city: unit 65 with 20 units per city is city 3.
  const int city = unit / kUnitsPerCity;
  const int selected = ws.garrisonList.selected;
  // Rebuilding selects the first row, so the previous selection is restored afterwards.
  BuildGarrisonList(ws, city);
  ws.garrisonList.Select(selected);
  return result;
}

bool CityPage::PolicyChosen(Form& form) {
  // Clears the target box whenever the policy changes; the return value tells whether the box
  // should be enabled.
  form.choice["ComboCity2"] = -1;
  return form.Choice("ComboCity1") == tr::kCityPolicyAttack;
}

void CityPage::FillCity(Form& form, bool best) {
  form.text["EditCity1"] = best ? "5000" : "100";
  form.text["EditCity2"] = best ? "9999990" : "10";
  form.text["EditCity3"] = best ? "9999990" : "10";
  form.text["EditCity4"] = best ? "100" : "0";
  for (const char* box : {"EditCity5", "EditCity6", "EditCity7"}) form.text[box] = best ? "1000" : "0";
  form.text["EditCity8"] = best ? "4000" : "0";
  // The maximum defence box gets 4000 for both best and worst.
  form.text["EditCity9"] = "4000";
}

void CityPage::FillGarrison(Form& form, bool best) {
  form.text["EditCity21"] = best ? "10000" : "10";
  form.text["EditCity22"] = best ? "100" : "0";
  form.text["EditCity23"] = best ? "100" : "0";
  // Every weapon box is checked or cleared along with the others.
  for (const auto& box : WeaponBoxes()) form.check[box] = best ? Tri::Checked : Tri::Unchecked;
}

void CityPage::FillAllGarrisons(Workspace& ws, int city, int typeItem) {
  if (!IsCity(city)) return;
  const auto& row = GarrisonTable().Find("ComboCitySoldierType");
  // An invalid type item yields no value, so the kinds stay as they are while the other fields are
  // still written.
  const auto type = ChoiceValue(row, kGarrisonChoices[0], typeItem);
  // Writes go straight to the buffer, not through the form, so they need no Store.
  for (int i = 0; i < kUnitsPerCity; ++i) {
    const auto unit = static_cast<size_t>(city * kUnitsPerCity + i);
    if (type) ws.buffer.Set(f::ArmyKind, unit, 0, *type);
    ws.buffer.Set(f::ArmyCount, unit, 0, 10000);
    ws.buffer.Set(kTraining, unit, 0, 200);
    ws.buffer.Set(f::ArmyMorale, unit, 0, 200);
    ws.buffer.Set(f::ArmyWeapons, unit, 0, kAllWeapons);
  }
  // Rebuilding resets the garrison selection to the first row.
  BuildGarrisonList(ws, city);
}

std::string CityPage::FreeToOrdinary(Workspace& ws, int city) {
  // An unheld city or an invalid number gives an empty message.
  if (!IsCity(city) || CorpsOfCity(ws, city) < 0) return {};
  const int count = MakeOrdinary(ws, city, false);
  return "已設定城市<" + CityName(city) + ">在野武將(" + std::to_string(count) + ")個為一般";
}

std::string CityPage::AllFreeToCity(Workspace& ws, int city) {
  if (!IsCity(city) || CorpsOfCity(ws, city) < 0) return {};
  const int count = MakeOrdinary(ws, city, true);
  return "已設定城市<" + CityName(city) + ">所有在野武將(" + std::to_string(count) + ")個為一般";
}

std::string CityPage::SetLoyalty(Workspace& ws, int city, bool best) {
  if (!IsCity(city) || CorpsOfCity(ws, city) < 0) return {};
  const std::string name = CityName(city);
  const int loyalty = best ? 250 : 0;
  // Matches officers whose home cell names this city and whose status is one of kRuler..kFree.
  const int count = ForListedOfficers(
      ws,
      [&](const ListRow& row) { return row.cells[kColHome] == name && ServesOrFree(row); },
      [&](ListRow& row) {
        ws.buffer.Set(f::PrsnZhongcheng, static_cast<size_t>(row.record), 0, loyalty);
        // Only the list's loyalty cell is updated, with no full row refresh.
        row.cells[kColLoyalty] = std::to_string(loyalty);
      });
  return "已設定城市<" + name + ">所有武將(" + std::to_string(count) + ")忠誠" + (best ? "最大" : "最小");
}

}  // namespace bellwort::model
