// The about box "關於" (TAbout).
#pragma once

#include <windows.h>

namespace bellwort::win {

void ShowAbout(HWND owner);

}  // namespace bellwort::win
