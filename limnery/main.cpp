/*
 * Starts the program: it initialises the application, shows the notice, builds the main window,
 * opens a file named as the first argument when its size can be read, and runs the window until it
 * closes.
 */
#include <windows.h>

#include <shellapi.h>

#include "formats/fileio.h"
#include "limnery/model/messages.h"
#include "limnery/win/main_window.h"
#include "winui/app.h"
#include "winui/dialogs.h"
#include "winui/text.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  winui::InitApplication();
  winui::ShowMessage(nullptr, limnery::model::kNotice, limnery::model::kNoticeTitle, MB_OK | MB_ICONINFORMATION);
  limnery::win::TfrmMain window;
  // An archive named on the command line is opened before the window shows.
  int argc = 0;
  if (LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc)) {
    if (argc > 1) {
      const std::string path = winui::Narrow(argv[1]);
      if (formats::FileSizeOf(path)) window.OpenAtStart(path);
    }
    // CommandLineToArgvW's array is freed with LocalFree.
    LocalFree(argv);
  }
  return window.Run();
}
