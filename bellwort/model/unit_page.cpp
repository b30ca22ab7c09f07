#include "bellwort/model/unit_page.h"

#include "bellwort/model/boxes.h"
#include "bellwort/model/image_access.h"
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
using editor::Row;
using editor::Source;
using editor::Tri;

// The army's boxes by their offsets +5 .. +64, in the order a store writes them.
constexpr Row kUnitRows[] = {
    EditRow("EditTeam1", f::OutCastMoney, "資金"),
    EditRow("EditTeam2", f::OutCastFood, "糧草"),
    EditRow("EditTeam3", f::OutCastStartX, "座標X"),
    EditRow("EditTeam4", f::OutCastStartY, "座標Y"),
    EditRow("EditTeam5", f::OutCastX, "起點X"),
    EditRow("EditTeam6", f::OutCastY, "起點Y"),
    EditRow("EditTeam7", tr::Def(tr::ReadingId::OutCastEndX), "終點X"),
    EditRow("EditTeam8", tr::Def(tr::ReadingId::OutCastEndY), "終點Y"),
};

constexpr Row kTroopLeadingRows[] = {
    ComboRow("ComboTeam1", f::ArmyOwner, Map::kOfficer, Source::kOfficers, {}, {}, "領隊"),
    ChoiceRow("ComboTeam2", "兵種", kTroopTypes),
    EditRow("EditTeam11", f::ArmyCount, "人數"),
    EditRow("EditTeam12", tr::Def(tr::ReadingId::ArmyTraining), "訓練"),
    EditRow("EditTeam13", f::ArmyMorale, "士氣"),
};
constexpr ChoiceBox kTroopChoices[] = {{"ComboTeam2", &f::ArmyKind}};

constexpr int kWeaponCount = static_cast<int>(kWeapons.size());
constexpr int kFirstFieldUnit = static_cast<int>(formats::save::kGarrisonUnitCount);
constexpr int kUnitCount = static_cast<int>(formats::save::kUnitCount);

uint32_t Of(const Workspace& ws, const formats::FieldDef& field, int record) {
  return ws.buffer.Get(field, static_cast<size_t>(record));
}

std::vector<Row> TroopRows() {
  std::vector<Row> rows(std::begin(kTroopLeadingRows), std::end(kTroopLeadingRows));
  for (int w = 0; w < kWeaponCount; ++w)
    rows.push_back(editor::BitRow(UnitPage::WeaponBoxes()[static_cast<size_t>(w)], f::ArmyWeapons, 0,
                                  formats::save::WeaponMask(static_cast<size_t>(w)), kWeapons[static_cast<size_t>(w)]));
  return rows;
}

std::string TroopType(uint32_t type) {
  if (type == formats::save::kNone8) return std::string(kDashes);
  return type < kTroopTypes.size() - 1 ? std::string(kTroopTypes[type]) : std::string();
}

std::vector<std::string> UnitCells(const Workspace& ws, int k) {
  const int corps = static_cast<int>(Of(ws, f::PrsnGroup, k));
  return {Padded(k, 3), ws.names.Name(k) + "隊",
          IsCorps(corps) ? ws.names.Name(ws.corps.Entry(corps).leader) : std::string(kDashes),
          std::to_string(Of(ws, f::OutCastMoney, k)), std::to_string(Of(ws, f::OutCastFood, k))};
}

std::vector<std::string> TroopCells(const Workspace& ws, int unit) {
  return {Padded(unit - kFirstFieldUnit, 3),
          ws.names.NameOrDashes(static_cast<int>(Of(ws, f::ArmyOwner, unit))),
          TroopType(Of(ws, f::ArmyKind, unit)),
          std::to_string(Of(ws, f::ArmyCount, unit)),
          std::to_string(Of(ws, tr::Def(tr::ReadingId::ArmyTraining), unit)),
          std::to_string(Of(ws, f::ArmyMorale, unit))};
}

bool IsFieldUnit(int unit) { return unit >= kFirstFieldUnit && unit < kUnitCount; }

}  // namespace

bool UnitColumnNumeric(int column) { return column >= 3; }

void BuildUnitList(Workspace& ws) {
  ws.unitList.Clear();
  for (int k = 0; k < kOfficerCount; ++k)
    if (Of(ws, f::OutCastLeader, k) != formats::save::kNone16) ws.unitList.rows.push_back({k, UnitCells(ws, k)});
  ws.unitList.SelectFirst();
}

std::string UnitCountText(const Workspace& ws) { return "共有部隊 : " + std::to_string(ws.unitList.rows.size()); }

void BuildTroopList(Workspace& ws, int officer) {
  ws.troopList.Clear();
  if (!IsOfficer(officer)) return;
  const uint32_t where = Of(ws, f::PrsnCurCity, officer);
  for (int unit = kFirstFieldUnit; unit < kUnitCount; ++unit) {
    const auto owner = static_cast<int>(Of(ws, f::ArmyOwner, unit));
    // An owner numbered 832 or more is nobody, and nobody's record is read.
    if (!IsOfficer(owner) || Of(ws, f::ArmyKind, unit) == formats::save::kNone8) continue;
    if (owner != officer && Of(ws, f::PrsnCurCity, owner) != where) continue;
    ws.troopList.rows.push_back({unit, TroopCells(ws, unit)});
  }
  ws.troopList.SelectFirst();
}

const editor::PageTable& UnitPage::Table() {
  static const editor::PageTable table{kUnitRows};
  return table;
}

const editor::PageTable& UnitPage::TroopTable() {
  static const std::vector<Row> rows = TroopRows();
  static const editor::PageTable table{rows};
  return table;
}

const std::vector<std::string>& UnitPage::WeaponBoxes() {
  static const std::vector<std::string> boxes = WeaponCheckBoxes(57);
  return boxes;
}

std::vector<std::string> UnitPage::Items(std::string_view control, const Workspace& ws) {
  const auto& row = TroopTable().Find(control);
  if (row.source == Source::kOfficers) return ws.names.OfficerItemsWithNone();
  return {row.names.begin(), row.names.end()};
}

UnitView UnitPage::Show(const Workspace& ws, int officer) {
  UnitView v;
  if (!IsOfficer(officer)) return v;
  editor::ShowRecords(Table(), ImageAccess(ws.buffer), std::span<const int>(&officer, 1), NoLists(), NoText(), v.form);
  v.portrait = officer;
  return v;
}

TroopView UnitPage::ShowTroop(const Workspace& ws, int unit) {
  TroopView v;
  if (!IsFieldUnit(unit)) return {NoTroop(), -1};
  const ImageAccess access(ws.buffer);
  editor::ShowRecords(TroopTable(), access, std::span<const int>(&unit, 1), NoLists(), NoText(), v.form);
  ShowChoices(TroopTable(), kTroopChoices, access, unit, v.form);
  const auto owner = static_cast<int>(Of(ws, f::ArmyOwner, unit));
  v.leader = IsOfficer(owner) ? owner : -1;
  return v;
}

Form UnitPage::NoTroop() {
  Form form;
  form.choice["ComboTeam1"] = kNoOfficerItem;
  form.choice["ComboTeam2"] = static_cast<int>(kTroopTypes.size()) - 1;
  for (const char* box : {"EditTeam11", "EditTeam12", "EditTeam13"}) form.text[box] = "";
  for (const auto& box : WeaponBoxes()) form.check[box] = Tri::Unchecked;
  return form;
}

ConfirmResult UnitPage::Store(Workspace& ws, int officer, const Form& form, const Form& shown) {
  const int row = ws.unitList.RowOf(officer);
  if (row < 0) return {};
  ImageAccess access(ws.buffer);
  auto result =
      editor::ConfirmRecords(Table(), access, std::span<const int>(&officer, 1), form, shown, NoLists(), NoText());
  ws.unitList.rows[static_cast<size_t>(row)].cells = UnitCells(ws, officer);
  return result;
}

ConfirmResult UnitPage::StoreTroop(Workspace& ws, int unit, const Form& form, const Form& shown) {
  const int row = ws.troopList.RowOf(unit);
  if (row < 0 || !IsFieldUnit(unit)) return {};
  ImageAccess access(ws.buffer);
  const auto ownStep = [&](const Row& r, ConfirmResult&) { StoreChoice(r, kTroopChoices, access, unit, form, shown); };
  auto result = editor::ConfirmRecords(TroopTable(), access, std::span<const int>(&unit, 1), form, shown, NoLists(),
                                       NoText(), ownStep);
  ws.troopList.rows[static_cast<size_t>(row)].cells = TroopCells(ws, unit);
  return result;
}

void UnitPage::FillMoney(Form& form) {
  form.text["EditTeam1"] = "100000";
  form.text["EditTeam2"] = "100000";
}

void UnitPage::FillTroop(Form& form, bool best) {
  form.text["EditTeam11"] = best ? "10000" : "10";
  form.text["EditTeam12"] = best ? "100" : "0";
  form.text["EditTeam13"] = best ? "100" : "0";
  for (const auto& box : WeaponBoxes()) form.check[box] = best ? Tri::Checked : Tri::Unchecked;
}

}  // namespace bellwort::model
