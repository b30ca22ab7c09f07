// The forces page ("勢力"): the corps, and through each corps its force's
// title, country, overlord, wandering flag, colour and diplomacy, the corps'
// own policy and target, and the operations that raise or lower everything a
// corps or a force holds.
//
// A corps is shown with the force it belonged to at show time (`f` below). A
// corps of no force (its force byte names no force record) shows its force
// boxes empty and disabled, and nothing of any force is read or written for it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bellwort/model/workspace.h"
#include "editor/form.h"
#include "editor/page_table.h"

namespace bellwort::model {

// AllKingList: column 0 is the corps slot, 5..8 are hidden.
enum CorpsColumn : int {
  kCorpsColSlot = 0,
  kCorpsColLeader,
  kCorpsColNumber,
  kCorpsColRuler,
  kCorpsColTitle,
  kCorpsColForce,
  kCorpsColOrder,
  kCorpsColForcePosition,
  kCorpsColNothing,
  kCorpsColumns,
};
inline constexpr std::string_view kCorpsColumnTitles[] = {"編號", "軍團武將", "軍團", "所屬勢力", "所屬勢力官爵",
                                                          "", "", "", ""};
// KingFriendList: column 0 is the force number, 6 the hidden slot byte.
enum FriendColumn : int {
  kFriendColForce = 0,
  kFriendColRuler,
  kFriendColValue,
  kFriendColWord,
  kFriendColAlly,
  kFriendColHost,
  kFriendColSlotByte,
  kFriendColumns,
};
inline constexpr std::string_view kFriendColumnTitles[] = {"編號", "勢力", "友好", "友好度", "結盟", "從屬", ""};

// Colours 0..49 as COLORREF values (red in the low byte).
extern const std::array<uint32_t, 50> kForceColours;

// "[信賴]": a friendship in words, in brackets; empty brackets beyond 0..100.
std::string RelationWord(int friendship);
std::vector<std::string> CorpsCells(const Workspace& ws, int slot);
void BuildCorpsList(Workspace& ws);
// The diplomacy rows of the force of corps `slot` (none for a corps of no force).
void BuildFriendList(Workspace& ws, int slot);

enum CorpsButton : int { kCoKing3, kCoKing4, kCoKing5, kCoKing6, kCoKing7, kCoKing8, kCoKing9, kCorpsButtons };

struct CorpsView {
  editor::Form form;
  bool isMain = false;      // the force's boxes are this corps' to edit
  bool hasForce = false;    // its force byte names a force
  bool targetEnabled = false;
  std::vector<std::string> targetItems;
  uint32_t colour = 0;      // EditKingColor's background
  bool hasColour = false;
  int leader = -1;          // Image7; -1: none
  std::array<std::string, kCorpsButtons> captions;  // also the tool buttons' hints
  // The boxes that do not apply to this corps: the force's own boxes but for
  // its main corps, the force it belongs to but for other corps, everything
  // of the force for a corps of none.
  std::vector<std::string> disabled;
};

// The diplomacy row on show.
struct FriendView {
  int friendship = 0;   // TrackKing2, EditKingFriend
  std::string word;     // lblKing1
  std::string between;  // Label122
  bool ally = false;    // CheckKing1
};

class CorpsPage {
 public:
  static const editor::PageTable& Table();
  static std::vector<std::string> Items(std::string_view control, const Workspace& ws);
  // The targets a policy offers; empty for a policy without targets.
  static std::vector<std::string> TargetItems(const Workspace& ws, int policy);

  static CorpsView Show(const Workspace& ws, int slot);
  static FriendView ShowFriend(const Workspace& ws, int slot, int row);
  // ComboAgency changed: the target list for the new policy, nothing chosen.
  static std::vector<std::string> PolicyChosen(const Workspace& ws, editor::Form& form);

  // The diplomacy controls change only the list's rows.
  static void SetFriendship(Workspace& ws, int row, int friendship);
  static void SetAlly(Workspace& ws, int row, bool ally);
  static void SetAllFriendship(Workspace& ws, bool best);

  // "寫入修改": the corps, its force and the diplomacy rows, then the directory is rebuilt.
  static editor::ConfirmResult Store(Workspace& ws, int slot, const editor::Form& form, const editor::Form& shown);

  // The bulk buttons; each returns its message.
  static std::string CorpsOfficers(Workspace& ws, int slot, bool best);  // CoKing3 (and within CoKing5/7)
  static std::string CorpsLoyalty(Workspace& ws, int slot, bool best);   // CoKing8 / CoKing9
  static std::string CorpsCities(Workspace& ws, int slot, bool best);    // CoKing4
  static std::string CorpsAreas(Workspace& ws, int slot, bool best);     // CoKing6
  static std::string WholeForce(Workspace& ws, int slot, bool best);     // CoKing7 / CoKing5
};

}  // namespace bellwort::model
