/*
 * Keeps a traditional save as one long-layout byte image and maps named fields to absolute offsets
 * in it. Take fills the image from a long file directly or scatters a short file's pieces into it,
 * and FileBytes gathers them back in the same layout. Holds, Locate, Get, Set and Name all go
 * through Find, which picks the field's table by name and then places the record by officer number
 * or by table stride. Refused accesses raise the mutable stray_ count, even from const readers,
 * while a record kind that simply lacks the field gives nothing without counting.
 */
#include "formats/save/traditional_image.h"

#include <algorithm>
#include <unordered_map>

#include "formats/bytes.h"
#include "formats/text/encoding.h"

namespace formats::save {

namespace {

// All three officer kinds share one officer numbering, so Find places them through OfficerRecord
// rather than through a table stride.
bool IsOfficerTable(TableId t) {
  return t == TableId::PrsnRecord || t == TableId::NewPrsnRecord || t == TableId::SpecialPrsnRecord;
}

// Field names to their tables, from the directory and the readings. The
// special persons' rows name officer fields and add none. Hashed: every read
// of a field asks, and loading a save reads tens of thousands.
const std::unordered_map<std::string_view, TableId>& FieldTables() {
  static const std::unordered_map<std::string_view, TableId> tables = [] {
    std::unordered_map<std::string_view, TableId> m;
    for (const auto& t : kDirectory) {
      // Special rows reuse officer field names. Skipping them keeps those names pointing at a
      // non-special officer table.
      if (t.id == TableId::SpecialPrsnRecord) continue;
      for (const auto& f : t.fields) m.emplace(f.name, t.id);
    }
    // emplace keeps the first entry for a name, so a reading cannot displace a directory field of
    // the same name.
    for (const auto& r : traditional::kReadings) m.emplace(r.def.name, r.table);
    return m;
  }();
  return tables;
}

// A null result means the special record lacks this field. Find treats that as absent, not stray.
const FieldDef* SpecialFieldNamed(std::string_view name) {
  for (const auto& f : kSpecialPrsnFields)
    if (f.name == name) return &f;
  return nullptr;
}

}  // namespace

std::optional<TableId> TableOfField(const FieldDef& field) {
  const auto& tables = FieldTables();
  const auto it = tables.find(field.name);
  if (it == tables.end()) return std::nullopt;
  return it->second;
}

// The image is zero-filled at full size, so At and Put are bounded by kSize even before any Take.
TraditionalImage::TraditionalImage() : bytes_(kSize, 0) {}

TakeError TraditionalImage::Take(std::span<const uint8_t> file, bool acceptShort) {
  if (file.size() == kLongSaveSize) {
    std::copy(file.begin(), file.end(), bytes_.begin());
    layout_ = ImageLayout::kLong;
    return TakeError::kNone;
  }
  if (acceptShort && file.size() == kShortSaveSize) {
    // Bytes of the regions the long layout inserts are not written here, so they keep whatever the
    // image held before.
    for (const auto& piece : kShortPieces)
      std::copy_n(file.begin() + piece.fileOffset, piece.length, bytes_.begin() + piece.imageOffset);
    layout_ = ImageLayout::kShort;
    return TakeError::kNone;
  }
  // On refusal, neither bytes_ nor layout_ has changed.
  return TakeError::kWrongSize;
}

std::vector<uint8_t> TraditionalImage::FileBytes() const {
  if (layout_ == ImageLayout::kLong) return bytes_;
  // Only the pieces go back, so a write into an inserted region, such as ListYear at 18, never
  // reaches a short file.
  std::vector<uint8_t> file(kShortSaveSize);
  for (const auto& piece : kShortPieces)
    std::copy_n(bytes_.begin() + piece.imageOffset, piece.length, file.begin() + piece.fileOffset);
  return file;
}

uint32_t TraditionalImage::At(size_t offset, size_t width) const {
  // Checking offset > size first keeps size - offset from wrapping. For example, offset size-1
  // with width 4 is refused.
  if ((width != 1 && width != 2 && width != 4) || offset > bytes_.size() || width > bytes_.size() - offset) {
    ++stray_;
    return 0;
  }
  uint32_t value = 0;
  // Little-endian: the bytes 34 12 at width 2 read as 0x1234.
  for (size_t i = 0; i < width; ++i) value |= uint32_t{bytes_[offset + i]} << (8 * i);
  return value;
}

void TraditionalImage::Put(size_t offset, size_t width, int64_t value) {
  if ((width != 1 && width != 2 && width != 4) || offset > bytes_.size() || width > bytes_.size() - offset) {
    ++stray_;
    return;
  }
  // Only the low bytes are kept. For example, 70000 (0x11170) at width 2 writes 70 11, and -1
  // writes FF FF.
  const auto v = static_cast<uint64_t>(value);
  for (size_t i = 0; i < width; ++i) bytes_[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

std::optional<size_t> TraditionalImage::Find(const FieldDef& field, size_t record, size_t element, bool& stray) const {
  stray = false;
  const auto table = TableOfField(field);
  if (!table || element >= field.Elements()) {
    stray = true;
    return std::nullopt;
  }
  size_t base = 0;
  const FieldDef* def = &field;
  if (IsOfficerTable(*table)) {
    if (record >= kOfficerCount) {
      stray = true;
      return std::nullopt;
    }
    // The image is always in long layout, even when a short file was taken.
    const auto place = OfficerRecord(Layout::Long, record);
    if (place.table == TableId::SpecialPrsnRecord) {
      def = SpecialFieldNamed(field.name);
      if (!def) return std::nullopt;
    } else if (place.table == TableId::PrsnRecord && *table == TableId::NewPrsnRecord) {
      // The record kind lacks this field, so the result is empty but not stray.
      return std::nullopt;  // historical officers have no names and no new-officer bytes
    }
    base = place.offset;
  } else {
    const Table& t = TableOf(*table);
    if (record >= t.saveRecords) {
      stray = true;
      return std::nullopt;
    }
    // Record r of a plain table lies at the table's long offset plus r strides.
    base = t.Offset(Layout::Long) + record * size_t{t.saveStride};
  }
  const size_t at = base + def->ElementOffset(element);
  if (at + def->width > bytes_.size()) {
    stray = true;
    return std::nullopt;
  }
  return at;
}

std::optional<size_t> TraditionalImage::Locate(const FieldDef& field, size_t record, size_t element) const {
  bool stray = false;
  // The stray flag is dropped, so asking for a location never counts.
  return Find(field, record, element, stray);
}

bool TraditionalImage::Holds(const FieldDef& field, size_t record) const {
  bool stray = false;
  // Only element 0 is checked, and nothing is counted.
  return Find(field, record, 0, stray).has_value();
}

uint32_t TraditionalImage::Get(const FieldDef& field, size_t record, size_t element) const {
  bool stray = false;
  const auto at = Find(field, record, element, stray);
  if (stray) ++stray_;
  return at ? At(*at, field.width) : 0;
}

void TraditionalImage::Set(const FieldDef& field, size_t record, size_t element, int64_t value) {
  bool stray = false;
  const auto at = Find(field, record, element, stray);
  if (stray) ++stray_;
  if (at) Put(*at, field.width, value);
}

std::string TraditionalImage::Name(const FieldDef& field, size_t officer) const {
  std::vector<uint8_t> bytes;
  for (size_t e = 0; e < field.Elements(); ++e) {
    bool stray = false;
    const auto at = Find(field, officer, e, stray);
    if (stray) ++stray_;
    // Reading stops at the first NUL or the first element that cannot be located.
    if (!at || bytes_[*at] == 0) break;
    bytes.push_back(bytes_[*at]);
  }
  while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
  const auto first = std::find_if(bytes.begin(), bytes.end(), [](uint8_t b) { return b != ' '; });
  // Trailing blanks are trimmed, then leading ones, so "  Liu " becomes "Liu".
  bytes.erase(bytes.begin(), first);
  return text::DecodeField(text::Codepage::Big5, bytes);
}

}  // namespace formats::save
