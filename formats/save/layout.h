// The save and scenario file layout, stated once for every program that
// reads these files: the file kinds and their sizes, the table directory with
// its offsets and strides, and the fields of each record as data.
//
// Offsets of tables are absolute file offsets in the short save layout (or in
// a scenario); the long save layout is the short one with regions inserted, so
// its offsets follow from the two shifts below.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "formats/field_def.h"

namespace formats::save {

enum class FileKind : uint8_t { None, Save, Scenario };
enum class Layout : uint8_t { Short, Long, Scenario };

inline constexpr uint32_t kShortSaveSize = 279248;   // what the game writes
inline constexpr uint32_t kLongSaveSize = 281389;    // the traditional-Chinese edition's saves
inline constexpr uint32_t kHeaderShift = 824;        // inserted after the first 17 bytes
inline constexpr uint32_t kTableShift = 824 + 641;   // ... and again before the first table
inline constexpr uint32_t kFirstTableOffset = 1024;  // short-layout offsets below this are header fields
static_assert(kShortSaveSize + 824 + 641 + 676 == kLongSaveSize);

// Record counts and the ranges of the officer numbers.
inline constexpr size_t kForceCount = 50;
inline constexpr size_t kGroupCount = 50;
inline constexpr size_t kCityCount = 50;
inline constexpr size_t kFortCount = 69;
inline constexpr size_t kUnitCount = 2250;
inline constexpr size_t kScenarioUnitCount = 1050;
inline constexpr size_t kGarrisonUnitCount = 1000;  // units 20c..20c+19 belong to city c
inline constexpr size_t kUnitsPerCity = 20;
inline constexpr size_t kItemCount = 200;
inline constexpr size_t kOfficerCount = 832;     // every officer number the editors use
inline constexpr size_t kHistoricalCount = 650;  // 0..649
inline constexpr size_t kFirstNewOfficer = 650;
inline constexpr size_t kNewOfficerCount = 110;  // 650..759, named in the file
inline constexpr size_t kFirstSpecialPerson = 760;
inline constexpr size_t kSpecialPersonCount = 72;  // 760..831
inline constexpr size_t kSaveOutCastRecords = 1210;
inline constexpr size_t kScenarioFieldArmies = 5;
inline constexpr size_t kPlayerExpCount = 13;
inline constexpr size_t kPlayerRecordCount = 3;  // count, wins, streak
inline constexpr size_t kSkillBytes = 6;
inline constexpr size_t kAllyBytes = 7;
static_assert(kFirstNewOfficer + kNewOfficerCount == kFirstSpecialPerson);
static_assert(kFirstSpecialPerson + kSpecialPersonCount == kOfficerCount);

inline constexpr uint8_t kNone8 = 0xFF;
inline constexpr uint16_t kNone16 = 0xFFFF;

// ---------------------------------------------------------------------------
// Fields of a record.
//
// Every field is declared once, as a row of one of the field lists below:
// X(Name, shape). From that row come its description (`fields::Name`, with
// its offset and width), its place in its table's field list, its `FieldId`,
// and (formats/save/save_document.h) the document's array of that name. A row
// without its array, or an array without its row, cannot compile.

using formats::FieldDef;
using formats::FieldKind;

enum class FieldId : uint16_t;

// Shapes of a field, for the rows below.
constexpr FieldDef Shape(uint16_t offset, uint8_t width, uint8_t count = 1, FieldKind kind = FieldKind::Unsigned) {
  FieldDef f;
  f.offset = offset;
  f.width = width;
  f.count = count;
  f.kind = kind;
  return f;
}
constexpr FieldDef U8(uint16_t offset) { return Shape(offset, 1); }
constexpr FieldDef U16(uint16_t offset) { return Shape(offset, 2); }
constexpr FieldDef U32(uint16_t offset) { return Shape(offset, 4); }
constexpr FieldDef I16(uint16_t offset) { return Shape(offset, 2, 1, FieldKind::Signed); }
// One byte in the file, held as two bytes in the document.
constexpr FieldDef U8HeldWide(uint16_t offset) {
  FieldDef f = Shape(offset, 1);
  f.heldWidth = 2;
  return f;
}
constexpr FieldDef ByteSet(uint16_t offset, uint8_t count) { return Shape(offset, 1, count, FieldKind::Bytes); }
constexpr FieldDef Text(uint16_t offset, uint8_t size) { return Shape(offset, 1, size, FieldKind::Text); }
// `count` numbers of `width` bytes, then `count2` more at `offset2`.
constexpr FieldDef Numbers(uint16_t offset, uint8_t width, uint8_t count, uint16_t offset2 = 0, uint8_t count2 = 0) {
  FieldDef f = Shape(offset, width, count);
  f.offset2 = offset2;
  f.count2 = count2;
  return f;
}
constexpr FieldDef SaveOnly(FieldDef f) {
  f.saveOnly = true;
  return f;
}
constexpr FieldDef Named(FieldId id, std::string_view name, FieldDef f) {
  f.id = static_cast<uint16_t>(id);
  f.name = name;
  return f;
}

#define VELLUMRY_SAVE_HEADER_FIELDS(X) X(StartYear, U16(0)) X(StartMonth, U8(2)) X(StartDay, U8(3))

// Eighths of a day since the start date; 0 in a scenario.
#define VELLUMRY_ELAPSED_TIME_FIELDS(X) X(ElapsedTime, U32(0))

#define VELLUMRY_FORCE_FIELDS(X)                                                                          \
  X(ForceId, U8(1)) X(ForceDegree, U8(2)) X(ForceName, U8(3)) X(ForceHost, U8(4)) X(ForceOutCast, U8(5)) \
  X(ForceUsed, U8(6)) X(ForceAlly, ByteSet(8, kAllyBytes)) X(ForceRelation, ByteSet(15, kForceCount))

#define VELLUMRY_GROUP_FIELDS(X)                                                      \
  X(GroupForce, U8(1)) X(GroupOrder, U8(2)) X(GroupLeader, U16(3)) X(GroupGuide, SaveOnly(U8(5))) \
  X(GroupAim, SaveOnly(U8(6)))

// One private troop per officer.
#define VELLUMRY_PRSN_ARMY_FIELDS(X)                                                            \
  X(PrsnArmyKind, U8(2)) X(PrsnArmyCount, U16(3)) X(PrsnArmyExp, U16(5)) X(PrsnArmyMorale, U8(7)) \
  X(PrsnArmyWeapons, U8(8))

#define VELLUMRY_ARMY_FIELDS(X)                                                                              \
  X(ArmyOwner, I16(2)) X(ArmyKind, U8(4)) X(ArmyCount, U16(5)) X(ArmyExp, U16(7)) X(ArmyMorale, U8(9)) \
  X(ArmyWeapons, U8(10))

#define VELLUMRY_CITY_FIELDS(X)                                                                             \
  X(CitySize, U8(1)) X(CityGroup, U8(2)) X(CityMayor, U16(3)) X(CityPop, U16(5)) X(CityMoney, U32(7))     \
  X(CityFood, U32(11)) X(CityAgr, U16(15)) X(CityCom, U16(17)) X(CityTec, U16(19)) X(CityDef, U16(21))     \
  X(CityMaxDef, U16(23)) X(CityPol, U8(25)) X(CityGui, SaveOnly(U8(29))) X(CityAim, SaveOnly(U16(30)))     \
  X(CityAAim, SaveOnly(U16(32))) X(CityCAim, SaveOnly(U16(34))) X(CityTAim, SaveOnly(U16(36)))            \
  X(CityDAim, SaveOnly(U16(38)))

#define VELLUMRY_FORT_FIELDS(X) X(FortSort, U8(1)) X(FortGroup, U8(2)) X(FortDef, U16(3)) X(FortMaxDef, U16(5))

// Officers 0..759: the 66 bytes that scenarios also have, and the three bytes
// that saves add. The document holds the five abilities wider than the file.
#define VELLUMRY_PRSN_FIELDS(X)                                                                                  \
  X(PrsnGroup, U8(2)) X(PrsnCurCity, U16(3)) X(PrsnHomeCity, U8(5)) X(PrsnStory, U16(6)) X(PrsnFace, U16(8))     \
  X(PrsnGender, U8(10)) X(PrsnEnterYear, U16(11)) X(PrsnBornYear, U16(13)) X(PrsnDeadYear, U16(15))              \
  X(PrsnLive, U8(18)) X(PrsnDegree, U8(19)) X(PrsnFamily, U16(20)) X(PrsnFather, U16(22)) X(PrsnMother, U16(24)) \
  X(PrsnAnother, U16(26)) X(PrsnShiguan, U16(28)) X(PrsnZhongcheng, U8(32)) X(PrsnGongji, U16(33))              \
  X(PrsnShengwang, U16(35)) X(PrsnTongshuai, U8HeldWide(37)) X(PrsnWuli, U8HeldWide(38))                        \
  X(PrsnZhili, U8HeldWide(39)) X(PrsnZhengzhi, U8HeldWide(40)) X(PrsnMeili, U8HeldWide(41))                     \
  X(PrsnXiangxing, U8(42)) X(PrsnTouyuan, U8(43)) X(PrsnBrother, U16(44)) X(PrsnEnemy, U16(46))                  \
  X(PrsnYili, U8(48)) X(PrsnDengyong, U8(49)) X(PrsnQiyong, U8(50)) X(PrsnHan, U8(51)) X(PrsnDrink, U8(52))      \
  X(PrsnCare, U8(53)) X(PrsnDesire, U8(54)) X(PrsnCharacter, U8(55)) X(PrsnStratagem, U8(56))                    \
  X(PrsnTask, U8(57)) X(PrsnFlag, U16(58)) X(PrsnSkills, ByteSet(60, kSkillBytes))                               \
  X(PrsnBuilding, SaveOnly(U8(66))) X(PrsnHealth, SaveOnly(U8(67))) X(PrsnDead, SaveOnly(U8(69)))

// What the 285-byte records of the new officers 650..759 add to the officer fields.
#define VELLUMRY_NEW_PRSN_FIELDS(X)                                                                        \
  X(PrsnXing, Text(106, 5)) X(PrsnMing, Text(111, 5)) X(PrsnZi, Text(116, 5)) X(PrsnYin, Text(121, 11)) \
  X(PrsnStoryText, Text(132, 153))

// Special persons 760..831 keep a few officer fields, in the same order but at
// their own offsets. These rows name officer fields; they add no field.
#define VELLUMRY_SPECIAL_PRSN_FIELDS(X)                                                                         \
  X(PrsnCurCity, U16(2)) X(PrsnHomeCity, U8(4)) X(PrsnStory, U16(5)) X(PrsnFace, U16(7)) X(PrsnGender, U8(9))   \
  X(PrsnEnterYear, U16(10)) X(PrsnBornYear, U16(12)) X(PrsnLive, U8(14)) X(PrsnFamily, U16(15))                 \
  X(PrsnFather, U16(17)) X(PrsnMother, U16(19)) X(PrsnAnother, U16(21)) X(PrsnXiangxing, U8(23))                \
  X(PrsnTouyuan, U8(24))

// Field armies, record k belonging to officer k. A scenario's five 16-byte
// records hold the first four fields at the same offsets (its leader is
// 0xFFFF for an empty record).
#define VELLUMRY_OUT_CAST_FIELDS(X)                                                                     \
  X(OutCastLeader, I16(2)) X(OutCastCity, U8(4)) X(OutCastMoney, U32(5)) X(OutCastFood, U32(9))         \
  X(OutCastStartX, SaveOnly(U16(52))) X(OutCastStartY, SaveOnly(U16(54))) X(OutCastX, SaveOnly(U16(56))) \
  X(OutCastY, SaveOnly(U16(58)))

#define VELLUMRY_ITEM_FIELDS(X) \
  X(ItemSort, U8(1)) X(ItemAdd, U8(2)) X(ItemValue, U8(3)) X(ItemOwner, U16(4)) X(ItemImage, U16(10))

// Experience 0..7 (agriculture .. hermit arts), then 8..12 at the end of the
// block; the three records are count, wins and streak.
#define VELLUMRY_PLAYER_FIELDS(X)                                                                            \
  X(PlayerPrsn, U16(0)) X(PlayerMoney, U32(2)) X(PlayerChenQing, U8(14))                                     \
  X(PlayerExp, Numbers(15, 2, 8, 83, 5)) X(PlayerBattle, Numbers(31, 4, kPlayerRecordCount))                  \
  X(PlayerDuel, Numbers(51, 4, kPlayerRecordCount)) X(PlayerDebate, Numbers(67, 4, kPlayerRecordCount))
inline constexpr size_t kPlayerBlockUsed = 93;

// Byte k: officer k's intimacy with the player.
#define VELLUMRY_PRSN_FRIEND_FIELDS(X) X(PrsnFriend, U8(0))

// Every table's rows; the special persons' rows are not fields of their own.
#define VELLUMRY_ALL_SAVE_FIELDS(X)                                                                        \
  VELLUMRY_SAVE_HEADER_FIELDS(X) VELLUMRY_ELAPSED_TIME_FIELDS(X) VELLUMRY_FORCE_FIELDS(X)                  \
  VELLUMRY_GROUP_FIELDS(X) VELLUMRY_PRSN_ARMY_FIELDS(X) VELLUMRY_ARMY_FIELDS(X) VELLUMRY_CITY_FIELDS(X)     \
  VELLUMRY_FORT_FIELDS(X) VELLUMRY_PRSN_FIELDS(X) VELLUMRY_NEW_PRSN_FIELDS(X) VELLUMRY_OUT_CAST_FIELDS(X)   \
  VELLUMRY_ITEM_FIELDS(X) VELLUMRY_PLAYER_FIELDS(X) VELLUMRY_PRSN_FRIEND_FIELDS(X)

#define VELLUMRY_FIELD_ID(name, shape) name,
enum class FieldId : uint16_t { VELLUMRY_ALL_SAVE_FIELDS(VELLUMRY_FIELD_ID) };
#undef VELLUMRY_FIELD_ID

// fields::PrsnWuli and so on: each field's description.
namespace fields {
#define VELLUMRY_FIELD_DEF(name, shape) inline constexpr FieldDef name = Named(FieldId::name, #name, shape);
VELLUMRY_ALL_SAVE_FIELDS(VELLUMRY_FIELD_DEF)
#undef VELLUMRY_FIELD_DEF
}  // namespace fields

// The same officer fields where special persons keep them.
namespace special_fields {
#define VELLUMRY_SPECIAL_DEF(name, shape) inline constexpr FieldDef name = Named(FieldId::name, #name, shape);
VELLUMRY_SPECIAL_PRSN_FIELDS(VELLUMRY_SPECIAL_DEF)
#undef VELLUMRY_SPECIAL_DEF
}  // namespace special_fields

#define VELLUMRY_FIELD_REF(name, shape) fields::name,
inline constexpr FieldDef kSaveHeaderFields[] = {VELLUMRY_SAVE_HEADER_FIELDS(VELLUMRY_FIELD_REF)};
inline constexpr FieldDef kElapsedTimeFields[] = {VELLUMRY_ELAPSED_TIME_FIELDS(VELLUMRY_FIELD_REF)};
inline constexpr FieldDef kForceFields[] = {VELLUMRY_FORCE_FIELDS(VELLUMRY_FIELD_REF)};
inline constexpr FieldDef kGroupFields[] = {VELLUMRY_GROUP_FIELDS(VELLUMRY_FIELD_REF)};
inline constexpr FieldDef kPrsnArmyFields[] = {VELLUMRY_PRSN_ARMY_FIELDS(VELLUMRY_FIELD_REF)};
inline constexpr FieldDef kArmyFields[] = {VELLUMRY_ARMY_FIELDS(VELLUMRY_FIELD_REF)};
inline constexpr FieldDef kCityFields[] = {VELLUMRY_CITY_FIELDS(VELLUMRY_FIELD_REF)};
inline constexpr FieldDef kFortFields[] = {VELLUMRY_FORT_FIELDS(VELLUMRY_FIELD_REF)};
inline constexpr FieldDef kPrsnFields[] = {VELLUMRY_PRSN_FIELDS(VELLUMRY_FIELD_REF)};
inline constexpr FieldDef kNewPrsnFields[] = {VELLUMRY_NEW_PRSN_FIELDS(VELLUMRY_FIELD_REF)};
inline constexpr FieldDef kOutCastFields[] = {VELLUMRY_OUT_CAST_FIELDS(VELLUMRY_FIELD_REF)};
inline constexpr FieldDef kItemFields[] = {VELLUMRY_ITEM_FIELDS(VELLUMRY_FIELD_REF)};
inline constexpr FieldDef kPlayerFields[] = {VELLUMRY_PLAYER_FIELDS(VELLUMRY_FIELD_REF)};
inline constexpr FieldDef kPrsnFriendFields[] = {VELLUMRY_PRSN_FRIEND_FIELDS(VELLUMRY_FIELD_REF)};
#undef VELLUMRY_FIELD_REF
#define VELLUMRY_SPECIAL_REF(name, shape) special_fields::name,
inline constexpr FieldDef kSpecialPrsnFields[] = {VELLUMRY_SPECIAL_PRSN_FIELDS(VELLUMRY_SPECIAL_REF)};
#undef VELLUMRY_SPECIAL_REF

// ---------------------------------------------------------------------------
// The table directory.

enum class TableId : uint8_t {
  SaveHeader,
  ElapsedTime,
  ForceRecord,
  GroupRecord,
  PrsnArmyRecord,
  ArmyRecord,
  CityRecord,
  FortRecord,
  PrsnRecord,     // officers 0..649
  NewPrsnRecord,  // officers 650..759, saves only
  SpecialPrsnRecord,
  OutCastRecord,
  ItemRecord,
  PlayerBlock,
  PrsnFriend,
  SpyBlock,
};

inline constexpr uint32_t kAbsent = 0;  // scenario offset of a table scenarios lack

struct Table {
  TableId id;
  std::string_view name;
  std::string_view guardWord;  // reported when a store runs past the end after this group
  uint32_t shortOffset;
  uint32_t scenarioOffset;  // kAbsent: saves only
  uint16_t saveRecords;
  uint16_t scenarioRecords;
  uint16_t saveStride;
  uint16_t scenarioStride;
  std::span<const FieldDef> fields;

  constexpr bool InScenario() const { return scenarioOffset != kAbsent; }
  constexpr bool IsHeader() const { return shortOffset < kFirstTableOffset; }
  constexpr uint32_t Offset(Layout layout) const {
    switch (layout) {
      case Layout::Short:
        return shortOffset;
      case Layout::Long:
        return shortOffset + (IsHeader() ? kHeaderShift : kTableShift);
      case Layout::Scenario:
        return scenarioOffset;
    }
    return shortOffset;
  }
  constexpr uint16_t Records(Layout layout) const { return layout == Layout::Scenario ? scenarioRecords : saveRecords; }
  constexpr uint16_t Stride(Layout layout) const { return layout == Layout::Scenario ? scenarioStride : saveStride; }
  constexpr uint32_t End(Layout layout) const { return Offset(layout) + uint32_t{Records(layout)} * Stride(layout); }
};

inline constexpr std::span<const FieldDef> kNoFields{};

inline constexpr Table kDirectory[] = {
    {TableId::SaveHeader, "SaveHeader", "", 18, 18, 1, 1, 4, 4, kSaveHeaderFields},
    {TableId::ElapsedTime, "ElapsedTime", "", 75, kAbsent, 1, 0, 4, 0, kElapsedTimeFields},
    {TableId::ForceRecord, "ForceRecord", "force", 1024, 332, 50, 50, 66, 65, kForceFields},
    {TableId::GroupRecord, "GroupRecord", "force", 4324, 3582, 50, 50, 11, 5, kGroupFields},
    {TableId::PrsnArmyRecord, "PrsnArmyRecord", "army", 4874, 3832, 832, 650, 12, 9, kPrsnArmyFields},
    {TableId::ArmyRecord, "ArmyRecord", "army", 18218, 9682, 2250, 1050, 14, 11, kArmyFields},
    {TableId::CityRecord, "CityRecord", "city", 49718, 21232, 50, 50, 184, 26, kCityFields},
    {TableId::FortRecord, "FortRecord", "city", 58918, 22532, 69, 69, 11, 7, kFortFields},
    {TableId::PrsnRecord, "PrsnRecord", "prsn", 59677, 23015, 650, 650, 87, 66, kPrsnFields},
    {TableId::NewPrsnRecord, "PrsnRecord", "prsn", 116227, kAbsent, 110, 0, 285, 0, kNewPrsnFields},
    {TableId::SpecialPrsnRecord, "SpecialPrsnRecord", "prsn", 147577, 65915, 72, 72, 31, 27, kSpecialPrsnFields},
    {TableId::OutCastRecord, "OutCastRecord", "outcast", 190577, 68615, 1210, 5, 66, 16, kOutCastFields},
    {TableId::ItemRecord, "ItemRecord", "item", 270437, 68695, 200, 200, 12, 12, kItemFields},
    {TableId::PlayerBlock, "PlayerBlock", "player", 272837, kAbsent, 1, 0, kPlayerBlockUsed, 0, kPlayerFields},
    {TableId::PrsnFriend, "PrsnFriend", "player", 273140, kAbsent, 832, 0, 1, 0, kPrsnFriendFields},
    {TableId::SpyBlock, "SpyBlock", "player", 274311, kAbsent, 1, 0, 100, 0, kNoFields},
};

constexpr const Table& TableOf(TableId id) { return kDirectory[static_cast<size_t>(id)]; }

// Where officer n's record lies and which fields it has.
struct OfficerRecordPlace {
  TableId table;
  uint32_t offset;
};
constexpr OfficerRecordPlace OfficerRecord(Layout layout, size_t officer) {
  if (officer < kFirstNewOfficer) {
    const auto& t = TableOf(TableId::PrsnRecord);
    return {t.id, static_cast<uint32_t>(t.Offset(layout) + officer * t.Stride(layout))};
  }
  if (officer < kFirstSpecialPerson) {
    // New officers continue the officer table: 650 starts where 649 ends.
    const auto& t = TableOf(TableId::NewPrsnRecord);
    return {t.id, static_cast<uint32_t>(t.Offset(layout) + (officer - kFirstNewOfficer) * t.Stride(layout))};
  }
  const auto& t = TableOf(TableId::SpecialPrsnRecord);
  return {t.id, static_cast<uint32_t>(t.Offset(layout) + (officer - kFirstSpecialPerson) * t.Stride(layout))};
}

// The spy block: one byte per city, then 50 more; written only, never read.
inline constexpr uint8_t kSpyCityValue = 0x03;
inline constexpr uint8_t kSpyTailValue = 0xFF;

// How far the fields that a layout reads and writes reach: a file shorter
// than this misses some of them.
constexpr uint32_t UsedExtent(Layout layout) {
  return layout == Layout::Scenario ? TableOf(TableId::ItemRecord).End(layout) : TableOf(TableId::SpyBlock).End(layout);
}

// What a layout adds to the short layout's header and table offsets.
struct Shift {
  uint32_t header;
  uint32_t table;
};
constexpr Shift LayoutShift(Layout layout) {
  return layout == Layout::Long ? Shift{kHeaderShift, kTableShift} : Shift{0, 0};
}

// The file kind decides the layout together with the exact file size.
constexpr Layout LayoutFor(FileKind kind, uint64_t fileSize) {
  if (kind == FileKind::Scenario) return Layout::Scenario;
  return fileSize == kLongSaveSize ? Layout::Long : Layout::Short;
}

// ---------------------------------------------------------------------------
// Values packed into fields.

// `PrsnCurCity` and the like: a city, the field army of an officer, or unknown.
enum class LocationKind : uint8_t { City, FieldArmy, Unknown };
struct Location {
  LocationKind kind;
  uint16_t number;  // city number or the field army's leader
};
inline constexpr uint16_t kFieldArmyBase = 50;
inline constexpr uint16_t kFirstUnknownLocation = kFieldArmyBase + kOfficerCount;  // 882
constexpr Location DecodeLocation(uint16_t code) {
  if (code < kFieldArmyBase) return {LocationKind::City, code};
  if (code < kFirstUnknownLocation) return {LocationKind::FieldArmy, static_cast<uint16_t>(code - kFieldArmyBase)};
  return {LocationKind::Unknown, code};
}
constexpr uint16_t CityLocation(uint16_t city) { return city; }
constexpr uint16_t FieldArmyLocation(uint16_t leader) { return static_cast<uint16_t>(kFieldArmyBase + leader); }

// `PrsnSkills`: skill j of byte b is the bit 0x80 >> j, most significant first.
constexpr uint8_t SkillMask(size_t bit) { return static_cast<uint8_t>(0x80u >> bit); }

// `ForceAlly`: force n is an ally when bit n mod 8 of byte n / 8 is set, least significant first.
using AllySet = std::array<uint8_t, kAllyBytes>;
constexpr bool IsAlly(const AllySet& allies, size_t force) { return allies[force / 8] & (1u << (force % 8)); }
constexpr void SetAlly(AllySet& allies, size_t force, bool on) {
  const auto bit = static_cast<uint8_t>(1u << (force % 8));
  allies[force / 8] = static_cast<uint8_t>(on ? allies[force / 8] | bit : allies[force / 8] & ~bit);
}

// Troop types 0..13, 0xFF none; weapon w is the bit 1 << w, least significant first.
inline constexpr uint8_t kTroopTypeCount = 14;
inline constexpr uint8_t kWeaponBitCount = 7;
constexpr uint8_t WeaponMask(size_t bit) { return static_cast<uint8_t>(1u << bit); }

// ---------------------------------------------------------------------------
// Compile-time checks of the layout data.

namespace detail {

constexpr size_t RecordEnd(std::span<const FieldDef> fields, bool scenario) {
  size_t end = 0;
  for (const auto& f : fields) {
    if (scenario && f.saveOnly) continue;
    for (size_t e = 0; e < f.Elements(); ++e) end = std::max(end, f.ElementOffset(e) + f.width);
  }
  return end;
}

// No two fields of a record share a byte; the fields keep their offset order.
constexpr bool FieldsDisjointAndOrdered(std::span<const FieldDef> fields) {
  std::array<bool, 512> used{};
  size_t last = 0;
  for (const auto& f : fields) {
    if (f.offset < last) return false;
    last = f.offset;
    for (size_t e = 0; e < f.Elements(); ++e)
      for (size_t b = 0; b < f.width; ++b) {
        const size_t at = f.ElementOffset(e) + b;
        if (at >= used.size() || used[at]) return false;
        used[at] = true;
      }
  }
  return true;
}

constexpr bool DirectoryInOrder() {
  for (size_t i = 0; i < std::size(kDirectory); ++i)
    if (static_cast<size_t>(kDirectory[i].id) != i) return false;
  return true;
}

// Each table ends at or before the next one begins, in every layout.
constexpr bool TablesDoNotOverlap(Layout layout) {
  uint32_t end = 0;
  for (const auto& t : kDirectory) {
    if (layout == Layout::Scenario && !t.InScenario()) continue;
    if (t.Offset(layout) < end) return false;
    end = t.End(layout);
  }
  return true;
}

// A special person's field is the officer field of the same name: the
// document keeps both in one array, so they must agree in shape.
constexpr bool SameShape(const FieldDef& special, const FieldDef& officer) {
  return special.id == officer.id && special.name == officer.name && special.width == officer.width &&
         special.Elements() == officer.Elements() && special.kind == officer.kind &&
         special.HeldWidth() == officer.HeldWidth() && !special.saveOnly;
}

// The document never holds less than the file's field, and only numbers are held wider.
constexpr bool HeldWidthsFit(std::span<const FieldDef> fields) {
  for (const auto& f : fields) {
    if (f.HeldWidth() < f.width || (f.heldWidth && f.kind != FieldKind::Unsigned)) return false;
    if (f.HeldWidth() != 1 && f.HeldWidth() != 2 && f.HeldWidth() != 4) return false;
  }
  return true;
}

constexpr bool FieldsFitStrides() {
  for (const auto& t : kDirectory) {
    if (!FieldsDisjointAndOrdered(t.fields)) return false;
    if (RecordEnd(t.fields, false) > t.saveStride) return false;
    if (t.InScenario() && RecordEnd(t.fields, true) > t.scenarioStride) return false;
  }
  return true;
}

}  // namespace detail

static_assert(detail::DirectoryInOrder());
static_assert(detail::TablesDoNotOverlap(Layout::Short));
static_assert(detail::TablesDoNotOverlap(Layout::Long));
static_assert(detail::TablesDoNotOverlap(Layout::Scenario));
static_assert(detail::FieldsFitStrides());
#define VELLUMRY_CHECK_SPECIAL(name, shape) \
  static_assert(detail::SameShape(special_fields::name, fields::name), "special person's " #name);
VELLUMRY_SPECIAL_PRSN_FIELDS(VELLUMRY_CHECK_SPECIAL)
#undef VELLUMRY_CHECK_SPECIAL
static_assert([] {
  for (const auto& t : kDirectory)
    if (!detail::HeldWidthsFit(t.fields)) return false;
  return true;
}());
// New officers share the first 66 bytes (and the save's three extra bytes) with
// officers 0..649, so both field lists together must still fit the 285 bytes.
static_assert(detail::FieldsDisjointAndOrdered(kNewPrsnFields));
static_assert(detail::RecordEnd(kPrsnFields, false) <= 106 && detail::RecordEnd(kNewPrsnFields, false) == 285);
// The officer table is read straight through: 650 starts where 649 ends.
static_assert(TableOf(TableId::PrsnRecord).End(Layout::Short) == TableOf(TableId::NewPrsnRecord).shortOffset);
static_assert(TableOf(TableId::NewPrsnRecord).End(Layout::Short) == TableOf(TableId::SpecialPrsnRecord).shortOffset);
static_assert(detail::RecordEnd(kPrsnFields, true) == TableOf(TableId::PrsnRecord).scenarioStride);
// A scenario's last field ends at 71,095; the long layout's tables end before its added tail.
static_assert(UsedExtent(Layout::Scenario) == 71095);
static_assert(UsedExtent(Layout::Long) <= 280713);
static_assert(UsedExtent(Layout::Short) <= kShortSaveSize);
static_assert(TableOf(TableId::ForceRecord).Offset(Layout::Long) == 2489);
static_assert(TableOf(TableId::SaveHeader).Offset(Layout::Long) == 842);
static_assert(TableOf(TableId::ElapsedTime).Offset(Layout::Long) == 899);
static_assert(TableOf(TableId::OutCastRecord).shortOffset + kOfficerCount * 66 == 245489);
static_assert(TableOf(TableId::PlayerBlock).shortOffset + kPlayerBlockUsed == 272930);

}  // namespace formats::save
