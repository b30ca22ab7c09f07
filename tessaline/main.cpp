/*
 * Initialises the UI library, then builds the main frame and returns whatever its Run returns.
 */
#include <windows.h>

#include "tessaline/win/main_window.h"
#include "winui/app.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  winui::InitApplication();
  tessaline::win::TessalineFrame window;
  return window.Run();
}
