/*
 * Starts Rosterkin's main window and returns what its Run gives.
 */
#include <windows.h>

#include "rosterkin/win/main_window.h"
#include "winui/app.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  winui::InitApplication();
  rosterkin::win::TForm_Main window;
  return window.Run();
}
