/*
 * Connects field descriptions to the arrays of `SaveDocument` and to the records each file layout
 * holds. WithSlot and InDocument are switches over `FieldId`, expanded by X-macros from the same
 * field rows that declare the arrays. GetValue, SetValue and SetHeldValue reach a value through
 * WithSlot. DocumentTables, DocumentFields and FieldAt walk the run tables that RunsOf picks per
 * layout, in file order.
 */
#include "formats/save/fields.h"

#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>

namespace formats::save {
namespace {

// ---------------------------------------------------------------------------
// Field -> the document array that holds it, generated from the same rows as
// the arrays themselves.

template <typename T>
struct IsStdArray : std::false_type {};
// Tells a field held as a `std::array` (several elements per record) from one held as a plain
// number.
template <typename T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

// Element `element` of a single record's field (the player's experience).
template <typename Member>
auto& SingleSlot(Member& member, size_t element) {
  // `remove_cv_t` because `Member` is const when the document is; a plain number ignores
  // `element`.
  if constexpr (IsStdArray<std::remove_cv_t<Member>>::value)
    return member.at(element);
  else
    return member;
}

// Element `element` of record `record`'s field.
template <typename Member>
auto& RecordSlot(Member& member, size_t record, size_t element) {
  // `at()` throws `std::out_of_range` for a record past the array's end, so a bad index never
  // reaches memory.
  auto& value = member.at(record);
  // `value` is a reference, so cv and reference are both stripped before testing its type.
  if constexpr (IsStdArray<std::remove_cvref_t<decltype(value)>>::value)
    return value.at(element);
  else
    return value;
}

// Every field by how the document holds it: one value for a single record's
// field (VELLUMRY_SINGLE), one per record (VELLUMRY_RECORD), one per new
// officer 650..759 (VELLUMRY_NEW_RECORD). Each use defines the three first.
#define VELLUMRY_DOCUMENT_FIELDS                                                                                 \
  VELLUMRY_SAVE_HEADER_FIELDS(VELLUMRY_SINGLE) VELLUMRY_ELAPSED_TIME_FIELDS(VELLUMRY_SINGLE)                      \
  VELLUMRY_FORCE_FIELDS(VELLUMRY_RECORD) VELLUMRY_GROUP_FIELDS(VELLUMRY_RECORD)                                   \
  VELLUMRY_PRSN_ARMY_FIELDS(VELLUMRY_RECORD) VELLUMRY_ARMY_FIELDS(VELLUMRY_RECORD)                                \
  VELLUMRY_CITY_FIELDS(VELLUMRY_RECORD) VELLUMRY_FORT_FIELDS(VELLUMRY_RECORD) VELLUMRY_PRSN_FIELDS(VELLUMRY_RECORD) \
  VELLUMRY_NEW_PRSN_FIELDS(VELLUMRY_NEW_RECORD) VELLUMRY_OUT_CAST_FIELDS(VELLUMRY_RECORD)                         \
  VELLUMRY_ITEM_FIELDS(VELLUMRY_RECORD) VELLUMRY_PLAYER_FIELDS(VELLUMRY_SINGLE)                                   \
  VELLUMRY_PRSN_FRIEND_FIELDS(VELLUMRY_RECORD)

// Calls `visit` with the slot of element `element` of field `id` of document
// index `index` (new officers' names start at 650).
template <typename Doc, typename Visit>
decltype(auto) WithSlot(Doc& doc, FieldId id, size_t index, size_t element, Visit visit) {
  // Every `return visit(...)` must yield the same type for `decltype(auto)` to deduce one return
  // type.
  switch (id) {
#define VELLUMRY_SINGLE(name, shape) \
  case FieldId::name:                \
    return visit(SingleSlot(doc.name, element));
#define VELLUMRY_RECORD(name, shape) \
  case FieldId::name:                \
    return visit(RecordSlot(doc.name, index, element));
// New officers' arrays start at element 0 for officer 650: officer 655 is element 5. Below 650 the
// unsigned difference wraps, and `at()` then throws.
#define VELLUMRY_NEW_RECORD(name, shape) \
  case FieldId::name:                    \
    return visit(RecordSlot(doc.name, index - kFirstNewOfficer, element));
    // The special persons' rows name officer fields, so they add no case and reach the officer
    // arrays.
    VELLUMRY_DOCUMENT_FIELDS
#undef VELLUMRY_SINGLE
#undef VELLUMRY_RECORD
#undef VELLUMRY_NEW_RECORD
  }
  // Reached only for an id outside the enum, such as a number cast to `FieldId`.
  throw std::out_of_range("no such field");
}

// ---------------------------------------------------------------------------
// Which records a layout holds.

constexpr const Table* T(TableId id) { return &TableOf(id); }

// New officers and special persons continue "PrsnRecord" at document indices 650 and 760. The new
// officers' run lists their names in `moreFields`.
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

// Scenarios lack elapsed time, new officers, the player block and intimacy. The field-army run is
// marked packed: it spans 832 officers, while the table holds 5 records.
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

// These three tables hold one record each and are named without an index.
bool IsSingle(const RecordRun& run) {
  return run.table->id == TableId::SaveHeader || run.table->id == TableId::ElapsedTime ||
         run.table->id == TableId::PlayerBlock;
}

}  // namespace

// Short and Long share runs; only `Table::Offset` tells them apart.
std::span<const RecordRun> RunsOf(Layout layout) {
  if (layout == Layout::Scenario) return kScenarioRuns;
  return kSaveRuns;
}

std::vector<DocTable> DocumentTables(Layout layout) {
  std::vector<DocTable> tables;
  for (const auto& run : RunsOf(layout)) {
    // One past the run's last document index.
    const size_t end = run.firstIndex + run.count;
    // Consecutive runs of one name merge into one entry. In a save, officers 0..649, 650..759 and
    // 760..831 give "PrsnRecord" a count of 832. A scenario merges 0..649 with 760..831 to the
    // same 832.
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
    // New officers get the common officer fields first, then their names.
    for (auto list : {run.fields, run.moreFields})
      for (const auto& f : list)
        if (!(layout == Layout::Scenario && f.saveOnly)) fields.push_back({&f, run.stored});
  }
  return fields;
}

std::string FieldAt(Layout layout, size_t offset) {
  for (const auto& run : RunsOf(layout)) {
    const size_t start = run.table->Offset(layout);
    const size_t stride = run.table->Stride(layout);
    // Only records the table really has in this layout can own bytes: the scenario's field-army
    // run counts 832, yet only 5 records of 16 bytes are matched.
    const size_t records = std::min<size_t>(run.count, run.table->Records(layout));
    // `offset < start` is tested first so the subtraction cannot wrap; a zero stride would divide
    // by zero.
    if (offset < start || stride == 0 || offset - start >= records * stride) continue;
    // Short layout, offset 59870: (59870 - 59677) / 87 gives record 2, and the remainder 19 gives
    // PrsnDegree, so the result is "PrsnRecord[2].PrsnDegree".
    const size_t record = (offset - start) / stride;
    const size_t within = (offset - start) % stride;
    for (auto list : {run.fields, run.moreFields})
      for (const auto& f : list) {
        if (layout == Layout::Scenario && f.saveOnly) continue;
        for (size_t e = 0; e < f.Elements(); ++e) {
          const size_t at = f.ElementOffset(e);
          // Matches a byte anywhere within the element's `width` bytes, not only its first byte.
          if (within < at || within >= at + f.width) continue;
          const size_t index = run.firstIndex + record;
          std::string name(run.docTable);
          if (!IsSingle(run)) name += "[" + std::to_string(index) + "]";
          return name + "." + std::string(f.name);
        }
      }
  }
  // Empty for bytes between fields, in records past `records`, or outside every run.
  return {};
}

int64_t GetValue(const SaveDocument& doc, const FieldDef& field, size_t index, size_t element) {
  // The bounds-checked lookups in WithSlot throw for a record or element the document lacks.
  return WithSlot(doc, static_cast<FieldId>(field.id), index, element, [](const auto& slot) { return static_cast<int64_t>(slot); });
}

namespace {

// Keeps the low `bytes * 8` bits; a signed value with its top bit set has 2^bits taken off. So 300
// in one byte gives 44, and 0xFFFF as a signed two-byte value gives -1.
int64_t CutToBytes(int64_t value, size_t bytes, bool isSigned) {
  const auto bits = bytes * 8;
  const auto cut = static_cast<uint64_t>(value) & ((uint64_t{1} << bits) - 1);
  if (isSigned && (cut >> (bits - 1)) != 0) return static_cast<int64_t>(cut - (uint64_t{1} << bits));
  return static_cast<int64_t>(cut);
}

}  // namespace

int64_t CutToWidth(const FieldDef& field, int64_t value) {
  return CutToBytes(value, field.width, field.kind == FieldKind::Signed);
}

void SetHeldValue(SaveDocument& doc, const FieldDef& field, size_t index, size_t element, int64_t value) {
  WithSlot(doc, static_cast<FieldId>(field.id), index, element, [&](auto& slot) {
    // Cuts to the document's width: a one-byte ability held in two bytes keeps 300.
    slot = static_cast<std::remove_reference_t<decltype(slot)>>(
        CutToBytes(value, field.HeldWidth(), field.kind == FieldKind::Signed));
  });
}

bool InDocument(const FieldDef& field, size_t index) {
  // Answers from the arrays' compile-time lengths (`tuple_size_v`) without touching a document,
  // using the same generated cases as WithSlot.
  switch (static_cast<FieldId>(field.id)) {
#define VELLUMRY_SINGLE(name, shape) \
  case FieldId::name:                \
    return index == 0;
#define VELLUMRY_RECORD(name, shape) \
  case FieldId::name:                \
    return index < std::tuple_size_v<decltype(SaveDocument::name)>;
#define VELLUMRY_NEW_RECORD(name, shape) \
  case FieldId::name:                    \
    return index >= kFirstNewOfficer && index - kFirstNewOfficer < std::tuple_size_v<decltype(SaveDocument::name)>;
    VELLUMRY_DOCUMENT_FIELDS
#undef VELLUMRY_SINGLE
#undef VELLUMRY_RECORD
#undef VELLUMRY_NEW_RECORD
  }
  // An id outside the enum is in no record.
  return false;
}

void SetValue(SaveDocument& doc, const FieldDef& field, size_t index, size_t element, int64_t value) {
  WithSlot(doc, static_cast<FieldId>(field.id), index, element, [&](auto& slot) {
    // Cuts to the file's width even for fields the document holds wider, so an ability of 300 is
    // stored as 44.
    slot = static_cast<std::remove_reference_t<decltype(slot)>>(CutToWidth(field, value));
  });
}

}  // namespace formats::save
