// Mouse movement over a control. Static controls and buttons keep their mouse
// messages to themselves, so a window that wants to follow the pointer across
// its controls (a hover highlight, say) asks each control to pass them on.
#pragma once

#include <functional>

#include "winui/controls.h"

namespace winui {

// Calls `handler` on every mouse move over `control` for as long as the
// control exists. A later call replaces the handler.
void OnMouseMove(Control& control, std::function<void()> handler);

}  // namespace winui
