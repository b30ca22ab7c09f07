// What a window does after a document session's open, reload or store, and
// when it closes with changes not yet stored: the messages, the questions and
// the steps that follow, the same in every program built on editor/session.h.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "editor/session.h"

namespace winui {

struct OutcomeSteps {
  std::function<void()> openFile;          // after a request for a file (its message shown first)
  std::function<void()> storeOverwriting;  // the user agreed to overwrite a file changed on disk
};

// Shows what `outcome` asks for, titled `program`. True when the command is
// done (its warnings shown): the caller then shows the document as it is now.
bool FollowOutcome(HWND owner, const std::string& program, const editor::Outcome& outcome, const OutcomeSteps& steps);

// Closing: with changes not yet stored, asks `question` (store, drop, or stay).
// True when the window may close: nothing to store, the changes dropped, or
// `store` put them on disk.
bool MayCloseWithChanges(HWND owner, const std::string& program, const std::function<bool()>& hasChanges,
                         const std::string& question, const std::function<void()>& store);

}  // namespace winui
