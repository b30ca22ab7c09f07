/*
 * Initializes the UI library, then runs the main window and returns its exit code.
 */
#include <windows.h>

#include "quillmere/win/main_window.h"
#include "winui/app.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  winui::InitApplication();
  quillmere::win::TForm_Main window;
  return window.Run();
}
