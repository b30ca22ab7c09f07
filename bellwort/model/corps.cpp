/*
 * Indexes the save's corps records so that boxes can map list items to corps slots and forces.
 * Build scans the image in three passes. It first collects the used slots with their list
 * positions, then gives each main corps that has a force a force position. Last, every other corps
 * copies ruler and force position from the main corps of its force. The lookups here read only
 * these cached entries, so Build has to run again after the image changes.
 */
#include "bellwort/model/corps.h"

#include "bellwort/model/texts.h"

namespace bellwort::model {

namespace f = formats::save::fields;

bool IsCorps(int slot) { return slot >= 0 && slot < kCorpsSlots; }
bool IsForce(int force) { return force >= 0 && force < kForceSlots; }

void CorpsDirectory::Build(const formats::save::TraditionalImage& image) {
  // Everything is reset first, so a rebuild leaves no stale slots.
  entries_.fill(CorpsEntry{});
  used_.clear();
  forceOrder_.clear();
  mainCorps_.clear();
  const auto& table = formats::save::TableOf(formats::save::TableId::GroupRecord);
  for (int slot = 0; slot < kCorpsSlots; ++slot) {
    const auto s = static_cast<size_t>(slot);
    const uint32_t force = image.Get(f::GroupForce, s);
    // A slot whose force byte is kNone8 is unused and keeps a default entry.
    if (force == formats::save::kNone8) continue;
    auto& e = entries_[s];
    // The slot byte is read raw at the record table's long-layout offset plus the slot times the
    // save stride.
    e.slotByte = static_cast<uint16_t>(image.At(table.Offset(formats::save::Layout::Long) + s * table.saveStride, 1));
    e.force = static_cast<uint16_t>(force);
    e.number = static_cast<uint16_t>(image.Get(f::GroupOrder, s));
    e.leader = static_cast<uint16_t>(image.Get(f::GroupLeader, s));
    // The list position is the index in used_, the order in which CorpsItems lists the corps.
    e.listPosition = static_cast<uint16_t>(used_.size());
    used_.push_back(slot);
  }
  for (int slot : used_) {
    auto& e = entries_[static_cast<size_t>(slot)];
    if (!e.IsMain()) continue;
    e.ruler = e.leader;
    if (!e.HasForce()) continue;  // a main corps of no force leads nothing the force boxes offer
    e.forcePosition = static_cast<uint16_t>(forceOrder_.size());
    forceOrder_.push_back(e.force);
    mainCorps_.push_back(slot);
  }
  for (int slot : used_) {
    auto& e = entries_[static_cast<size_t>(slot)];
    if (e.IsMain()) continue;
    for (int other : used_) {
      const auto& main = entries_[static_cast<size_t>(other)];
      // Takes the first main corps of the same force; a corps with no such main corps keeps its
      // default ruler and force position.
      if (main.IsMain() && main.force == e.force) {
        e.ruler = main.ruler;
        e.forcePosition = main.forcePosition;
        break;
      }
    }
  }
}

const CorpsEntry& CorpsDirectory::Entry(int slot) const {
  static const CorpsEntry unset;
  // An out-of-range slot gets a shared default entry instead of an index past the array.
  return IsCorps(slot) ? entries_[static_cast<size_t>(slot)] : unset;
}

int CorpsDirectory::ForcePositionOf(int force) const {
  if (!IsForce(force)) return kNoForcePosition;
  for (int slot : used_) {
    const auto& e = entries_[static_cast<size_t>(slot)];
    // Answers for the first used slot with this force.
    if (e.force == force) return e.forcePosition == kUnset ? kNoForcePosition : e.forcePosition;
  }
  return kNoForcePosition;
}

int CorpsDirectory::ListPositionOf(int slot) const {
  const auto& e = Entry(slot);
  return e.Used() ? e.listPosition : -1;
}

int CorpsDirectory::MainCorpsOf(int forcePosition) const {
  return forcePosition >= 0 && forcePosition < static_cast<int>(mainCorps_.size())
             ? mainCorps_[static_cast<size_t>(forcePosition)]
             : -1;
}

std::vector<std::string> CorpsDirectory::CorpsItems(const Names& names) const {
  std::vector<std::string> items;
  for (int slot : used_) items.push_back(names.Name(entries_[static_cast<size_t>(slot)].leader));
  // Item i is the corps at listPosition i, and index used_.size() is the none item.
  items.emplace_back(kNone);
  return items;
}

std::vector<std::string> CorpsDirectory::ForceItems(const Names& names, bool withNone) const {
  std::vector<std::string> items;
  // Item i is the ruler of the main corps at force position i.
  for (int slot : mainCorps_) items.push_back(names.Name(entries_[static_cast<size_t>(slot)].ruler));
  if (withNone) items.emplace_back(kNone);
  return items;
}

}  // namespace bellwort::model
