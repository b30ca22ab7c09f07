// The game's fixed rule tables (city capacities, troop strengths, the counter matrices ...): read once per
// attach, shown on several pages, some written straight back into the game; eleven of them can be kept in
// FixData.dat and loaded into any supported build.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tidewatch/model/game_link.h"

namespace tidewatch::model {

struct FixedTableDef {
  GameAddress build0;  // address in build 0, carried to the others by ExpandAddressSet
  uint32_t entrySize;
  uint32_t entries;
  int fixDataBlock;  // 1-11, or 0 when FixData.dat does not hold it
  uint32_t Size() const { return entrySize * entries; }
};

inline constexpr int kFixedTableCount = 25;
inline constexpr std::array<FixedTableDef, kFixedTableCount> kFixedTables = {{
    {0x7B2620, 4, 17, 0},  {0x7B2758, 68, 17, 0}, {0x7B3130, 4, 32, 0}, {0x7B3238, 32, 50, 0},
    {0x7B3878, 4, 50, 6},  {0x7B3940, 12, 50, 7}, {0x7B3B98, 6, 50, 1}, {0x7B3CC8, 4, 50, 0},
    {0x7B4238, 4, 4, 0},   {0x7B5BD8, 8, 14, 10}, {0x7B5C48, 8, 14, 0}, {0x7B5D38, 4, 7, 11},
    {0x7B5DD8, 12, 26, 0}, {0x7B6020, 12, 11, 0}, {0x7B61EC, 4, 8, 0},  {0x7B620C, 4, 8, 0},
    {0x7B6A20, 4, 50, 0},  {0x7B7FF8, 20, 5, 0},  {0x7B80E0, 4, 42, 0}, {0x7DB8C0, 16, 4, 8},
    {0x7DB900, 16, 4, 9},  {0x7DB940, 4, 14, 2},  {0x7DB994, 4, 14, 3}, {0x7DB978, 4, 7, 4},
    {0x7DB9CC, 4, 7, 5},
}};

// The index in kFixedTables of the table at a build-0 address, or -1.
int FixedTableIndex(GameAddress build0);

// FixData.dat: an int32 count, then blocks 1-11, each one table's bytes as they lie in the game.
inline constexpr const char* kFixDataFile = "FixData.dat";
inline constexpr int kFixDataBlocks = 11;
inline constexpr uint32_t kFixDataSize = 1540;
// The table of block k (1-11).
int TableOfBlock(int block);
// Offset of block k in the file.
uint32_t BlockOffset(int block);

// What a FixData.dat holds, checked: the count and the blocks it promises are all there.
struct FixData {
  int count = 0;
  std::vector<std::vector<uint8_t>> blocks;  // blocks[k - 1], for k = 1..count
};
enum class FixDataError { kNone, kBadCount, kTooShort };
std::optional<FixData> ParseFixData(std::span<const uint8_t> file, FixDataError* error = nullptr);
// The whole 1,540-byte file for the 11 blocks (each as large as its table).
std::vector<uint8_t> SerializeFixData(const std::array<std::vector<uint8_t>, kFixDataBlocks>& blocks);

class FixedTables {
 public:
  // Reads all 25 tables, once per attach: nothing when they were read already. A table whose read failed
  // holds no bytes and is never written.
  void ReadAll(GameLink& link);
  bool Read() const { return read_; }
  // Forgets the tables (detach).
  void Clear();

  bool Valid(int table) const { return !bytes_[table].empty(); }
  std::span<const uint8_t> Bytes(int table) const { return bytes_[table]; }
  // A dword of a table, or nothing (the table is unread or the offset lies beyond it).
  std::optional<uint32_t> Dword(int table, uint64_t offset) const;
  std::optional<uint16_t> Word(int table, uint64_t offset) const;
  // Changes the local copy; false when the table is unread or the offset lies beyond it.
  bool SetDword(int table, uint64_t offset, uint32_t value);
  bool SetWord(int table, uint64_t offset, uint16_t value);
  // Replaces the local copy whole (sizes must match).
  bool Replace(int table, std::span<const uint8_t> bytes);

  // Writes one table's local copy into the game. A table not read since attach is never written.
  bool Write(GameLink& link, int table);
  // Reads one table afresh; on failure the table becomes unread.
  bool Reread(GameLink& link, int table);

 private:
  bool read_ = false;
  std::array<std::vector<uint8_t>, kFixedTableCount> bytes_;
};

// The commands of the fix-data file, with the tables' local copies kept in step.
enum class FixDataOutcome { kDone, kNotAttached, kFailed };
// Loads FixData.dat into the game: checks the whole file first (a bad count or a short file writes nothing),
// then replaces and writes each table it holds.
FixDataOutcome LoadFixData(GameLink& link, FixedTables& tables, const std::string& path);
// Reads the 11 tables afresh from the game and stores them as FixData.dat (a new file takes the old one's
// place only once it is whole; a failed read keeps the old file).
FixDataOutcome SaveFixData(GameLink& link, FixedTables& tables, const std::string& path);

}  // namespace tidewatch::model
