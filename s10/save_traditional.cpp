/*
 * Writes the traditional-edition readings as one JSON object: header readings first, then one
 * member per table. Tables appear in the order kReadings lists them, with NewPrsnRecord folded
 * into PrsnRecord; a one-record table is written as a single object, any other as an array of
 * objects, one per record.
 */
#include "s10/save_traditional.h"

#include <string>
#include <vector>

namespace s10cli {

namespace {

namespace save = formats::save;
namespace tr = save::traditional;

// Officers' readings lie in two record kinds but are one table to a reader.
save::TableId DumpTable(save::TableId t) { return t == save::TableId::NewPrsnRecord ? save::TableId::PrsnRecord : t; }

// Officer records stop at kFirstSpecialPerson; other tables use their save record count.
size_t RecordsOf(save::TableId t) {
  return t == save::TableId::PrsnRecord ? save::kFirstSpecialPerson : save::TableOf(t).saveRecords;
}

// A record's object holds only the readings the image holds for that record, so members can differ
// between records.
void DumpRecord(JsonWriter& json, const save::TraditionalImage& image, save::TableId table, size_t record) {
  json.BeginObject();
  for (const auto& r : tr::kReadings)
    if (DumpTable(r.table) == table && image.Holds(r.def, record))
      json.Key(std::string(r.def.name)).Value(static_cast<unsigned long long>(image.Get(r.def, record)));
  json.EndObject();
}

}  // namespace

void DumpTraditionalReadings(JsonWriter& json, const save::TraditionalImage& image) {
  json.Key("Traditional").BeginObject();
  for (const auto& h : tr::kHeaderReadings) json.Key(std::string(h.name)).Value(image.At(h));
  std::vector<save::TableId> tables;
  for (const auto& r : tr::kReadings) {
    const auto t = DumpTable(r.table);
    // Only adjacent repeats are merged, so each table's readings must stay together in kReadings.
    if (tables.empty() || tables.back() != t) tables.push_back(t);
  }
  for (const auto t : tables) {
    json.Key(std::string(save::TableOf(t).name));
    if (RecordsOf(t) == 1) {
      DumpRecord(json, image, t, 0);
      continue;
    }
    json.BeginArray();
    for (size_t i = 0; i < RecordsOf(t); ++i) DumpRecord(json, image, t, i);
    json.EndArray();
  }
  json.EndObject();
}

}  // namespace s10cli
