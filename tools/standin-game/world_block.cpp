// The stand-in's main state block: a game some years into its first scenario, with a record in every table,
// the four event arrays, the timers the clock moves, and a few values out of range.
#include <cstring>

#include "formats/bytes.h"
#include "tools/standin-game/world.h"

namespace standin {

namespace {

// Marks an empty slot or a timer that is not running; AdvanceClock leaves such dwords alone.
constexpr uint32_t kNone = 0xFFFFFFFF;

// Record tables of the block: first record, stride, count.
struct Records {
  uint32_t first, stride, count;
  // Offset of a field in record i, counted from the block's start; for example kForces.At(2, 8) =
  // 788 + 2 * 100 + 8 = 996.
  uint32_t At(uint32_t i, uint32_t offset) const { return first + stride * i + offset; }
};
// The tables lie end to end with no gaps: each first equals the previous first plus stride times
// count (788 + 100 * 50 = 5788 for the corps, on up to the items, which end at 776028 + 40 * 200 =
// 784028).
constexpr Records kForces{788, 100, 50}, kCorps{5788, 32, 50}, kPrivateTroops{7388, 28, 1210};
constexpr Records kCityTroops{41268, 32, 2250}, kCities{113268, 116, 50}, kForts{119068, 40, 69};
constexpr Records kOfficers{121828, 240, 650}, kNewOfficers{277828, 608, 110}, kSpecial{344708, 84, 100};
constexpr Records kTemporary{353108, 268, 350}, kArmies{446908, 272, 1210}, kItems{776028, 40, 200};
// Starts where the item table ends.
constexpr uint32_t kProtagonist = 784028;

// The scenario starts in 184-1-1; the game stands 1,870 days later (189-3-11), 8 ticks a day.
constexpr uint32_t kStartYear = 184, kNow = 8 * 1870;
// Forces 0-11 are alive; their numbers fill the global force list, the forces' own records, the
// cities' owners and the corps.
constexpr uint32_t kAliveForces = 12;
// Records before these counts get ids and, for officers, names; the rest are marked kNone or left
// zero.
constexpr uint32_t kValidNewOfficers = 5, kValidTemporary = 20, kValidArmies = 300;

// The dwords that hold timers (the clock moves them all).
std::vector<uint32_t> TimerOffsets() {
  // The fixed global timers come first; the per-index entries cover the two 50-dword arrays at 312
  // and 512, each corps' timer and three timers per city. That gives 6 + 50 * 6 + 1210 * 3 = 3936
  // offsets.
  std::vector<uint32_t> offsets = {300, 308, 784048, 786004, 786020, 786052};
  for (uint32_t i = 0; i < 50; ++i) {
    offsets.push_back(312 + 4 * i);
    offsets.push_back(512 + 4 * i);
    offsets.push_back(kCorps.At(i, 28));
    for (uint32_t o : {68u, 88u, 92u}) offsets.push_back(kCities.At(i, o));
  }
  for (uint32_t i = 0; i < kArmies.count; ++i)
    for (uint32_t o : {44u, 60u, 92u}) offsets.push_back(kArmies.At(i, o));
  return offsets;
}

// Every write goes through at(), so a field placed past the block's end throws std::out_of_range
// instead of writing outside the vector.
class BlockWriter {
 public:
  explicit BlockWriter(std::vector<uint8_t>& block) : b_(block) {}
  // Checking the dword's last byte with at() also proves its first three bytes are in range, and
  // then the pointer steps back to the first byte.
  void D(uint32_t offset, uint32_t v) { formats::StoreLE<uint32_t>(&b_.at(offset + 3) - 3, v); }
  void W(uint32_t offset, uint16_t v) { formats::StoreLE<uint16_t>(&b_.at(offset + 1) - 1, v); }
  void B(uint32_t offset, uint8_t v) { b_.at(offset) = v; }
  // Copies at most `room` bytes and writes no terminator; the bytes after a short text keep the
  // zeros the block started with.
  void Text(uint32_t offset, const std::vector<uint8_t>& bytes, size_t room) {
    for (size_t i = 0; i < bytes.size() && i < room; ++i) b_.at(offset + i) = bytes[i];
  }

 private:
  std::vector<uint8_t>& b_;
};

// Offsets written as r + n belong to page 0's record at 4; the plain numbers (36, 40, 44, 260,
// 300, 308) are absolute offsets in the block.
void WriteGlobal(BlockWriter& w) {
  const uint32_t r = 4;  // page 0's record
  w.D(r + 8, 1);
  for (uint32_t i = 0; i < 4; ++i) w.D(r + 12 + 4 * i, i + 1);
  w.D(r + 28, 2);  // scenario 3
  w.D(36, kStartYear);
  w.D(40, 1);
  w.D(44, 1);
  w.D(r + 44, 0);  // the player's officer
  w.D(r + 48, 0);
  for (uint32_t i = 0; i < 50; ++i) w.D(r + 52 + 4 * i, i < kAliveForces ? i : kNone);
  w.D(kCurrentDate, kNow);
  w.D(r + 260, 5);
  w.D(r + 264, 0);
  w.D(r + 268, 1);
  w.D(r + 272, 0);
  // Lands at offset 284, the out-of-range force that Traps lists.
  w.D(r + 280, 77);  // a force number no force has
  w.D(r + 284, 2);
  w.D(r + 288, 0);
  w.D(r + 292, 1);
  w.D(300, kNow + 800);
  w.D(r + 300, 1);
  w.D(308, kNow + 2400);
  for (uint32_t i = 0; i < 50; ++i) {
    // Every third dword of the array at 312 holds a running timer; in the array at 512 only the
    // entries of alive forces do.
    w.D(312 + 4 * i, i % 3 == 0 ? kNow + 80 * i : kNone);
    w.D(512 + 4 * i, i < kAliveForces ? kNow + 160 * i : kNone);
  }
}

void WriteForcesAndCorps(BlockWriter& w) {
  for (uint32_t f = 0; f < kForces.count; ++f) {
    const bool alive = f < kAliveForces;
    w.D(kForces.At(f, 8), alive ? f : kNone);
    w.D(kForces.At(f, 12), f % 8);
    w.D(kForces.At(f, 16), f % 42);
    w.D(kForces.At(f, 20), kNone);
    w.D(kForces.At(f, 24), f == 0);
    w.D(kForces.At(f, 28), alive ? f % 3 : kNone);
    w.D(kForces.At(f, 32), alive ? f % 6 : kNone);
    // Force f writes only the bytes for j >= f, at offsets 43+f to 92, so force 0 gets 50 bytes
    // and force 49 gets one; every one of them stays below offset 96.
    for (uint32_t j = f; j < 50; ++j) w.B(kForces.At(f, 43 + j), static_cast<uint8_t>((f * 7 + j * 3) % 100));
    w.B(kForces.At(f, 36), 0x05);
    w.D(kForces.At(f, 96), kNone);
  }
  for (uint32_t k = 0; k < kCorps.count; ++k) {
    uint32_t force = kNone, first = 0;
    // Corps 12-19 join forces k % 11 (corps 12 joins force 1, corps 19 force 8), and corps 20
    // joins force 11 with first left at 0. So force 11 owns a corps but none of its corps is
    // flagged first, which is the forceWithoutCommander trap.
    if (k < kAliveForces && k != 11) force = k, first = 1;  // force 11 has no first corps
    if (k >= 12 && k < 20) force = k % 11;
    if (k == 20) force = 11;
    w.D(kCorps.At(k, 8), force);
    w.D(kCorps.At(k, 12), first);
    w.D(kCorps.At(k, 16), force == kNone ? kNone : k * 10);
    w.D(kCorps.At(k, 20), force == kNone ? kNone : k % 10);
    w.D(kCorps.At(k, 24), force == kNone ? kNone : 23 + k);
    w.D(kCorps.At(k, 28), force == kNone ? kNone : kNow + 7200);
  }
}

void WriteTroops(BlockWriter& w) {
  for (uint32_t i = 0; i < kPrivateTroops.count; ++i) {
    // 130 private troops are in use: every fifth of the first 650.
    const bool has = i < 650 && i % 5 == 0;
    w.D(kPrivateTroops.At(i, 8), has ? i % 14 : kNone);
    w.W(kPrivateTroops.At(i, 12), has ? static_cast<uint16_t>(1000 + i) : 0);
    w.W(kPrivateTroops.At(i, 14), has ? static_cast<uint16_t>(i % 50) : 0);
    w.W(kPrivateTroops.At(i, 16), has ? 80 : 0);
    w.B(kPrivateTroops.At(i, 18), has ? 90 : 0);
    w.B(kPrivateTroops.At(i, 19), static_cast<uint8_t>(i % 128));
  }
  for (uint32_t i = 0; i < kCityTroops.count; ++i) {
    // Three troops in each group of 20 among the first 1000, so 150 in all; a group's index i / 20
    // picks both the troop kind and the officer.
    const bool has = i < 1000 && i % 20 < 3;
    w.D(kCityTroops.At(i, 8), has ? (i / 20) % 14 : kNone);
    w.W(kCityTroops.At(i, 12), has ? 3000 : 0);
    w.W(kCityTroops.At(i, 16), has ? 60 : 0);
    w.B(kCityTroops.At(i, 18), has ? 70 : 0);
    w.D(kCityTroops.At(i, 28), has ? (i / 20) * 12 % 650 : kNone);
  }
}

void WriteCitiesAndForts(BlockWriter& w) {
  for (uint32_t c = 0; c < kCities.count; ++c) {
    w.D(kCities.At(c, 8), c % 12 < kAliveForces ? c % 12 : kNone);
    w.W(kCities.At(c, 12), static_cast<uint16_t>(500 + c));
    w.W(kCities.At(c, 14), static_cast<uint16_t>(300 + c));
    w.D(kCities.At(c, 16), c * 13 % 650);
    w.D(kCities.At(c, 20), c % 2);
    // City 7 gets kind 9, the cityWithKindNine trap; the other cities get kinds 0-3.
    w.D(kCities.At(c, 24), c == 7 ? 9 : c % 4);  // city 7: a kind no list names
    w.D(kCities.At(c, 28), c * 13 % 650);
    w.D(kCities.At(c, 32), 1000 + 37 * c);
    w.D(kCities.At(c, 36), 5000 + 100 * c);
    w.D(kCities.At(c, 40), 20000 + 250 * c);
    for (uint32_t o = 44; o <= 50; o += 2) w.W(kCities.At(c, o), static_cast<uint16_t>(100 + c + o));
    w.D(kCities.At(c, 52), c % 4);
    w.D(kCities.At(c, 56), (c + 1) % 50);
    w.D(kCities.At(c, 68), kNow + 240 + c);
    w.D(kCities.At(c, 76), c);
    w.D(kCities.At(c, 80), c % 2);
    // Only every fifth city has a running timer at 88, and no city has one at 92, so the clock
    // bumps just ten of the 100 dwords there.
    w.D(kCities.At(c, 88), c % 5 == 0 ? kNow + 480 : kNone);
    w.D(kCities.At(c, 92), kNone);
    w.D(kCities.At(c, 108), c % 2);
  }
  for (uint32_t i = 0; i < kForts.count; ++i) {
    w.D(kForts.At(i, 8), i % 3 == 0 ? i % kAliveForces : kNone);
    w.W(kForts.At(i, 12), static_cast<uint16_t>(200 + i));
    w.W(kForts.At(i, 14), static_cast<uint16_t>(100 + i));
    w.D(kForts.At(i, 16), i);
    w.D(kForts.At(i, 20), i % 2);
    w.D(kForts.At(i, 24), i % 5);
    w.D(kForts.At(i, 28), i % 2);
  }
}

// Fills the fields shared by ordinary, new and temporary officers; `record` is the record's start
// and `id` gives the values.
void WriteOfficerBase(BlockWriter& w, uint32_t record, uint32_t id) {
  // Every seventh id (6, 13, ...) gets 0xFFFF here, a 16-bit empty value that the clock's kNone
  // test does not match.
  w.D(record + 8, id % 7 == 6 ? 0xFFFF : id % 50);
  w.D(record + 12, id % 50);
  w.D(record + 16, id % 150);
  w.D(record + 20, id % 100);
  w.D(record + 24, id % 9 == 0);
  w.D(record + 28, 150 + id % 40);
  w.D(record + 32, 170 + id % 30);
  w.D(record + 36, 2);
  w.D(record + 40, id > 0 ? id - 1 : 0);
  for (uint32_t o : {44u, 48u, 52u}) w.D(record + o, kNone);
  w.B(record + 56, static_cast<uint8_t>(id % 150));
  w.B(record + 57, static_cast<uint8_t>(20 + id % 60));
  w.D(record + 60, id % 3);
  w.D(record + 64, id % 4);
  // Officer 3 gets 40, the officerWithFacility40 trap.
  w.D(record + 68, id == 3 ? 40 : id % 10);  // officer 3 stands at a facility no list names
  w.D(record + 72, id % 8);
  w.D(record + 84, id % 12 < kAliveForces ? id % 12 : kNone);
  w.D(record + 88, 220 + id % 60);
  w.D(record + 92, id % 2);
  w.D(record + 96, id % 5);
  w.D(record + 100, id * 10);
  w.D(record + 104, kNone);
  w.W(record + 108, static_cast<uint16_t>(50 + id % 50));
  w.W(record + 110, static_cast<uint16_t>(id * 3));
  w.D(record + 112, id % 1000);
  for (uint32_t a = 0; a < 5; ++a) w.D(record + 116 + 4 * a, 30 + (id * 7 + a * 13) % 70);
  w.D(record + 136, kNone);
  w.D(record + 140, kNone);
  w.D(record + 144, id % 5);
  w.D(record + 152, id % 5);
  w.D(record + 156, id % 3);
  w.D(record + 160, id % 3);
  w.D(record + 164, id % 3);
  w.D(record + 168, id % 4);
  w.D(record + 172, id % 4);
  w.D(record + 176, id % 203);
  // The sixth byte is masked to 0-3; for id 1 it is (37 + 55) & 3 = 0.
  for (uint32_t b = 0; b < 6; ++b) w.B(record + 180 + b, static_cast<uint8_t>((id * 37 + b * 11) & (b == 5 ? 0x03 : 0xFF)));
  w.D(record + 188, id % 12 * 10);
}

// New officers take ids 650-759 and temporary ones 860-1209. WriteOfficerBase runs for every
// record, so invalid records still carry base fields.
void WriteOfficers(BlockWriter& w, int build) {
  for (uint32_t i = 0; i < kOfficers.count; ++i) WriteOfficerBase(w, kOfficers.At(i, 0), i);
  // Player-made and temporary officers carry their names: three 5-byte parts.
  const char* const kNewNames[][3] = {{"孟", "达", "子"}, {"王", "平", "子均"}, {"张", "嶷", "伯"},
                                      {"马", "忠", "德信"}, {"句", "扶", "孝"}};
  for (uint32_t i = 0; i < kNewOfficers.count; ++i) {
    const uint32_t record = kNewOfficers.At(i, 0);
    WriteOfficerBase(w, record, 650 + i);
    const bool valid = i < kValidNewOfficers;
    w.D(record + 420, valid ? 1 : 0);
    w.D(record + 428, valid ? i : kNone);
    w.D(record + 432, valid ? i : kNone);
    if (!valid) continue;
    // Three name parts sit at 240, 245 and 250, each capped at four encoded bytes, so each part
    // keeps at least one zero byte after it.
    for (int p = 0; p < 3; ++p) w.Text(record + 240 + 5 * p, GameText(kNewNames[i][p], build), 4);
  }
  for (uint32_t i = 0; i < kSpecial.count; ++i) {
    const uint32_t record = kSpecial.At(i, 0);
    w.D(record + 8, i % 50);
    w.D(record + 12, i % 50);
    w.D(record + 24, i % 2);
    w.D(record + 28, 150 + i);
    w.D(record + 32, 170 + i);
    w.D(record + 36, 2);
    for (uint32_t o : {40u, 44u, 48u, 52u}) w.D(record + o, kNone);
    w.D(record + 68, i % 10);
  }
  for (uint32_t i = 0; i < kTemporary.count; ++i) {
    const uint32_t record = kTemporary.At(i, 0);
    WriteOfficerBase(w, record, 860 + i);
    const bool valid = i < kValidTemporary;
    // Replaces the id % 150 that WriteOfficerBase put at offset 16.
    w.D(record + 16, valid ? 860 + i : kNone);
    if (!valid) continue;
    // Odd entries take 黄 and even ones 韩; 当 goes to every entry with i % 3 == 0.
    const std::string family = i % 2 ? "黄" : "韩", given = i % 3 ? "忠" : "当";
    w.Text(record + 240, GameText(family, build), 4);
    w.Text(record + 245, GameText(given, build), 4);
  }
}

// Armies from 300 on keep only their kNone id, and their timer dwords stay zero, so the clock
// skips them.
void WriteArmiesItemsAndProtagonist(BlockWriter& w) {
  for (uint32_t i = 0; i < kArmies.count; ++i) {
    const bool valid = i < kValidArmies;
    w.D(kArmies.At(i, 8), valid ? i : kNone);
    if (!valid) continue;
    w.D(kArmies.At(i, 12), i % 50);
    w.D(kArmies.At(i, 16), 5000 + i);
    w.D(kArmies.At(i, 20), 8000 + i);
    w.D(kArmies.At(i, 24), i % 10);
    w.D(kArmies.At(i, 28 + 8), i % 68);
    w.D(kArmies.At(i, 28 + 12), i % 4);
    w.D(kArmies.At(i, 28 + 16), kNow + 16 * i);
    w.D(kArmies.At(i, 44), kNow + 320);
    w.D(kArmies.At(i, 60), kNow + 640);
    w.B(kArmies.At(i, 76), static_cast<uint8_t>(i % 100));
    w.B(kArmies.At(i, 77), static_cast<uint8_t>(i % 4));
    w.D(kArmies.At(i, 88), i % 119);
    w.D(kArmies.At(i, 92), kNone);
    w.D(kArmies.At(i, 108), 100);
    w.D(kArmies.At(i, 112), 100);
  }
  for (uint32_t i = 0; i < kItems.count; ++i) {
    w.D(kItems.At(i, 8), i % 26);
    w.B(kItems.At(i, 12), static_cast<uint8_t>(i % 100));
    w.B(kItems.At(i, 13), static_cast<uint8_t>(i % 7));
    // Exactly one of offsets 16 and 20 is set: every fourth item uses 16, the others use 20.
    w.D(kItems.At(i, 16), i % 4 == 0 ? i : kNone);
    w.D(kItems.At(i, 20), i % 4 == 0 ? kNone : i % 50);
    w.D(kItems.At(i, 24), i % 3);
    w.D(kItems.At(i, 36), 100 * (i + 1));
  }
  w.D(kProtagonist + 8, 0);
  w.D(kProtagonist + 12, 12345);
  w.D(784048, kNow + 999);
  // kNone timers that the clock leaves where they are.
  w.D(786004, kNone);
  w.D(786020, kNow + 40);
  w.D(786052, kNone);
}

}  // namespace

// Entries in each array: one bit per entry in arrays 0 and 1, two bits in array 2 and a dword in
// array 3.
uint32_t EventArrayCount(int array) {
  constexpr uint32_t kCounts[] = {400, 128, 200, 320};
  return kCounts[array];
}

std::vector<uint8_t> EventArrayBytes(int array) {
  switch (array) {
    case 0: {  // story events: some done
      std::vector<uint8_t> bytes(50);
      // Sets bits 102, 105, ... 399; for example i = 102 sets bit 6 of byte 12.
      for (uint32_t i = 100; i < 400; ++i)
        if (i % 3 == 0) bytes[i / 8] |= static_cast<uint8_t>(1u << (i % 8));
      return bytes;
    }
    case 1:
      // 0x55 sets every even-numbered entry of the 128.
      return std::vector<uint8_t>(16, 0x55);
    case 2: {  // events: not yet, going on, done
      std::vector<uint8_t> bytes(50);
      // Two bits per event holding i % 3; for example i = 101 puts 2 at bits 2-3 of byte 25, which
      // is 0x08.
      for (uint32_t i = 100; i < 200; ++i) bytes[i / 4] |= static_cast<uint8_t>((i % 3) << (2 * (i % 4)));
      return bytes;
    }
    default: {  // event times: day counts
      // Starts all 320 dwords at kNone; entries 200-308 then get a day count that grows by 360 an
      // entry, with 51 for i = 200.
      std::vector<uint8_t> bytes(320 * 4, 0xFF);
      for (uint32_t i = 200; i <= 308; ++i) formats::StoreLE<uint32_t>(&bytes[i * 4], 31 + 360 * (i - 200) + i % 30);
      return bytes;
    }
  }
}

// Both tables and the named fields must fit in kBlockSize bytes, or BlockWriter's at() throws.
std::vector<uint8_t> MainStateBlock(int build) {
  std::vector<uint8_t> block(kBlockSize);
  BlockWriter w(block);
  WriteGlobal(w);
  WriteForcesAndCorps(w);
  WriteTroops(w);
  WriteCitiesAndForts(w);
  WriteOfficers(w, build);
  WriteArmiesItemsAndProtagonist(w);
  constexpr uint32_t kArrayOffsets[] = {0, 0x100, 0x200, 0x400};
  // Each 12-byte pair holds the array's address (using the same offsets World places the arrays
  // at) and its count; the third dword stays zero.
  for (int a = 0; a < 4; ++a) {
    w.D(kEventPairs + 12 * a, kEventArrays + kArrayOffsets[a]);
    w.D(kEventPairs + 12 * a + 4, EventArrayCount(a));
  }
  return block;
}

// Does nothing on a span shorter than the block. Zero and kNone dwords stay as they are, so only
// timers that are set move, and each offset in the list moves once.
void AdvanceClock(std::span<uint8_t> block, uint32_t ticks) {
  if (block.size() < kBlockSize) return;
  auto bump = [&](uint32_t offset) {
    const uint32_t v = formats::LoadLE<uint32_t>(&block[offset]);
    if (v != kNone && v != 0) formats::StoreLE<uint32_t>(&block[offset], v + ticks);
  };
  bump(kCurrentDate);
  for (uint32_t offset : TimerOffsets()) bump(offset);
}

}  // namespace standin
