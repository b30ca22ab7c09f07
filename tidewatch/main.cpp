/*
 * Windows entry point: initialises winui, then runs the main frame and returns its exit code.
 */
#include <windows.h>

#include "tidewatch/win/main_window.h"
#include "winui/app.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  winui::InitApplication();
  tidewatch::win::CMainFrame window;
  return window.Run();
}
