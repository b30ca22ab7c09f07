// What the views of the main window share: the open file with the names its
// officer lists show, the portraits, and the window's services.
#pragma once

#include <functional>
#include <string>

#include "editor/lists.h"
#include "editor/officer_names.h"
#include "editor/page_table.h"
#include "editor/portraits.h"
#include "rosterkin/model/session.h"

namespace rosterkin::win {

struct Workspace {
  model::Session session;
  editor::OfficerNames names;
  // A registered-officer file has no corps and no field armies; the lists take them all the same.
  editor::CorpsList corps;
  editor::FieldArmies armies;
  editor::Portraits portraits;

  std::function<void(const std::string&)> message;
  // Lets the user choose a face in the picker; the chosen face number, or nothing.
  std::function<std::optional<int>()> chooseFace;

  editor::ListContext Lists() const { return {names, corps, armies}; }
};

}  // namespace rosterkin::win
