// Functions of system DLLs looked up by name when first needed: what Windows 7 lacks (the per-monitor DPI
// calls), and DLLs only a few commands use (the common dialogs, the shell, COM), which would otherwise be loaded
// with every program before its window can show.
#pragma once

#include <windows.h>

namespace winui {

// Loads a DLL from the system folder only (never from the program's or the current folder).
HMODULE LoadSystemLibrary(const wchar_t* name);

// A function of a system DLL, or nullptr when the DLL or the function does not exist.
template <typename Fn>
Fn SystemFunction(const wchar_t* dll, const char* name) {
  HMODULE module = GetModuleHandleW(dll);
  if (!module) module = LoadSystemLibrary(dll);
  if (!module) return nullptr;
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace winui
