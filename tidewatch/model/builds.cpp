/*
 * Maps a build-0 game address to the matching address in each other slot, using per-slot tables of
 * inclusive address ranges, each with a fixed offset. In each table the first range that holds the
 * address decides the result. ExpandAddressSet fills only empty slots. It copies slot 2 into slot
 * 3, derives slot 4 from slot 2 for the kFromSlot2 range, and always zeroes slot 5.
 */
#include "tidewatch/model/builds.h"

#include <optional>

namespace tidewatch::model {

namespace {

// A range of build-0 addresses and how they move. `last` is inclusive.
struct Rule {
  GameAddress first, last;
  int64_t delta;
};

constexpr Rule kSlot1[] = {
    {0x7B2620, 0x7B80E0, 0x1000},
    {0x7C1080, 0x844D00, 0x1000},
};
constexpr Rule kSlot2[] = {
    {0x7B2620, 0x7B2758, 0x4010}, {0x7B3130, 0x7B6A20, 0x3FF0}, {0x7B7FF8, 0x7B80E0, 0x4018},
    {0x7DB8C0, 0x7DB9E4, 0x4350}, {0x830000, 0x83ECD0, 0x5000}, {0x83ECD4, 0x844000, 0x5020},
};
// Slot 4's fixed tables follow slot 2 (rule kFromSlot2); "below" ranges end one address earlier.
constexpr int64_t kFromSlot2 = INT64_MIN;
constexpr Rule kSlot4[] = {
    {0x7B2620, 0x7B80E0, kFromSlot2}, {0x7DB8C0, 0x7DB9E4, 0x3B8},  {0x830000, 0x834178 - 1, 0x1000},
    {0x834178, 0x83C000 - 1, 0xFF0},  {0x83C000, 0x83C72C, 0xF54},  {0x83CBB8, 0x83D000 - 1, 0xF50},
    {0x83D000, 0x844000, 0xF70},
};

template <size_t N>
std::optional<GameAddress> Apply(const Rule (&rules)[N], GameAddress a, GameAddress slot2) {
  for (const Rule& rule : rules) {
    if (a < rule.first || a > rule.last) continue;
    // For example, a given slot 2 of 0x7B9000 yields 0x7B8000; with slot 2 still 0 the slot is
    // reported missing.
    if (rule.delta == kFromSlot2) return slot2 == 0 ? std::nullopt : std::optional<GameAddress>(slot2 - 0x1000);
    return static_cast<GameAddress>(a + rule.delta);
  }
  return std::nullopt;
}

}  // namespace

// Returns false when slot 0 is 0 or when any empty slot found no rule; slots already filled count
// as found.
bool ExpandAddressSet(AddressSet& set) {
  set[5] = 0;
  const GameAddress a = set[0];
  if (a == 0) return false;
  bool ok = true;
  auto fill = [&](int slot, std::optional<GameAddress> value) {
    if (set[slot] != 0) return;
    if (value) {
      set[slot] = *value;
    } else {
      ok = false;
    }
  };
  fill(1, Apply(kSlot1, a, 0));
  // Slot 2 must be filled before slot 4, because slot 4's first rule reads it; slot 3 takes slot 2
  // even if that is still 0.
  fill(2, Apply(kSlot2, a, 0));
  if (set[3] == 0) set[3] = set[2];
  fill(4, Apply(kSlot4, a, set[2]));
  return ok;
}

AddressSet Expanded(GameAddress build0) {
  AddressSet set{build0, 0, 0, 0, 0, 0};
  // The completeness result is dropped, so slots without a rule stay 0 in the returned set.
  ExpandAddressSet(set);
  return set;
}

}  // namespace tidewatch::model
