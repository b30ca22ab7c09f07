// How the traditional-Chinese edition's editors read a long save beyond the
// common layout (layout.h): bytes the common layout leaves unused that they
// give a meaning, and fields they read narrower than it does. Each reading is
// a field of a record of the common directory, so it moves with its table, and
// is checked below to stay inside its record: a narrowed reading inside the
// field it narrows, an added one off every field the record already has.
//
// Bellwort reads all of them; `shared` marks the readings Tessaline makes the
// same way (see traditional_image.h for the image both edit).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "formats/save/layout.h"

namespace formats::save::traditional {

enum class ReadingKind : uint8_t {
  kNarrowed,  // fewer bytes of a common field; the others are never touched
  kAdded,     // bytes the common layout does not use
};

struct Reading {
  FieldDef def;      // offset relative to a record of `table`
  TableId table;     // new officers' readings use NewPrsnRecord, other officers' PrsnRecord
  ReadingKind kind;
  const FieldDef* narrows = nullptr;  // kNarrowed: the common field
  uint8_t narrowsElement = 0;        // ... and which of its elements
  bool shared = false;               // Tessaline reads it the same way
};

// Ids of the readings, apart from the common layout's FieldIds.
enum class ReadingId : uint16_t {
  PrsnNumber,
  PrsnBelief,
  PrsnAbilityKind,
  ArmyTraining,
  CityAimByte,
  ItemImageByte,
  OutCastEndX,
  OutCastEndY,
  PlayerMoneyLow,
  PlayerBattleCount,
  PlayerBattleWins,
  PlayerBattleStreak,
  PlayerDuelCount,
  PlayerDuelWins,
  PlayerDuelStreak,
  PlayerDebateCount,
  PlayerDebateWins,
  PlayerDebateStreak,
};

constexpr FieldDef ReadingDef(ReadingId id, std::string_view name, FieldDef shape) {
  shape.id = static_cast<uint16_t>(id);
  shape.name = name;
  return shape;
}
constexpr Reading Added(ReadingId id, std::string_view name, TableId table, FieldDef shape, bool shared = false) {
  return Reading{ReadingDef(id, name, shape), table, ReadingKind::kAdded, nullptr, 0, shared};
}
constexpr Reading Narrowed(ReadingId id, std::string_view name, TableId table, FieldDef shape, const FieldDef& of,
                           uint8_t element = 0, bool shared = false) {
  return Reading{ReadingDef(id, name, shape), table, ReadingKind::kNarrowed, &of, element, shared};
}

namespace f = fields;

// In the order of their tables.
inline constexpr Reading kReadings[] = {
    // An officer's own number, in the two bytes before the corps.
    Added(ReadingId::PrsnNumber, "PrsnNumber", TableId::PrsnRecord, U16(0), /*shared=*/true),
    // New officers' belief (信念) and ability kind (能力), which the historical
    // officers keep in PrsnYili and PrsnQiyong.
    Added(ReadingId::PrsnBelief, "PrsnBelief", TableId::NewPrsnRecord, U8(95)),
    Added(ReadingId::PrsnAbilityKind, "PrsnAbilityKind", TableId::NewPrsnRecord, U8(96)),
    // A unit's training (訓練): the low byte of the experience.
    Narrowed(ReadingId::ArmyTraining, "ArmyTraining", TableId::ArmyRecord, U8(7), f::ArmyExp),
    Narrowed(ReadingId::CityAimByte, "CityAimByte", TableId::CityRecord, U8(30), f::CityAim, 0, /*shared=*/true),
    Narrowed(ReadingId::ItemImageByte, "ItemImageByte", TableId::ItemRecord, U8(10), f::ItemImage, 0,
             /*shared=*/true),
    // Where a field army is heading.
    Added(ReadingId::OutCastEndX, "OutCastEndX", TableId::OutCastRecord, U16(62)),
    Added(ReadingId::OutCastEndY, "OutCastEndY", TableId::OutCastRecord, U16(64)),
    // The player's money and records: the low two bytes of each number.
    Narrowed(ReadingId::PlayerMoneyLow, "PlayerMoneyLow", TableId::PlayerBlock, U16(2), f::PlayerMoney),
    Narrowed(ReadingId::PlayerBattleCount, "PlayerBattleCount", TableId::PlayerBlock, U16(31), f::PlayerBattle, 0),
    Narrowed(ReadingId::PlayerBattleWins, "PlayerBattleWins", TableId::PlayerBlock, U16(35), f::PlayerBattle, 1),
    Narrowed(ReadingId::PlayerBattleStreak, "PlayerBattleStreak", TableId::PlayerBlock, U16(39), f::PlayerBattle, 2),
    Narrowed(ReadingId::PlayerDuelCount, "PlayerDuelCount", TableId::PlayerBlock, U16(51), f::PlayerDuel, 0),
    Narrowed(ReadingId::PlayerDuelWins, "PlayerDuelWins", TableId::PlayerBlock, U16(55), f::PlayerDuel, 1),
    Narrowed(ReadingId::PlayerDuelStreak, "PlayerDuelStreak", TableId::PlayerBlock, U16(59), f::PlayerDuel, 2),
    Narrowed(ReadingId::PlayerDebateCount, "PlayerDebateCount", TableId::PlayerBlock, U16(67), f::PlayerDebate, 0),
    Narrowed(ReadingId::PlayerDebateWins, "PlayerDebateWins", TableId::PlayerBlock, U16(71), f::PlayerDebate, 1),
    Narrowed(ReadingId::PlayerDebateStreak, "PlayerDebateStreak", TableId::PlayerBlock, U16(75), f::PlayerDebate, 2),
};

constexpr const Reading& ReadingOf(ReadingId id) { return kReadings[static_cast<size_t>(id)]; }
constexpr const FieldDef& Def(ReadingId id) { return ReadingOf(id).def; }

// `CityGui` keeps its byte but not its meaning: 0..3 are the policies below
// (3 is delegation) and 0xFF is none. `CityAimByte` is written only while the
// policy is 0; any other policy stores 0xFF. Both editors read them so.
inline constexpr uint8_t kCityPolicyCount = 4;
inline constexpr uint8_t kCityPolicyAttack = 0;

// Header bytes of the long layout outside the common header fields, by their
// absolute offsets in a long save.
struct HeaderReading {
  std::string_view name;
  uint32_t offset;
  uint8_t width;
  bool shared;
};
inline constexpr HeaderReading kListYear{"ListYear", 18, 2, false};        // a year in the inserted region
inline constexpr HeaderReading kScenarioNo{"ScenarioNo", 841, 1, true};    // scenario number - 1 (Tessaline)
inline constexpr HeaderReading kScenarioByte{"ScenarioByte", 1482, 1, false};  // scenario number - 1 (Bellwort)
inline constexpr HeaderReading kHeaderReadings[] = {kListYear, kScenarioNo, kScenarioByte};

// ---------------------------------------------------------------------------
// Compile-time checks.

namespace detail {

constexpr bool Inside(size_t at, size_t width, size_t from, size_t to) { return at >= from && at + width <= to; }

constexpr bool Overlaps(const FieldDef& a, const FieldDef& b) {
  for (size_t e = 0; e < a.Elements(); ++e)
    for (size_t g = 0; g < b.Elements(); ++g) {
      const size_t x = a.ElementOffset(e), y = b.ElementOffset(g);
      if (x < y + b.width && y < x + a.width) return true;
    }
  return false;
}

constexpr bool OffAll(const FieldDef& def, std::span<const FieldDef> fields) {
  for (const auto& other : fields)
    if (Overlaps(def, other)) return false;
  return true;
}

// A new officer's record holds the common officer fields too.
constexpr bool OffRecordFields(const Reading& r) {
  if (r.table == TableId::NewPrsnRecord) return OffAll(r.def, kPrsnFields) && OffAll(r.def, kNewPrsnFields);
  return OffAll(r.def, TableOf(r.table).fields);
}

constexpr bool Fits(const Reading& r) {
  const auto& table = TableOf(r.table);
  if (r.def.End() > table.saveStride) return false;
  if (r.kind == ReadingKind::kAdded) return r.narrows == nullptr && OffRecordFields(r);
  if (r.narrows == nullptr || r.narrowsElement >= r.narrows->Elements()) return false;
  const size_t from = r.narrows->ElementOffset(r.narrowsElement);
  return Inside(r.def.offset, r.def.End() - r.def.offset, from, from + r.narrows->width) &&
         r.def.Elements() == 1;
}

constexpr bool AllFit() {
  for (size_t i = 0; i < std::size(kReadings); ++i) {
    if (kReadings[i].def.id != i || !Fits(kReadings[i])) return false;
    for (size_t j = 0; j < i; ++j)
      if (kReadings[i].table == kReadings[j].table && Overlaps(kReadings[i].def, kReadings[j].def)) return false;
  }
  return true;
}

// Header readings lie before the first table, off the common header fields.
constexpr bool HeaderReadingsFit() {
  const uint32_t start = TableOf(TableId::SaveHeader).Offset(Layout::Long);
  const uint32_t elapsed = TableOf(TableId::ElapsedTime).Offset(Layout::Long);
  for (const auto& h : kHeaderReadings) {
    const size_t end = size_t{h.offset} + h.width;
    if (end > TableOf(TableId::ForceRecord).Offset(Layout::Long)) return false;
    if (h.offset < start + 4 && start < end) return false;
    if (h.offset < elapsed + 4 && elapsed < end) return false;
  }
  return true;
}

}  // namespace detail

static_assert(detail::AllFit(), "a traditional reading leaves its record or lies on another field");
static_assert(detail::HeaderReadingsFit(), "a header reading lies on a header field or a table");
// 18 lies in the region the long layout inserts after byte 17.
static_assert(kListYear.offset >= 17 && kListYear.offset + kListYear.width <= 17 + kHeaderShift);

}  // namespace formats::save::traditional
