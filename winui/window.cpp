/*
 * Binds C++ Window objects to HWNDs and keeps their layouts at the monitor's DPI.
 * CreateWindowObject registers a class whose procedure is Window::Proc and passes this as the
 * creation parameter. Proc stores it in GWLP_USERDATA at WM_NCCREATE and forwards later messages
 * to the virtual HandleMessage. HandleMessage first lets RouteToControl hand commands,
 * notifications, colour requests and deferred notices to the Control registered under the sender's
 * id. Layout rectangles are kept at 96 DPI; ApplyDpi rescales them through registered child
 * windows and controls, and OnDpiChanged drives that for top-level windows.
 */
#include "winui/window.h"

#include "winui/controls.h"
#include "winui/system_library.h"
#include "winui/text.h"

namespace winui {

namespace {

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using GetDpiForSystemFn = UINT(WINAPI*)();
using EnableNonClientDpiScalingFn = BOOL(WINAPI*)(HWND);
using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

// Windows 8.1 tells a monitor's DPI through shcore.dll; Windows 7 has neither, and says the system DPI.
int MonitorDpi(HWND hwnd) {
  // The function is resolved once, and a null pointer means the system lacks it.
  static auto getDpiForMonitor = SystemFunction<GetDpiForMonitorFn>(L"shcore.dll", "GetDpiForMonitor");
  UINT x = 0, y = 0;
  // This equals MDT_EFFECTIVE_DPI. Any failure returns 0, which DpiOf treats as no answer.
  constexpr int kEffectiveDpi = 0;
  if (!getDpiForMonitor ||
      getDpiForMonitor(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), kEffectiveDpi, &x, &y) != S_OK)
    return 0;
  return static_cast<int>(y);
}

}  // namespace

HMODULE LoadSystemLibrary(const wchar_t* name) {
  HMODULE module = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  // Any other failure, such as a missing DLL, is returned as it is.
  if (module || GetLastError() != ERROR_INVALID_PARAMETER) return module;
  // Windows 7 without its 2011 loader update does not know the flag: name the system folder.
  wchar_t path[MAX_PATH];
  UINT n = GetSystemDirectoryW(path, MAX_PATH);
  // The path needs room for the separator, the name and the terminator; a path that would not fit
  // gives nullptr rather than a cut name.
  if (n == 0 || n + 1 + lstrlenW(name) >= MAX_PATH) return nullptr;
  path[n] = L'\\';
  lstrcpyW(path + n + 1, name);
  return LoadLibraryW(path);
}

// MulDiv rounds to nearest: 10 pixels at 144 DPI become 15, and 5 become 8.
int Scale(int pixels, int dpi) { return MulDiv(pixels, dpi, kLayoutDpi); }
// A DPI of 0 or less is treated as 96, so the value comes back unchanged.
int Unscale(int pixels, int dpi) { return MulDiv(pixels, kLayoutDpi, dpi > 0 ? dpi : kLayoutDpi); }

RECT ScaleRect(const Rect& r, int dpi) {
  // Edges are scaled, not sizes, so neighbours that touch at 96 DPI still touch.
  return RECT{Scale(r.x, dpi), Scale(r.y, dpi), Scale(r.x + r.w, dpi), Scale(r.y + r.h, dpi)};
}

int SystemDpi() {
  static int dpi = [] {
    if (auto getDpiForSystem = SystemFunction<GetDpiForSystemFn>(L"user32.dll", "GetDpiForSystem"))
      return static_cast<int>(getDpiForSystem());
    HDC dc = GetDC(nullptr);
    // This is LOGPIXELSY of the screen, or 96 when no screen DC or no positive value is available.
    int v = dc ? GetDeviceCaps(dc, LOGPIXELSY) : kLayoutDpi;
    if (dc) ReleaseDC(nullptr, dc);
    return v > 0 ? v : kLayoutDpi;
  }();
  return dpi;
}

int DpiOf(HWND hwnd) {
  static auto getDpiForWindow = SystemFunction<GetDpiForWindowFn>(L"user32.dll", "GetDpiForWindow");
  if (hwnd && getDpiForWindow) {
    int dpi = static_cast<int>(getDpiForWindow(hwnd));
    if (dpi > 0) return dpi;
  }
  // A window for which GetDpiForWindow answered 0 skips the monitor query and gets the system DPI.
  if (hwnd && !getDpiForWindow) {
    if (int dpi = MonitorDpi(hwnd)) return dpi;
  }
  return SystemDpi();
}

int Scale(int pixels) { return Scale(pixels, SystemDpi()); }

RECT ToRECT(const Rect& r) { return RECT{r.x, r.y, r.x + r.w, r.y + r.h}; }

Window::~Window() {
  if (parentWindow_) parentWindow_->UnregisterChild(this);
  if (hwnd_) {
    // User data is cleared first, so messages sent during destruction go to DefWindowProc rather
    // than to HandleMessage of an object being torn down.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

void Window::SetText(const std::string& utf8) { winui::SetTextOf(hwnd_, utf8); }

std::string Window::Text() const { return TextOf(hwnd_); }

void Window::Show(bool visible) { ShowWindow(hwnd_, visible ? SW_SHOW : SW_HIDE); }
void Window::Enable(bool enabled) { EnableWindow(hwnd_, enabled); }
void Window::Invalidate() { InvalidateRect(hwnd_, nullptr, TRUE); }

void Window::Move(const Rect& r) {
  rect_ = r;
  // The window is scaled by its own DPI, while rect_ keeps the 96-DPI layout for later DPI
  // changes.
  RECT rc = ScaleRect(r, dpi_);
  MoveWindow(hwnd_, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
}

// Controls are keyed by id, so a second control with the same id replaces the first.
void Window::Register(Control* control) { controls_[control->Id()] = control; }
void Window::Unregister(Control* control) {
  auto it = controls_.find(control->Id());
  // The entry is erased only if it still holds this control, so an older control going away does
  // not remove its replacement.
  if (it != controls_.end() && it->second == control) controls_.erase(it);
}

void Window::RegisterChild(Window* child) { children_.push_back(child); }
void Window::UnregisterChild(Window* child) { std::erase(children_, child); }

void Window::ApplyDpi(int dpi) {
  int old = dpi_;
  dpi_ = dpi;
  // Only child windows are placed here; a top-level window takes the suggested rectangle in
  // OnDpiChanged.
  if (parentWindow_) {
    RECT rc = ScaleRect(rect_, dpi);
    SetWindowPos(hwnd_, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  }
  // Child windows first: a control that places child windows itself (the pages of a tab control) comes after.
  for (Window* child : std::vector<Window*>(children_)) child->ApplyDpi(dpi);
  // Both loops walk copies, so a child or control that registers or unregisters during ApplyDpi
  // does not break the iteration. Controls get the old DPI to rescale from.
  for (auto& [id, control] : std::map<int, Control*>(controls_)) control->ApplyDpi(old, dpi);
}

void Window::OnDpiChanged(int dpi, const RECT& suggested) {
  // Drawing stays off while every child moves and resizes, and one redraw then covers the frame
  // and the children.
  SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
  if (dpi != dpi_) ApplyDpi(dpi);
  SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

Window* WindowFromHandle(HWND hwnd) {
  static const auto proc = reinterpret_cast<ULONG_PTR>(&Window::Proc);
  // Only windows whose class procedure is Window::Proc, that is classes registered by
  // CreateWindowObject, yield an object. Common controls yield nullptr even if their user data is
  // set.
  if (!hwnd || static_cast<ULONG_PTR>(GetClassLongPtrW(hwnd, GCLP_WNDPROC)) != proc) return nullptr;
  return reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

bool Window::CreateWindowObject(const wchar_t* className, const std::string& title, DWORD style, DWORD exStyle,
                                const Rect& r, HWND parent, HMENU menu, HBRUSH background) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  // A class is registered once per name, so later windows of that name keep the first call's
  // background and icons.
  if (!GetClassInfoExW(instance, className, &wc)) {
    wc = WNDCLASSEXW{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &Window::Proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = background ? background : GetSysColorBrush(COLOR_BTNFACE);
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    if (!wc.hIcon) wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    wc.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    wc.lpszClassName = className;
    RegisterClassExW(&wc);
  }
  bool child = (style & WS_CHILD) != 0;
  if (child) parentWindow_ = WindowFromHandle(parent);
  // A child takes its parent object's DPI, a top-level window with an owner takes the owner's DPI,
  // and one with neither takes the system DPI.
  dpi_ = parentWindow_ ? parentWindow_->Dpi() : parent ? DpiOf(parent) : SystemDpi();
  rect_ = r;
  // CW_USEDEFAULT passes through unscaled, so Windows still chooses the position.
  int x = r.x == CW_USEDEFAULT ? CW_USEDEFAULT : Scale(r.x, dpi_);
  int y = r.y == CW_USEDEFAULT ? CW_USEDEFAULT : Scale(r.y, dpi_);
  CreateWindowExW(exStyle, className, Widen(title).c_str(), style, x, y, Scale(r.w, dpi_), Scale(r.h, dpi_), parent,
                  menu, instance, this);
  // Proc sets hwnd_ at WM_NCCREATE, so it stays null when creation fails before that.
  if (!hwnd_) return false;
  if (parentWindow_) {
    parentWindow_->RegisterChild(this);
  } else if (int actual = DpiOf(hwnd_); actual != dpi_) {
    // Created on a monitor of another DPI than its owner's: take that monitor's size now, before any control.
    RECT rc;
    GetWindowRect(hwnd_, &rc);
    // For example, a window 460 pixels wide made at 96 DPI on a 144-DPI monitor is widened to 690.
    SetWindowPos(hwnd_, nullptr, 0, 0, MulDiv(rc.right - rc.left, actual, dpi_), MulDiv(rc.bottom - rc.top, actual, dpi_),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    dpi_ = actual;
  }
  return true;
}

LRESULT CALLBACK Window::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // Messages that come before WM_NCCREATE, such as WM_GETMINMAXINFO, find no object and go to
  // DefWindowProc.
  if (msg == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lp);
    auto* self = static_cast<Window*>(create->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    // Windows 10 1607 scales the caption and menu bar of per-monitor windows only when asked (1703 and later do it
    // by themselves for PerMonitorV2).
    if (!(create->style & WS_CHILD)) {
      static auto enable = SystemFunction<EnableNonClientDpiScalingFn>(L"user32.dll", "EnableNonClientDpiScaling");
      if (enable) enable(hwnd);
    }
  }
  auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    // A modal loop (RunModal) waits in GetMessage for its dialog to go. A dialog closed from a sent message
    // (another program's BM_CLICK, say) posts nothing, so wake the loop up to see it is gone.
    if (!(GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD)) PostMessageW(nullptr, WM_NULL, 0, 0);
    return DefWindowProcW(hwnd, msg, wp, lp);
  }
  return self->HandleMessage(msg, wp, lp);
}

LRESULT Window::DefaultProc(UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcW(hwnd_, msg, wp, lp); }

bool Window::RouteToControl(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  switch (msg) {
    case WM_COMMAND: {
      int id = LOWORD(wp);
      if (lp == 0) {  // menu or accelerator
        auto it = commandHandlers_.find(id);
        if (it == commandHandlers_.end()) return false;
        auto handler = it->second;  // the handler may replace itself
        handler();
        result = 0;
        return true;
      }
      auto it = controls_.find(id);
      if (it == controls_.end()) return false;
      // A control's notification carries its id in the low word and the notification code in the
      // high word.
      it->second->OnCommand(HIWORD(wp));
      result = 0;
      return true;
    }
    case WM_NOTIFY: {
      auto* hdr = reinterpret_cast<NMHDR*>(lp);
      auto it = controls_.find(static_cast<int>(hdr->idFrom));
      if (it == controls_.end()) return false;
      // Returning false lets HandleMessage pass the notification on to the default procedure.
      return it->second->OnNotify(hdr, result);
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: {
      // These messages carry the control's handle rather than its id, so the id is read from the
      // handle.
      int id = GetDlgCtrlID(reinterpret_cast<HWND>(lp));
      auto it = controls_.find(id);
      if (it == controls_.end()) return false;
      return it->second->OnColor(reinterpret_cast<HDC>(wp), result);
    }
    case kDeferredNotice: {
      auto it = controls_.find(static_cast<int>(wp));
      // A notice for a control that is no longer registered is dropped but still counts as
      // handled.
      if (it != controls_.end()) it->second->OnDeferred();
      result = 0;
      return true;
    }
    case WM_DRAWITEM: {
      auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
      auto it = controls_.find(static_cast<int>(dis->CtlID));
      if (it == controls_.end()) return false;
      it->second->OnDrawItem(dis);
      result = TRUE;
      return true;
    }
  }
  return false;
}

LRESULT Window::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT result = 0;
  if (RouteToControl(msg, wp, lp, result)) return result;
  // onDestroy runs on WM_DESTROY, and the message then still reaches DefWindowProc.
  if (msg == WM_DESTROY && onDestroy) onDestroy();
  // Child windows leave WM_DPICHANGED to their top-level window, which rescales them through
  // ApplyDpi. HIWORD(wp) is the new vertical DPI and lp points to the suggested rectangle.
  if (msg == WM_DPICHANGED && !parentWindow_) {
    OnDpiChanged(HIWORD(wp), *reinterpret_cast<const RECT*>(lp));
    return 0;
  }
  return DefaultProc(msg, wp, lp);
}

Panel::Panel(Window& parent, const Rect& r) {
  // WS_EX_CONTROLPARENT lets Tab and the dialog keys move into the panel's controls.
  CreateWindowObject(L"VellumryPanel", "", WS_CHILD | WS_CLIPSIBLINGS | WS_VISIBLE, WS_EX_CONTROLPARENT, r,
                     parent.Handle());
}


}  // namespace winui
