// Rosterkin's main window: the list of registered officers on the left, the
// form of the chosen one on the right, over one open TPERSON.S10.
#pragma once

#include <memory>
#include <string>

#include "rosterkin/win/record_view.h"
#include "rosterkin/win/roster_view.h"
#include "rosterkin/win/workspace.h"
#include "winui/frame.h"

namespace rosterkin::win {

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
  // Carries out what the session asked for after an open, reload or store.
  void Follow(const model::Outcome& outcome);
  void AfterRead();
  void Choose(int record);
  void Message(const std::string& text);
  void ShowWelcome();
  void UseInstallDir(const std::string& folder);
  // Closing: unstored changes are stored, dropped or kept open, as the user says.
  bool MayClose();

  Workspace workspace_;
  // Holds every control: a group box shows the window's background through it only on a panel.
  std::unique_ptr<winui::Panel> panel_;
  std::unique_ptr<RosterView> roster_;
  std::unique_ptr<RecordView> record_;
};

}  // namespace rosterkin::win
