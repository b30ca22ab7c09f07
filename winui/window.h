// Window objects bound to HWNDs: one window procedure finds the C++ object
// (bound at WM_NCCREATE) and forwards messages to it. Containers (top-level
// windows and panels) route their controls' notifications and their menus'
// commands to handlers held by the controls themselves.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace winui {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

// Layouts are written in pixels at 96 DPI and shown at the DPI of the monitor a window is on: every window and
// control remembers its layout rectangle and is placed again when its top-level window moves to a monitor of
// another DPI (WM_DPICHANGED).
constexpr int kLayoutDpi = 96;
int Scale(int pixels, int dpi);
int Unscale(int pixels, int dpi);
RECT ScaleRect(const Rect& r, int dpi);
// Scales to the system DPI, for code with no window at hand.
int Scale(int pixels);
RECT ToRECT(const Rect& r);

// The DPI of the monitor a window is shown on, where Windows says so per window (Windows 10 1607 and later)
// or per monitor (8.1), else the system DPI (Windows 7).
int DpiOf(HWND hwnd);
int SystemDpi();

class Control;
class Window;

// The Window object behind one of our windows, or nullptr for any other window.
Window* WindowFromHandle(HWND hwnd);

// Posted to a container with a control id in wParam: the control's OnDeferred runs.
constexpr UINT kDeferredNotice = WM_APP + 1;

class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  virtual ~Window();

  HWND Handle() const { return hwnd_; }
  void SetText(const std::string& utf8);
  std::string Text() const;
  void Show(bool visible = true);
  void Enable(bool enabled);
  void Move(const Rect& r);
  void Invalidate();
  // The DPI this window's layout is shown at.
  int Dpi() const { return dpi_; }
  // Scales a layout size to this window's DPI.
  int Px(int pixels) const { return Scale(pixels, dpi_); }

  // Containers: controls created with this window as parent register here.
  int NextControlId() { return nextId_++; }
  void Register(Control* control);
  void Unregister(Control* control);

  // Child windows holding controls (panels) register here, so a change of DPI reaches their controls.
  void RegisterChild(Window* child);
  void UnregisterChild(Window* child);

  // Places this window's controls and child windows again for `dpi`: positions, sizes and fonts.
  virtual void ApplyDpi(int dpi);

  // Menu commands and timers: handlers by command id.
  void OnCommandId(int id, std::function<void()> handler) { commandHandlers_[id] = std::move(handler); }

  // Called when the window is destroyed (after children).
  std::function<void()> onDestroy;

 protected:
  // Registers the class if needed and creates the window; `this` is bound at WM_NCCREATE. `r` is the layout
  // rectangle at 96 DPI (x and y may be CW_USEDEFAULT), scaled to the DPI of `parent` or, for a window without
  // one, the system's; a top-level window that lands on a monitor of another DPI is resized to match.
  bool CreateWindowObject(const wchar_t* className, const std::string& title, DWORD style, DWORD exStyle, const Rect& r,
                          HWND parent, HMENU menu = nullptr, HBRUSH background = nullptr);
  virtual LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT DefaultProc(UINT msg, WPARAM wp, LPARAM lp);

  // A top-level window's answer to WM_DPICHANGED: the suggested rectangle, the layout at the new DPI.
  void OnDpiChanged(int dpi, const RECT& suggested);

  HWND hwnd_ = nullptr;
  int dpi_ = kLayoutDpi;
  Rect rect_;                        // layout rectangle, for child windows
  Window* parentWindow_ = nullptr;  // for child windows

 private:
  friend Window* WindowFromHandle(HWND hwnd);
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  bool RouteToControl(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

  std::map<int, Control*> controls_;
  std::vector<Window*> children_;
  std::map<int, std::function<void()>> commandHandlers_;
  int nextId_ = 1000;
};

// A child window that holds controls: the pages of a tab control, group areas.
class Panel : public Window {
 public:
  Panel(Window& parent, const Rect& r);
};

}  // namespace winui
