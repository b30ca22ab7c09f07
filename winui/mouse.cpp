/*
 * Passes a control's mouse moves to a handler by subclassing the control. OnMouseMove puts the
 * handler on the heap, gives it to MouseMoveProc as the subclass data and records it as a window
 * property. A second call finds that property and replaces the function in place, keeping the one
 * subclass. The handler lives until the control is destroyed.
 */
#include "winui/mouse.h"

#include <commctrl.h>

namespace winui {

namespace {

using Handler = std::function<void()>;

constexpr UINT_PTR kMouseMoveSubclass = 0x4D4F5645;  // "MOVE"
// The control's handler, kept as a window property so a later call can find it.
constexpr wchar_t kHandlerProperty[] = L"VellumryMouseMove";

LRESULT CALLBACK MouseMoveProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR data) {
  auto* handler = reinterpret_cast<Handler*>(data);
  if (msg == WM_MOUSEMOVE) {
    (*handler)();
  } else if (msg == WM_NCDESTROY) {
    // On the control's last message the subclass, the property and the handler are removed
    // together, so nothing is left pointing at the freed handler.
    RemoveWindowSubclass(hwnd, &MouseMoveProc, id);
    RemovePropW(hwnd, kHandlerProperty);
    delete handler;
  }
  return DefSubclassProc(hwnd, msg, wp, lp);
}

}  // namespace

void OnMouseMove(Control& control, std::function<void()> handler) {
  if (auto* held = static_cast<Handler*>(GetPropW(control.Handle(), kHandlerProperty))) {
    *held = std::move(handler);
    return;
  }
  auto* held = new Handler(std::move(handler));
  if (!SetWindowSubclass(control.Handle(), &MouseMoveProc, kMouseMoveSubclass, reinterpret_cast<DWORD_PTR>(held))) {
    delete held;
    return;
  }
  SetPropW(control.Handle(), kHandlerProperty, held);
}

}  // namespace winui
