// What the pages of the main window share: the workspace (SaveBuffer, its
// caches and lists), the session, the settings, and the window's services.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "bellwort/model/session.h"
#include "bellwort/model/settings.h"
#include "bellwort/model/workspace.h"
#include "winui/controls.h"

namespace bellwort::win {

struct Context {
  model::Workspace ws;
  model::Session session{ws};
  model::Settings settings;
  HWND owner = nullptr;

  // A message box with the program's caption; nothing for an empty text.
  std::function<void(const std::string& text)> message;
  // Something other than the page changed officers, cities, areas or items:
  // every page mirrors its lists again and shows its record again.
  std::function<void()> refreshPages;

  // Asks with an input box; nothing when cancelled.
  std::optional<std::string> Ask(const std::string& caption, const std::string& prompt) const;
  // Draws portrait `p` (0..831) into `image` and shows it; hides it when
  // there is none or the archive cannot be read.
  void DrawPortrait(winui::ImageBox& image, int portrait) const;
  // Draws the portrait of officer n's face.
  void DrawOfficer(winui::ImageBox& image, int officer) const;
};

}  // namespace bellwort::win
