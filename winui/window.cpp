#include "winui/window.h"

#include "winui/controls.h"
#include "winui/text.h"

namespace winui {

int Scale(int pixels) {
  static int dpi = [] {
    HDC dc = GetDC(nullptr);
    int v = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
    if (dc) ReleaseDC(nullptr, dc);
    return v > 0 ? v : 96;
  }();
  return MulDiv(pixels, dpi, 96);
}

RECT ToRECT(const Rect& r) { return RECT{r.x, r.y, r.x + r.w, r.y + r.h}; }

Window::~Window() {
  if (hwnd_) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

void Window::SetText(const std::string& utf8) { winui::SetTextOf(hwnd_, utf8); }

std::string Window::Text() const { return TextOf(hwnd_); }

void Window::Show(bool visible) { ShowWindow(hwnd_, visible ? SW_SHOW : SW_HIDE); }
void Window::Enable(bool enabled) { EnableWindow(hwnd_, enabled); }
void Window::Invalidate() { InvalidateRect(hwnd_, nullptr, TRUE); }

void Window::Move(const Rect& r) { MoveWindow(hwnd_, Scale(r.x), Scale(r.y), Scale(r.w), Scale(r.h), TRUE); }

void Window::Register(Control* control) { controls_[control->Id()] = control; }
void Window::Unregister(Control* control) {
  auto it = controls_.find(control->Id());
  if (it != controls_.end() && it->second == control) controls_.erase(it);
}

bool Window::CreateWindowObject(const wchar_t* className, const std::string& title, DWORD style, DWORD exStyle,
                                const Rect& r, HWND parent, HMENU menu, HBRUSH background) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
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
    wc.lpszClassName = className;
    RegisterClassExW(&wc);
  }
  int x = r.x == CW_USEDEFAULT ? CW_USEDEFAULT : Scale(r.x);
  int y = r.y == CW_USEDEFAULT ? CW_USEDEFAULT : Scale(r.y);
  CreateWindowExW(exStyle, className, Widen(title).c_str(), style, x, y, Scale(r.w), Scale(r.h), parent, menu, instance,
                  this);
  return hwnd_ != nullptr;
}

LRESULT CALLBACK Window::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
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
      it->second->OnCommand(HIWORD(wp));
      result = 0;
      return true;
    }
    case WM_NOTIFY: {
      auto* hdr = reinterpret_cast<NMHDR*>(lp);
      auto it = controls_.find(static_cast<int>(hdr->idFrom));
      if (it == controls_.end()) return false;
      return it->second->OnNotify(hdr, result);
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: {
      int id = GetDlgCtrlID(reinterpret_cast<HWND>(lp));
      auto it = controls_.find(id);
      if (it == controls_.end()) return false;
      return it->second->OnColor(reinterpret_cast<HDC>(wp), result);
    }
    case kDeferredNotice: {
      auto it = controls_.find(static_cast<int>(wp));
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
  if (msg == WM_DESTROY && onDestroy) onDestroy();
  return DefaultProc(msg, wp, lp);
}

Panel::Panel(Window& parent, const Rect& r) {
  CreateWindowObject(L"VellumryPanel", "", WS_CHILD | WS_CLIPSIBLINGS | WS_VISIBLE, WS_EX_CONTROLPARENT, r,
                     parent.Handle());
}

}  // namespace winui
