// Reading a page's fields: each cell is an integer (what its column sorts by) and a display text (UTF-8).
// The formatters here turn a field's value into the text the pages show; each page's field map (what a
// column id reads, how it is shown, what a write accepts) is registered by page.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tidewatch/model/game_data.h"

namespace tidewatch::model {

struct Cell {
  int32_t value = -1;
  std::string_view text;
};

// What a field writer did: 0 rejected or unchanged, 1 the snapshot changed, -1 written straight into the
// game's fixed tables, 10000 + k the snapshot changed and so did row k of the page shown.
using SetterResult = int;
inline constexpr SetterResult kRejected = 0;
inline constexpr SetterResult kSnapshotChanged = 1;
inline constexpr SetterResult kWrittenToGame = -1;
inline constexpr SetterResult kRowChangedBase = 10000;

// Texts made while a page is filled. It grows by whole chunks, so a text once added stays where it is
// until Reset.
class TextArena {
 public:
  static constexpr size_t kFirstChunk = 260712;
  std::string_view Add(std::string_view text);
  void Reset();
  size_t Used() const;

 private:
  struct Chunk {
    std::unique_ptr<char[]> bytes;
    size_t size = 0, used = 0;
  };
  std::vector<Chunk> chunks_;
  size_t current_ = 0;
};

// Decimal texts of 0-9,999, made once.
std::string_view SmallNumberText(uint32_t n);

// The formatters, over the game's data and a page's text arena.
class FieldContext {
 public:
  FieldContext(GameData& data, TextArena& arena) : data_(data), arena_(arena) {}
  GameData& Data() { return data_; }

  // Decimal; 0xFFFF and -1 give empty text.
  Cell Number(uint32_t v);
  Cell Hex(uint32_t v);
  // Entry v of game string table `table` when lo <= v <= hi (and the table has it); else empty text.
  Cell List(GameAddress table, uint32_t lo, uint32_t hi, uint32_t v);
  Cell OwnList(std::span<const std::string_view> names, uint32_t v);
  Cell Flag(uint32_t v) { return List(0x83ECD4, 0, 1, v); }
  Cell Officer(uint32_t v);
  Cell Force(uint32_t f);
  Cell Corps(uint32_t k);
  Cell City(uint32_t c);
  Cell Target(uint32_t t);
  Cell TickDate(uint32_t v);
  Cell DayCount(uint32_t v);
  Cell Prefixed(std::string_view prefix, uint32_t v);
  Cell Text(int32_t value, std::string_view text) { return {value, arena_.Add(text)}; }

 private:
  Cell Date(int32_t value, int64_t year, int64_t month, int64_t day);
  GameData& data_;
  TextArena& arena_;
};

// A page's field map: reads a field of the row with `key` (a field the page does not know is -1 with empty
// text) and writes one (nothing for pages without writers).
struct FieldMap {
  Cell (*read)(int page, FieldContext& ctx, uint32_t key, int id) = nullptr;
  SetterResult (*write)(int page, FieldContext& ctx, uint32_t key, int id, uint32_t value) = nullptr;
};
const FieldMap& FieldMapOf(int page);

// The field maps by group, each defined beside its pages: the records of the block (pages 0-13), the
// reference lists (14-25) and the event arrays (26, 28, 29).
extern const FieldMap kRecordFields;
extern const FieldMap kReferenceFields;
extern const FieldMap kEventFields;

// GetFieldValue / GetFieldText / SetField of a page: a key at or beyond the page's row count reads -1 with
// empty text and writes nothing.
Cell GetField(int page, FieldContext& ctx, uint32_t key, int id);
SetterResult SetField(int page, FieldContext& ctx, uint32_t key, int id, uint32_t value);
// Rows of a page as the field maps count them (records: the catalogue's; events: the array's count).
uint32_t PageRowCount(int page, const GameData& data);

}  // namespace tidewatch::model
