// The corps directory: every page's way from a corps number to names and list
// positions, and `ForceOrder`, the forces in the order the force boxes list
// them. Built from the corps table after every load and every store of the
// forces page.
//
// A corps whose `GroupForce` is 50..254 is listed as a corps but belongs to no
// force: there is no force record of that number, so none is ever looked up
// for it, and it never appears in the force boxes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "bellwort/model/names.h"
#include "formats/save/traditional_image.h"

namespace bellwort::model {

inline constexpr int kCorpsSlots = static_cast<int>(formats::save::kGroupCount);
inline constexpr int kForceSlots = static_cast<int>(formats::save::kForceCount);
inline constexpr uint16_t kUnset = 0xFFFF;
inline constexpr int kNoForcePosition = 255;

bool IsCorps(int slot);  // 0..49
bool IsForce(int force);  // 0..49

struct CorpsEntry {
  uint16_t ruler = kUnset;      // the leader of the force's main corps
  uint16_t leader = kUnset;     // GroupLeader
  uint16_t slotByte = kUnset;   // byte +0 of the record
  uint16_t force = kUnset;      // GroupForce; unset for a free slot
  uint16_t number = kUnset;     // GroupOrder: 1 for the main corps
  uint16_t listPosition = kUnset;
  uint16_t forcePosition = kUnset;

  bool Used() const { return force != kUnset; }
  bool HasForce() const { return IsForce(force); }
  bool IsMain() const { return number == 1; }
};

class CorpsDirectory {
 public:
  void Build(const formats::save::TraditionalImage& image);

  const CorpsEntry& Entry(int slot) const;  // an unset entry for a number that is no corps
  // Used slots in slot order: list position -> slot.
  const std::vector<int>& UsedSlots() const { return used_; }
  // ForceOrder: force position -> force number.
  const std::vector<int>& ForceOrder() const { return forceOrder_; }
  int ForceCount() const { return static_cast<int>(forceOrder_.size()); }
  // The force position of a force number: that of its first corps; 255 for none.
  int ForcePositionOf(int force) const;
  // The list position of a corps number; -1 for no used corps.
  int ListPositionOf(int slot) const;
  // The main corps of force position k.
  int MainCorpsOf(int forcePosition) const;

  // Box items: leaders of the used corps; rulers of the forces; each with "無" after.
  std::vector<std::string> CorpsItems(const Names& names) const;
  std::vector<std::string> ForceItems(const Names& names, bool withNone) const;

 private:
  std::array<CorpsEntry, formats::save::kGroupCount> entries_{};
  std::vector<int> used_, forceOrder_, mainCorps_;
};

}  // namespace bellwort::model
