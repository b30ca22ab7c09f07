#include "winui/app.h"

#include <commctrl.h>

namespace winui {

void InitApplication() {
  // COM is started by the dialogs that need it (see dialogs.cpp), not here: loading it costs every start-up.
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_TAB_CLASSES |
                                           ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES | ICC_COOL_CLASSES};
  InitCommonControlsEx(&icc);
}

namespace {

bool IsEditBox(HWND hwnd) {
  // Also the edit box inside a combo box that can be typed in.
  wchar_t cls[16];
  return hwnd && GetClassNameW(hwnd, cls, 16) > 0 && lstrcmpiW(cls, L"Edit") == 0;
}

// The keys an edit box gives a meaning of its own to: cut, copy, paste, undo, select all. With the focus in an
// edit box they are the box's, even when a menu item has the same shortcut ("退出(&X)" on Ctrl+X).
bool IsEditingKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN) return false;
  switch (msg.wParam) {
    case 'X':
    case 'C':
    case 'V':
    case 'Z':
    case 'A':
      break;
    default:
      return false;
  }
  return (GetKeyState(VK_CONTROL) & 0x8000) && !(GetKeyState(VK_MENU) & 0x8000) && IsEditBox(msg.hwnd);
}

// What the loops do with a key meant for an edit box; true when it is done with.
bool HandleEditingKey(const MSG& msg) {
  if (msg.wParam != 'A') return false;
  // The classic edit control has no select-all key; its Ctrl+A would type a control character.
  SendMessageW(msg.hwnd, EM_SETSEL, 0, -1);
  return true;
}

bool PreTranslate(MSG& msg, HWND main, HACCEL accelerators) {
  if (IsEditingKey(msg)) {
    if (HandleEditingKey(msg)) return true;
  } else if (accelerators && TranslateAcceleratorW(main, accelerators, &msg)) {
    return true;
  }
  HWND top = GetAncestor(msg.hwnd, GA_ROOT);
  return top && IsDialogMessageW(top, &msg);
}

}  // namespace

int RunMessageLoop(Window& main, HACCEL accelerators) {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (PreTranslate(msg, main.Handle(), accelerators)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}

void RunModal(Window& dialog, HWND owner) {
  HWND hwnd = dialog.Handle();
  if (!hwnd) return;
  if (owner) EnableWindow(owner, FALSE);
  ShowWindow(hwnd, SW_SHOW);
  MSG msg{};
  while (IsWindow(hwnd) && GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (IsEditingKey(msg) && HandleEditingKey(msg)) continue;
    if (IsDialogMessageW(hwnd, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  if (msg.message == WM_QUIT) PostQuitMessage(static_cast<int>(msg.wParam));
  if (owner) {
    EnableWindow(owner, TRUE);
    SetForegroundWindow(owner);
  }
}

void CenterOn(HWND window, HWND owner) {
  RECT area, rc;
  if (owner && IsWindowVisible(owner)) {
    GetWindowRect(owner, &area);
  } else {
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  }
  GetWindowRect(window, &rc);
  int w = rc.right - rc.left, h = rc.bottom - rc.top;
  SetWindowPos(window, nullptr, area.left + (area.right - area.left - w) / 2,
               area.top + (area.bottom - area.top - h) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

}  // namespace winui
