/*
 * Reads and writes the forces page for one corps slot. `Show` turns the slot's directory entry and
 * buffer fields into box choices, disabled boxes and captions. `Store` compares the edited form
 * with the shown one and writes only boxes whose choice changed: the force byte and colour, then
 * the force's own fields, then policy and target, then the wandering flag and diplomacy. It then
 * rebuilds the corps directory. Diplomacy edits live only in the friend list's rows until `Store`
 * reads them back, so `BuildFriendList` must have been run for the same force; the bulk operations
 * write officers, cities and areas and refresh their list rows.
 */
#include "bellwort/model/corps_page.h"

#include <algorithm>
#include <cstdlib>

#include "bellwort/model/area_page.h"
#include "bellwort/model/boxes.h"
#include "bellwort/model/city_page.h"
#include "bellwort/model/image_access.h"
#include "bellwort/model/officer_list.h"
#include "bellwort/model/officer_rules.h"
#include "bellwort/model/texts.h"

namespace bellwort::model {

// Indexed by force number, which is also the colour box's item index (`Show` chooses item
// `force`), so entry k is the background shown for force k.
const std::array<uint32_t, 50> kForceColours = {
    0xEF2829, 0x007939, 0x2900D6, 0x00FFFF, 0xF78EEF, 0x6B696B, 0x8C79B5, 0xF7CF5A, 0x4A0018, 0x0049E7,
    0xEFAEC6, 0x00D7D6, 0x00699C, 0x6BAEC6, 0x001852, 0x9CE7CE, 0xAD4142, 0x314952, 0x8CFFC6, 0x9C08CE,
    0x8400FF, 0x003884, 0xDEEFB5, 0xEF9E9C, 0xEF6973, 0x63969C, 0xCEEFEF, 0xB5517B, 0x0069CE, 0x94BEF7,
    0x5A716B, 0x4279FF, 0x00B6F7, 0x310000, 0x7BA600, 0x9486FF, 0xAD7152, 0x8CEFEF, 0xA5CFE7, 0xEF8E31,
    0x8C0000, 0xFFFF84, 0x63BE63, 0x004900, 0x5296D6, 0x520073, 0x0000FF, 0xA59E6B, 0x009E7B, 0x9CFF39};

namespace {

namespace f = formats::save::fields;
namespace tr = formats::save::traditional;
using editor::ConfirmResult;
using editor::Form;
using editor::OwnRow;
using editor::Row;
using editor::Tri;
using editor::Widget;

constexpr int kNamedCountries = static_cast<int>(kCountries.size());
// The country box's last item, so its index equals the item count minus one.
constexpr int kCountryNone = kCountryItems - 1;  // "無"
// The policy box's last item; `PolicyChosen` maps it to -1, which `TargetItems` answers with an
// empty list.
constexpr int kPolicyNone = static_cast<int>(kPolicies.size()) - 1;

// OwnRow boxes get their items from `Items` at run time; ChoiceRow boxes carry fixed names, which
// `Items` returns first.
constexpr Row kRows[] = {
    OwnRow("ComboKingKing", Widget::kCombo, "所屬"),
    OwnRow("EditKing1", Widget::kEdit, "軍團"),
    OwnRow("ComboKingColor", Widget::kCombo, "勢力顏色"),
    ChoiceRow("ComboKingTitle", "官爵", kForceTitles),
    OwnRow("ComboCountryName", Widget::kCombo, "國號"),
    OwnRow("ComboKingKing2", Widget::kCombo, "從屬"),
    OwnRow("CheckKing2", Widget::kCheck, "放浪"),
    ChoiceRow("ComboAgency", "方針", kPolicies),
    OwnRow("ComboAgencyTarget", Widget::kCombo, "目標"),
    OwnRow("EditKingFriend", Widget::kEdit, "友好度"),
    OwnRow("CheckKing1", Widget::kCheck, "結盟"),
};

constexpr int kCityUnits = static_cast<int>(formats::save::kUnitsPerCity);
constexpr uint8_t kAllWeapons = 127;
constexpr uint8_t kBestTroop = 10;  // 突騎兵

uint32_t Of(const Workspace& ws, const formats::FieldDef& field, int record) {
  return ws.buffer.Get(field, static_cast<size_t>(record));
}
// `element` selects the entry of an array field; 0 for plain fields.
void Put(Workspace& ws, const formats::FieldDef& field, int record, int64_t value, size_t element = 0) {
  ws.buffer.Set(field, static_cast<size_t>(record), element, value);
}

// A box counts as changed only when something is chosen (-1 is nothing) and the choice differs
// from what `Show` set, so a box left empty never writes.
bool Changed(const Form& form, const Form& shown, const char* box) {
  return form.Choice(box) >= 0 && form.Choice(box) != shown.Choice(box);
}

// Eight forces per byte, low bit first: force 13 is bit 5 of byte 1.
bool IsAlly(const Workspace& ws, int force, int other) {
  return (ws.buffer.Get(f::ForceAlly, static_cast<size_t>(force), static_cast<size_t>(other / 8)) >> (other % 8)) & 1u;
}

// The last title item is the "無" item, so a stored title at or past its index also reads as none.
std::string TitleText(const Workspace& ws, const CorpsEntry& e) {
  if (!e.HasForce()) return std::string(kNone);
  const uint32_t title = Of(ws, f::ForceDegree, e.force);
  return title < kForceTitles.size() - 1 ? std::string(kForceTitles[title]) : std::string(kNone);
}

// Number 2 gives "第2軍團".
std::string CorpsName(const CorpsEntry& e) { return "第" + std::to_string(e.number) + "軍團"; }

// The country box: 42 names, 11 blanks, the 42 again, then "無".
int CountryItem(uint32_t value) {
  // The none byte maps to the final "無" item; any value from there up to but not including the
  // none byte chooses nothing (-1).
  if (value == formats::save::kNone8) return kCountryNone;
  return value < static_cast<uint32_t>(kCountryNone) ? static_cast<int>(value) : -1;
}

// Policies whose target list ends with a "無" item: 0 and 1 get it appended in `TargetItems`, 3
// gets it from `ForceItems(…, true)`.
bool HasNoneTarget(int policy) { return policy == 0 || policy == 1 || policy == 3; }
// Policies whose target byte `StorePolicy` writes; policy 4 has an empty target list, so whenever
// it is stored its target becomes none.
bool HasTarget(int policy) { return (policy >= 0 && policy <= 4) || policy == 6; }

// Store steps 1 and 2: the force the corps belongs to, and its colour, which
// is the same byte: a colour taken from another corps gives that corps ours.
void StoreForceByte(Workspace& ws, int slot, const CorpsEntry& e, const Form& form, const Form& shown) {
  // `e` is the entry from show time, so a corps of no force never writes its force byte here.
  if (!e.HasForce()) return;
  const auto& order = ws.corps.ForceOrder();
  const int position = form.Choice("ComboKingKing");
  // The force box lists `ForceOrder`, so the item index is turned back into a force number; an
  // index past the list writes nothing.
  if (Changed(form, shown, "ComboKingKing") && position < static_cast<int>(order.size()))
    Put(ws, f::GroupForce, slot, order[static_cast<size_t>(position)]);
  const int colour = form.Choice("ComboKingColor");
  if (!Changed(form, shown, "ComboKingColor") || !IsForce(colour)) return;
  // Read again because the force box above may already have rewritten the byte.
  const auto old = static_cast<int>(Of(ws, f::GroupForce, slot));
  if (colour == old) return;
  Put(ws, f::GroupForce, slot, colour);
  // The first other corps in the corps list that held the chosen force takes the old one. Example:
  // corps 3 of force 5 picks colour 8, so corps 3 becomes force 8 and the first other corps of
  // force 8 becomes force 5. A byte that named no force gives nothing to swap.
  if (!IsForce(old)) return;
  for (const auto& row : ws.corpsList.rows) {
    if (row.record == slot || static_cast<int>(Of(ws, f::GroupForce, row.record)) != colour) continue;
    Put(ws, f::GroupForce, row.record, old);
    break;
  }
}

// Step 3: the force's title, country name and overlord.
void StoreForce(Workspace& ws, int force, const Form& form, const Form& shown) {
  const auto& table = CorpsPage::Table();
  if (Changed(form, shown, "ComboKingTitle")) {
    // `ChoiceValue` maps the item to the stored value and yields nothing when none fits, in which
    // case the title is left as it was.
    if (const auto v = ChoiceValue(table.Find("ComboKingTitle"), {"ComboKingTitle", &f::ForceDegree},
                                   form.Choice("ComboKingTitle")))
      Put(ws, f::ForceDegree, force, *v);
  }
  if (Changed(form, shown, "ComboCountryName")) {
    const int item = form.Choice("ComboCountryName");
    // Every item but "無" stores its own index, the blank items and the second run of names
    // included.
    Put(ws, f::ForceName, force, item == kCountryNone ? formats::save::kNone8 : item);
  }
  if (Changed(form, shown, "ComboKingKing2")) {
    const int item = form.Choice("ComboKingKing2");
    const auto& order = ws.corps.ForceOrder();
    // `ForceItems(…, true)` puts "無" just after the forces, at index `order.size()`; indexes
    // beyond that write nothing.
    if (item == static_cast<int>(order.size())) Put(ws, f::ForceHost, force, formats::save::kNone8);
    else if (item < static_cast<int>(order.size())) Put(ws, f::ForceHost, force, order[static_cast<size_t>(item)]);
  }
}

// Step 4: the policy, and its target while the policy has one. A target left
// as it was keeps its byte; "無", or nothing chosen in a list rebuilt for a new
// policy, is none.
void StorePolicy(Workspace& ws, int slot, const Form& form, const Form& shown) {
  const bool policyChanged = Changed(form, shown, "ComboAgency");
  if (policyChanged) {
    if (const auto v = ChoiceValue(CorpsPage::Table().Find("ComboAgency"), {"ComboAgency", &f::GroupGuide},
                                   form.Choice("ComboAgency")))
      Put(ws, f::GroupGuide, slot, *v);
  }
  // Read back after the write, so the target is judged by the new policy.
  const int policy = static_cast<int>(Of(ws, f::GroupGuide, slot));
  if (!HasTarget(policy)) return;
  const int item = form.Choice("ComboAgencyTarget");
  // With the policy kept, an untouched target keeps its byte even if that byte lies outside the
  // list.
  if (!policyChanged && item == shown.Choice("ComboAgencyTarget")) return;
  // The trailing "無" is not a target. Example: policy 0 with R regions lists R+1 items; items
  // 0..R-1 store their index, and item R or nothing chosen stores the none byte.
  const int targets = static_cast<int>(CorpsPage::TargetItems(ws, policy).size()) - (HasNoneTarget(policy) ? 1 : 0);
  Put(ws, f::GroupAim, slot, item >= 0 && item < targets ? item : formats::save::kNone8);
}

// Step 6: the friendship written both ways and f's alliances, for the rows
// the user changed.
void StoreDiplomacy(Workspace& ws, int force) {
  // Rows built for another force say nothing about this one.
  if (ws.friendListForce != force) return;
  for (const auto& row : ws.friendList.rows) {
    const int other = row.record;
    if (!IsForce(other)) continue;
    // A cell that is not a number reads as 0.
    const long long friendship = std::strtoll(row.cells[kFriendColValue].c_str(), nullptr, 10);
    const uint32_t now = ws.buffer.Get(f::ForceRelation, static_cast<size_t>(force), static_cast<size_t>(other));
    if (friendship != now) {
      // Both directions are written so the relation stays the same from either force's side; only
      // this force's ally bit is changed below, not the other force's.
      Put(ws, f::ForceRelation, force, friendship, static_cast<size_t>(other));
      Put(ws, f::ForceRelation, other, friendship, static_cast<size_t>(force));
    }
    const bool ally = !row.cells[kFriendColAlly].empty();
    if (ally != IsAlly(ws, force, other)) {
      const auto byte = static_cast<size_t>(other / 8);
      const uint32_t bits = ws.buffer.Get(f::ForceAlly, static_cast<size_t>(force), byte);
      const uint32_t bit = 1u << (other % 8);
      Put(ws, f::ForceAlly, force, ally ? bits | bit : bits & ~bit, byte);
    }
  }
}

// The officers of the list below 760 in corps `slot`.
template <typename Apply>
int ForCorpsOfficers(Workspace& ws, int slot, Apply apply) {
  int count = 0;
  for (auto& row : ws.officerList.rows) {
    // Only officers that have a row in the officer list are touched, and records from
    // `kFirstSpecialPerson` up are skipped even if they serve in the corps.
    if (row.record >= kFirstSpecialPerson || static_cast<int>(Of(ws, f::PrsnGroup, row.record)) != slot) continue;
    apply(row.record);
    ++count;
  }
  return count;
}

// The ability to give by an officer's rank; ranks not listed get 0.
int AbilityFor(uint32_t degree) {
  switch (degree) {
    case kRuler:
      return 240;
    case kViceroy:
    case kGovernor:
      return 230;
    case kOrdinary:
      return 200;
    default:
      return 0;
  }
}

// Raising writes the high values and rank abilities; lowering writes zeros and ability 10. The
// death year is written only when raising, so lowering leaves it as it was. Each touched officer's
// shown columns are then refreshed.
int ApplyCorpsOfficers(Workspace& ws, int slot, bool best) {
  static constexpr const formats::FieldDef* kAbilities[] = {&f::PrsnTongshuai, &f::PrsnWuli, &f::PrsnZhili,
                                                           &f::PrsnZhengzhi, &f::PrsnMeili};
  static constexpr uint8_t kAllSkills[formats::save::kSkillBytes] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x03};
  return ForCorpsOfficers(ws, slot, [&](int n) {
    Put(ws, f::PrsnGongji, n, best ? 60000 : 0);
    Put(ws, f::PrsnShengwang, n, best ? 10000 : 0);
    Put(ws, f::PrsnZhongcheng, n, best ? 250 : 0);
    const int ability = best ? AbilityFor(Of(ws, f::PrsnDegree, n)) : 10;
    for (const auto* a : kAbilities) Put(ws, *a, n, ability);
    if (best) Put(ws, f::PrsnDeadYear, n, 1000);
    for (size_t b = 0; b < formats::save::kSkillBytes; ++b) Put(ws, f::PrsnSkills, n, best ? kAllSkills[b] : 0, b);
    Put(ws, f::PrsnFriend, n, best ? 250 : 0);
    RefreshOfficerRow(ws, n,
                      {kColTongshuai, kColTongshuai + 1, kColTongshuai + 2, kColTongshuai + 3, kColTongshuai + 4,
                       kColRank, kColLoyalty, kColDead});
  });
}

int ApplyCorpsCities(Workspace& ws, int slot, bool best) {
  int count = 0;
  for (int c = 0; c < kCityCount; ++c) {
    if (static_cast<int>(Of(ws, f::CityGroup, c)) != slot) continue;
    Put(ws, f::CitySize, c, best ? 3 : 0);
    Put(ws, f::CityPop, c, best ? 5000 : 10);
    Put(ws, f::CityMoney, c, best ? 9999990 : 0);
    Put(ws, f::CityFood, c, best ? 9999990 : 0);
    Put(ws, f::CityPol, c, best ? 250 : 0);
    for (const auto* field : {&f::CityAgr, &f::CityCom, &f::CityTec}) Put(ws, *field, c, best ? 5000 : 0);
    Put(ws, f::CityDef, c, best ? 4000 : 10);
    // The maximum defence is written with the same value both ways.
    Put(ws, f::CityMaxDef, c, 4000);
    // City c owns units `c * kCityUnits` through `c * kCityUnits + kCityUnits - 1`; when lowering,
    // the units are left as they were.
    for (int i = 0; best && i < kCityUnits; ++i) {
      const int unit = c * kCityUnits + i;
      Put(ws, f::ArmyKind, unit, kBestTroop);
      Put(ws, f::ArmyCount, unit, 10000);
      Put(ws, tr::Def(tr::ReadingId::ArmyTraining), unit, 200);
      Put(ws, f::ArmyMorale, unit, 200);
      Put(ws, f::ArmyWeapons, unit, kAllWeapons);
    }
    const int row = ws.cityList.RowOf(c);
    if (row >= 0) ws.cityList.rows[static_cast<size_t>(row)].cells = CityCells(ws, c);
    ++count;
  }
  const int selected = ws.garrisonList.selected;
  // The garrison list is rebuilt for the selected city and its selected row restored by index,
  // because the city's units may have just changed.
  BuildGarrisonList(ws, ws.cityList.SelectedRecord());
  ws.garrisonList.Select(selected);
  return count;
}

int ApplyCorpsAreas(Workspace& ws, int slot, bool best) {
  int count = 0;
  for (int a = 0; a < kAreaCount; ++a) {
    // Areas whose sort byte is none are skipped even when they carry this corps number.
    if (static_cast<int>(Of(ws, f::FortGroup, a)) != slot || Of(ws, f::FortSort, a) == formats::save::kNone8) continue;
    Put(ws, f::FortDef, a, best ? 9000 : 0);
    Put(ws, f::FortMaxDef, a, best ? 9000 : 0);
    RefreshAreaRow(ws, a);
    ++count;
  }
  return count;
}

std::string Most(bool best) { return best ? "最大" : "最小"; }
std::string ForceOf(const std::string& leader) { return "勢力<" + leader + ">\n"; }

}  // namespace

std::string RelationWord(int friendship) {
  const bool known = friendship >= 0 && friendship <= 100;
  // Five words in steps of 20: 45 gives 45/20 = 2, the third word; 100 gives 5, clamped to the
  // fifth.
  return "[" + std::string(known ? kRelationWords[static_cast<size_t>(std::min(friendship / 20, 4))] : "") + "]";
}

std::vector<std::string> CorpsCells(const Workspace& ws, int slot) {
  const auto& e = ws.corps.Entry(slot);
  // Cells in `CorpsColumn` order; an unset force position shows blank.
  return {Padded(slot, 3),
          ws.names.Name(e.leader),
          CorpsName(e),
          ws.names.Name(e.ruler),
          TitleText(ws, e),
          std::to_string(e.force),
          std::to_string(e.number),
          e.forcePosition == kUnset ? std::string() : std::to_string(e.forcePosition),
          std::string()};
}

void BuildCorpsList(Workspace& ws) {
  ws.corpsList.Clear();
  // Rows follow `UsedSlots`, so a row index equals the corps' list position.
  for (int slot : ws.corps.UsedSlots()) ws.corpsList.rows.push_back({slot, CorpsCells(ws, slot)});
  ws.corpsList.SelectFirst();
}

void BuildFriendList(Workspace& ws, int slot) {
  ws.friendList.Clear();
  // Cleared to -1 first, so a corps of no force leaves no force for `StoreDiplomacy` to write to.
  ws.friendListForce = -1;
  const auto& e = ws.corps.Entry(slot);
  if (!e.HasForce()) return;
  const int force = e.force;
  ws.friendListForce = force;
  const uint32_t host = Of(ws, f::ForceHost, force);
  const auto& order = ws.corps.ForceOrder();
  // One row per force in `ForceOrder`, the page's own force included; the ruler's name and slot
  // byte come from that force's main corps, found by position.
  for (size_t k = 0; k < order.size(); ++k) {
    const int other = order[k];
    const auto& main = ws.corps.Entry(ws.corps.MainCorpsOf(static_cast<int>(k)));
    const auto friendship = static_cast<int>(ws.buffer.Get(f::ForceRelation, static_cast<size_t>(force),
                                                           static_cast<size_t>(other)));
    ws.friendList.rows.push_back({other,
                                  {Padded(other, 3), ws.names.Name(main.ruler), std::to_string(friendship),
                                   RelationWord(friendship), IsAlly(ws, force, other) ? "[結盟]" : "",
                                   host == static_cast<uint32_t>(other) ? "[從屬]" : "", std::to_string(main.slotByte)}});
  }
  ws.friendList.SelectFirst();
}

const editor::PageTable& CorpsPage::Table() {
  // Built once on first use and shared by every call.
  static const editor::PageTable table{kRows};
  return table;
}

std::vector<std::string> CorpsPage::TargetItems(const Workspace& ws, int policy) {
  std::vector<std::string> items;
  switch (policy) {
    case 0:
      items.assign(kRegions.begin(), kRegions.end());
      break;
    case 1:
      items.assign(kProvinces.begin(), kProvinces.end());
      break;
    case 2:
    case 6:
      // Cities and forces come as whole lists; only regions and provinces get "無" appended here.
      return CityItems();
    case 3:
      return ws.corps.ForceItems(ws.names, true);
    default:
      return {};
  }
  items.emplace_back(kNone);
  return items;
}

std::vector<std::string> CorpsPage::Items(std::string_view control, const Workspace& ws) {
  const auto& row = Table().Find(control);
  // ChoiceRow boxes answer with their fixed names before any box-specific list is built.
  if (!row.names.empty()) return {row.names.begin(), row.names.end()};
  if (control == "ComboKingKing") return ws.corps.ForceItems(ws.names, false);
  if (control == "ComboKingKing2") return ws.corps.ForceItems(ws.names, true);
  std::vector<std::string> items;
  if (control == "ComboKingColor")
    for (int c = 0; c < kForceSlots; ++c) items.push_back("顏色" + (c < 10 ? " " + std::to_string(c) : std::to_string(c)));
  if (control == "ComboCountryName") {
    for (int round = 0; round < 2; ++round) {
      items.insert(items.end(), kCountries.begin(), kCountries.end());
      // The blank count makes the two runs plus the final "無" come to `kCountryItems` items, so
      // "無" lands at `kCountryNone`.
      if (round == 0) items.insert(items.end(), kCountryItems - 1 - 2 * kNamedCountries, std::string());
    }
    items.emplace_back(kNone);
  }
  return items;
}

CorpsView CorpsPage::Show(const Workspace& ws, int slot) {
  CorpsView v;
  const auto& e = ws.corps.Entry(slot);
  // An unused slot gives the default view: an empty form, nothing enabled, no captions.
  if (!e.Used()) return v;
  Form& form = v.form;
  v.isMain = e.IsMain();
  v.hasForce = e.HasForce();
  const int force = e.force;
  const int position = v.hasForce ? ws.corps.ForcePositionOf(force) : kNoForcePosition;
  // A force with no listed corps has position 255 and chooses nothing.
  form.choice["ComboKingKing"] = position == kNoForcePosition ? -1 : position;
  form.text["EditKing1"] = CorpsName(e);
  form.choice["ComboKingColor"] = v.hasForce ? force : -1;
  v.hasColour = v.hasForce;
  if (v.hasForce) v.colour = kForceColours[static_cast<size_t>(force)];
  form.choice["ComboKingTitle"] = -1;
  form.choice["ComboCountryName"] = -1;
  form.choice["ComboKingKing2"] = -1;
  form.check["CheckKing2"] = Tri::Unchecked;
  if (v.hasForce) {
    form.choice["ComboKingTitle"] = ChoiceItem(Table().Find("ComboKingTitle"), f::ForceDegree, Of(ws, f::ForceDegree, force));
    form.choice["ComboCountryName"] = CountryItem(Of(ws, f::ForceName, force));
    const uint32_t host = Of(ws, f::ForceHost, force);
    const int hostPosition = ws.corps.ForcePositionOf(static_cast<int>(host));
    // A none overlord chooses the "無" item at index `ForceCount()`; an overlord with no listed
    // corps chooses nothing.
    form.choice["ComboKingKing2"] = host == formats::save::kNone8 ? ws.corps.ForceCount()
                                    : hostPosition == kNoForcePosition ? -1
                                                                       : hostPosition;
    form.check["CheckKing2"] = Of(ws, f::ForceOutCast, force) != 0 ? Tri::Checked : Tri::Unchecked;
  }
  const uint32_t policy = Of(ws, f::GroupGuide, slot);
  form.choice["ComboAgency"] = ChoiceItem(Table().Find("ComboAgency"), f::GroupGuide, policy);
  v.targetItems = TargetItems(ws, static_cast<int>(policy));
  v.targetEnabled = !v.targetItems.empty();
  const uint32_t aim = Of(ws, f::GroupAim, slot);
  const int targets = static_cast<int>(v.targetItems.size()) - (HasNoneTarget(static_cast<int>(policy)) ? 1 : 0);
  // A none target shows "無" only for policies that list it; a stored target past the list shows
  // nothing, and `StorePolicy` then keeps its byte unless the target or policy changes.
  form.choice["ComboAgencyTarget"] = !v.targetEnabled ? -1
                                     : aim == formats::save::kNone8
                                         ? (HasNoneTarget(static_cast<int>(policy)) ? targets : -1)
                                     : static_cast<int>(aim) < targets ? static_cast<int>(aim)
                                                                       : -1;
  v.leader = IsOfficer(e.leader) ? e.leader : -1;
  // The force's own boxes are editable only from its main corps; the force a corps belongs to is
  // editable only from its other corps.
  if (!v.isMain || !v.hasForce) v.disabled = {"ComboKingTitle", "ComboCountryName", "ComboKingKing2"};
  if (v.isMain || !v.hasForce) v.disabled.emplace_back("ComboKingKing");
  if (!v.hasForce) v.disabled.insert(v.disabled.end(), {"ComboKingColor", "CheckKing2", "CheckKing1", "TrackKing2"});
  if (!v.targetEnabled) v.disabled.emplace_back("ComboAgencyTarget");
  const std::string leader = ws.names.Name(e.leader);
  // In `CorpsButton` order, from `kCoKing3` to `kCoKing9`.
  v.captions = {"設定軍團<" + leader + ">所有武將最大", "設定軍團<" + leader + ">所有城市最大",
                "設定勢力<" + leader + ">武將,城市,地域,軍團最小", "設定軍團<" + leader + ">所有地域最大",
                "設定勢力<" + leader + ">武將,城市,地域,軍團最大", "設定軍團<" + leader + ">所有武將忠誠最大",
                "設定軍團<" + leader + ">所有武將忠誠最小"};
  return v;
}

FriendView CorpsPage::ShowFriend(const Workspace& ws, int slot, int row) {
  FriendView v;
  // A row index outside the list gives the default view.
  if (row < 0 || row >= static_cast<int>(ws.friendList.rows.size())) return v;
  const auto& cells = ws.friendList.rows[static_cast<size_t>(row)].cells;
  // Read from the row's cells, not the buffer, so unsaved slider and check edits show.
  v.friendship = static_cast<int>(std::strtol(cells[kFriendColValue].c_str(), nullptr, 10));
  v.word = cells[kFriendColWord];
  v.between = "[" + ws.names.Name(ws.corps.Entry(slot).leader) + "] 與 [" + cells[kFriendColRuler] + "]";
  v.ally = !cells[kFriendColAlly].empty();
  return v;
}

std::vector<std::string> CorpsPage::PolicyChosen(const Workspace& ws, Form& form) {
  // Nothing chosen, so a store after a policy change writes the target as none unless the user
  // picks one.
  form.choice["ComboAgencyTarget"] = -1;
  const int item = form.Choice("ComboAgency");
  return TargetItems(ws, item == kPolicyNone ? -1 : item);
}

void CorpsPage::SetFriendship(Workspace& ws, int row, int friendship) {
  if (row < 0 || row >= static_cast<int>(ws.friendList.rows.size())) return;
  auto& cells = ws.friendList.rows[static_cast<size_t>(row)].cells;
  // Only the row changes; `Store` later writes it to both forces.
  cells[kFriendColValue] = std::to_string(friendship);
  cells[kFriendColWord] = RelationWord(friendship);
}

void CorpsPage::SetAlly(Workspace& ws, int row, bool ally) {
  if (row < 0 || row >= static_cast<int>(ws.friendList.rows.size())) return;
  ws.friendList.rows[static_cast<size_t>(row)].cells[kFriendColAlly] = ally ? "[結盟]" : "";
}

void CorpsPage::SetAllFriendship(Workspace& ws, bool best) {
  // Every row is set, the page's own force included.
  for (size_t r = 0; r < ws.friendList.rows.size(); ++r) SetFriendship(ws, static_cast<int>(r), best ? 100 : 0);
}

ConfirmResult CorpsPage::Store(Workspace& ws, int slot, const Form& form, const Form& shown) {
  // A copy, so every step uses the force from show time even after `StoreForceByte` has moved the
  // corps to another force.
  const CorpsEntry e = ws.corps.Entry(slot);
  if (!e.Used()) return {};
  StoreForceByte(ws, slot, e, form, shown);
  if (e.HasForce()) StoreForce(ws, e.force, form, shown);
  StorePolicy(ws, slot, form, shown);
  if (e.HasForce()) {
    if (form.Check("CheckKing2") != shown.Check("CheckKing2"))
      Put(ws, f::ForceOutCast, e.force, form.Check("CheckKing2") == Tri::Checked ? 1 : 0);
    StoreDiplomacy(ws, e.force);
  }
  // Rebuilt last because the force bytes may have moved corps between forces, changing
  // `ForceOrder`, positions and main corps.
  ws.corps.Build(ws.buffer);
  return {};
}

std::string CorpsPage::CorpsOfficers(Workspace& ws, int slot, bool best) {
  // An unused slot writes nothing and returns an empty message.
  if (!ws.corps.Entry(slot).Used()) return {};
  const int count = ApplyCorpsOfficers(ws, slot, best);
  return ForceOf(ws.names.Name(ws.corps.Entry(slot).leader)) + "共有武將(" + std::to_string(count) + ")個設定" +
         Most(best);
}

std::string CorpsPage::CorpsLoyalty(Workspace& ws, int slot, bool best) {
  if (!ws.corps.Entry(slot).Used()) return {};
  const int count = ForCorpsOfficers(ws, slot, [&](int n) {
    Put(ws, f::PrsnZhongcheng, n, best ? 250 : 0);
    RefreshOfficerRow(ws, n, {kColLoyalty});
  });
  return ForceOf(ws.names.Name(ws.corps.Entry(slot).leader)) + "共有武將(" + std::to_string(count) + ")個忠誠" +
         Most(best);
}

std::string CorpsPage::CorpsCities(Workspace& ws, int slot, bool best) {
  if (!ws.corps.Entry(slot).Used()) return {};
  const int count = ApplyCorpsCities(ws, slot, best);
  return ForceOf(ws.names.Name(ws.corps.Entry(slot).leader)) + "共有城市(" + std::to_string(count) + ")個設定" +
         Most(best);
}

std::string CorpsPage::CorpsAreas(Workspace& ws, int slot, bool best) {
  if (!ws.corps.Entry(slot).Used()) return {};
  const int count = ApplyCorpsAreas(ws, slot, best);
  return ForceOf(ws.names.Name(ws.corps.Entry(slot).leader)) + "共有地域(" + std::to_string(count) + ")個設定" +
         Most(best);
}

std::string CorpsPage::WholeForce(Workspace& ws, int slot, bool best) {
  const CorpsEntry e = ws.corps.Entry(slot);
  // An unused slot writes nothing and returns an empty message.
  if (!e.Used()) return {};
  // The force's corps by its number: rulers may share a name, and every corps
  // of a force without a main corps reads "無".
  std::vector<int> members;
  // A corps of no force counts only itself.
  for (int other : ws.corps.UsedSlots())
    if (other == slot || (e.HasForce() && ws.corps.Entry(other).force == e.force)) members.push_back(other);
  std::string lines;
  int officers = 0, cities = 0, areas = 0;
  for (int member : members) {
    const int count = ApplyCorpsOfficers(ws, member, best);
    officers += count;
    cities += ApplyCorpsCities(ws, member, best);
    areas += ApplyCorpsAreas(ws, member, best);
    const auto& m = ws.corps.Entry(member);
    lines += CorpsName(m) + "<" + ws.names.Name(m.leader) + "> " + std::to_string(count) + " 個武將已設定" + Most(best) +
             "\n";
  }
  // The heading names the force's ruler; the per-corps lines name each corps' leader.
  return ForceOf(ws.names.Name(e.ruler)) + lines + "共有 " + std::to_string(officers) + " 個武將已設定" + Most(best) +
         "\n" + "共有城市 (" + std::to_string(cities) + ") 個已設定" + Most(best) + "\n" + "共有地域 (" +
         std::to_string(areas) + ") 個已設定" + Most(best) + "\n";
}

}  // namespace bellwort::model
