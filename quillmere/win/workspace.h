// What the pages of the main window share: the open document with its names
// and lists, and the window's services (messages, switching pages, portraits).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/lists.h"
#include "editor/officer_names.h"
#include "editor/page_table.h"
#include "quillmere/model/session.h"
#include "winui/controls.h"

namespace quillmere::win {

struct Workspace {
  model::Session session;
  editor::OfficerNames names;
  editor::CorpsList corps;
  editor::FieldArmies armies;

  std::function<void(const std::string&)> message;
  std::function<void(int page)> showPage;
  // Starts picking an officer for the field of pick mode `mode`.
  std::function<void(int mode)> startPick;
  // New officers were renamed: every officer list takes the new names.
  std::function<void(const std::vector<int>& officers)> renamed;
  // Draws face `face` into `image`, or the no-face picture.
  std::function<void(winui::ImageBox& image, int face)> drawFace;
  // Lets the user choose a face; nothing when cancelled.
  std::function<std::optional<int>(int currentFace)> chooseFace;

  editor::ListContext Lists() const { return {names, corps, armies}; }

  // Rebuilds the lists that depend on forces, corps and field armies.
  void RebuildLists() {
    corps = editor::CorpsList::Build(session.Doc(), names);
    armies = editor::FieldArmies::Build(session.Doc());
  }
};

}  // namespace quillmere::win
