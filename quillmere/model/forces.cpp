/*
 * Carries out the page's edits on the save's parallel tables: force records indexed by force slot,
 * corps records (GroupForce, GroupOrder, GroupLeader, GroupGuide, GroupAim) indexed by corps slot,
 * and officer corps and rank indexed by officer number. A corps slot is free when its GroupForce
 * is kNone8, and a force's first corps is the one with GroupOrder 1, whose leader ranks as ruler.
 * Creating, leading, moving and deleting corps keep PrsnGroup and PrsnDegree in step with the
 * corps tables. Deletions hand cities, forts and officers to the force's first corps, or to no
 * one.
 */
#include "quillmere/model/forces.h"

#include <algorithm>
#include <utility>

namespace quillmere::model::forces {

namespace {

namespace save = formats::save;
using save::SaveDocument;

constexpr int kSlots = static_cast<int>(save::kForceCount);
constexpr int kCorpsSlots = static_cast<int>(save::kGroupCount);

// Callers pass numbers that are non-negative and within the table being indexed.
size_t At(int n) { return static_cast<size_t>(n); }

// A number outside the officer table, such as a corps leader read from the file, changes nothing.
void SetRank(SaveDocument& doc, int64_t officer, uint8_t rank) {
  if (IsOfficer(officer)) doc.PrsnDegree[static_cast<size_t>(officer)] = rank;
}

// GroupForce set to kNone8 is what CorpsInUse and FreeCorps test, so this frees the slot.
void ClearCorpsSlot(SaveDocument& doc, int corps) {
  const size_t g = At(corps);
  doc.GroupForce[g] = doc.GroupOrder[g] = doc.GroupGuide[g] = doc.GroupAim[g] = save::kNone8;
  doc.GroupLeader[g] = save::kNone16;
}

// Hands what corps `from` holds (cities, forts, officers) to corps `to`, or
// to no one when `to` is -1 (the officers are then free).
void HandOverHoldings(SaveDocument& doc, int from, int to) {
  // With `to` at -1 the holdings get kNone8, and only then do officers drop to kFree; moved
  // officers keep their rank.
  const uint8_t target = to < 0 ? save::kNone8 : static_cast<uint8_t>(to);
  for (auto& group : doc.CityGroup)
    if (group == from) group = target;
  for (auto& group : doc.FortGroup)
    if (group == from) group = target;
  for (size_t n = 0; n < save::kOfficerCount; ++n) {
    if (doc.PrsnGroup[n] != from) continue;
    doc.PrsnGroup[n] = target;
    if (to < 0) doc.PrsnDegree[n] = kFree;
  }
}

template <typename Array>
void SwapRecords(Array& field, int a, int b) {
  std::swap(field[At(a)], field[At(b)]);
}

}  // namespace

bool IsOfficer(int64_t n) { return n >= 0 && n < static_cast<int64_t>(save::kOfficerCount); }
bool IsForceSlot(int64_t n) { return n >= 0 && n < kSlots; }

// The range check comes first, so an out-of-range number counts as not in use rather than indexing
// past GroupForce.
bool CorpsInUse(const SaveDocument& doc, int64_t corps) {
  return corps >= 0 && corps < kCorpsSlots && doc.GroupForce[static_cast<size_t>(corps)] != save::kNone8;
}

// Scans from slot 0, so if several corps of the force carry order 1, the lowest slot wins.
int FirstCorps(const SaveDocument& doc, int force) {
  for (int g = 0; g < kCorpsSlots; ++g)
    if (doc.GroupForce[At(g)] == force && doc.GroupOrder[At(g)] == 1) return g;
  return -1;
}

int FreeCorps(const SaveDocument& doc) {
  for (int g = 0; g < kCorpsSlots; ++g)
    if (doc.GroupForce[At(g)] == save::kNone8) return g;
  return -1;
}

// The second test keeps a slot taken while any corps still names it as owner, even after ForceUsed
// was cleared.
bool ColourInUse(const SaveDocument& doc, int slot) {
  if (doc.ForceUsed[At(slot)] != save::kNone8) return true;
  return std::find(doc.GroupForce.begin(), doc.GroupForce.end(), slot) != doc.GroupForce.end();
}

// Orders 1 and 3 in use give 4; a force with no corps gives 1, so its new corps becomes the first.
// The result is capped at 255 to fit GroupOrder's byte.
int NextOrder(const SaveDocument& doc, int force) {
  int highest = 0;
  for (int g = 0; g < kCorpsSlots; ++g)
    if (doc.GroupForce[At(g)] == force) highest = std::max<int>(highest, doc.GroupOrder[At(g)]);
  return std::min(highest + 1, 255);
}

// ForceUsed 0 marks the slot as live, and DeleteForce sets it back to kNone8. The new corps gets
// order 1, and its leader kRuler, only if no corps still names the slot.
void CreateForce(SaveDocument& doc, int slot, int ruler, int corps) {
  const size_t f = At(slot);
  doc.ForceId[f] = static_cast<uint8_t>(slot);
  doc.ForceDegree[f] = doc.ForceName[f] = doc.ForceHost[f] = save::kNone8;
  doc.ForceOutCast[f] = 0;
  doc.ForceUsed[f] = 0;
  CreateCorps(doc, corps, slot, ruler);
}

bool SetRuler(SaveDocument& doc, int force, int ruler) {
  int g = FirstCorps(doc, force);
  if (g < 0) {
    g = FreeCorps(doc);
    if (g < 0) return false;
    CreateCorps(doc, g, force, ruler);
    return true;
  }
  SetLeader(doc, g, ruler);
  return true;
}

void DeleteForce(SaveDocument& doc, int force) {
  const int first = FirstCorps(doc, force);
  // The other corps first, from the last slot down: their holdings go to the first corps.
  for (int g = kCorpsSlots - 1; g >= 0; --g) {
    if (g == first || doc.GroupForce[At(g)] != force) continue;
    HandOverHoldings(doc, g, first);
    // The leader of a removed corps serves the first corps as governor, or is freed when the force
    // has no first corps.
    SetRank(doc, doc.GroupLeader[At(g)], first < 0 ? kFree : kGovernor);
    ClearCorpsSlot(doc, g);
  }
  const size_t f = At(force);
  if (first >= 0) {
    const int ruler = doc.GroupLeader[At(first)];
    // The field-army record of the ruler is cleared only for a wandering force, one whose
    // ForceOutCast is 1.
    if (doc.ForceOutCast[f] == 1 && IsOfficer(ruler)) {
      doc.OutCastLeader[At(ruler)] = -1;
      doc.OutCastCity[At(ruler)] = save::kNone8;
    }
    doc.GroupForce[At(first)] = save::kNone8;
    doc.GroupLeader[At(first)] = save::kNone16;
    // The ruler's PrsnGroup points at `first`, so the ruler is freed here along with every other
    // officer and holding of that corps.
    HandOverHoldings(doc, first, -1);
  }
  if (doc.ForceOutCast[f] == 1) doc.ForceOutCast[f] = 0;
  // kNone8 in ForceUsed frees the slot and its colour for ColourInUse.
  doc.ForceUsed[f] = save::kNone8;
  // A force serving a force that is gone serves no one, rather than whoever
  // takes the slot next.
  for (auto& host : doc.ForceHost)
    if (host == force) host = save::kNone8;
}

void ExchangeSlots(SaveDocument& doc, int a, int b) {
  if (a == b) return;
  SwapRecords(doc.ForceId, a, b);
  SwapRecords(doc.ForceDegree, a, b);
  SwapRecords(doc.ForceName, a, b);
  SwapRecords(doc.ForceHost, a, b);
  SwapRecords(doc.ForceOutCast, a, b);
  SwapRecords(doc.ForceUsed, a, b);
  SwapRecords(doc.ForceAlly, a, b);
  SwapRecords(doc.ForceRelation, a, b);
  // Each force's view of itself and of the other moves with it.
  for (int slot : {a, b}) {
    // For a=2 and b=5, row 2 now holds the old row 5, whose entry 5 was that force's view of
    // itself. After the entry swap, that view sits at 2, its new slot.
    auto& relation = doc.ForceRelation[At(slot)];
    std::swap(relation[At(a)], relation[At(b)]);
    auto& allies = doc.ForceAlly[At(slot)];
    const bool towardsA = save::IsAlly(allies, At(a)), towardsB = save::IsAlly(allies, At(b));
    save::SetAlly(allies, At(a), towardsB);
    save::SetAlly(allies, At(b), towardsA);
  }
  // Corps follow their force to its new slot, so each force keeps its corps and ruler.
  for (auto& owner : doc.GroupForce) {
    if (owner == a)
      owner = static_cast<uint8_t>(b);
    else if (owner == b)
      owner = static_cast<uint8_t>(a);
  }
}

bool DeleteCorps(SaveDocument& doc, int corps) {
  const size_t g = At(corps);
  // A first corps is refused, since removing it would take the force's ruler away.
  if (doc.GroupOrder[g] == 1) return false;
  // The first corps is looked up in the corps' own force. When that force has none, the holdings
  // go to no one and the leader is freed.
  const int first = FirstCorps(doc, doc.GroupForce[g]);
  HandOverHoldings(doc, corps, first);
  SetRank(doc, doc.GroupLeader[g], first < 0 ? kFree : kGovernor);
  ClearCorpsSlot(doc, corps);
  return true;
}

void SetLeader(SaveDocument& doc, int corps, int leader) {
  const size_t g = At(corps);
  const int old = doc.GroupLeader[g];
  // Reassigning the same leader keeps their rank; their new rank then follows the corps' order.
  if (old != leader) SetRank(doc, old, kOrdinary);
  doc.GroupLeader[g] = static_cast<uint16_t>(leader);
  doc.PrsnGroup[At(leader)] = static_cast<uint8_t>(corps);
  doc.PrsnDegree[At(leader)] = doc.GroupOrder[g] == 1 ? kRuler : kCommander;
}

void CreateCorps(SaveDocument& doc, int corps, int force, int leader) {
  const size_t g = At(corps);
  // The order is computed before GroupForce is written, so the slot being filled does not count
  // towards it.
  const int order = NextOrder(doc, force);
  doc.GroupForce[g] = static_cast<uint8_t>(force);
  doc.GroupOrder[g] = static_cast<uint8_t>(order);
  doc.GroupLeader[g] = static_cast<uint16_t>(leader);
  doc.GroupGuide[g] = doc.GroupAim[g] = save::kNone8;
  doc.PrsnGroup[At(leader)] = static_cast<uint8_t>(corps);
  doc.PrsnDegree[At(leader)] = order == 1 ? kRuler : kCommander;
}

void MoveCorps(SaveDocument& doc, int corps, int force) {
  const size_t g = At(corps);
  // Moving within the same force returns early, so the corps keeps its order.
  if (doc.GroupForce[g] == force) return;
  const int order = NextOrder(doc, force);
  doc.GroupForce[g] = static_cast<uint8_t>(force);
  doc.GroupOrder[g] = static_cast<uint8_t>(order);
  // Into a force without corps it comes as the first: its leader rules.
  if (order == 1) SetRank(doc, doc.GroupLeader[g], kRuler);
}

void SetFriendship(SaveDocument& doc, int force, int other, uint8_t value) {
  doc.ForceRelation[At(force)][At(other)] = value;
}

void SetAlliance(SaveDocument& doc, int force, int other, bool allied) {
  save::SetAlly(doc.ForceAlly[At(force)], At(other), allied);
  save::SetAlly(doc.ForceAlly[At(other)], At(force), allied);
}

// The force's own slot is included in the fill.
void BestFriendships(SaveDocument& doc, int force) { doc.ForceRelation[At(force)].fill(255); }

// Both directions are set for every slot, the force itself included.
void AllyWithAll(SaveDocument& doc, int force) {
  for (size_t n = 0; n < save::kForceCount; ++n) {
    save::SetAlly(doc.ForceAlly[At(force)], n, true);
    save::SetAlly(doc.ForceAlly[n], At(force), true);
  }
}

}  // namespace quillmere::model::forces
