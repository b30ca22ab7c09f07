// UTF-8 inside the program, UTF-16 at the Win32 boundary.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace winui {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// A window's or control's text, as UTF-8.
std::string TextOf(HWND hwnd);
void SetTextOf(HWND hwnd, std::string_view utf8);

}  // namespace winui
