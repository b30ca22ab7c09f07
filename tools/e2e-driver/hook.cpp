// e2e-hook.dll: loaded into a program under test by the driver (a remote LoadLibraryW) to read its menus
// from inside, where the menu handles are valid.
#include <windows.h>

#include <cstddef>
#include <string>

#include "menu_snapshot.h"

namespace {

// The messages a user's opening of the menus causes, so the program can update checks and greying first.
void Announce(HWND hwnd, UINT msg, HMENU menu, LPARAM lparam, DWORD timeoutMs) {
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(hwnd, msg, reinterpret_cast<WPARAM>(menu), lparam, SMTO_ABORTIFHUNG, timeoutMs, &ignored);
}

void Describe(HWND hwnd, HMENU menu, int depth, DWORD timeoutMs, std::wstring& out) {
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    wchar_t caption[512] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_STATE | MIIM_FTYPE | MIIM_SUBMENU | MIIM_STRING;
    info.dwTypeData = caption;
    info.cch = 511;
    if (!GetMenuItemInfoW(menu, i, TRUE, &info)) continue;
    std::wstring flags;
    if (info.fState & MFS_CHECKED) flags += e2e::kMenuFlagChecked;
    if (info.fState & MFS_DISABLED) flags += e2e::kMenuFlagGrayed;
    if (info.hSubMenu) flags += e2e::kMenuFlagPopup;
    if (info.fType & MFT_SEPARATOR) flags += e2e::kMenuFlagSeparator;
    for (wchar_t& c : caption) c = c == L'\n' ? L' ' : c;
    out += std::to_wstring(depth) + L'\t' + std::to_wstring(info.wID) + L'\t' + flags + L'\t' + caption + L'\n';
    if (info.hSubMenu) {
      Announce(hwnd, WM_INITMENUPOPUP, info.hSubMenu, MAKELPARAM(i, FALSE), timeoutMs);
      Describe(hwnd, info.hSubMenu, depth + 1, timeoutMs, out);
    }
  }
}

}  // namespace

extern "C" __declspec(dllexport) DWORD WINAPI MenuSnapshot(void* param) {
  auto* block = static_cast<e2e::MenuSnapshotBlock*>(param);
  HWND hwnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(block->hwnd));
  HMENU menu = GetMenu(hwnd);
  DWORD_PTR popup = 0;  // an open popup menu's window holds its menu instead of a menu bar
  if (!menu && SendMessageTimeoutW(hwnd, MN_GETHMENU, 0, 0, SMTO_ABORTIFHUNG, block->timeoutMs, &popup)) {
    menu = reinterpret_cast<HMENU>(popup);
  }
  if (!menu) return e2e::kMenuSnapshotNoMenu;
  Announce(hwnd, WM_INITMENU, menu, 0, block->timeoutMs);
  std::wstring text;
  Describe(hwnd, menu, 0, block->timeoutMs, text);
  if (text.size() > block->capacity) return e2e::kMenuSnapshotTooLong;
  text.copy(block->text, text.size());
  block->length = static_cast<uint32_t>(text.size());
  return e2e::kMenuSnapshotOk;
}
