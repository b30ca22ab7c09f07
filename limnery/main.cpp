#include <windows.h>

#include "limnery/win/main_window.h"
#include "winui/app.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  winui::InitApplication();
  limnery::win::TfrmMain window;
  return window.Run();
}
