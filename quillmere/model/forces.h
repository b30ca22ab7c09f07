// What the forces and corps page does to the document: creating, recolouring
// and deleting forces, creating, moving and deleting corps, and diplomacy.
// Every officer, corps and force number read from the file is range-checked
// before it indexes a table; an out-of-range number counts as none.
#pragma once

#include <cstdint>
#include <optional>

#include "formats/save/save_document.h"

namespace quillmere::model::forces {

inline constexpr uint8_t kRuler = 0, kCommander = 1, kGovernor = 2, kOrdinary = 3, kFree = 4;  // PrsnDegree

bool IsOfficer(int64_t n);
bool IsForceSlot(int64_t n);
// Whether corps slot `corps` is in use.
bool CorpsInUse(const formats::save::SaveDocument& doc, int64_t corps);
// The first corps (GroupOrder 1) of force `force`; -1 when it has none.
int FirstCorps(const formats::save::SaveDocument& doc, int force);
// The lowest free corps slot; -1 when all 50 are in use.
int FreeCorps(const formats::save::SaveDocument& doc);
// A colour is in use while a force lives in its slot or a corps names it.
bool ColourInUse(const formats::save::SaveDocument& doc, int slot);
// The GroupOrder a new corps of `force` takes: one above its highest.
int NextOrder(const formats::save::SaveDocument& doc, int force);

// A new force in the free slot `slot`, ruled by `ruler` from the free corps
// slot `corps`, with no title, name or overlord, settled.
void CreateForce(formats::save::SaveDocument& doc, int slot, int ruler, int corps);
// `ruler` rules force `force` from its first corps; the old ruler becomes
// "一般". A force without a first corps gets one in the lowest free corps slot;
// false when there is none (nothing changes).
bool SetRuler(formats::save::SaveDocument& doc, int force, int ruler);
// Frees the force's slot and all its corps: cities and forts of its corps
// become no one's, its officers free ("在野"), a wandering ruler's field-army
// record is cleared, and forces that served it serve no one.
void DeleteForce(formats::save::SaveDocument& doc, int force);
// Swaps two force slots: the records, each force's view of itself and of the
// other, and the corps' force numbers. Other forces' relations, alliances and
// overlords stay as they are.
void ExchangeSlots(formats::save::SaveDocument& doc, int a, int b);

// Deletes a corps that is not a first corps: its cities, forts and officers go
// to its force's first corps, its leader becomes "太守". A first corps is
// never deleted (its force would lose its ruler): false.
bool DeleteCorps(formats::save::SaveDocument& doc, int corps);
// Sets `leader` at the head of corps `corps`; the old leader becomes "一般".
void SetLeader(formats::save::SaveDocument& doc, int corps, int leader);
// A new corps of `force` in the free slot `corps`, led by `leader`.
void CreateCorps(formats::save::SaveDocument& doc, int corps, int force, int leader);
// Moves corps `corps` (not a first corps) to `force`, where it becomes the last corps.
void MoveCorps(formats::save::SaveDocument& doc, int corps, int force);

// Friendship of `force` towards `other` (one direction).
void SetFriendship(formats::save::SaveDocument& doc, int force, int other, uint8_t value);
// Alliance both ways.
void SetAlliance(formats::save::SaveDocument& doc, int force, int other, bool allied);
// "友好全满": friendship towards every slot 255.
void BestFriendships(formats::save::SaveDocument& doc, int force);
// "全部同盟": every slot in the force's alliance set (its own included), and
// the force in every slot's set.
void AllyWithAll(formats::save::SaveDocument& doc, int force);

}  // namespace quillmere::model::forces
