// Program start-up and the message loops.
#pragma once

#include <windows.h>

#include "winui/window.h"

namespace winui {

// Common controls (COM starts with the first dialog that needs it).
void InitApplication();

// The main loop: keyboard shortcuts of `accelerators`, Tab between controls. With the focus in an edit box,
// Ctrl+X, C, V, Z and A are the box's (cut, copy, paste, undo, select all), whatever the shortcuts say.
int RunMessageLoop(Window& main, HACCEL accelerators);

// Shows `dialog` modally over `owner` until it is destroyed.
void RunModal(Window& dialog, HWND owner);

// Centres a window on its owner, or on the screen when there is none.
void CenterOn(HWND window, HWND owner);

}  // namespace winui
