// The stand-in game's memory: everything Tidewatch reads of a running game, placed at each build's
// addresses, deterministic, with the traps a real game's memory can hold. The stand-in program copies it into
// its own image; the unit tests load the same world into the in-memory fake process.
//
// The world places its tables by its own list of per-build addresses (world_addresses.cpp), written out
// rather than computed by Tidewatch's rules, so that a fault in either shows.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace standin {

inline constexpr uint32_t kPageSize = 4096;
// Builds 0-4 as the game has them, and 5: an unknown build (build 2's header dword with a stamp of no build).
inline constexpr int kWorldBuilds = 6;

// Page protections (Windows' values).
inline constexpr uint32_t kNoAccess = 0x01, kReadOnly = 0x02, kReadWrite = 0x04, kExecuteRead = 0x20;

// Where the world keeps its own things, the same in every build.
inline constexpr uint32_t kMainObject = 0x520000;      // the game's main object; the state block follows it
inline constexpr uint32_t kEventArrays = 0x640000;     // the four event arrays
inline constexpr uint32_t kStringsFirst = 0x876000;    // the strings the tables point at
inline constexpr uint32_t kNoAccessPage = 0x8A0000;    // a page that cannot be read, just after a string
inline constexpr uint32_t kCodeCave = 0x400C00;        // 99 zero bytes in the header page
inline constexpr uint32_t kBlockSize = 787864;

// The block's layout that the world fills (offsets into the main state block).
inline constexpr uint32_t kCurrentDate = 260;
inline constexpr uint32_t kEventPairs = 786428;

// The traps, for the tests to look at.
struct Traps {
  uint32_t outOfRangePointerTable = 0x843778, outOfRangePointerEntry = 6;  // points above 0x900000
  uint32_t longStringTable = 0x83CD18, longStringEntry = 21;               // 1,100 bytes without a 0
  uint32_t noAccessStringTable = 0x843910, noAccessStringEntry = 3;        // ends just before kNoAccessPage
  uint32_t forceWithoutCommander = 11;  // alive, but no corps of it is its first corps
  uint32_t forceOutOfRange = 77;        // page 0 field 16 (block 284)
  uint32_t cityWithKindNine = 7;        // city kind 9
  uint32_t officerWithFacility40 = 3;   // officer field 42 = 40
};

class World {
 public:
  struct Page {
    uint32_t protection = kReadWrite;
    std::array<uint8_t, kPageSize> bytes{};
  };

  explicit World(int build);

  int Build() const { return build_; }
  // Every page of the world, by page address.
  const std::map<uint32_t, Page>& Pages() const { return pages_; }
  // The dwords that name the build in the executable's header (address, value).
  const std::vector<std::pair<uint32_t, uint32_t>>& HeaderDwords() const { return headerDwords_; }
  uint32_t PointerCell() const;
  uint32_t BlockAddress() const;
  const Traps& TrapFacts() const { return traps_; }
  // The address of a table in this build, from the world's own list (0 when the list has no such table).
  uint32_t TableAddress(uint32_t build0) const;

  // Writes into the world, with a page protection that must agree with what the page already has.
  void Put(uint32_t address, std::span<const uint8_t> bytes, uint32_t protection);
  void PutDword(uint32_t address, uint32_t value, uint32_t protection);
  std::vector<uint8_t> Get(uint32_t address, uint32_t size) const;
  uint32_t GetDword(uint32_t address) const;

 private:
  int build_;
  std::map<uint32_t, Page> pages_;
  std::vector<std::pair<uint32_t, uint32_t>> headerDwords_;
  Traps traps_;
};

// --- the world's parts (each in its own file) ---
struct TableAddresses {
  std::array<uint32_t, 5> builds;  // builds 0-4
  uint32_t entries;
};
struct FixedTableAddresses {
  std::array<uint32_t, 5> builds;
  uint32_t entrySize;
  uint32_t entries;
};
std::span<const TableAddresses> FieldNameTableAddresses();
std::span<const TableAddresses> StringTableAddresses();
std::span<const FixedTableAddresses> FixedTableAddressList();

// Text as the game keeps it: Big5 (build 4 and the unknown build) or Shift-JIS (builds 0-3).
bool WorldIsBig5(int build);
std::vector<uint8_t> GameText(const std::string& utf8, int build);
// The texts of a game string table (UTF-8, before encoding) and of a field-name table.
std::vector<std::string> StringTableTexts(uint32_t build0, int build);
std::vector<std::string> FieldNameTexts(uint32_t build0, uint32_t entries, int build);
// The bytes of each fixed table, the same in every build.
std::vector<uint8_t> FixedTableBytes(uint32_t build0, uint32_t entrySize, uint32_t entries);
// The main state block as the world starts it (its event pointers included).
std::vector<uint8_t> MainStateBlock(int build);
// The event arrays' bytes, by array (0-3), and their counts.
std::vector<uint8_t> EventArrayBytes(int array);
uint32_t EventArrayCount(int array);

// FixData.dat as the stand-in's tables are: 1,540 bytes.
std::vector<uint8_t> StandinFixData();

// The game moves on: the date and every running timer of the block advance by `ticks` (8 ticks a day).
void AdvanceClock(std::span<uint8_t> block, uint32_t ticks);

// Anything wrong with the world (tables overlapping, text that did not encode ...), for the tests and the
// stand-in's own check at start; empty when it is sound.
std::vector<std::string> CheckWorld(const World& world);

}  // namespace standin
