// Menus described as data, with their shortcuts turned into an accelerator table.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "winui/window.h"

namespace winui {

struct MenuItem {
  // A command: {"打开(&O)", action, "Ctrl+O"}. No action: the item does nothing.
  MenuItem(std::string text, std::function<void()> action = nullptr, std::string shortcut = "")
      : text(std::move(text)), action(std::move(action)), shortcut(std::move(shortcut)) {}
  // A submenu: {"文件(&F)", {items...}}.
  MenuItem(std::string text, std::vector<MenuItem> items) : text(std::move(text)), items(std::move(items)) {}
  static MenuItem Separator() { return MenuItem("-"); }

  MenuItem& WithId(int commandId) {
    id = commandId;
    return *this;
  }
  MenuItem& Checked(bool on = true) {
    checked = on;
    return *this;
  }
  MenuItem& Radio() {
    radio = true;
    return *this;
  }
  MenuItem& Disabled() {
    disabled = true;
    return *this;
  }

  std::string text;  // "-" makes a separator
  std::function<void()> action;
  std::string shortcut;         // shown after a tab and bound as an accelerator
  std::vector<MenuItem> items;  // a submenu when not empty
  int id = 0;                   // a fixed command id, or 0 for one assigned here
  bool checked = false;
  bool radio = false;
  bool disabled = false;
};

class MenuBar {
 public:
  ~MenuBar();
  // Builds the menu bar, gives it to `window` and routes the items' commands to their actions.
  void Attach(Window& window, const std::vector<MenuItem>& menus);
  HACCEL Accelerators() const { return accel_; }
  HMENU Handle() const { return menu_; }

  void SetChecked(int id, bool checked);
  bool IsChecked(int id) const;
  void SetEnabled(int id, bool enabled);
  // Enables or greys a top-level menu by position.
  void SetTopEnabled(int position, bool enabled);

 private:
  HMENU Build(Window& window, const std::vector<MenuItem>& items, bool popup);
  HMENU menu_ = nullptr;
  HACCEL accel_ = nullptr;
  std::vector<ACCEL> accels_;
  HWND owner_ = nullptr;
  int nextId_ = 40000;
};

// Builds a popup menu and shows it at the cursor; the chosen item's action runs.
void ShowPopupMenu(Window& window, const std::vector<MenuItem>& items);

}  // namespace winui
