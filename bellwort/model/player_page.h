// The player page ("玩家"): the game date, the officer the player controls,
// the player's money, experience and battle records, and the two one-click
// operations (spies in every city, best intimacy with every officer).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bellwort/model/workspace.h"
#include "editor/form.h"
#include "editor/page_table.h"

namespace bellwort::model {

struct PlayerView {
  editor::Form form;
  std::string info;   // Label48
  int portrait = -1;  // Image2: the controlled officer; -1: none
};

class PlayerPage {
 public:
  static const editor::PageTable& Table();
  static std::vector<std::string> Items(std::string_view control, const Workspace& ws);
  static PlayerView Show(const Workspace& ws);
  // "寫入修改": the date, the officer, the money, then the experience and
  // battle records, which a change of officer sets to 0 instead.
  static editor::ConfirmResult Store(Workspace& ws, const editor::Form& form, const editor::Form& shown);

  // CoPlayer2: fills the boxes.
  static void FillBest(editor::Form& form);
  // CoPlayer1 and CoPlayer3 write at once; each returns its message.
  static std::string SpiesEverywhere(Workspace& ws);
  static std::string BestIntimacy(Workspace& ws);
};

}  // namespace bellwort::model
