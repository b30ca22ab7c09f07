#include "bellwort/model/officer_page.h"

#include <algorithm>
#include <array>

#include "bellwort/model/boxes.h"
#include "bellwort/model/city_page.h"
#include "bellwort/model/image_access.h"
#include "bellwort/model/officer_list.h"
#include "bellwort/model/officer_rules.h"
#include "bellwort/model/texts.h"

namespace bellwort::model {

namespace {

namespace f = formats::save::fields;
namespace tr = formats::save::traditional;
using editor::ComboRow;
using editor::EditRow;
using editor::Map;
using editor::OwnRow;
using editor::Row;
using editor::Source;
using editor::Widget;

constexpr Row OfficerBox(std::string_view control, const formats::FieldDef& field, std::string_view caption) {
  return ComboRow(control, field, Map::kOfficer, Source::kOfficers, {}, {}, caption);
}

// Everything before the skills, in the order a store writes it.
constexpr Row kLeadingRows[] = {
    OwnRow("EditID", Widget::kEdit, "編號"),
    OwnRow("EditName1", Widget::kEdit, "武將"),
    OwnRow("EditName2", Widget::kEdit),
    OfficerBox("ComboFamily", f::PrsnFamily, "一族"),
    OfficerBox("ComboFather", f::PrsnFather, "父親"),
    OfficerBox("ComboMonther", f::PrsnMother, "母親"),
    OfficerBox("ComboBrother", f::PrsnBrother, "兄弟"),
    OfficerBox("ComboWife", f::PrsnAnother, "配偶"),
    OfficerBox("ComboEmemy", f::PrsnEnemy, "仇敵"),
    ComboRow("ComboSoldier3", f::PrsnGender, Map::kValue, Source::kFixed, kGenders, {}, "性別"),
    ComboRow("ComboLocat", f::PrsnBuilding, Map::kValue, Source::kFixed, kBuildings, {}, "所在地方"),
    EditRow("EditWorkYear", f::PrsnEnterYear, "仕官開始年"),
    EditRow("EditBirth", f::PrsnBornYear, "出生年"),
    EditRow("EditDead", f::PrsnDeadYear, "死亡年"),
    OwnRow("EditLife", Widget::kEdit, "壽命"),
    EditRow("EditA1", f::PrsnGongji, "功績"),
    EditRow("EditA2", f::PrsnShengwang, "名聲"),
    EditRow("EditA3", f::PrsnXiangxing, "相性"),
    EditRow("EditA4", f::PrsnZhongcheng, "忠誠"),
    EditRow("EditM1", f::PrsnTongshuai, "統率"),
    EditRow("EditM2", f::PrsnWuli, "武力"),
    EditRow("EditM3", f::PrsnZhili, "智力"),
    EditRow("EditM4", f::PrsnZhengzhi, "政治"),
    EditRow("EditM5", f::PrsnMeili, "魅力"),
    // Where he is, what he is and where he belongs: stored together (StoreStanding).
    OwnRow("ComboSoldierCity", Widget::kCombo, "所在"),
    OwnRow("ComboType", Widget::kCombo, "身份"),
    OwnRow("ComboTitle", Widget::kCombo, "階級"),
    OwnRow("ComboKing", Widget::kCombo, "軍團"),
    OwnRow("ComboSoldierHome", Widget::kCombo, "所屬城市"),
};

// After the skills: the personality group of the new officers.
constexpr Row kPersonalityRows[] = {
    ChoiceRow("ComboKing1", "能力", kAbilityKinds), ChoiceRow("ComboKing2", "信念", kBeliefs),
    ChoiceRow("ComboKing3", "性格", kTempers),      ChoiceRow("ComboKing4", "飲酒", kDrinking),
    ChoiceRow("ComboKing5", "關心", kInterests),    ChoiceRow("ComboKing6", "物欲", kGreed),
    OwnRow("EditFace", Widget::kEdit, "圖像編號"),
};

// The private troops; their weapon boxes follow.
constexpr Row kTroopRows[] = {
    ChoiceRow("ComboSoldier1", "兵種", kTroopTypes),
    EditRow("EditSoldier1", f::PrsnArmyCount, "人數"),
    EditRow("EditSoldier2", f::PrsnArmyExp, "訓練"),
    EditRow("EditSoldier3", f::PrsnArmyMorale, "士氣"),
};

constexpr ChoiceBox kChoices[] = {
    {"ComboKing1", &tr::Def(tr::ReadingId::PrsnAbilityKind)},
    {"ComboKing2", &tr::Def(tr::ReadingId::PrsnBelief)},
    {"ComboKing3", &f::PrsnHan},
    {"ComboKing4", &f::PrsnDrink},
    {"ComboKing5", &f::PrsnCare},
    {"ComboKing6", &f::PrsnDesire},
    {"ComboSoldier1", &f::PrsnArmyKind},
};

constexpr Row kLastRow = EditRow("EditA5", f::PrsnFriend, "親密");

constexpr int kSkillCount = static_cast<int>(kSkills.size());
constexpr int kWeaponCount = static_cast<int>(kWeapons.size());

std::vector<std::string> Numbered(const char* stem, int first, int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(stem + std::to_string(first + i));
  return names;
}

std::vector<Row> TroopRows() {
  std::vector<Row> rows(std::begin(kTroopRows), std::end(kTroopRows));
  const auto& boxes = OfficerPage::WeaponBoxes();
  for (int w = 0; w < kWeaponCount; ++w)
    rows.push_back(editor::BitRow(boxes[static_cast<size_t>(w)], f::PrsnArmyWeapons, 0,
                                  formats::save::WeaponMask(static_cast<size_t>(w)), kWeapons[static_cast<size_t>(w)]));
  return rows;
}

std::vector<Row> AllRows() {
  std::vector<Row> rows(std::begin(kLeadingRows), std::end(kLeadingRows));
  const auto& skills = OfficerPage::SkillBoxes();
  for (int k = 0; k < kSkillCount; ++k)
    rows.push_back(editor::BitRow(skills[static_cast<size_t>(k)], f::PrsnSkills, static_cast<uint8_t>(k / 8),
                                  static_cast<uint8_t>(1u << (k % 8)), kSkills[static_cast<size_t>(k)]));
  rows.insert(rows.end(), std::begin(kPersonalityRows), std::end(kPersonalityRows));
  const auto troops = TroopRows();
  rows.insert(rows.end(), troops.begin(), troops.end());
  rows.push_back(kLastRow);
  return rows;
}

constexpr const char* kRelatives[] = {"ComboFamily", "ComboFather", "ComboMonther",
                                      "ComboBrother", "ComboWife", "ComboEmemy"};
constexpr const char* kAbilityBoxes[] = {"EditM1", "EditM2", "EditM3", "EditM4", "EditM5"};

constexpr int kCityInTroop = kNoCityItem + 1;  // "部隊中"

bool IsNewOfficer(int n) { return n >= kFirstNewOfficer && n < kFirstSpecialPerson; }

uint32_t Of(const Workspace& ws, const formats::FieldDef& field, int n) {
  return ws.buffer.Get(field, static_cast<size_t>(n));
}

int LastItem(const Row& row) { return static_cast<int>(row.names.size()) - 1; }

// The city box's item for a location: a city, nowhere, or away with a field army.
int CityItemOf(uint32_t location) {
  if (location == formats::save::kNone16) return kNoCityItem;
  return location < static_cast<uint32_t>(kCityCount) ? static_cast<int>(location) : kCityInTroop;
}

void ShowStanding(const Workspace& ws, int n, OfficerView& v) {
  Form& form = v.form;
  const uint32_t location = Of(ws, f::PrsnCurCity, n);
  form.choice["ComboSoldierCity"] = CityItemOf(location);
  v.cityEnabled = location < static_cast<uint32_t>(kCityCount) || location == formats::save::kNone16;
  const uint32_t home = Of(ws, f::PrsnHomeCity, n);
  form.choice["ComboSoldierHome"] = home < static_cast<uint32_t>(kCityCount) ? static_cast<int>(home) : kNoCityItem;
  const int corpsItems = static_cast<int>(ws.corps.UsedSlots().size());
  if (!v.serving) {
    form.choice["ComboType"] = kNoStatus;
    form.choice["ComboTitle"] = kNoRank;
    form.choice["ComboKing"] = corpsItems;
    form.choice["ComboLocat"] = -1;
    return;
  }
  const Status status = StatusOf(Of(ws, f::PrsnDegree, n), Of(ws, f::PrsnLive, n));
  form.choice["ComboType"] = status;
  form.choice["ComboTitle"] = Serves(status) ? RankOf(Of(ws, f::PrsnGongji, n)) : kNoRank;
  const int position = ws.corps.ListPositionOf(static_cast<int>(Of(ws, f::PrsnGroup, n)));
  form.choice["ComboKing"] = position < 0 ? corpsItems : position;
  v.placeEnabled = Serves(status);
  if (!v.placeEnabled) form.choice["ComboLocat"] = -1;
}

// The historical officers keep the first two personality values where the new
// officers keep their belief and ability kind; the group is hidden for them,
// and for special persons it shows "無" throughout.
void ShowPersonality(const Workspace& ws, int n, OfficerView& v) {
  const auto& table = OfficerPage::Table();
  for (const auto& row : kPersonalityRows)
    if (row.widget == Widget::kCombo && !v.serving) v.form.choice[std::string(row.control)] = LastItem(row);
  if (v.serving && !v.newOfficer) {
    v.form.choice["ComboKing1"] = ChoiceItem(table.Find("ComboKing1"), f::PrsnQiyong, Of(ws, f::PrsnQiyong, n));
    v.form.choice["ComboKing2"] = ChoiceItem(table.Find("ComboKing2"), f::PrsnYili, Of(ws, f::PrsnYili, n));
  }
}

// Store steps 3 to 6: location, status, home city and, following the home, the corps.
void StoreStanding(Workspace& ws, int n, const Form& form, const Form& shown, bool& statusChanged) {
  const auto at = static_cast<size_t>(n);
  auto chosen = [&](const char* box) {
    const int now = form.Choice(box);
    return now >= 0 && now != shown.Choice(box) ? now : -1;
  };
  const int city = chosen("ComboSoldierCity");
  const int home = chosen("ComboSoldierHome");
  const bool cityEnabled = shown.Choice("ComboSoldierCity") != kCityInTroop;
  if (n >= kFirstSpecialPerson) {
    if (cityEnabled && city >= 0 && city <= kNoCityItem)
      ws.buffer.Set(f::PrsnCurCity, at, 0, city == kNoCityItem ? formats::save::kNone16 : city);
    if (home >= 0) ws.buffer.Set(f::PrsnHomeCity, at, 0, home == kNoCityItem ? formats::save::kNone8 : home);
    return;
  }
  const int was = shown.Choice("ComboType");
  int status = chosen("ComboType") >= 0 ? form.Choice("ComboType") : was;
  if (cityEnabled && city >= 0 && city <= kNoCityItem && status <= kDead)
    ws.buffer.Set(f::PrsnCurCity, at, 0, city == kNoCityItem ? formats::save::kNone16 : city);
  const int homeCity = home >= 0 ? home : shown.Choice("ComboSoldierHome");
  const bool moved = home >= 0 || status != was;
  const int homeCorps =
      homeCity >= 0 && homeCity < kCityCount ? static_cast<int>(Of(ws, f::CityGroup, homeCity)) : -1;
  // Serving a force means serving the corps that holds one's home city.
  if (moved && !IsCorps(homeCorps) && Serves(status) && status != kRuler) status = kFree;
  if (status != was) {
    if (const auto bytes = BytesOf(status)) {
      ws.buffer.Set(f::PrsnDegree, at, 0, bytes->degree);
      ws.buffer.Set(f::PrsnLive, at, 0, bytes->live);
      statusChanged = true;
    }
  }
  if (home >= 0) ws.buffer.Set(f::PrsnHomeCity, at, 0, home == kNoCityItem ? formats::save::kNone8 : home);
  if (moved && homeCity >= 0 && homeCity < kCityCount && Serves(status) && status != kRuler)
    ws.buffer.Set(f::PrsnGroup, at, 0, homeCorps);
}

// Step 10: the portrait the picker put into EditFace, as a face code.
void StoreFace(Workspace& ws, int n, const Form& form, const Form& shown) {
  if (form.Text("EditFace") == shown.Text("EditFace")) return;
  const auto portrait = editor::ParseWholeNumber(form.Text("EditFace"));
  if (!portrait) return;
  if (const auto code = FaceCodeOfPortrait(static_cast<int>(*portrait)))
    ws.buffer.Set(f::PrsnFace, static_cast<size_t>(n), 0, *code);
}

}  // namespace

const std::vector<std::string>& OfficerPage::SkillBoxes() {
  static const auto names = Numbered("CheckBox", 1, kSkillCount);
  return names;
}

const std::vector<std::string>& OfficerPage::WeaponBoxes() {
  static const auto names = Numbered("CheckBox", kSkillCount + 1, kWeaponCount);
  return names;
}

const editor::PageTable& OfficerPage::Table() {
  static const std::vector<Row> rows = AllRows();
  static const editor::PageTable table{rows};
  return table;
}

const editor::PageTable& OfficerPage::TroopTable() {
  static const std::vector<Row> rows = TroopRows();
  static const editor::PageTable table{rows};
  return table;
}

std::vector<std::string> OfficerPage::Items(std::string_view control, const Workspace& ws) {
  const auto& row = Table().Find(control);
  if (row.source == Source::kOfficers) return ws.names.OfficerItemsWithNone();
  if (!row.names.empty()) return {row.names.begin(), row.names.end()};
  std::vector<std::string> items;
  if (control == "ComboType") return {kStatuses.begin(), kStatuses.end()};
  if (control == "ComboTitle") return {kRanks.begin(), kRanks.end()};
  if (control == "ComboKing") return ws.corps.CorpsItems(ws.names);
  if (control == "ComboSoldierCity" || control == "ComboSoldierHome") {
    items = CityItems();
    items.emplace_back(kNone);
    if (control == "ComboSoldierCity") items.emplace_back("部隊中");
  }
  return items;
}

OfficerView OfficerPage::Show(const Workspace& ws, int n) {
  OfficerView v;
  if (!IsOfficer(n)) return v;
  Form& form = v.form;
  v.serving = n < kFirstSpecialPerson;
  v.newOfficer = IsNewOfficer(n);
  const OfficerAccess access(ws.buffer);
  editor::ShowRecords(Table(), access, std::span<const int>(&n, 1), NoLists(), NoText(), form);
  ShowChoices(Table(), kChoices, access, n, form);
  form.text["EditID"] = v.serving ? std::to_string(Of(ws, tr::Def(tr::ReadingId::PrsnNumber), n)) : "";
  form.text["EditName1"] = ws.names.Surname(n);
  form.text["EditName2"] = ws.names.Given(n);
  // Being one's own relative is shown as having none.
  for (const char* box : kRelatives)
    if (form.Choice(box) == n) form.choice[box] = kNoOfficerItem;
  form.text["EditLife"] = v.serving ? std::to_string(static_cast<int>(Of(ws, f::PrsnDeadYear, n)) -
                                                     static_cast<int>(Of(ws, f::PrsnBornYear, n)))
                                    : "";
  if (!v.serving) form.text["EditDead"] = "";
  ShowStanding(ws, n, v);
  ShowPersonality(ws, n, v);
  const int portrait = PortraitOfFaceCode(Of(ws, f::PrsnFace, n));
  form.text["EditFace"] = std::to_string(portrait);
  v.portrait = portrait == kNoPortrait ? -1 : portrait;
  return v;
}

OfficerStored OfficerPage::Store(Workspace& ws, int n, const Form& form, const Form& shown) {
  OfficerStored stored;
  if (!IsOfficer(n)) return stored;
  OfficerAccess access(ws.buffer);
  const auto ownStep = [&](const Row& row, ConfirmResult&) {
    if (row.control == "ComboSoldierHome") StoreStanding(ws, n, form, shown, stored.statusChanged);
    if (row.control == "EditFace") StoreFace(ws, n, form, shown);
    StoreChoice(row, kChoices, access, n, form, shown);
  };
  stored.result = editor::ConfirmRecords(Table(), access, std::span<const int>(&n, 1), form, shown, NoLists(),
                                         NoText(), ownStep);
  if (n < kFirstSpecialPerson) {
    RefreshOfficerRow(ws, n,
                      {kColForce, kColCorps, kColStatus, kColTongshuai, kColTongshuai + 1, kColTongshuai + 2,
                       kColTongshuai + 3, kColTongshuai + 4, kColRank, kColLoyalty});
    if (stored.statusChanged) {
      ws.places.Build(ws.buffer);
      RefreshCityCounts(ws);
    }
  }
  return stored;
}

ConfirmResult OfficerPage::StoreTroops(Workspace& ws, int n, const Form& form, const Form& shown) {
  if (!IsOfficer(n) || n >= kFirstSpecialPerson) return {};
  OfficerAccess access(ws.buffer);
  const auto ownStep = [&](const Row& row, ConfirmResult&) { StoreChoice(row, kChoices, access, n, form, shown); };
  return editor::ConfirmRecords(TroopTable(), access, std::span<const int>(&n, 1), form, shown, NoLists(), NoText(),
                                ownStep);
}

void OfficerPage::SetAllSkills(Form& form, bool on) {
  for (const auto& box : SkillBoxes()) form.check[box] = on ? Tri::Checked : Tri::Unchecked;
}

void OfficerPage::SetTroops(Form& form, int n, bool best) {
  if (!IsOfficer(n) || n >= kFirstSpecialPerson) return;
  form.text["EditSoldier1"] = best ? "10000" : "10";
  form.text["EditSoldier2"] = best ? "200" : "0";
  form.text["EditSoldier3"] = best ? "200" : "0";
  for (const auto& box : WeaponBoxes()) form.check[box] = best ? Tri::Checked : Tri::Unchecked;
}

void OfficerPage::SetAbilities(Form& form, int n, bool best) {
  if (!IsOfficer(n)) return;
  if (n < kFirstSpecialPerson) {
    for (const char* box : kAbilityBoxes) form.text[box] = best ? "100" : "10";
    form.text["EditA1"] = best ? "60000" : "0";
    form.text["EditA2"] = best ? "60000" : "0";
    form.text["EditA4"] = best ? "100" : "0";
  }
  form.text["EditA5"] = best ? "100" : "0";
}

void OfficerPage::RankChosen(Form& form) {
  const int rank = form.Choice("ComboTitle");
  if (rank >= 0) form.text["EditA1"] = std::to_string(MeritOfRank(rank));
}

void OfficerPage::HomeChosen(Form& form, const OfficerView& shown) {
  if (shown.cityEnabled) form.choice["ComboSoldierCity"] = form.Choice("ComboSoldierHome");
}

}  // namespace bellwort::model
