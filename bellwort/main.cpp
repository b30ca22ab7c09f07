/*
 * Initialises the UI layer, then runs the main window and returns its exit code.
 */
#include <windows.h>

#include "bellwort/win/main_window.h"
#include "winui/app.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  winui::InitApplication();
  bellwort::win::TEditSaveFile window;
  return window.Run();
}
