#include "quillmere/model/officer_page.h"

#include <algorithm>
#include <optional>

#include "formats/save/names.h"
#include "formats/text/jislib.h"
#include "formats/text/names.h"
#include "quillmere/model/name_text.h"

namespace quillmere {

namespace {

namespace save = formats::save;
namespace sn = formats::save::names;
using save::SaveDocument;
using U8s = save::PerRecord<uint8_t, save::kOfficerCount>;
using U16s = save::PerRecord<uint16_t, save::kOfficerCount>;

// One per-officer array of the document, whichever its element width.
struct Field {
  constexpr Field() = default;
  constexpr Field(U8s SaveDocument::*p) : u8(p) {}
  constexpr Field(U16s SaveDocument::*p) : u16(p) {}
  U8s SaveDocument::*u8 = nullptr;
  U16s SaveDocument::*u16 = nullptr;

  int64_t Get(const SaveDocument& doc, int n) const { return u8 ? (doc.*u8)[n] : (doc.*u16)[n]; }
  // Cut to the element's width, as every number box stores.
  void Set(SaveDocument& doc, int n, int64_t v) const {
    if (u8)
      (doc.*u8)[n] = static_cast<uint8_t>(v);
    else
      (doc.*u16)[n] = static_cast<uint16_t>(v);
  }
  int64_t None() const { return u8 ? 0xFF : 0xFFFF; }
};

// How a combo box's entries stand for a field's values.
enum class Map {
  Value,       // entry = value
  Clamp,       // entry = value; larger values show as the last entry
  LastIsNone,  // entry = value; the last entry is none (0xFF / 0xFFFF) and shows every larger value
  NonZero,     // entry 0 = 0, entry 1 = anything else (stored as 1)
  Officer,     // entry = officer number; the last entry (832) is none
  TroopType,   // entry 0 = none, entry t + 1 = troop type t
  Corps,       // entry 0 = none, entry p + 1 = the corps at list position p
  Location,    // the cities, the field armies, then "未知" (stores nothing)
};

enum class StepKind { Names, Combo, Edit, Skills, Weapons };

struct Step {
  StepKind kind;
  const char* control = "";
  Field field{};
  Map map = Map::Value;
  int entries = 0;  // for Value, Clamp and LastIsNone
};

constexpr Step Combo(const char* control, Field field, Map map, int entries = 0) {
  return {StepKind::Combo, control, field, map, entries};
}
constexpr Step Edit(const char* control, Field field) { return {StepKind::Edit, control, field}; }

// The order in which a confirmation stores the boxes.
const Step kSteps[] = {
    {StepKind::Names},
    Combo("ComboBox_MGroup", &SaveDocument::PrsnGroup, Map::Corps),
    Combo("ComboBox_CurCity", &SaveDocument::PrsnCurCity, Map::Location),
    Combo("ComboBox_HomeCity", &SaveDocument::PrsnHomeCity, Map::LastIsNone, 51),
    Combo("ComboBox_MDegree", &SaveDocument::PrsnDegree, Map::LastIsNone, 6),
    Combo("ComboBox_MLive", &SaveDocument::PrsnLive, Map::LastIsNone, 5),
    Combo("ComboBox_Gender", &SaveDocument::PrsnGender, Map::Value, 2),
    Combo("ComboBox_Family", &SaveDocument::PrsnFamily, Map::Officer),
    Combo("ComboBox_Father", &SaveDocument::PrsnFather, Map::Officer),
    Combo("ComboBox_Mother", &SaveDocument::PrsnMother, Map::Officer),
    Combo("ComboBox_Another", &SaveDocument::PrsnAnother, Map::Officer),
    Combo("ComboBox_Brother", &SaveDocument::PrsnBrother, Map::Officer),
    Combo("ComboBox_Enemy", &SaveDocument::PrsnEnemy, Map::Officer),
    Combo("ComboBox_MYili", &SaveDocument::PrsnYili, Map::Clamp, 5),
    Combo("ComboBox_MDengyong", &SaveDocument::PrsnDengyong, Map::NonZero),
    Combo("ComboBox_MQiyong", &SaveDocument::PrsnQiyong, Map::Clamp, 5),
    Combo("ComboBox_MHan", &SaveDocument::PrsnHan, Map::Clamp, 3),
    Combo("ComboBox_MDrink", &SaveDocument::PrsnDrink, Map::Clamp, 3),
    Combo("ComboBox_MCare", &SaveDocument::PrsnCare, Map::Clamp, 3),
    Combo("ComboBox_MDesire", &SaveDocument::PrsnDesire, Map::Clamp, 3),
    Combo("ComboBox_MCharacter", &SaveDocument::PrsnCharacter, Map::Clamp, 4),
    Combo("ComboBox_MStratagem", &SaveDocument::PrsnStratagem, Map::Clamp, 4),
    Combo("ComboBox_MTask", &SaveDocument::PrsnTask, Map::Clamp, 4),
    Combo("ComboBox_MBuilding", &SaveDocument::PrsnBuilding, Map::LastIsNone, 16),
    Combo("ComboBox_MHealth", &SaveDocument::PrsnHealth, Map::LastIsNone, 9),
    Combo("ComboBox_MDead", &SaveDocument::PrsnDead, Map::NonZero),
    Edit("Edit_MFlag", &SaveDocument::PrsnFlag),
    Edit("Edit_MStory", &SaveDocument::PrsnStory),
    Edit("Edit_MFace", &SaveDocument::PrsnFace),
    Edit("Edit_MEnterYear", &SaveDocument::PrsnEnterYear),
    Edit("Edit_MBornYear", &SaveDocument::PrsnBornYear),
    Edit("Edit_MDeadYear", &SaveDocument::PrsnDeadYear),
    Edit("Edit_MFriend", &SaveDocument::PrsnFriend),
    Edit("Edit_MTongshuai", &SaveDocument::PrsnTongshuai),
    Edit("Edit_MWuli", &SaveDocument::PrsnWuli),
    Edit("Edit_MZhili", &SaveDocument::PrsnZhili),
    Edit("Edit_MZhengzhi", &SaveDocument::PrsnZhengzhi),
    Edit("Edit_MMeili", &SaveDocument::PrsnMeili),
    Edit("Edit_MXiangxing", &SaveDocument::PrsnXiangxing),
    Edit("Edit_MTouyuan", &SaveDocument::PrsnTouyuan),
    Edit("Edit_MZhongcheng", &SaveDocument::PrsnZhongcheng),
    Edit("Edit_MGongji", &SaveDocument::PrsnGongji),
    Edit("Edit_MShengwang", &SaveDocument::PrsnShengwang),
    Edit("Edit_MShiguan", &SaveDocument::PrsnShiguan),
    {StepKind::Skills},
    Combo("ComboBox_Bingzhong", &SaveDocument::PrsnArmyKind, Map::TroopType),
    Edit("Edit_Bingshu", &SaveDocument::PrsnArmyCount),
    Edit("Edit_Jingyan", &SaveDocument::PrsnArmyExp),
    Edit("Edit_Shiqi", &SaveDocument::PrsnArmyMorale),
    {StepKind::Weapons},
};

constexpr const char* kAbilityControls[] = {"Edit_MTongshuai", "Edit_MWuli", "Edit_MZhili", "Edit_MZhengzhi",
                                            "Edit_MMeili"};
constexpr const char* kNameControls[] = {"Edit_Xing", "Edit_Ming", "Edit_Zi"};
constexpr int kWeaponBits = 7;

std::string WeaponControl(int bit) { return "CB_SB" + std::to_string(bit + 1); }

int EntryFor(const Step& step, int64_t value, const OfficerContext& context) {
  switch (step.map) {
    case Map::Value:
      return value < step.entries ? static_cast<int>(value) : -1;
    case Map::Clamp:
      return static_cast<int>(std::min<int64_t>(value, step.entries - 1));
    case Map::LastIsNone:
      return static_cast<int>(std::min<int64_t>(value, step.entries - 1));
    case Map::NonZero:
      return value == 0 ? 0 : 1;
    case Map::Officer:
      return value < kOfficerCount ? static_cast<int>(value) : kNoOfficerEntry;
    case Map::TroopType:
      return value < static_cast<int64_t>(sn::kTroopTypes.size()) ? static_cast<int>(value) + 1 : 0;
    case Map::Corps:
      return context.corps.PositionOf(static_cast<int>(value)) + 1;
    case Map::Location: {
      int cities = static_cast<int>(save::kCityCount);
      int unknown = cities + static_cast<int>(context.armies.leaders.size());
      if (value < cities) return static_cast<int>(value);
      if (value >= save::kFirstUnknownLocation) return unknown;
      int position = context.armies.PositionOf(static_cast<int>(value) - cities);
      return position < 0 ? unknown : cities + position;
    }
  }
  return -1;
}

// The value an entry stores; nothing when the entry stores nothing.
std::optional<int64_t> ValueFor(const Step& step, int entry, const OfficerContext& context) {
  switch (step.map) {
    case Map::Value:
    case Map::Clamp:
      return entry;
    case Map::LastIsNone:
      return entry == step.entries - 1 ? step.field.None() : entry;
    case Map::NonZero:
      return entry == 0 ? 0 : 1;
    case Map::Officer:
      return entry >= kNoOfficerEntry ? 0xFFFF : entry;
    case Map::TroopType:
      return entry == 0 ? 0xFF : entry - 1;
    case Map::Corps:
      if (entry == 0) return 0xFF;
      if (entry - 1 < static_cast<int>(context.corps.slots.size())) return context.corps.slots[entry - 1];
      return std::nullopt;
    case Map::Location: {
      int cities = static_cast<int>(save::kCityCount);
      if (entry < cities) return entry;
      int army = entry - cities;
      if (army < static_cast<int>(context.armies.leaders.size())) return cities + context.armies.leaders[army];
      return std::nullopt;  // "未知" leaves the location as it is
    }
  }
  return std::nullopt;
}

// What all `officers` share, or nothing.
template <typename Fn>
auto Common(const std::vector<int>& officers, Fn valueOf) -> std::optional<decltype(valueOf(0))> {
  if (officers.empty()) return std::nullopt;
  auto first = valueOf(officers.front());
  for (int n : officers)
    if (!(valueOf(n) == first)) return std::nullopt;
  return first;
}

Tri CommonBit(const std::vector<int>& officers, auto bitOf) {
  bool any = false, all = true;
  for (int n : officers) {
    bool on = bitOf(n);
    any = any || on;
    all = all && on;
  }
  return all && any ? Tri::Checked : any ? Tri::Grayed : Tri::Unchecked;
}

const save::Bytes<5>& NameField(const SaveDocument& doc, int control, int n) {
  size_t i = static_cast<size_t>(n - kFirstNewOfficer);
  return control == 0 ? doc.PrsnXing[i] : control == 1 ? doc.PrsnMing[i] : doc.PrsnZi[i];
}

save::Bytes<5>& NameField(SaveDocument& doc, int control, int n) {
  return const_cast<save::Bytes<5>&>(NameField(static_cast<const SaveDocument&>(doc), control, n));
}

std::vector<int> ShownOfficers(const PageState& pages) {
  auto officers = SelectedOfficers(pages);
  if (officers.empty()) officers.push_back(pages.CurPrsn);
  return officers;
}

// Skill and weapon boxes: new bits = (old AND keep) OR set, so a grey box keeps each officer's own bit.
struct Masks {
  uint8_t keep = 0xFF, set = 0;
  void Apply(Tri state, uint8_t bit) {
    if (state == Tri::Checked) set |= bit;
    if (state == Tri::Unchecked) keep &= static_cast<uint8_t>(~bit);
  }
  uint8_t On(uint8_t old) const { return static_cast<uint8_t>((old & keep) | set); }
};

ConfirmResult StoreNames(SaveDocument& doc, const std::vector<int>& officers, const Form& form, const Form& shown,
                         std::vector<int>* renamed) {
  ConfirmResult result;
  for (int c = 0; c < 3; ++c) {
    std::string typed = form.Text(kNameControls[c]);
    if (typed == shown.Text(kNameControls[c])) continue;
    std::string error;
    auto bytes = Big5FieldFromTyped(typed, 5, &error);
    if (!bytes) {
      result.error = error;
      return result;
    }
    for (int n : officers) {
      if (!IsNewOfficer(n)) continue;
      std::copy(bytes->begin(), bytes->end(), NameField(doc, c, n).begin());
      if (renamed && std::find(renamed->begin(), renamed->end(), n) == renamed->end()) renamed->push_back(n);
    }
  }
  return result;
}

}  // namespace

std::vector<int> SelectedOfficers(const PageState& pages) {
  std::vector<int> officers;
  for (int n = 0; n < kOfficerCount; ++n)
    if (pages.PrsnSelected[static_cast<size_t>(n)]) officers.push_back(n);
  return officers;
}

std::string OfficerPage::SkillControl(int byte, int position) {
  if (sn::kSkills[static_cast<size_t>(byte)][static_cast<size_t>(position)].empty()) return {};
  return "CB_S" + std::to_string(byte) + std::to_string(position);
}

const std::vector<std::string>& OfficerPage::ComboControls() {
  static const std::vector<std::string> controls = [] {
    std::vector<std::string> list;
    for (const auto& s : kSteps)
      if (s.kind == StepKind::Combo) list.emplace_back(s.control);
    return list;
  }();
  return controls;
}

const std::vector<std::string>& OfficerPage::CheckControls() {
  static const std::vector<std::string> controls = [] {
    std::vector<std::string> list;
    for (int b = 0; b < static_cast<int>(save::kSkillBytes); ++b)
      for (int j = 0; j < 8; ++j)
        if (auto name = SkillControl(b, j); !name.empty()) list.push_back(name);
    for (int w = 0; w < kWeaponBits; ++w) list.push_back(WeaponControl(w));
    return list;
  }();
  return controls;
}

std::vector<std::string> OfficerPage::Items(std::string_view combo, const OfficerContext& context) {
  auto list = [](const auto& names, std::initializer_list<std::string_view> extra = {}) {
    std::vector<std::string> items(names.begin(), names.end());
    items.insert(items.end(), extra.begin(), extra.end());
    return items;
  };
  auto cities = formats::text::CityNames();
  if (combo == "ComboBox_MGroup") {
    std::vector<std::string> items{kNoneText};
    items.insert(items.end(), context.corps.entries.begin(), context.corps.entries.end());
    return items;
  }
  if (combo == "ComboBox_CurCity") {
    auto items = list(cities);
    for (int k : context.armies.leaders) items.push_back(std::to_string(k) + "." + context.names.Name(k) + "队");
    items.push_back(std::string(sn::kUnknownText));
    return items;
  }
  if (combo == "ComboBox_HomeCity") return list(cities, {sn::kUnknownText});
  if (combo == "ComboBox_MDegree") return list(sn::kOfficerDegrees, {sn::kOtherText});
  if (combo == "ComboBox_MLive") return list(sn::kLiveStates, {sn::kLiveOther});
  if (combo == "ComboBox_Gender") return list(sn::kGenders);
  if (combo == "ComboBox_MYili") return list(sn::kYili);
  if (combo == "ComboBox_MDengyong") return list(sn::kDengyong);
  if (combo == "ComboBox_MQiyong") return list(sn::kQiyong);
  if (combo == "ComboBox_MHan") return list(sn::kHan);
  if (combo == "ComboBox_MDrink") return list(sn::kDrink);
  if (combo == "ComboBox_MCare") return list(sn::kCare);
  if (combo == "ComboBox_MDesire") return list(sn::kDesire);
  if (combo == "ComboBox_MCharacter") return list(sn::kCharacters);
  if (combo == "ComboBox_MStratagem") return list(sn::kStratagems);
  if (combo == "ComboBox_MTask") return list(sn::kTasks);
  if (combo == "ComboBox_MBuilding") return list(sn::kBuildings, {sn::kOtherText});
  if (combo == "ComboBox_MHealth") return list(sn::kHealth, {sn::kHealthOther});
  if (combo == "ComboBox_MDead") return list(sn::kDeadFlag);
  if (combo == "ComboBox_Bingzhong") {
    std::vector<std::string> items{kNoneText};
    items.insert(items.end(), sn::kTroopTypes.begin(), sn::kTroopTypes.end());
    return items;
  }
  if (combo == "ComboBox_CurPrsn") return context.names.NumberedList();
  return context.names.NumberedListWithNone();  // the six relatives
}

Form OfficerPage::Show(const SaveDocument& doc, const PageState& pages, const OfficerContext& context) {
  Form form;
  auto officers = ShownOfficers(pages);
  int cur = officers.front();
  form.caption = "当前武将：" + context.names.Numbered(cur);
  if (officers.size() > 1) form.caption += "等共" + std::to_string(officers.size()) + "人";
  form.choice["ComboBox_CurPrsn"] = cur;

  for (const auto& step : kSteps) {
    if (step.kind == StepKind::Combo) {
      auto entry = Common(officers, [&](int n) { return EntryFor(step, step.field.Get(doc, n), context); });
      form.choice[step.control] = entry.value_or(-1);
    } else if (step.kind == StepKind::Edit) {
      auto value = Common(officers, [&](int n) { return step.field.Get(doc, n); });
      form.text[step.control] = value ? std::to_string(*value) : "";
    }
  }
  bool allNew = std::all_of(officers.begin(), officers.end(), IsNewOfficer);
  for (int c = 0; c < 3; ++c) {
    auto text = allNew ? Common(officers, [&](int n) { return ShowBig5Text(NameField(doc, c, n)); }) : std::nullopt;
    form.text[kNameControls[c]] = text.value_or("");
  }
  for (int b = 0; b < static_cast<int>(save::kSkillBytes); ++b)
    for (int j = 0; j < 8; ++j)
      if (auto name = SkillControl(b, j); !name.empty())
        form.check[name] = CommonBit(officers, [&](int n) { return (doc.PrsnSkills[n][b] & (0x80 >> j)) != 0; });
  for (int w = 0; w < kWeaponBits; ++w)
    form.check[WeaponControl(w)] = CommonBit(officers, [&](int n) { return (doc.PrsnArmyWeapons[n] >> w) & 1; });
  return form;
}

ConfirmResult OfficerPage::Confirm(SaveDocument& doc, const PageState& pages, const Form& form, const Form& shown,
                                   const OfficerContext& context, std::vector<int>* renamed) {
  auto officers = SelectedOfficers(pages);
  ConfirmResult result;
  for (const auto& step : kSteps) {
    switch (step.kind) {
      case StepKind::Names:
        result = StoreNames(doc, officers, form, shown, renamed);
        if (!result.ok()) return result;
        break;
      case StepKind::Combo: {
        // An entry left as it was shown stores nothing: stored again it would
        // turn values the list shows under a shared entry (a rank of 9 shown
        // as 其它) into that entry's own value.
        int entry = form.Choice(step.control);
        if (entry < 0 || entry == shown.Choice(step.control)) break;
        if (auto value = ValueFor(step, entry, context))
          for (int n : officers) step.field.Set(doc, n, *value);
        break;
      }
      case StepKind::Edit: {
        auto value = form.Number(step.control, result);
        if (!result.ok()) return result;
        if (value)
          for (int n : officers) step.field.Set(doc, n, *value);
        break;
      }
      case StepKind::Skills:
        for (int b = 0; b < static_cast<int>(save::kSkillBytes); ++b) {
          Masks masks;
          for (int j = 0; j < 8; ++j)
            if (auto name = SkillControl(b, j); !name.empty())
              masks.Apply(form.Check(name), static_cast<uint8_t>(0x80 >> j));
          for (int n : officers) doc.PrsnSkills[n][b] = masks.On(doc.PrsnSkills[n][b]);
        }
        break;
      case StepKind::Weapons: {
        Masks masks;
        for (int w = 0; w < kWeaponBits; ++w) masks.Apply(form.Check(WeaponControl(w)), static_cast<uint8_t>(1 << w));
        for (int n : officers) doc.PrsnArmyWeapons[n] = masks.On(doc.PrsnArmyWeapons[n]);
        break;
      }
    }
  }
  return result;
}

void OfficerPage::AllSkills(Form& form) {
  for (const auto& name : CheckControls())
    if (name.rfind("CB_SB", 0) != 0) form.check[name] = Tri::Checked;
}

void OfficerPage::BestAbilities(Form& form) {
  for (const char* control : kAbilityControls) form.text[control] = "99";
}

void OfficerPage::SetAllWeapons(Form& form, Tri state) {
  for (int w = 0; w < kWeaponBits; ++w) form.check[WeaponControl(w)] = state;
}

void OfficerPage::LongLife(SaveDocument& doc, Form& form) {
  doc.PrsnDeadYear.fill(9999);
  form.text["Edit_MDeadYear"] = "9999";
}

void OfficerPage::BestFriends(SaveDocument& doc, Form& form) {
  doc.PrsnFriend.fill(255);
  form.text["Edit_MFriend"] = "255";
}

std::vector<int> OfficerPage::JisToBig5(SaveDocument& doc, const PageState& pages, bool all) {
  std::vector<int> converted;
  for (int n = kFirstNewOfficer; n < kFirstSpecialPerson; ++n) {
    if (!all && !pages.PrsnSelected[static_cast<size_t>(n)]) continue;
    size_t i = static_cast<size_t>(n - kFirstNewOfficer);
    formats::text::JisToBig5Text(doc.PrsnXing[i]);
    formats::text::JisToBig5Text(doc.PrsnMing[i]);
    formats::text::JisToBig5Text(doc.PrsnZi[i]);
    formats::text::JisToBig5Text(doc.PrsnStoryText[i]);
    converted.push_back(n);
  }
  return converted;
}

}  // namespace quillmere
