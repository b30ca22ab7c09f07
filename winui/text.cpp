/*
 * Converts between the program's UTF-8 and the UTF-16 that Win32 takes, and reads and sets window
 * text through that conversion.
 */
#include "winui/text.h"

#include <windows.h>

namespace winui {

std::wstring Widen(std::string_view utf8) {
  if (utf8.empty()) return {};
  // The first call has no buffer and only measures. The second call fills a string of exactly that
  // length, so no terminator is stored in it.
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

std::string Narrow(std::wstring_view utf16) {
  if (utf16.empty()) return {};
  int n = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), out.data(), n, nullptr, nullptr);
  return out;
}

std::string TextOf(HWND hwnd) {
  int n = GetWindowTextLengthW(hwnd);
  // There is one extra character for the terminator that GetWindowTextW writes, and the resize
  // then drops it.
  std::wstring w(static_cast<size_t>(n) + 1, L'\0');
  GetWindowTextW(hwnd, w.data(), n + 1);
  w.resize(static_cast<size_t>(n));
  return Narrow(w);
}

void SetTextOf(HWND hwnd, std::string_view utf8) { SetWindowTextW(hwnd, Widen(utf8).c_str()); }

}  // namespace winui
