// "About Tidewatch": the program's icon, its name and build, and a credits line.
#pragma once

#include <windows.h>

namespace tidewatch::win {

void ShowAboutBox(HWND owner);

}  // namespace tidewatch::win
