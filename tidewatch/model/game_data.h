// Everything the pages show, as read from the game: the local snapshot of the main state block (and a
// pristine copy of it, so that a store writes only what was edited), the event arrays, the string tables,
// the column names, the fixed tables and the names derived from them. Read once per attach (names, tables)
// or when the game's state changed (the snapshot).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tidewatch/model/catalogue.h"
#include "tidewatch/model/fixed_tables.h"
#include "tidewatch/model/game_link.h"

namespace tidewatch::model {

// Officers by `OfficerId`: 0-649 historical, 650-759 new, 760-859 special persons, 860-1,209 temporary.
inline constexpr uint32_t kOfficerIds = 1210;
inline constexpr uint32_t kHistoricalOfficers = 650, kNewOfficers = 110, kSpecialPersons = 100, kTemporaryOfficers = 350;
inline constexpr uint32_t kFirstNew = 650, kFirstSpecial = 760, kFirstTemporary = 860;

struct EventArray {
  bool present = false;
  GameAddress pointer = 0;
  uint32_t count = 0;
  std::vector<uint8_t> bytes;     // the local copy
  std::vector<uint8_t> pristine;  // as read

  // Entry i, or -1 beyond the array (or without a copy).
  int64_t Get(EventKind kind, uint32_t i) const;
  // False beyond the array or for a value the entry cannot hold.
  bool Set(EventKind kind, uint32_t i, uint32_t value);
};

// The outcome of a store ("保存修改").
enum class StoreOutcome { kNothingToStore, kStored, kChangedOutside, kWriteFailed };

class GameData {
 public:
  explicit GameData(GameLink& link) : link_(link) {}

  GameLink& Link() { return link_; }

  // --- once per attach ---
  // Column names of every page, the string tables, the derived names and the fixed tables; each only once.
  void ReadOnce();
  // Forgets everything read (detach).
  void Release();

  // --- the snapshot ---
  // Reads the whole block again when the game's header area differs from the copy taken at the last read
  // (or the block moved, or cannot be checked); keeps the local snapshot, edits included, otherwise.
  void RefreshSnapshot();
  // True when the game's 784 header bytes differ from the header copy, or cannot be read.
  bool GameChangedOutside();
  bool SnapshotValid() const { return blockValid_; }
  GameAddress SnapshotAddress() const { return blockAddress_; }
  std::span<const uint8_t> Block() const { return block_; }
  std::span<uint8_t> MutableBlock() { return block_; }
  // Writes what differs from the pristine copy back into the game (block, then event arrays).
  StoreOutcome Store();

  // --- reading the snapshot: nothing (or -1) outside the block or without a snapshot ---
  std::optional<uint32_t> BlockDword(uint64_t offset) const;
  std::optional<uint16_t> BlockWord(uint64_t offset) const;
  std::optional<uint8_t> BlockByte(uint64_t offset) const;
  bool SetBlockDword(uint64_t offset, uint32_t value);

  EventArray& Events(int i) { return events_[i]; }
  const EventArray& Events(int i) const { return events_[i]; }

  // --- names ---
  // A string table by its build-0 address (empty when not read or not one of the list).
  const StringTable& Strings(GameAddress build0) const;
  // Column name `id` of a page (empty beyond the names).
  std::string_view ColumnName(int page, int id) const;
  // The officer's full name (UTF-8), empty for a number that names no officer.
  std::string_view OfficerName(uint32_t id) const;
  // Third name part of a new (page 8) or temporary (page 10) officer.
  std::string_view ThirdNamePart(uint32_t id) const;

  FixedTables& Fixed() { return fixed_; }
  const FixedTables& Fixed() const { return fixed_; }
  StringPool& Pool() { return pool_; }

 private:
  void ReadStringTables();
  void ReadColumnNames();
  void RebuildFixedNames();
  void RebuildRecordNames();
  void ReadEventArrays();
  void TakeHeaderCopy();

  GameLink& link_;
  bool readOnce_ = false;
  StringPool pool_;
  std::map<GameAddress, StringTable> strings_;
  std::map<GameAddress, StringTable> fieldNames_;
  std::array<std::vector<std::string>, kPageCount> columnNames_;
  FixedTables fixed_;

  std::vector<uint8_t> block_ = std::vector<uint8_t>(kBlockSize);
  std::vector<uint8_t> pristine_ = std::vector<uint8_t>(kBlockSize);
  bool blockValid_ = false;
  GameAddress blockAddress_ = 0;
  std::array<uint8_t, kHeaderSize> headerCopy_{};
  std::array<EventArray, kEventArrayCount> events_;

  // Full names by OfficerId (historical and special from the string tables, new and temporary from the
  // records), and the third name parts of new and temporary officers.
  std::vector<std::string> officerNames_ = std::vector<std::string>(kOfficerIds);
  std::vector<std::string> thirdParts_ = std::vector<std::string>(kOfficerIds);
};

// A GBK name cut to at most `maxBytes` without splitting a character.
std::string CutGbk(std::string_view gbk, size_t maxBytes);

}  // namespace tidewatch::model
