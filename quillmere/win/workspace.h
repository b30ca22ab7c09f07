// What the pages of the main window share: the open document with its names
// and lists, and the window's services (messages, switching pages, portraits,
// keeping the other pages in step after a change).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/lists.h"
#include "editor/officer_names.h"
#include "editor/page_table.h"
#include "quillmere/model/lists.h"
#include "quillmere/model/session.h"
#include "winui/controls.h"

namespace quillmere::win {

// What a page changed that other pages show.
enum Change : unsigned {
  kCorpsChanged = 1u << 0,       // forces or corps: every corps box and list, the force lists
  kFieldArmiesChanged = 1u << 1,  // field armies: the location box, the field-army list
  kCitiesChanged = 1u << 2,       // the cities' corps and governors
  kUnitsChanged = 1u << 3,        // troop units
  kItemsChanged = 1u << 4,
  kFortsChanged = 1u << 5,
  kOfficersChanged = 1u << 6,     // officers' ranks and corps (the search list)
};

// The lists as they were before a change.
struct ListsBefore {
  editor::CorpsList corps;
  editor::FieldArmies armies;
};

struct Workspace {
  model::Session session;
  editor::OfficerNames names;
  editor::CorpsList corps;
  editor::FieldArmies armies;
  model::ForceList forces;

  std::function<void(const std::string&)> message;
  // A message box with a caption of its own (empty: the program's name).
  std::function<void(const model::Notice&)> notice;
  std::function<void(int page)> showPage;
  // Starts picking an officer for the field of pick mode `mode`.
  std::function<void(int mode)> startPick;
  // New officers were renamed: every officer list takes the new names.
  std::function<void(const std::vector<int>& officers)> renamed;
  // The document changed in ways the pages show (Change flags), the lists
  // are rebuilt: the window brings every page in step.
  std::function<void(unsigned changes, const ListsBefore& before)> changed;
  // Draws face `face` into `image`, or the no-face picture.
  std::function<void(winui::ImageBox& image, int face)> drawFace;
  // Lets the user choose a face; nothing when cancelled.
  std::function<std::optional<int>(int currentFace)> chooseFace;

  editor::ListContext Lists() const { return {names, corps, armies}; }
  model::PageLists Page() const { return {names, corps, armies, forces}; }

  // Rebuilds the lists that depend on forces, corps and field armies.
  void RebuildLists() {
    corps = editor::CorpsList::Build(session.Doc(), names);
    armies = editor::FieldArmies::Build(session.Doc());
    forces = model::ForceList::Build(session.Doc(), names);
  }

  // A page changed the document: the lists are rebuilt, `adjust` may move the
  // pages' positions in them, then every page is brought in step.
  void Changed(unsigned changes, const std::function<void()>& adjust = {}) {
    ListsBefore before{corps, armies};
    RebuildLists();
    if (adjust) adjust();
    if (changed) changed(changes, before);
  }

  // What a page's action said: its messages, then the conversion error.
  void Report(const model::ActionResult& result) {
    for (const auto& n : result.notices) notice(n);
    if (result.error) message(*result.error);
  }
};

}  // namespace quillmere::win
