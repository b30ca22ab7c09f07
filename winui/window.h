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

// Pixel sizes in our layouts are for 96 DPI; this scales them to the screen.
int Scale(int pixels);
RECT ToRECT(const Rect& r);

class Control;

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

  // Containers: controls created with this window as parent register here.
  int NextControlId() { return nextId_++; }
  void Register(Control* control);
  void Unregister(Control* control);

  // Menu commands and timers: handlers by command id.
  void OnCommandId(int id, std::function<void()> handler) { commandHandlers_[id] = std::move(handler); }

  // Called when the window is destroyed (after children).
  std::function<void()> onDestroy;

 protected:
  // Registers the class if needed and creates the window; `this` is bound at WM_NCCREATE.
  bool CreateWindowObject(const wchar_t* className, const std::string& title, DWORD style, DWORD exStyle, const Rect& r,
                          HWND parent, HMENU menu = nullptr, HBRUSH background = nullptr);
  virtual LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT DefaultProc(UINT msg, WPARAM wp, LPARAM lp);

  HWND hwnd_ = nullptr;

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  bool RouteToControl(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

  std::map<int, Control*> controls_;
  std::map<int, std::function<void()>> commandHandlers_;
  int nextId_ = 1000;
};

// A child window that holds controls: the pages of a tab control, group areas.
class Panel : public Window {
 public:
  Panel(Window& parent, const Rect& r);
};

}  // namespace winui
