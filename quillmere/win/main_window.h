// Quillmere's main window: the save and scenario editor's eight pages over
// one open document.
#pragma once

#include <memory>
#include <string>

#include "quillmere/model/install_dir.h"
#include "quillmere/model/session.h"
#include "winui/controls.h"
#include "winui/frame.h"

namespace quillmere {

class TForm_Main : public winui::FrameWindow {
 public:
  TForm_Main();

  // The menu commands.
  void OpenFile();
  void ReloadFile();
  void SaveFile();
  void SetInstallDir();

 private:
  void BuildMenu();
  void UseInstallDir(const std::string& folder);
  // Carries out what the session asked for after an open, reload or store.
  void Follow(const Outcome& outcome);
  void RefreshAll();
  void Message(const std::string& text);

  Session session_;
  std::string installDir_;
  ArchivePaths archives_;
  std::unique_ptr<winui::TabControl> pages_;
};

}  // namespace quillmere
