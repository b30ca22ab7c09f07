// e2e-fixture: one window with one of every control the driver handles. Each user action writes a line
// into the status label (id 100), which the driver's test reads back to see that the action arrived the
// way a real one would (notification, state change).

#include <algorithm>
#include <array>
#include <string>

#include "win32.h"

namespace {

enum : int {
  kStatus = 100,
  kButton,
  kEdit,
  kCheck,
  kCombo,
  kList,
  kListView,
  kTabs,
  kDisabled,
  kMsgBox,
  kOpen,
  kSave,
  kFolder,
  kPad,
  kSlow,
  kToggle = 202,
  kGrayed,
  kExit,
  kSortName = 210,
};
// Sent to the pad: its next paint takes a second.
constexpr UINT kSlowPaintMessage = WM_USER + 1;
constexpr int kExitCode = 7;  // not 0, so the test sees the real exit code travel through
constexpr wchar_t kCaption[] = L"驱动测试窗口";
// The caption once a slow paint has ended: a top-level caption can be read without a message, so the test
// sees it change even while the window's thread is still busy.
constexpr wchar_t kPaintedCaption[] = L"驱动测试窗口 - 已画";

// The list view's rows, kept here so a column click re-fills them in a known order.
std::array<std::array<std::wstring, 2>, 3> gRows = {{{L"关羽", L"97"}, {L"张飞", L"89"}, {L"赵云", L"92"}}};

HWND gMain, gStatus;
HFONT gFont;
int gClicks = 0;
bool gSlowPaint = false;
WNDPROC gEditProc;

void Status(const std::wstring& text) { SetWindowTextW(gStatus, text.c_str()); }

HWND Child(const wchar_t* cls, const wchar_t* text, DWORD style, int x, int y, int w, int h, int id) {
  HWND hwnd = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, gMain,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(gFont), TRUE);
  return hwnd;
}

HMENU BuildMenu() {
  HMENU file = CreatePopupMenu();
  AppendMenuW(file, MF_STRING, kOpen, L"打开存档或剧本(&O)\tCtrl+O");
  AppendMenuW(file, MF_STRING, kSave, L"保存(&S)");
  AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(file, MF_STRING, kExit, L"退出(&X)");
  HMENU sort = CreatePopupMenu();
  AppendMenuW(sort, MF_STRING, kSortName, L"按名称(&N)");
  HMENU options = CreatePopupMenu();
  AppendMenuW(options, MF_STRING | MF_CHECKED, kToggle, L"启用(&E)\tCtrl+E");
  AppendMenuW(options, MF_STRING | MF_GRAYED, kGrayed, L"不可用(&G)");
  AppendMenuW(options, MF_POPUP, reinterpret_cast<UINT_PTR>(sort), L"排序(&S)");
  HMENU bar = CreateMenu();
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"文件(&F)");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(options), L"选项(&P)");
  return bar;
}

void AddColumn(HWND list, int index, const wchar_t* caption) {
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.cx = 90;
  column.pszText = const_cast<wchar_t*>(caption);
  ListView_InsertColumn(list, index, &column);
}

void FillRows(HWND list) {
  ListView_DeleteAllItems(list);
  for (int row = 0; row < static_cast<int>(gRows.size()); ++row) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.pszText = gRows[row][0].data();
    ListView_InsertItem(list, &item);
    ListView_SetItemText(list, row, 1, gRows[row][1].data());
  }
}

LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_CHAR && wparam == L'\r') {
    wchar_t text[256] = {};
    GetWindowTextW(hwnd, text, 256);
    Status(std::wstring(L"enter:") + text);
    return 0;
  }
  return CallWindowProcW(gEditProc, hwnd, msg, wparam, lparam);
}

LRESULT CALLBACK PadProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_LBUTTONDOWN:
      Status(L"pad:" + std::to_wstring(LOWORD(lparam)) + L"," + std::to_wstring(HIWORD(lparam)));
      return 0;
    case WM_LBUTTONDBLCLK:
      Status(L"pad-double");
      return 0;
    case WM_RBUTTONUP:
      Status(L"pad-right");
      return 0;
    case kSlowPaintMessage:  // sent, so that nothing but the pad waits to be painted
      gSlowPaint = true;
      SetWindowTextW(gMain, kCaption);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(hwnd, &paint);
      FillRect(dc, &paint.rcPaint, GetSysColorBrush(COLOR_WINDOW));
      if (gSlowPaint) {  // a paint that takes long, as a big page's first one does under a slow start
        gSlowPaint = false;
        Sleep(1000);
        SetWindowTextW(gMain, kPaintedCaption);
      }
      EndPaint(hwnd, &paint);
      return 0;
    }
  }
  return DefWindowProcW(hwnd, msg, wparam, lparam);
}

void CreateControls() {
  gStatus = Child(L"Static", L"就绪", SS_LEFT, 10, 10, 600, 20, kStatus);
  Child(L"Button", L"按钮(&B)", BS_PUSHBUTTON, 10, 40, 100, 26, kButton);
  HWND edit = Child(L"Edit", L"", WS_BORDER | ES_AUTOHSCROLL, 120, 40, 150, 24, kEdit);
  gEditProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditProc)));
  Child(L"Button", L"三态(&T)", BS_AUTO3STATE, 280, 40, 100, 26, kCheck);
  HWND combo = Child(L"ComboBox", L"", CBS_DROPDOWNLIST | WS_VSCROLL, 390, 40, 120, 200, kCombo);
  for (const wchar_t* item : {L"甲", L"乙", L"丙"})
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  SendMessageW(combo, CB_SETCURSEL, 0, 0);
  HWND list = Child(L"ListBox", L"", WS_BORDER | LBS_NOTIFY, 520, 40, 100, 80, kList);
  for (const wchar_t* item : {L"一", L"二", L"三"}) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));

  HWND view = Child(WC_LISTVIEWW, L"", WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, 10, 130, 300, 150, kListView);
  ListView_SetExtendedListViewStyle(view, LVS_EX_FULLROWSELECT);
  AddColumn(view, 0, L"名称");
  AddColumn(view, 1, L"数值");
  FillRows(view);

  HWND tabs = Child(WC_TABCONTROLW, L"", 0, 320, 130, 300, 150, kTabs);
  int index = 0;
  for (const wchar_t* caption : {L"第一页", L"第二页", L"第三页"}) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(caption);
    TabCtrl_InsertItem(tabs, index++, &item);
  }

  HWND disabled = Child(L"Button", L"禁用", BS_PUSHBUTTON, 10, 290, 100, 26, kDisabled);
  EnableWindow(disabled, FALSE);
  Child(L"Button", L"消息框(&M)", BS_PUSHBUTTON, 120, 290, 100, 26, kMsgBox);
  Child(L"Button", L"打开(&O)…", BS_PUSHBUTTON, 230, 290, 100, 26, kOpen);
  Child(L"Button", L"保存(&S)…", BS_PUSHBUTTON, 340, 290, 100, 26, kSave);
  Child(L"Button", L"文件夹(&D)…", BS_PUSHBUTTON, 450, 290, 110, 26, kFolder);
  Child(L"VellumryE2EPad", L"", WS_BORDER, 10, 330, 200, 60, kPad);
  Child(L"Button", L"慢", BS_PUSHBUTTON, 230, 330, 100, 26, kSlow);
}

void FileDialog(bool save) {
  wchar_t path[MAX_PATH] = {};
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = gMain;
  ofn.lpstrFilter = L"存档 (*.S10)\0*.S10\0所有文件 (*.*)\0*.*\0";
  ofn.lpstrFile = path;
  ofn.nMaxFile = MAX_PATH;
  ofn.Flags = OFN_EXPLORER | (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
  BOOL ok = save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
  Status(std::wstring(save ? L"save:" : L"open:") + (ok ? path : L"cancel"));
}

void FolderDialog() {
  wchar_t path[MAX_PATH] = {};
  BROWSEINFOW info{};
  info.hwndOwner = gMain;
  info.lpszTitle = L"选择三国志X的安装目录";
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info);
  if (chosen && SHGetPathFromIDListW(chosen, path)) {
    Status(std::wstring(L"folder:") + path);
  } else {
    Status(L"folder:cancel");
  }
  if (chosen) CoTaskMemFree(chosen);
}

void OnCommand(int id, int code, HWND control) {
  wchar_t text[256] = {};
  switch (id) {
    case kButton:
      Status(L"clicked " + std::to_wstring(++gClicks));
      break;
    case kEdit:
      if (code == EN_CHANGE) {
        GetWindowTextW(control, text, 256);
        Status(std::wstring(L"edit:") + text);
      }
      break;
    case kCheck:
      Status(L"check:" + std::to_wstring(SendMessageW(control, BM_GETCHECK, 0, 0)));
      break;
    case kCombo:
      if (code == CBN_SELCHANGE) {
        LRESULT sel = SendMessageW(control, CB_GETCURSEL, 0, 0);
        SendMessageW(control, CB_GETLBTEXT, sel, reinterpret_cast<LPARAM>(text));
        Status(L"combo:" + std::to_wstring(sel) + L":" + text);
      }
      break;
    case kList:
      if (code == LBN_SELCHANGE) Status(L"list:" + std::to_wstring(SendMessageW(control, LB_GETCURSEL, 0, 0)));
      break;
    case kMsgBox:
      Status(L"msgbox:" +
             std::to_wstring(MessageBoxW(gMain, L"要保存修改吗？", L"确认", MB_YESNOCANCEL | MB_ICONQUESTION)));
      break;
    case kOpen:
      FileDialog(false);
      break;
    case kSave:
      FileDialog(true);
      break;
    case kFolder:
      FolderDialog();
      break;
    case kSlow:  // a handler that outlasts a short timeout
      Sleep(1500);
      Status(L"slow done");
      break;
    case kToggle: {
      HMENU menu = GetMenu(gMain);
      bool checked = GetMenuState(menu, kToggle, MF_BYCOMMAND) & MF_CHECKED;
      CheckMenuItem(menu, kToggle, MF_BYCOMMAND | (checked ? MF_UNCHECKED : MF_CHECKED));
      Status(checked ? L"menu:off" : L"menu:on");
      break;
    }
    case kSortName:
      Status(L"menu:sort-name");
      break;
    case kExit:
      DestroyWindow(gMain);
      break;
  }
}

LRESULT OnNotify(const NMHDR* header) {
  HWND view = GetDlgItem(gMain, kListView);
  if (header->idFrom == kListView) {
    auto* item = reinterpret_cast<const NMITEMACTIVATE*>(header);
    auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    wchar_t name[64] = {};
    switch (header->code) {
      case LVN_COLUMNCLICK:
        std::stable_sort(gRows.begin(), gRows.end(),
                         [column = change->iSubItem](const auto& a, const auto& b) { return a[column] < b[column]; });
        FillRows(view);
        Status(L"sort:" + std::to_wstring(change->iSubItem));
        break;
      case NM_DBLCLK:
        ListView_GetItemText(view, item->iItem, 0, name, 64);
        Status(L"double:" + std::to_wstring(item->iItem) + L":" + name);
        break;
      case NM_RCLICK:
        Status(L"right:" + std::to_wstring(item->iItem));
        break;
      case LVN_ITEMCHANGED:
        if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED)) {
          Status(L"selected:" + std::to_wstring(change->iItem));
        }
        break;
    }
  } else if (header->idFrom == kTabs && header->code == TCN_SELCHANGE) {
    Status(L"tab:" + std::to_wstring(TabCtrl_GetCurSel(header->hwndFrom)));
  }
  return 0;
}

LRESULT CALLBACK MainProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_CREATE:
      gMain = hwnd;
      CreateControls();
      return 0;
    case WM_COMMAND:
      OnCommand(LOWORD(wparam), HIWORD(wparam), reinterpret_cast<HWND>(lparam));
      return 0;
    case WM_NOTIFY:
      return OnNotify(reinterpret_cast<const NMHDR*>(lparam));
    case WM_CLOSE:
      // With the three-state box checked the window asks first, like an editor with unsaved changes.
      if (SendDlgItemMessageW(hwnd, kCheck, BM_GETCHECK, 0, 0) == BST_CHECKED &&
          MessageBoxW(hwnd, L"确定退出吗？", L"退出", MB_YESNO) != IDYES) {
        Status(L"close:refused");
        return 0;
      }
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(kExitCode);
      return 0;
  }
  return DefWindowProcW(hwnd, msg, wparam, lparam);
}

void Register(const wchar_t* name, WNDPROC proc, UINT style) {
  WNDCLASSW wc{};
  wc.style = style;
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = name;
  RegisterClassW(&wc);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES | ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  CoInitialize(nullptr);
  gFont = CreateFontW(-14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"宋体");
  Register(L"VellumryE2EFixture", MainProc, 0);
  Register(L"VellumryE2EPad", PadProc, CS_DBLCLKS);
  CreateWindowExW(0, L"VellumryE2EFixture", kCaption, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 640, 460,
                  nullptr, BuildMenu(), GetModuleHandleW(nullptr), nullptr);
  ShowWindow(gMain, show);
  ACCEL toggle{FCONTROL | FVIRTKEY, 'E', kToggle};
  HACCEL accelerators = CreateAcceleratorTableW(&toggle, 1);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (TranslateAcceleratorW(gMain, accelerators, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  CoUninitialize();
  return static_cast<int>(msg.wParam);
}
