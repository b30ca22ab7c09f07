// TPERSON.S10, the game's file of the officers the player registered: a
// 4-byte header, then 110 records of 260 bytes, record i describing officer
// 650 + i. Every field is one row of the list below; the bytes between the
// fields (and the header) belong to the game and survive every edit.
//
// The file is held as its own bytes and edited in place, so a file that is
// longer than the game writes keeps its extra bytes too.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "formats/field_def.h"
#include "formats/save/layout.h"

namespace formats::tperson {

using formats::FieldDef;
using formats::FieldKind;

inline constexpr size_t kHeaderSize = 4;
inline constexpr size_t kRecordSize = 260;
inline constexpr size_t kRecordCount = 110;
inline constexpr size_t kFileSize = 28604;
inline constexpr size_t kFirstOfficer = 650;  // record i is officer 650 + i
static_assert(kHeaderSize + kRecordSize * kRecordCount == kFileSize);
static_assert(kFirstOfficer == formats::save::kFirstNewOfficer && kRecordCount == formats::save::kNewOfficerCount);

inline constexpr uint8_t kNoType = 0xFF;  // TPrsnType of an officer without a type
inline constexpr uint8_t kMarked = 1;     // TPrsnMark of an officer with a type

enum class FieldId : uint16_t;

constexpr FieldDef Named(FieldId id, std::string_view name, FieldDef f) {
  f.id = static_cast<uint16_t>(id);
  f.name = name;
  return f;
}

// Offsets within a record. The skill bits are laid out as in the saves.
#define VELLUMRY_TPERSON_FIELDS(X)                                                                                \
  X(PrsnFace, U16(0)) X(PrsnFather, U16(2)) X(PrsnMother, U16(4)) X(PrsnAnother, U16(6)) X(PrsnFamily, U16(8))   \
  X(PrsnBrother, U16(10)) X(PrsnEnemy, U16(12)) X(PrsnBornYear, U16(14)) X(PrsnEnterYear, U16(16))               \
  X(PrsnDeadYear, U16(18)) X(PrsnShengwang, U16(20)) X(PrsnTongshuai, U16(22)) X(PrsnWuli, U16(24))              \
  X(PrsnZhili, U16(26)) X(PrsnZhengzhi, U16(28)) X(PrsnMeili, U16(30)) X(PrsnGender, U8(35))                     \
  X(PrsnCharacter, U8(36)) X(PrsnDrink, U8(37)) X(PrsnCare, U8(38)) X(PrsnDesire, U8(39))                        \
  X(PrsnXiangxing, U8(40)) X(PrsnTouyuan, U8(41)) X(PrsnQiyong, U8(42)) X(PrsnYili, U8(43)) X(PrsnHan, U8(44))   \
  X(PrsnStratagem, U8(45)) X(PrsnTask, U8(46)) X(PrsnSkills, ByteSet(47, formats::save::kSkillBytes))            \
  X(TPrsnMark, U8(62)) X(TPrsnSame, U16(64)) X(TPrsnBelief, U8(70)) X(TPrsnType, U8(71))                         \
  X(PrsnXing, Text(81, 5)) X(PrsnMing, Text(86, 5)) X(PrsnZi, Text(91, 5)) X(PrsnYin, Text(96, 11))              \
  X(PrsnStoryText, Text(107, 153))

#define VELLUMRY_TPERSON_FIELD_ID(name, shape) name,
enum class FieldId : uint16_t { VELLUMRY_TPERSON_FIELDS(VELLUMRY_TPERSON_FIELD_ID) };
#undef VELLUMRY_TPERSON_FIELD_ID

// fields::PrsnWuli and so on. These are the registered-officer file's own
// descriptions, not the save's fields of the same names.
namespace fields {
using formats::save::ByteSet;
using formats::save::Text;
using formats::save::U16;
using formats::save::U8;
#define VELLUMRY_TPERSON_FIELD_DEF(name, shape) inline constexpr FieldDef name = Named(FieldId::name, #name, shape);
VELLUMRY_TPERSON_FIELDS(VELLUMRY_TPERSON_FIELD_DEF)
#undef VELLUMRY_TPERSON_FIELD_DEF
}  // namespace fields

// Every field, in offset order.
#define VELLUMRY_TPERSON_FIELD_REF(name, shape) &fields::name,
inline constexpr const FieldDef* kFields[] = {VELLUMRY_TPERSON_FIELDS(VELLUMRY_TPERSON_FIELD_REF)};
#undef VELLUMRY_TPERSON_FIELD_REF

// The bytes of a record that belong to the game alone: neither read nor written.
struct KeptRange {
  uint16_t offset;
  uint16_t length;
};
inline constexpr KeptRange kKept[] = {{32, 3}, {53, 9}, {63, 1}, {66, 4}, {72, 9}};

// The field named `name` (one of `fields::`), or nothing.
const FieldDef* FindField(std::string_view name);

namespace detail {

// Fields and kept bytes together cover the record exactly once, the fields in
// offset order and one or two bytes wide.
constexpr bool RecordCoveredOnce() {
  std::array<int, kRecordSize> uses{};
  size_t last = 0;
  for (const FieldDef* f : kFields) {
    if (f->offset < last || f->End() > kRecordSize || (f->width != 1 && f->width != 2)) return false;
    last = f->offset;
    for (size_t at = f->offset; at < f->End(); ++at) ++uses[at];
  }
  for (const auto& k : kKept) {
    if (k.offset + k.length > kRecordSize) return false;
    for (size_t at = k.offset; at < size_t{k.offset} + k.length; ++at) ++uses[at];
  }
  for (int n : uses)
    if (n != 1) return false;
  return true;
}

}  // namespace detail

static_assert(detail::RecordCoveredOnce());
static_assert(fields::PrsnStoryText.End() == kRecordSize);
static_assert(fields::TPrsnMark.offset == 62 && fields::TPrsnType.offset == 71);

// Why a file was not taken.
enum class LoadError : uint8_t { kNone, kTooShort };

struct LoadResult {
  LoadError error = LoadError::kNone;
  uint64_t size = 0;  // the file's size, for the message
  explicit operator bool() const { return error == LoadError::kNone; }
};

class TPersonFile {
 public:
  // An empty file of the game's size: every byte 0.
  TPersonFile() : bytes_(kFileSize, 0) {}

  // Takes a file's bytes. A file shorter than the game's is refused (its
  // records would be partly missing); a longer one keeps its extra bytes.
  static std::optional<TPersonFile> FromBytes(std::vector<uint8_t> bytes, LoadResult* result = nullptr);

  // Element `element` of `field` of record `record`, as a number.
  int64_t Get(const FieldDef& field, size_t record, size_t element = 0) const;
  // Stores `value` cut to the field's width (70000 in a two-byte field is 4464).
  void Set(const FieldDef& field, size_t record, size_t element, int64_t value);

  // A field's bytes in place (text fields, the skill bytes).
  std::span<uint8_t> FieldBytes(const FieldDef& field, size_t record);
  std::span<const uint8_t> FieldBytes(const FieldDef& field, size_t record) const;

  // The file's bytes as held now.
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  std::span<const uint8_t> Header() const { return {bytes_.data(), kHeaderSize}; }

  // What a store writes: the bytes held, with the registration mark set on
  // every record that has a type. A record without one keeps its mark.
  std::vector<uint8_t> StoredBytes() const;

 private:
  explicit TPersonFile(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  size_t At(const FieldDef& field, size_t record, size_t element) const;

  std::vector<uint8_t> bytes_;
};

}  // namespace formats::tperson
