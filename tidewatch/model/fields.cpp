/*
 * Implements the cell formatters and the per-page dispatch. GetField and SetField pick a page's
 * field map from the catalogue's source kind, turn away keys at or beyond PageRowCount, and hand
 * the rest to the map's read or write function. The formatters turn a raw value into a Cell, with
 * names taken through GameData from the game's string tables and from the corps records of the
 * block. Texts they build are copied into the page's TextArena, so each returned view stays valid
 * until the arena's Reset.
 */
#include "tidewatch/model/fields.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace tidewatch::model {

namespace {

constexpr GameAddress kRegionNames = 0x8423E0, kStateNames = 0x842410, kCityNames = 0x8424A0;
// Corps records: force at +8, "first corps of its force" at +12, commander at +16.
constexpr uint32_t kCorpsRecords = 5788, kCorpsStride = 32, kCorpsCount = 50;
constexpr uint32_t kForceCount = 50, kCityCount = 50;
// Scenario start year, month and day (counted from 1).
constexpr uint32_t kStartYear = 36, kStartMonth = 40, kStartDay = 44;

constexpr uint32_t kNone16 = 0xFFFF, kNone32 = 0xFFFFFFFF;

// C++ division truncates toward zero, so one is subtracted when there is a remainder and the signs
// differ: FloorDiv(-1, 360) is -1 and FloorMod(-1, 360) is 359.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
int64_t FloorMod(int64_t a, int64_t b) { return a - FloorDiv(a, b) * b; }

}  // namespace

std::string_view TextArena::Add(std::string_view text) {
  // Empty text takes no space and never allocates a chunk.
  if (text.empty()) return {};
  while (current_ < chunks_.size() && chunks_[current_].size - chunks_[current_].used < text.size()) ++current_;
  if (current_ == chunks_.size()) {
    // A new chunk is as large as the text or the last chunk (kFirstChunk for the first), so chunk
    // sizes never shrink and a long text gets a chunk of its own. Chunk bytes are never
    // reallocated, which keeps earlier views valid.
    const size_t size = std::max(text.size(), chunks_.empty() ? kFirstChunk : chunks_.back().size);
    chunks_.push_back({std::make_unique<char[]>(size), size, 0});
  }
  Chunk& chunk = chunks_[current_];
  char* at = chunk.bytes.get() + chunk.used;
  std::memcpy(at, text.data(), text.size());
  chunk.used += text.size();
  return std::string_view(at, text.size());
}

void TextArena::Reset() {
  // The memory is kept and only marked unused, so views handed out before Reset point at bytes
  // that later Adds overwrite.
  for (auto& chunk : chunks_) chunk.used = 0;
  current_ = 0;
}

size_t TextArena::Used() const {
  size_t used = 0;
  for (const auto& chunk : chunks_) used += chunk.used;
  return used;
}

std::string_view SmallNumberText(uint32_t n) {
  // "0".."9999" in 5-byte slots, made on first use.
  static const std::vector<char> texts = [] {
    std::vector<char> t(10000 * 5);
    // Each 5-byte slot holds up to four digits plus the terminator that snprintf writes, as in
    // "9999\0".
    for (int i = 0; i < 10000; ++i) std::snprintf(&t[size_t(i) * 5], 5, "%d", i);
    return t;
  }();
  if (n >= 10000) return {};
  const char* at = &texts[size_t{n} * 5];
  // strnlen finds the digit count within the slot: n = 42 gives "42".
  return std::string_view(at, strnlen(at, 5));
}

Cell FieldContext::Number(uint32_t v) {
  const auto value = static_cast<int32_t>(v);
  // The two none markers keep their value (65535, or -1 for 0xFFFFFFFF) with empty text. Values
  // from 10000 up are printed signed into the arena, so 0xFFFFFFFE shows as -2.
  if (v == kNone16 || v == kNone32) return {value, {}};
  if (v < 10000) return {value, SmallNumberText(v)};
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  return {value, arena_.Add(text)};
}

Cell FieldContext::Hex(uint32_t v) {
  char text[16];
  std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(v));
  return {static_cast<int32_t>(v), arena_.Add(text)};
}

Cell FieldContext::List(GameAddress table, uint32_t lo, uint32_t hi, uint32_t v) {
  if (v < lo || v > hi) return {static_cast<int32_t>(v), {}};
  return {static_cast<int32_t>(v), data_.Strings(table).Text(v)};
}

Cell FieldContext::OwnList(std::span<const std::string_view> names, uint32_t v) {
  return {static_cast<int32_t>(v), v < names.size() ? names[v] : std::string_view()};
}

Cell FieldContext::Officer(uint32_t v) {
  if (v == kNone16 || v == kNone32) return {static_cast<int32_t>(v), {}};
  // IDs at or past kOfficerIds that are not none markers show as plain numbers.
  if (v < kOfficerIds) return {static_cast<int32_t>(v), data_.OfficerName(v)};
  return Number(v);
}

Cell FieldContext::Force(uint32_t f) {
  if (f >= kForceCount) return Number(f);
  // A force is named after the commander of its first corps: the first of the 50 records whose
  // force is f and whose flag is 1. A commander dword that cannot be read becomes kNone32 and
  // gives empty text; with no match the value stays f and the text is empty.
  for (uint32_t k = 0; k < kCorpsCount; ++k) {
    const uint64_t record = kCorpsRecords + uint64_t{kCorpsStride} * k;
    if (data_.BlockDword(record + 8) == f && data_.BlockDword(record + 12) == 1u)
      return {static_cast<int32_t>(f), Officer(data_.BlockDword(record + 16).value_or(kNone32)).text};
  }
  return {static_cast<int32_t>(f), {}};
}

Cell FieldContext::Corps(uint32_t k) {
  if (k >= kCorpsCount) return Number(k);
  const auto commander = data_.BlockDword(kCorpsRecords + uint64_t{kCorpsStride} * k + 16);
  return {static_cast<int32_t>(k), commander ? Officer(*commander).text : std::string_view()};
}

Cell FieldContext::City(uint32_t c) {
  if (c >= kCityCount) return Number(c);
  return List(kCityNames, 0, kCityCount - 1, c);
}

Cell FieldContext::Target(uint32_t t) {
  const auto value = static_cast<int32_t>(t);
  // Targets share one numbering: 0-5 regions, 6-22 states (entry t - 6), 23-72 cities (t - 23),
  // 73-122 forces (t - 73), and anything higher is shown as a number. Target 30 is city 7.
  if (t <= 5) return {value, List(kRegionNames, 0, 5, t).text};
  if (t <= 22) return {value, List(kStateNames, 0, 16, t - 6).text};
  if (t <= 72) return {value, City(t - 23).text};
  if (t <= 122) return {value, Force(t - 73).text};
  return Number(t);
}

Cell FieldContext::Date(int32_t value, int64_t year, int64_t month, int64_t day) {
  std::string text = std::to_string(year);
  // The units after the year, month and day are the column names of page 0 from kDateUnitFirst on,
  // in that order.
  text += data_.ColumnName(0, kDateUnitFirst);
  text += std::to_string(month);
  text += data_.ColumnName(0, kDateUnitFirst + 1);
  text += std::to_string(day);
  text += data_.ColumnName(0, kDateUnitFirst + 2);
  return {value, arena_.Add(text)};
}

Cell FieldContext::TickDate(uint32_t v) {
  const auto value = static_cast<int32_t>(v);
  if (v == kNone16 || v == kNone32) return {value, {}};
  const int64_t y = static_cast<int32_t>(data_.BlockDword(kStartYear).value_or(0));
  const int64_t m = static_cast<int32_t>(data_.BlockDword(kStartMonth).value_or(0));
  const int64_t d0 = static_cast<int32_t>(data_.BlockDword(kStartDay).value_or(0));
  // The calendar has 30-day months and 360-day years. The 1-based start date becomes a day index
  // (-391 = -360 - 30 - 1), and v counts eighths of a day. With start 1/1/1 and v = 360, d = 45,
  // which shows as year 1, month 2, day 16.
  const int64_t d = d0 + 30 * (m + 12 * y) + v / 8 - 391;
  return Date(value, FloorDiv(d, 360) + 1, FloorMod(d, 360) / 30 + 1, FloorMod(d, 30) + 1);
}

Cell FieldContext::DayCount(uint32_t v) {
  const auto value = static_cast<int32_t>(v);
  if (v == kNone32) return {value, {}};
  const int64_t a = int64_t{value} - 31;
  // Days are shifted by 31 and the year is not 1-based: v = 31 gives year 0, month 1, day 1, and v
  // = 391 gives year 1, month 1, day 1.
  return Date(value, FloorDiv(a, 360), FloorMod(a, 360) / 30 + 1, FloorMod(a, 30) + 1);
}

Cell FieldContext::Prefixed(std::string_view prefix, uint32_t v) {
  std::string text(prefix);
  text += std::to_string(static_cast<int32_t>(v));
  return {static_cast<int32_t>(v), arena_.Add(text)};
}

const FieldMap& FieldMapOf(int page) {
  static const FieldMap kNoFields;
  // Out-of-range pages and pages without a source share one empty map; its null functions make
  // GetField and SetField return the default cell and kRejected.
  if (page < 0 || page >= kPageCount) return kNoFields;
  switch (kPageCatalogue[page].source) {
    case PageSource::kRecords:
      return kRecordFields;
    case PageSource::kReference:
      return kReferenceFields;
    case PageSource::kEvents:
      return kEventFields;
    case PageSource::kNone:
      break;
  }
  return kNoFields;
}

uint32_t PageRowCount(int page, const GameData& data) {
  if (page < 0 || page >= kPageCount) return 0;
  const PageDef& def = kPageCatalogue[page];
  if (def.source == PageSource::kEvents) {
    const EventArray& events = data.Events(static_cast<int>(def.offset));
    // An event page whose array is absent has no rows, so every key is turned away.
    return events.present ? events.count : 0;
  }
  return def.rows;
}

Cell GetField(int page, FieldContext& ctx, uint32_t key, int id) {
  const FieldMap& map = FieldMapOf(page);
  // Readers and writers only ever receive keys below the page's row count.
  if (!map.read || key >= PageRowCount(page, ctx.Data())) return {};
  return map.read(page, ctx, key, id);
}

SetterResult SetField(int page, FieldContext& ctx, uint32_t key, int id, uint32_t value) {
  const FieldMap& map = FieldMapOf(page);
  if (!map.write || key >= PageRowCount(page, ctx.Data())) return kRejected;
  return map.write(page, ctx, key, id, value);
}

}  // namespace tidewatch::model
