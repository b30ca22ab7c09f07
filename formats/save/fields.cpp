#include "formats/save/fields.h"

#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>

namespace formats::save {
namespace {

// ---------------------------------------------------------------------------
// Field name -> the document array that holds it.

template <typename T>
struct IsStdArray : std::false_type {};
template <typename T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

// `Base` is the document index of the array's first entry (new officers'
// names start at 650); `PerElement` marks the arrays of a single-record table
// (`PlayerExp`), indexed by element rather than by record.
template <auto Member, size_t Base, bool PerElement>
struct Access {
  template <typename Doc>
  static auto& Slot(Doc& doc, size_t index, size_t element) {
    auto& field = doc.*Member;
    using F = std::remove_cvref_t<decltype(field)>;
    if constexpr (!IsStdArray<F>::value) {
      return field;
    } else if constexpr (PerElement) {
      return field.at(element);
    } else if constexpr (IsStdArray<typename F::value_type>::value) {
      return field.at(index - Base).at(element);
    } else {
      return field.at(index - Base);
    }
  }
  static int64_t Get(const SaveDocument& doc, size_t index, size_t element) {
    return static_cast<int64_t>(Slot(doc, index, element));
  }
  static void Set(SaveDocument& doc, size_t index, size_t element, int64_t value) {
    auto& slot = Slot(doc, index, element);
    slot = static_cast<std::remove_reference_t<decltype(slot)>>(value);
  }
};

struct Binding {
  std::string_view name;
  int64_t (*get)(const SaveDocument&, size_t, size_t);
  void (*set)(SaveDocument&, size_t, size_t, int64_t);
};

template <auto Member, size_t Base = 0, bool PerElement = false>
constexpr Binding Bind(std::string_view name) {
  using A = Access<Member, Base, PerElement>;
  return {name, &A::Get, &A::Set};
}

// The member's own name is the field's name: one spelling, no chance to pair
// a field with the wrong array.
#define VELLUMRY_BIND(member) Bind<&SaveDocument::member>(#member)
#define VELLUMRY_BIND_NEW(member) Bind<&SaveDocument::member, kFirstNewOfficer>(#member)
#define VELLUMRY_BIND_EACH(member) Bind<&SaveDocument::member, 0, true>(#member)

const Binding kBindings[] = {
    VELLUMRY_BIND(StartYear),         VELLUMRY_BIND(StartMonth),        VELLUMRY_BIND(StartDay),
    VELLUMRY_BIND(ElapsedTime),       VELLUMRY_BIND(ForceId),           VELLUMRY_BIND(ForceDegree),
    VELLUMRY_BIND(ForceName),         VELLUMRY_BIND(ForceHost),         VELLUMRY_BIND(ForceOutCast),
    VELLUMRY_BIND(ForceUsed),         VELLUMRY_BIND(ForceAlly),         VELLUMRY_BIND(ForceRelation),
    VELLUMRY_BIND(GroupForce),        VELLUMRY_BIND(GroupOrder),        VELLUMRY_BIND(GroupLeader),
    VELLUMRY_BIND(GroupGuide),        VELLUMRY_BIND(GroupAim),          VELLUMRY_BIND(PrsnArmyKind),
    VELLUMRY_BIND(PrsnArmyCount),     VELLUMRY_BIND(PrsnArmyExp),       VELLUMRY_BIND(PrsnArmyMorale),
    VELLUMRY_BIND(PrsnArmyWeapons),   VELLUMRY_BIND(ArmyOwner),         VELLUMRY_BIND(ArmyKind),
    VELLUMRY_BIND(ArmyCount),         VELLUMRY_BIND(ArmyExp),           VELLUMRY_BIND(ArmyMorale),
    VELLUMRY_BIND(ArmyWeapons),       VELLUMRY_BIND(CitySize),          VELLUMRY_BIND(CityGroup),
    VELLUMRY_BIND(CityMayor),         VELLUMRY_BIND(CityPop),           VELLUMRY_BIND(CityMoney),
    VELLUMRY_BIND(CityFood),          VELLUMRY_BIND(CityAgr),           VELLUMRY_BIND(CityCom),
    VELLUMRY_BIND(CityTec),           VELLUMRY_BIND(CityDef),           VELLUMRY_BIND(CityMaxDef),
    VELLUMRY_BIND(CityPol),           VELLUMRY_BIND(CityGui),           VELLUMRY_BIND(CityAim),
    VELLUMRY_BIND(CityAAim),          VELLUMRY_BIND(CityCAim),          VELLUMRY_BIND(CityTAim),
    VELLUMRY_BIND(CityDAim),          VELLUMRY_BIND(FortSort),          VELLUMRY_BIND(FortGroup),
    VELLUMRY_BIND(FortDef),           VELLUMRY_BIND(FortMaxDef),        VELLUMRY_BIND(PrsnGroup),
    VELLUMRY_BIND(PrsnCurCity),       VELLUMRY_BIND(PrsnHomeCity),      VELLUMRY_BIND(PrsnStory),
    VELLUMRY_BIND(PrsnFace),          VELLUMRY_BIND(PrsnGender),        VELLUMRY_BIND(PrsnEnterYear),
    VELLUMRY_BIND(PrsnBornYear),      VELLUMRY_BIND(PrsnDeadYear),      VELLUMRY_BIND(PrsnLive),
    VELLUMRY_BIND(PrsnDegree),        VELLUMRY_BIND(PrsnFamily),        VELLUMRY_BIND(PrsnFather),
    VELLUMRY_BIND(PrsnMother),        VELLUMRY_BIND(PrsnAnother),       VELLUMRY_BIND(PrsnShiguan),
    VELLUMRY_BIND(PrsnZhongcheng),    VELLUMRY_BIND(PrsnGongji),        VELLUMRY_BIND(PrsnShengwang),
    VELLUMRY_BIND(PrsnTongshuai),     VELLUMRY_BIND(PrsnWuli),          VELLUMRY_BIND(PrsnZhili),
    VELLUMRY_BIND(PrsnZhengzhi),      VELLUMRY_BIND(PrsnMeili),         VELLUMRY_BIND(PrsnXiangxing),
    VELLUMRY_BIND(PrsnTouyuan),       VELLUMRY_BIND(PrsnBrother),       VELLUMRY_BIND(PrsnEnemy),
    VELLUMRY_BIND(PrsnYili),          VELLUMRY_BIND(PrsnDengyong),      VELLUMRY_BIND(PrsnQiyong),
    VELLUMRY_BIND(PrsnHan),           VELLUMRY_BIND(PrsnDrink),         VELLUMRY_BIND(PrsnCare),
    VELLUMRY_BIND(PrsnDesire),        VELLUMRY_BIND(PrsnCharacter),     VELLUMRY_BIND(PrsnStratagem),
    VELLUMRY_BIND(PrsnTask),          VELLUMRY_BIND(PrsnFlag),          VELLUMRY_BIND(PrsnSkills),
    VELLUMRY_BIND(PrsnBuilding),      VELLUMRY_BIND(PrsnHealth),        VELLUMRY_BIND(PrsnDead),
    VELLUMRY_BIND_NEW(PrsnXing),      VELLUMRY_BIND_NEW(PrsnMing),      VELLUMRY_BIND_NEW(PrsnZi),
    VELLUMRY_BIND_NEW(PrsnYin),       VELLUMRY_BIND_NEW(PrsnStoryText), VELLUMRY_BIND(OutCastLeader),
    VELLUMRY_BIND(OutCastCity),       VELLUMRY_BIND(OutCastMoney),      VELLUMRY_BIND(OutCastFood),
    VELLUMRY_BIND(OutCastStartX),     VELLUMRY_BIND(OutCastStartY),     VELLUMRY_BIND(OutCastX),
    VELLUMRY_BIND(OutCastY),          VELLUMRY_BIND(ItemSort),          VELLUMRY_BIND(ItemAdd),
    VELLUMRY_BIND(ItemValue),         VELLUMRY_BIND(ItemOwner),         VELLUMRY_BIND(ItemImage),
    VELLUMRY_BIND(PlayerPrsn),        VELLUMRY_BIND(PlayerMoney),       VELLUMRY_BIND(PlayerChenQing),
    VELLUMRY_BIND_EACH(PlayerExp),    VELLUMRY_BIND_EACH(PlayerBattle), VELLUMRY_BIND_EACH(PlayerDuel),
    VELLUMRY_BIND_EACH(PlayerDebate), VELLUMRY_BIND(PrsnFriend),
};

#undef VELLUMRY_BIND
#undef VELLUMRY_BIND_NEW
#undef VELLUMRY_BIND_EACH

// Every field of the layout resolved once to its array.
const Binding& BindingOf(const FieldSpec& field) {
  static const std::unordered_map<const FieldSpec*, const Binding*> byField = [] {
    std::unordered_map<const FieldSpec*, const Binding*> map;
    std::unordered_map<std::string_view, const Binding*> byName;
    for (const auto& b : kBindings) byName.emplace(b.name, &b);
    for (const auto& table : kDirectory)
      for (const auto& f : table.fields) {
        auto it = byName.find(f.name);
        if (it == byName.end()) throw std::logic_error("no document array for field " + std::string(f.name));
        map.emplace(&f, it->second);
      }
    return map;
  }();
  return *byField.at(&field);
}

// ---------------------------------------------------------------------------
// Which records a layout holds.

constexpr const TableSpec* T(TableId id) { return &Table(id); }

const RecordRun kSaveRuns[] = {
    {T(TableId::SaveHeader), "SaveHeader", kSaveHeaderFields, {}, 0, 1, false, false},  // a save's start date stays
    {T(TableId::ElapsedTime), "ElapsedTime", kElapsedTimeFields, {}, 0, 1, true, false},
    {T(TableId::ForceRecord), "ForceRecord", kForceFields, {}, 0, kForceCount, true, false},
    {T(TableId::GroupRecord), "GroupRecord", kGroupFields, {}, 0, kGroupCount, true, false},
    {T(TableId::PrsnArmyRecord), "PrsnArmyRecord", kPrsnArmyFields, {}, 0, kOfficerCount, true, false},
    {T(TableId::ArmyRecord), "ArmyRecord", kArmyFields, {}, 0, kUnitCount, true, false},
    {T(TableId::CityRecord), "CityRecord", kCityFields, {}, 0, kCityCount, true, false},
    {T(TableId::FortRecord), "FortRecord", kFortFields, {}, 0, kFortCount, true, false},
    {T(TableId::PrsnRecord), "PrsnRecord", kPrsnFields, {}, 0, kHistoricalCount, true, false},
    {T(TableId::NewPrsnRecord), "PrsnRecord", kPrsnFields, kNewPrsnFields, kFirstNewOfficer, kNewOfficerCount, true,
     false},
    {T(TableId::SpecialPrsnRecord),
     "PrsnRecord",
     kSpecialPrsnFields,
     {},
     kFirstSpecialPerson,
     kSpecialPersonCount,
     true,
     false},
    {T(TableId::OutCastRecord), "OutCastRecord", kOutCastFields, {}, 0, kOfficerCount, true, false},
    {T(TableId::ItemRecord), "ItemRecord", kItemFields, {}, 0, kItemCount, true, false},
    {T(TableId::PlayerBlock), "PlayerBlock", kPlayerFields, {}, 0, 1, true, false},
    {T(TableId::PrsnFriend), "PrsnFriend", kPrsnFriendFields, {}, 0, kOfficerCount, true, false},
};

const RecordRun kScenarioRuns[] = {
    {T(TableId::SaveHeader), "SaveHeader", kSaveHeaderFields, {}, 0, 1, true, false},
    {T(TableId::ForceRecord), "ForceRecord", kForceFields, {}, 0, kForceCount, true, false},
    {T(TableId::GroupRecord), "GroupRecord", kGroupFields, {}, 0, kGroupCount, true, false},
    {T(TableId::PrsnArmyRecord), "PrsnArmyRecord", kPrsnArmyFields, {}, 0, kHistoricalCount, true, false},
    {T(TableId::ArmyRecord), "ArmyRecord", kArmyFields, {}, 0, kScenarioUnitCount, true, false},
    {T(TableId::CityRecord), "CityRecord", kCityFields, {}, 0, kCityCount, true, false},
    {T(TableId::FortRecord), "FortRecord", kFortFields, {}, 0, kFortCount, true, false},
    {T(TableId::PrsnRecord), "PrsnRecord", kPrsnFields, {}, 0, kHistoricalCount, true, false},
    {T(TableId::SpecialPrsnRecord),
     "PrsnRecord",
     kSpecialPrsnFields,
     {},
     kFirstSpecialPerson,
     kSpecialPersonCount,
     true,
     false},
    {T(TableId::OutCastRecord), "OutCastRecord", kOutCastFields, {}, 0, kOfficerCount, true, true},
    {T(TableId::ItemRecord), "ItemRecord", kItemFields, {}, 0, kItemCount, true, false},
};

bool IsSingle(const RecordRun& run) {
  return run.table->id == TableId::SaveHeader || run.table->id == TableId::ElapsedTime ||
         run.table->id == TableId::PlayerBlock;
}

}  // namespace

std::span<const RecordRun> RunsOf(Layout layout) {
  if (layout == Layout::Scenario) return kScenarioRuns;
  return kSaveRuns;
}

std::vector<DocTable> DocumentTables(Layout layout) {
  std::vector<DocTable> tables;
  for (const auto& run : RunsOf(layout)) {
    const size_t end = run.firstIndex + run.count;
    if (!tables.empty() && tables.back().name == run.docTable) {
      tables.back().count = std::max(tables.back().count, end);
    } else {
      tables.push_back({run.docTable, IsSingle(run), end});
    }
  }
  return tables;
}

std::vector<DocField> DocumentFields(Layout layout, std::string_view table, size_t index) {
  std::vector<DocField> fields;
  for (const auto& run : RunsOf(layout)) {
    if (run.docTable != table || !run.Contains(index)) continue;
    for (auto list : {run.fields, run.moreFields})
      for (const auto& f : list)
        if (!(layout == Layout::Scenario && f.saveOnly)) fields.push_back({&f, run.stored});
  }
  return fields;
}

int64_t GetValue(const SaveDocument& doc, const FieldSpec& field, size_t index, size_t element) {
  return BindingOf(field).get(doc, index, element);
}

int64_t CutToWidth(const FieldSpec& field, int64_t value) {
  const auto bits = field.width * 8;
  const auto cut = static_cast<uint64_t>(value) & ((uint64_t{1} << bits) - 1);
  if (field.kind == FieldKind::Signed && (cut >> (bits - 1)) != 0)
    return static_cast<int64_t>(cut - (uint64_t{1} << bits));
  return static_cast<int64_t>(cut);
}

void SetValue(SaveDocument& doc, const FieldSpec& field, size_t index, size_t element, int64_t value) {
  BindingOf(field).set(doc, index, element, CutToWidth(field, value));
}

}  // namespace formats::save
