// The Windows headers in the order they need: the later ones use <windows.h>'s types without including it.
#pragma once

// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <psapi.h>
#include <shlobj.h>
// clang-format on
