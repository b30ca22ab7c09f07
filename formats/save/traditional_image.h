// A traditional-edition save held whole, as the byte image of a long save:
// the document of the editors that keep the file's bytes and read and write
// fields straight in them (Bellwort now, Tessaline later).
//
//   TraditionalImage image;
//   if (image.Take(bytes) != TakeError::kNone) ...         // refused: the image is as it was
//   int wuli = image.Get(fields::PrsnWuli, 400);            // officer 400's war, wherever his record lies
//   image.Set(traditional::Def(ReadingId::ArmyTraining), 1000, 0, 200);
//   WriteFileReplacing(path, image.FileBytes());
//
// Fields are the common layout's (layout.h) and the traditional readings
// (traditional_layout.h); the table a field belongs to is found by its name,
// and its record by the long layout's offsets. An officer's field is looked
// for in whichever record kind his number has: a special person keeps fewer
// fields at other offsets, a historical officer has no names.
//
// Nothing outside a table is ever read or written: a record number beyond its
// table, an element beyond its field or a field no table has reads 0 and
// writes nothing, and is counted (StrayAccesses) so that tests can demand
// there were none. Asking a record for a field its kind lacks (a special
// person's loyalty) is not stray: Holds says no, Get gives 0, Set does nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/save/layout.h"
#include "formats/save/traditional_layout.h"

namespace formats::save {

// How a file's bytes map into the image.
enum class ImageLayout : uint8_t {
  kLong,   // byte for byte
  kShort,  // three pieces, the regions the long layout inserts left as they were
};

enum class TakeError : uint8_t { kNone, kWrongSize };

class TraditionalImage {
 public:
  static constexpr size_t kSize = kLongSaveSize;

  TraditionalImage();

  // Takes a file's bytes: a long save always, a short save only with
  // `acceptShort`. Any other size is refused and the image keeps what it held.
  TakeError Take(std::span<const uint8_t> file, bool acceptShort = false);
  ImageLayout FileLayout() const { return layout_; }
  // The file's bytes in the layout it was taken in.
  std::vector<uint8_t> FileBytes() const;
  std::span<const uint8_t> Bytes() const { return bytes_; }
  std::span<uint8_t> MutableBytes() { return bytes_; }

  // A number of `width` (1, 2 or 4) bytes at an absolute offset, little-endian,
  // unsigned; a write keeps the value's low-order bytes.
  uint32_t At(size_t offset, size_t width) const;
  void Put(size_t offset, size_t width, int64_t value);
  uint32_t At(const traditional::HeaderReading& h) const { return At(h.offset, h.width); }

  // Element `element` of `field` of record `record` (an officer number for
  // officer fields).
  bool Holds(const FieldDef& field, size_t record) const;
  uint32_t Get(const FieldDef& field, size_t record, size_t element = 0) const;
  void Set(const FieldDef& field, size_t record, size_t element, int64_t value);
  // Where that element lies in the image; nothing when the record lacks it.
  std::optional<size_t> Locate(const FieldDef& field, size_t record, size_t element = 0) const;

  // A name field (`PrsnXing`, `PrsnMing`): its Big5 bytes up to the first NUL,
  // blanks trimmed at both ends, as UTF-8. Empty when the record has none.
  std::string Name(const FieldDef& field, size_t officer) const;

  // Accesses refused because they fell outside every table.
  size_t StrayAccesses() const { return stray_; }
  void ForgetStrayAccesses() { stray_ = 0; }

 private:
  std::optional<size_t> Find(const FieldDef& field, size_t record, size_t element, bool& stray) const;

  std::vector<uint8_t> bytes_;
  ImageLayout layout_ = ImageLayout::kLong;
  mutable size_t stray_ = 0;
};

// The table whose records hold a field of this name (officer fields answer
// PrsnRecord whatever the officer's record kind); nothing for a name no table
// has.
std::optional<TableId> TableOfField(const FieldDef& field);

// The short save's pieces and where they lie in the image.
struct ImagePiece {
  uint32_t fileOffset;
  uint32_t imageOffset;
  uint32_t length;
};
inline constexpr ImagePiece kShortPieces[] = {
    {0, 0, 17},
    {17, 17 + kHeaderShift, kFirstTableOffset - 17},
    {kFirstTableOffset, kFirstTableOffset + kTableShift, kShortSaveSize - kFirstTableOffset},
};
static_assert(kShortPieces[2].imageOffset + kShortPieces[2].length == 280713);

}  // namespace formats::save
