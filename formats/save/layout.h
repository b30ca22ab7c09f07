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

enum class FieldKind : uint8_t {
  Unsigned,  // little-endian unsigned integer of `width` bytes
  Signed,    // the same, read as signed (only where -1 means "none")
  Bytes,     // a byte set: `count` single bytes (alliances, relations, skills)
  Text,      // a NUL-terminated string in a fixed field of `count` bytes
};

struct FieldSpec {
  std::string_view name;
  uint16_t offset;  // within the record
  uint8_t width = 1;
  uint8_t count = 1;  // elements of `width` bytes, one after another
  FieldKind kind = FieldKind::Unsigned;
  bool saveOnly = false;  // absent from the shorter scenario record
  // A field whose elements lie in two places: elements count.. lie at offset2.
  uint16_t offset2 = 0;
  uint8_t count2 = 0;

  constexpr size_t Elements() const { return size_t{count} + count2; }
  constexpr size_t ElementOffset(size_t e) const {
    return e < count ? offset + e * width : offset2 + (e - count) * width;
  }
  constexpr bool IsArray() const { return Elements() > 1; }
};

constexpr FieldSpec U8(std::string_view name, uint16_t offset) { return {name, offset, 1}; }
constexpr FieldSpec U16(std::string_view name, uint16_t offset) { return {name, offset, 2}; }
constexpr FieldSpec U32(std::string_view name, uint16_t offset) { return {name, offset, 4}; }
constexpr FieldSpec I16(std::string_view name, uint16_t offset) { return {name, offset, 2, 1, FieldKind::Signed}; }
constexpr FieldSpec ByteSet(std::string_view name, uint16_t offset, uint8_t count) {
  return {name, offset, 1, count, FieldKind::Bytes};
}
constexpr FieldSpec Text(std::string_view name, uint16_t offset, uint8_t size) {
  return {name, offset, 1, size, FieldKind::Text};
}
constexpr FieldSpec SaveOnly(FieldSpec f) {
  f.saveOnly = true;
  return f;
}

inline constexpr FieldSpec kSaveHeaderFields[] = {U16("StartYear", 0), U8("StartMonth", 2), U8("StartDay", 3)};
inline constexpr FieldSpec kElapsedTimeFields[] = {U32("ElapsedTime", 0)};

inline constexpr FieldSpec kForceFields[] = {
    U8("ForceId", 1),
    U8("ForceDegree", 2),
    U8("ForceName", 3),
    U8("ForceHost", 4),
    U8("ForceOutCast", 5),
    U8("ForceUsed", 6),
    ByteSet("ForceAlly", 8, kAllyBytes),
    ByteSet("ForceRelation", 15, kForceCount),
};

inline constexpr FieldSpec kGroupFields[] = {
    U8("GroupForce", 1),           U8("GroupOrder", 2),         U16("GroupLeader", 3),
    SaveOnly(U8("GroupGuide", 5)), SaveOnly(U8("GroupAim", 6)),
};

inline constexpr FieldSpec kPrsnArmyFields[] = {
    U8("PrsnArmyKind", 2),   U16("PrsnArmyCount", 3),  U16("PrsnArmyExp", 5),
    U8("PrsnArmyMorale", 7), U8("PrsnArmyWeapons", 8),
};

inline constexpr FieldSpec kArmyFields[] = {
    I16("ArmyOwner", 2), U8("ArmyKind", 4),   U16("ArmyCount", 5),
    U16("ArmyExp", 7),   U8("ArmyMorale", 9), U8("ArmyWeapons", 10),
};

inline constexpr FieldSpec kCityFields[] = {
    U8("CitySize", 1),
    U8("CityGroup", 2),
    U16("CityMayor", 3),
    U16("CityPop", 5),
    U32("CityMoney", 7),
    U32("CityFood", 11),
    U16("CityAgr", 15),
    U16("CityCom", 17),
    U16("CityTec", 19),
    U16("CityDef", 21),
    U16("CityMaxDef", 23),
    U8("CityPol", 25),
    SaveOnly(U8("CityGui", 29)),
    SaveOnly(U16("CityAim", 30)),
    SaveOnly(U16("CityAAim", 32)),
    SaveOnly(U16("CityCAim", 34)),
    SaveOnly(U16("CityTAim", 36)),
    SaveOnly(U16("CityDAim", 38)),
};

inline constexpr FieldSpec kFortFields[] = {
    U8("FortSort", 1),
    U8("FortGroup", 2),
    U16("FortDef", 3),
    U16("FortMaxDef", 5),
};

// Officers 0..759: the 66 bytes that scenarios also have, and the three bytes
// that saves add.
inline constexpr FieldSpec kPrsnFields[] = {
    U8("PrsnGroup", 2),
    U16("PrsnCurCity", 3),
    U8("PrsnHomeCity", 5),
    U16("PrsnStory", 6),
    U16("PrsnFace", 8),
    U8("PrsnGender", 10),
    U16("PrsnEnterYear", 11),
    U16("PrsnBornYear", 13),
    U16("PrsnDeadYear", 15),
    U8("PrsnLive", 18),
    U8("PrsnDegree", 19),
    U16("PrsnFamily", 20),
    U16("PrsnFather", 22),
    U16("PrsnMother", 24),
    U16("PrsnAnother", 26),
    U16("PrsnShiguan", 28),
    U8("PrsnZhongcheng", 32),
    U16("PrsnGongji", 33),
    U16("PrsnShengwang", 35),
    U8("PrsnTongshuai", 37),
    U8("PrsnWuli", 38),
    U8("PrsnZhili", 39),
    U8("PrsnZhengzhi", 40),
    U8("PrsnMeili", 41),
    U8("PrsnXiangxing", 42),
    U8("PrsnTouyuan", 43),
    U16("PrsnBrother", 44),
    U16("PrsnEnemy", 46),
    U8("PrsnYili", 48),
    U8("PrsnDengyong", 49),
    U8("PrsnQiyong", 50),
    U8("PrsnHan", 51),
    U8("PrsnDrink", 52),
    U8("PrsnCare", 53),
    U8("PrsnDesire", 54),
    U8("PrsnCharacter", 55),
    U8("PrsnStratagem", 56),
    U8("PrsnTask", 57),
    U16("PrsnFlag", 58),
    ByteSet("PrsnSkills", 60, kSkillBytes),
    SaveOnly(U8("PrsnBuilding", 66)),
    SaveOnly(U8("PrsnHealth", 67)),
    SaveOnly(U8("PrsnDead", 69)),
};

// What the 285-byte records of the new officers 650..759 add to kPrsnFields.
inline constexpr FieldSpec kNewPrsnFields[] = {
    Text("PrsnXing", 106, 5), Text("PrsnMing", 111, 5),        Text("PrsnZi", 116, 5),
    Text("PrsnYin", 121, 11), Text("PrsnStoryText", 132, 153),
};

// Special persons 760..831 keep a few officer fields, in the same order.
inline constexpr FieldSpec kSpecialPrsnFields[] = {
    U16("PrsnCurCity", 2),   U8("PrsnHomeCity", 4),    U16("PrsnStory", 5),     U16("PrsnFace", 7),
    U8("PrsnGender", 9),     U16("PrsnEnterYear", 10), U16("PrsnBornYear", 12), U8("PrsnLive", 14),
    U16("PrsnFamily", 15),   U16("PrsnFather", 17),    U16("PrsnMother", 19),   U16("PrsnAnother", 21),
    U8("PrsnXiangxing", 23), U8("PrsnTouyuan", 24),
};

// Field armies. A scenario's five 16-byte records hold the first four fields
// at the same offsets (its leader is 0xFFFF for an empty record).
inline constexpr FieldSpec kOutCastFields[] = {
    I16("OutCastLeader", 2),
    U8("OutCastCity", 4),
    U32("OutCastMoney", 5),
    U32("OutCastFood", 9),
    SaveOnly(U16("OutCastStartX", 52)),
    SaveOnly(U16("OutCastStartY", 54)),
    SaveOnly(U16("OutCastX", 56)),
    SaveOnly(U16("OutCastY", 58)),
};

inline constexpr FieldSpec kItemFields[] = {
    U8("ItemSort", 1), U8("ItemAdd", 2), U8("ItemValue", 3), U16("ItemOwner", 4), U16("ItemImage", 10),
};

inline constexpr FieldSpec kPlayerFields[] = {
    U16("PlayerPrsn", 0),
    U32("PlayerMoney", 2),
    U8("PlayerChenQing", 14),
    // Experience 0..7 (agriculture .. hermit arts), then 8..12 at the end of the block.
    {"PlayerExp", 15, 2, 8, FieldKind::Unsigned, false, 83, 5},
    {"PlayerBattle", 31, 4, kPlayerRecordCount},
    {"PlayerDuel", 51, 4, kPlayerRecordCount},
    {"PlayerDebate", 67, 4, kPlayerRecordCount},
};
inline constexpr size_t kPlayerBlockUsed = 93;

inline constexpr FieldSpec kPrsnFriendFields[] = {U8("PrsnFriend", 0)};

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

struct TableSpec {
  TableId id;
  std::string_view name;
  std::string_view guardWord;  // reported when a store runs past the end after this group
  uint32_t shortOffset;
  uint32_t scenarioOffset;  // kAbsent: saves only
  uint16_t saveRecords;
  uint16_t scenarioRecords;
  uint16_t saveStride;
  uint16_t scenarioStride;
  std::span<const FieldSpec> fields;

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

inline constexpr std::span<const FieldSpec> kNoFields{};

inline constexpr TableSpec kDirectory[] = {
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

constexpr const TableSpec& Table(TableId id) { return kDirectory[static_cast<size_t>(id)]; }

// Where officer n's record lies and which fields it has.
struct OfficerRecordPlace {
  TableId table;
  uint32_t offset;
};
constexpr OfficerRecordPlace OfficerRecord(Layout layout, size_t officer) {
  if (officer < kFirstNewOfficer) {
    const auto& t = Table(TableId::PrsnRecord);
    return {t.id, static_cast<uint32_t>(t.Offset(layout) + officer * t.Stride(layout))};
  }
  if (officer < kFirstSpecialPerson) {
    // New officers continue the officer table: 650 starts where 649 ends.
    const auto& t = Table(TableId::NewPrsnRecord);
    return {t.id, static_cast<uint32_t>(t.Offset(layout) + (officer - kFirstNewOfficer) * t.Stride(layout))};
  }
  const auto& t = Table(TableId::SpecialPrsnRecord);
  return {t.id, static_cast<uint32_t>(t.Offset(layout) + (officer - kFirstSpecialPerson) * t.Stride(layout))};
}

// The spy block: one byte per city, then 50 more; written only, never read.
inline constexpr uint8_t kSpyCityValue = 0x03;
inline constexpr uint8_t kSpyTailValue = 0xFF;

// How far the fields that a layout reads and writes reach: a file shorter
// than this misses some of them.
constexpr uint32_t UsedExtent(Layout layout) {
  return layout == Layout::Scenario ? Table(TableId::ItemRecord).End(layout) : Table(TableId::SpyBlock).End(layout);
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
using SkillSet = std::array<uint8_t, kSkillBytes>;
constexpr uint8_t SkillMask(size_t bit) { return static_cast<uint8_t>(0x80u >> bit); }
constexpr bool HasSkill(const SkillSet& skills, size_t byte, size_t bit) { return skills[byte] & SkillMask(bit); }
constexpr void SetSkill(SkillSet& skills, size_t byte, size_t bit, bool on) {
  skills[byte] = static_cast<uint8_t>(on ? skills[byte] | SkillMask(bit) : skills[byte] & ~SkillMask(bit));
}

// `ForceAlly`: force n is an ally when bit n mod 8 of byte n / 8 is set, least significant first.
using AllySet = std::array<uint8_t, kAllyBytes>;
constexpr bool IsAlly(const AllySet& allies, size_t force) { return allies[force / 8] & (1u << (force % 8)); }
constexpr void SetAlly(AllySet& allies, size_t force, bool on) {
  const auto bit = static_cast<uint8_t>(1u << (force % 8));
  allies[force / 8] = static_cast<uint8_t>(on ? allies[force / 8] | bit : allies[force / 8] & ~bit);
}

// Troop types 0..13, 0xFF none; weapon bits 0..6.
inline constexpr uint8_t kTroopTypeCount = 14;
inline constexpr uint8_t kWeaponBitCount = 7;
constexpr bool HasWeapon(uint8_t weapons, size_t bit) { return weapons & (1u << bit); }

// ---------------------------------------------------------------------------
// Compile-time checks of the layout data.

namespace detail {

constexpr size_t RecordEnd(std::span<const FieldSpec> fields, bool scenario) {
  size_t end = 0;
  for (const auto& f : fields) {
    if (scenario && f.saveOnly) continue;
    for (size_t e = 0; e < f.Elements(); ++e) end = std::max(end, f.ElementOffset(e) + f.width);
  }
  return end;
}

// No two fields of a record share a byte; the fields keep their offset order.
constexpr bool FieldsDisjointAndOrdered(std::span<const FieldSpec> fields) {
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
// New officers share the first 66 bytes (and the save's three extra bytes) with
// officers 0..649, so both field lists together must still fit the 285 bytes.
static_assert(detail::FieldsDisjointAndOrdered(kNewPrsnFields));
static_assert(detail::RecordEnd(kPrsnFields, false) <= 106 && detail::RecordEnd(kNewPrsnFields, false) == 285);
// The officer table is read straight through: 650 starts where 649 ends.
static_assert(Table(TableId::PrsnRecord).End(Layout::Short) == Table(TableId::NewPrsnRecord).shortOffset);
static_assert(Table(TableId::NewPrsnRecord).End(Layout::Short) == Table(TableId::SpecialPrsnRecord).shortOffset);
static_assert(detail::RecordEnd(kPrsnFields, true) == Table(TableId::PrsnRecord).scenarioStride);
// A scenario's last field ends at 71,095; the long layout's tables end before its added tail.
static_assert(UsedExtent(Layout::Scenario) == 71095);
static_assert(UsedExtent(Layout::Long) <= 280713);
static_assert(UsedExtent(Layout::Short) <= kShortSaveSize);
static_assert(Table(TableId::ForceRecord).Offset(Layout::Long) == 2489);
static_assert(Table(TableId::SaveHeader).Offset(Layout::Long) == 842);
static_assert(Table(TableId::ElapsedTime).Offset(Layout::Long) == 899);
static_assert(Table(TableId::OutCastRecord).shortOffset + kOfficerCount * 66 == 245489);
static_assert(Table(TableId::PlayerBlock).shortOffset + kPlayerBlockUsed == 272930);

}  // namespace formats::save
