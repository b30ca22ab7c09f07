/*
 * Turns an editor session's outcome into message boxes and follow-up steps. FollowOutcome shows a
 * message, asks about overwriting or calls back into the window. MayCloseWithChanges asks whether
 * to store before closing.
 */
#include "winui/outcome.h"

#include "winui/dialogs.h"

namespace winui {

bool FollowOutcome(HWND owner, const std::string& program, const editor::Outcome& outcome, const OutcomeSteps& steps) {
  using Next = editor::Outcome::Next;
  // Empty texts are skipped, so an outcome with no message shows no box.
  auto tell = [&](const std::string& text) {
    if (!text.empty()) ShowMessage(owner, text, program);
  };
  switch (outcome.next) {
    case Next::AskForFile:
      tell(outcome.message);
      if (steps.openFile) steps.openFile();
      return false;
    case Next::ShowError:
      tell(outcome.message);
      return false;
    case Next::Confirm:
      // No is the default button. The overwrite runs only on Yes and only when that step is set;
      // either way the command is not done.
      if (ShowMessage(owner, outcome.message, program, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES &&
          steps.storeOverwriting)
        steps.storeOverwriting();
      return false;
    case Next::Done:
      break;
  }
  for (const auto& warning : outcome.warnings) tell(warning);
  return true;
}

bool MayCloseWithChanges(HWND owner, const std::string& program, const std::function<bool()>& hasChanges,
                         const std::string& question, const std::function<void()>& store) {
  if (!hasChanges()) return true;
  const int answer = ShowMessage(owner, question, program, MB_YESNOCANCEL | MB_ICONQUESTION);
  if (answer == IDNO) return true;
  if (answer != IDYES) return false;
  store();
  // Only once the changes are on disk: a refused or failed store keeps the window.
  return !hasChanges();
}

}  // namespace winui
