// A field of a fixed-layout record, described as data: where it lies in its
// record, how wide it is, how many elements it has and what kind of value it
// holds. The save layout, the registered-officer file and the editors' page
// tables all speak in these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace formats {

enum class FieldKind : uint8_t {
  Unsigned,  // little-endian unsigned integer of `width` bytes
  Signed,    // the same, read as signed (only where -1 means "none")
  Bytes,     // a byte set: `count` single bytes (alliances, relations, skills)
  Text,      // a NUL-terminated string in a fixed field of `count` bytes
};

struct FieldDef {
  uint16_t id = 0;  // the field's number in its format's own list of fields
  std::string_view name;
  uint16_t offset = 0;  // within the record
  uint8_t width = 1;
  uint8_t count = 1;  // elements of `width` bytes, one after another
  FieldKind kind = FieldKind::Unsigned;
  bool saveOnly = false;  // absent from the shorter scenario record
  // A field whose elements lie in two places: elements count.. lie at offset2.
  uint16_t offset2 = 0;
  uint8_t count2 = 0;
  // Bytes per element in the document's array; wider than the file's field
  // where the editors keep more than they write (the five abilities).
  uint8_t heldWidth = 0;

  constexpr size_t Elements() const { return size_t{count} + count2; }
  constexpr size_t ElementOffset(size_t e) const {
    return e < count ? offset + e * width : offset2 + (e - count) * width;
  }
  constexpr size_t End() const { return ElementOffset(Elements() - 1) + width; }
  constexpr bool IsArray() const { return Elements() > 1; }
  constexpr size_t HeldWidth() const { return heldWidth ? heldWidth : width; }
};

}  // namespace formats
