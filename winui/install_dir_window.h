// Finding and choosing the game's install folder (shared with Rosterkin): the
// registry entry, else "vellumry.ini" beside the program, else the user.
#pragma once

#include <windows.h>

#include <string>

namespace winui {

// At start-up: the folder, possibly empty (the user cancelled). `program`
// titles the message boxes.
std::string FindInstallDir(HWND owner, const std::string& program);

// Asks the user for a folder and remembers it in "vellumry.ini"; empty when
// cancelled. Reports a configuration file that cannot be written.
std::string ChooseInstallDir(HWND owner, const std::string& program);

}  // namespace winui
