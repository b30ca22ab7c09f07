// The document's tables and fields by name: which records of which tables a
// file of a given layout holds, where they lie, and access to the arrays of
// `SaveDocument` through the fields' descriptions. The reader, the writer and
// the command line all walk these same runs.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/save/layout.h"
#include "formats/save/save_document.h"

namespace formats::save {

// A stretch of consecutive records of one table in the file, mapped onto
// consecutive document indices.
struct RecordRun {
  const Table* table;
  std::string_view docTable;  // the table's name in the document: all officers are "PrsnRecord"
  std::span<const FieldDef> fields;
  std::span<const FieldDef> moreFields;  // new officers: their names after the common fields
  size_t firstIndex;                      // document index of the run's first record
  size_t count;                           // records in the document
  bool stored;                            // written back by a store (a save's start date is not)
  bool packed;                            // a scenario's five field-army records, spread over 832 officer entries

  bool Contains(size_t index) const { return index >= firstIndex && index - firstIndex < count; }
};

// The runs of a layout in file order (the spy block, written only, is not one).
std::span<const RecordRun> RunsOf(Layout layout);

// A table as the document shows it: one entry per table name, records 0..count-1
// (a scenario's "PrsnRecord" still counts 832, with 650..759 absent).
struct DocTable {
  std::string_view name;
  bool single;  // one record, addressed without an index
  size_t count;
};
std::vector<DocTable> DocumentTables(Layout layout);

struct DocField {
  const FieldDef* def;
  bool stored;
};
// The fields that record `index` of `table` has; empty when the file has no
// such record.
std::vector<DocField> DocumentFields(Layout layout, std::string_view table, size_t index);

// The field a file offset belongs to, as "Table[i].Field" (a single
// record's as "Table.Field"); empty for a byte no field covers.
std::string FieldAt(Layout layout, size_t offset);

// One element of a field of record `index` (a document index), as a number.
int64_t GetValue(const SaveDocument& doc, const FieldDef& field, size_t index, size_t element = 0);
// Stores `value` cut to the field's width in the file, as the editors do
// (300 in a one-byte field becomes 44).
void SetValue(SaveDocument& doc, const FieldDef& field, size_t index, size_t element, int64_t value);
int64_t CutToWidth(const FieldDef& field, int64_t value);
// Stores `value` cut to what the document holds of the field: the same as
// SetValue except for fields held wider than the file's (an ability of 300
// stays 300 in the document; the file gets 44).
void SetHeldValue(SaveDocument& doc, const FieldDef& field, size_t index, size_t element, int64_t value);
// Whether the document has `field` for document index `index` (only officers
// 650..759 have names).
bool InDocument(const FieldDef& field, size_t index);

}  // namespace formats::save
