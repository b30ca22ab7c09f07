// What Tidewatch knows of the game's tables: the 30 pages and their records, the tables in which the game
// names each page's fields, the columns each page shows, and the game's string tables.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "tidewatch/model/process.h"

namespace tidewatch::model {

inline constexpr int kPageCount = 30;
inline constexpr int kNoPage = 30;  // no page shown
inline constexpr int kReservedPage = 27;

// The main state block: its size, and where the four event arrays' (pointer, count) pairs lie in it.
inline constexpr uint32_t kBlockSize = 787864;
inline constexpr uint32_t kHeaderOffset = 4;
inline constexpr uint32_t kHeaderSize = 784;

enum class EventKind { kBits, kTwoBits, kDwords };
struct EventArrayDef {
  uint32_t pointerOffset;
  uint32_t countOffset;
  EventKind kind;
};
inline constexpr int kEventArrayCount = 4;
inline constexpr std::array<EventArrayDef, kEventArrayCount> kEventArrays = {{
    {786428, 786432, EventKind::kBits},
    {786440, 786444, EventKind::kBits},
    {786452, 786456, EventKind::kTwoBits},
    {786464, 786468, EventKind::kDwords},
}};
// The pairs as one range, checked before a store so that arrays the game moved are not overwritten.
inline constexpr uint32_t kEventPairsOffset = 786428;
inline constexpr uint32_t kEventPairsSize = 786472 - 786428;
// Counts above this are taken for damage: the arrays hold a few hundred entries.
inline constexpr uint32_t kMaxEventEntries = 1u << 20;
// Bytes a local copy of `count` entries takes.
constexpr uint32_t EventBytes(EventKind kind, uint32_t count) {
  switch (kind) {
    case EventKind::kBits:
      return (count + 7) / 8;
    case EventKind::kTwoBits:
      return (count + 3) / 4;
    case EventKind::kDwords:
      break;
  }
  return count * 4;
}

enum class RowTest {
  kNone,              // the page has no such row (reserved)
  kAlways,
  kGlobal,            // dword +8 is not 0
  kForce,             // dword +28 below 10
  kCorps,             // dword +8 below 50
  kTroops,            // dword +8 below 14
  kNewOfficer,        // dword +420 is 1, +428 and +432 not -1
  kSpecialPerson,     // both name strings of the row are non-empty
  kTemporaryOfficer,  // dword +16 at most 884
  kArmy,              // dword +8 not -1
  kItem,              // dword +8 below 26
  kProtagonist,       // dword +8 below 1,210
  kStoryEvents,       // rows 100-338 and 341
  kEvents,            // rows 100-167
  kEventTimes,        // rows 200-308
};

enum class PageSource { kRecords, kReference, kEvents, kNone };

struct PageDef {
  const char* menuText;
  int command;
  PageSource source;
  uint32_t offset;   // kRecords: the block offset of record 0; kEvents: the event array (0-3)
  uint32_t stride;   // kRecords
  uint32_t rows;     // kRecords, kReference; kEvents: the array's count
  RowTest test;
};

inline constexpr std::array<PageDef, kPageCount> kPageCatalogue = {{
    {"全局信息", 32772, PageSource::kRecords, 4, 0, 1, RowTest::kGlobal},
    {"势力信息", 32783, PageSource::kRecords, 788, 100, 50, RowTest::kForce},
    {"军团信息", 32784, PageSource::kRecords, 5788, 32, 50, RowTest::kCorps},
    {"私兵信息", 32785, PageSource::kRecords, 7388, 28, 1210, RowTest::kTroops},
    {"城市部队", 32786, PageSource::kRecords, 41268, 32, 2250, RowTest::kTroops},
    {"城市信息", 32787, PageSource::kRecords, 113268, 116, 50, RowTest::kAlways},
    {"据点信息", 32788, PageSource::kRecords, 119068, 40, 69, RowTest::kAlways},
    {"历史武将", 8, PageSource::kRecords, 121828, 240, 650, RowTest::kAlways},
    {"新武将", 32789, PageSource::kRecords, 277828, 608, 110, RowTest::kNewOfficer},
    {"特殊人物", 32790, PageSource::kRecords, 344708, 84, 100, RowTest::kSpecialPerson},
    {"临时武将", 32791, PageSource::kRecords, 353108, 268, 350, RowTest::kTemporaryOfficer},
    {"军势信息", 32792, PageSource::kRecords, 446908, 272, 1210, RowTest::kArmy},
    {"物品信息", 32793, PageSource::kRecords, 776028, 40, 200, RowTest::kItem},
    {"主角信息", 32794, PageSource::kRecords, 784028, 0, 1, RowTest::kProtagonist},
    {"地方信息", 32796, PageSource::kReference, 0, 0, 6, RowTest::kAlways},
    {"州信息", 32797, PageSource::kReference, 0, 0, 17, RowTest::kAlways},
    {"军势目标", 32798, PageSource::kReference, 0, 0, 9, RowTest::kAlways},
    {"城市目标", 32799, PageSource::kReference, 0, 0, 4, RowTest::kAlways},
    {"国号信息", 32800, PageSource::kReference, 0, 0, 42, RowTest::kAlways},
    {"官爵信息", 32801, PageSource::kReference, 0, 0, 8, RowTest::kAlways},
    {"设施信息", 32802, PageSource::kReference, 0, 0, 32, RowTest::kAlways},
    {"部队特性", 32803, PageSource::kReference, 0, 0, 14, RowTest::kAlways},
    {"装备信息", 32804, PageSource::kReference, 0, 0, 7, RowTest::kAlways},
    {"官阶信息", 32805, PageSource::kReference, 0, 0, 11, RowTest::kAlways},
    {"特技信息", 32806, PageSource::kReference, 0, 0, 42, RowTest::kAlways},
    {"据点特性", 32807, PageSource::kReference, 0, 0, 5, RowTest::kAlways},
    {"剧情信息", 32814, PageSource::kEvents, 0, 0, 0, RowTest::kStoryEvents},
    {"", 0, PageSource::kNone, 0, 0, 0, RowTest::kNone},
    {"事件信息", 32815, PageSource::kEvents, 2, 0, 0, RowTest::kEvents},
    {"发生时间", 32816, PageSource::kEvents, 3, 0, 0, RowTest::kEventTimes},
}};

// The page of a menu command, or -1.
int PageOfCommand(int command);

// The game's own names of a page's fields: a table of 8-byte entries whose first dword points at the name,
// then Tidewatch's own names.
struct ColumnNameDef {
  GameAddress table;  // build 0; 0: none
  uint32_t entries;
  std::span<const std::string_view> extras;
};
const ColumnNameDef& ColumnNamesOf(int page);
// The distinct field-name tables of the game (shared tables once), in page order.
std::vector<std::pair<GameAddress, uint32_t>> FieldNameTables();

// The columns a page shows, in order (column ids).
std::span<const int> ColumnList(int page);

// The game's string tables: build-0 address and entries, read once per attach (stride 4, converted).
struct StringTableDef {
  GameAddress build0;
  uint32_t entries;
};
std::span<const StringTableDef> StringTableList();

// Entries 24-26 of page 0's names are the words after the year, month and day of a date.
inline constexpr int kDateUnitFirst = 24;

// Tidewatch's own names of the story events (page 26, keys 100-166) and of the events (page 28, 100-167).
inline constexpr uint32_t kOwnEventNamesFirst = 100;
std::span<const std::string_view> StoryEventNames();
std::span<const std::string_view> EventNames();

}  // namespace tidewatch::model
