/*
 * Reads and writes the registered-officer records in the bytes the file holds. Every access goes
 * through At, which checks the record and element and turns them into a byte position past the
 * header. Get and Set then read or write one or two little-endian bytes there, and FieldBytes
 * gives a field's whole span. StoredBytes sets the marks on a copy, so the held bytes stay as they
 * were edited.
 */
#include "formats/tperson/tperson.h"

#include <stdexcept>
#include <string>

#include "formats/bytes.h"

namespace formats::tperson {

// A linear search of kFields by name string; an unknown name gives nullptr.
const FieldDef* FindField(std::string_view name) {
  for (const FieldDef* f : kFields)
    if (f->name == name) return f;
  return nullptr;
}

std::optional<TPersonFile> TPersonFile::FromBytes(std::vector<uint8_t> bytes, LoadResult* result) {
  LoadResult loaded;
  loaded.size = bytes.size();
  // Only a short file is refused. The result is filled in for either outcome, but only when the
  // caller passed somewhere to put it.
  if (bytes.size() < kFileSize) loaded.error = LoadError::kTooShort;
  if (result) *result = loaded;
  if (!loaded) return std::nullopt;
  return TPersonFile(std::move(bytes));
}

size_t TPersonFile::At(const FieldDef& field, size_t record, size_t element) const {
  // Records and elements come from the program, never from the file: a wrong
  // one is a mistake in the caller.
  if (record >= kRecordCount || element >= field.Elements())
    throw std::out_of_range("record " + std::to_string(record) + " element " + std::to_string(element) + " of " +
                            std::string(field.name));
  // For example, record 2 of a field whose element lies at offset 22 is at 4 + 2 * 260 + 22 = 546.
  return kHeaderSize + record * kRecordSize + field.ElementOffset(element);
}

int64_t TPersonFile::Get(const FieldDef& field, size_t record, size_t element) const {
  const uint8_t* p = bytes_.data() + At(field, record, element);
  // The header's compile-time check allows widths of 1 or 2 only, so any width but 2 is one byte.
  return field.width == 2 ? LoadLE<uint16_t>(p) : p[0];
}

void TPersonFile::Set(const FieldDef& field, size_t record, size_t element, int64_t value) {
  uint8_t* p = bytes_.data() + At(field, record, element);
  if (field.width == 2)
    StoreLE<uint16_t>(p, static_cast<uint16_t>(value));
  else
    p[0] = static_cast<uint8_t>(value);
}

std::span<uint8_t> TPersonFile::FieldBytes(const FieldDef& field, size_t record) {
  // The span runs from element 0 to the field's end, so it covers every element.
  return {bytes_.data() + At(field, record, 0), field.End() - field.offset};
}

std::span<const uint8_t> TPersonFile::FieldBytes(const FieldDef& field, size_t record) const {
  return {bytes_.data() + At(field, record, 0), field.End() - field.offset};
}

std::vector<uint8_t> TPersonFile::StoredBytes() const {
  TPersonFile stored(bytes_);
  for (size_t r = 0; r < kRecordCount; ++r)
    if (Get(fields::TPrsnType, r) != kNoType) stored.Set(fields::TPrsnMark, r, 0, kMarked);
  // The copy's bytes are moved out rather than copied a second time.
  return std::move(stored.bytes_);
}

}  // namespace formats::tperson
