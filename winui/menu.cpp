/*
 * Builds Win32 menu bars and popup menus from MenuItem trees. Build walks items recursively, gives
 * unnumbered items ids from nextId_, binds their actions as command handlers, and collects
 * accelerators parsed from shortcut texts. Attach then installs the bar and turns the collected
 * accelerators into one table. ShowPopupMenu makes a throwaway menu, waits for a choice and calls
 * the chosen action itself.
 */
#include "winui/menu.h"

#include <cctype>

#include "winui/text.h"

namespace winui {
namespace {

// "Ctrl+Shift+O" -> an ACCEL; false when the text names no key we know.
bool ParseShortcut(const std::string& text, WORD command, ACCEL& out) {
  out = ACCEL{FVIRTKEY, 0, command};
  std::string rest = text;
  auto take = [&rest](const std::string& prefix) {
    if (rest.rfind(prefix, 0) != 0) return false;
    rest = rest.substr(prefix.size());
    return true;
  };
  // Modifiers may come in any order and any number of times, so the loop runs until a pass takes
  // none. For example, "Shift+Ctrl+O" gives FCONTROL | FSHIFT with the key 'O'.
  for (bool again = true; again;) {
    again = false;
    if (take("Ctrl+")) out.fVirt |= FCONTROL, again = true;
    if (take("Shift+")) out.fVirt |= FSHIFT, again = true;
    if (take("Alt+")) out.fVirt |= FALT, again = true;
  }
  if (rest.size() == 1 && std::isalnum(static_cast<unsigned char>(rest[0]))) {
    // Letter virtual-key codes are the uppercase characters, so "Ctrl+s" maps to 'S'.
    out.key = static_cast<WORD>(std::toupper(static_cast<unsigned char>(rest[0])));
    return true;
  }
  if (rest.size() >= 2 && rest[0] == 'F') {
    // "F5" gives VK_F1 + 4. A number outside 1 to 12, or none at all, falls through to the names
    // below.
    int n = std::atoi(rest.c_str() + 1);
    if (n >= 1 && n <= 12) {
      out.key = static_cast<WORD>(VK_F1 + n - 1);
      return true;
    }
  }
  if (rest == "Del") return out.key = VK_DELETE, true;
  if (rest == "Ins") return out.key = VK_INSERT, true;
  if (rest == "?" || rest == "/") return out.key = VK_OEM_2, true;
  return false;
}

}  // namespace

MenuBar::~MenuBar() {
  if (accel_) DestroyAcceleratorTable(accel_);
}

HMENU MenuBar::Build(Window& window, const std::vector<MenuItem>& items, bool popup) {
  HMENU menu = popup ? CreatePopupMenu() : CreateMenu();
  for (const auto& item : items) {
    if (item.text == "-") {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    std::string label = item.text;
    if (!item.items.empty()) {
      // A submenu is built as a popup from its own items, and its handle becomes the item's id.
      AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(Build(window, item.items, true)), Widen(label).c_str());
      continue;
    }
    // A nonzero id is kept as given; otherwise the next free id is taken. Accelerators and command
    // handlers both use this id.
    int id = item.id ? item.id : nextId_++;
    if (!item.shortcut.empty()) {
      // The tab makes the menu show the shortcut text right-aligned. A text the parser does not
      // know is still shown but gets no accelerator.
      label += "\t" + item.shortcut;
      ACCEL accel;
      if (ParseShortcut(item.shortcut, static_cast<WORD>(id), accel)) accels_.push_back(accel);
    }
    UINT flags = MF_STRING | (item.checked ? MF_CHECKED : 0) | (item.disabled ? MF_GRAYED : 0);
    AppendMenuW(menu, flags, static_cast<UINT_PTR>(id), Widen(label).c_str());
    if (item.radio) {
      MENUITEMINFOW mii{};
      mii.cbSize = sizeof mii;
      mii.fMask = MIIM_FTYPE;
      // Changes only the check mark's look to a dot; whether the item is checked is still set by
      // MF_CHECKED.
      mii.fType = MFT_STRING | MFT_RADIOCHECK;
      SetMenuItemInfoW(menu, static_cast<UINT>(id), FALSE, &mii);
    }
    if (item.action) window.OnCommandId(id, item.action);
  }
  return menu;
}

void MenuBar::Attach(Window& window, const std::vector<MenuItem>& menus) {
  owner_ = window.Handle();
  menu_ = Build(window, menus, false);
  SetMenu(owner_, menu_);
  // Built only after the whole tree is walked, so it holds the accelerators from every submenu.
  if (!accels_.empty()) accel_ = CreateAcceleratorTableW(accels_.data(), static_cast<int>(accels_.size()));
}

void MenuBar::SetChecked(int id, bool checked) {
  CheckMenuItem(menu_, static_cast<UINT>(id), MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

bool MenuBar::IsChecked(int id) const {
  return (GetMenuState(menu_, static_cast<UINT>(id), MF_BYCOMMAND) & MF_CHECKED) != 0;
}

void MenuBar::SetEnabled(int id, bool enabled) {
  EnableMenuItem(menu_, static_cast<UINT>(id), MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

void MenuBar::SetTopEnabled(int position, bool enabled) {
  // Counts top-level menus by position from the left, not by command id. The bar is redrawn
  // because a top-level change would not show otherwise.
  EnableMenuItem(menu_, static_cast<UINT>(position), MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED));
  DrawMenuBar(owner_);
}

void ShowPopupMenu(Window& window, const std::vector<MenuItem>& items) {
  POINT pt;
  GetCursorPos(&pt);
  HMENU menu = CreatePopupMenu();
  std::vector<std::function<void()>> actions;
  for (const auto& item : items) {
    if (item.text == "-") {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    actions.push_back(item.action);
    UINT flags = MF_STRING | (item.checked ? MF_CHECKED : 0) | (item.disabled || !item.action ? MF_GRAYED : 0);
    // Ids count from 1 in item order, leaving 0 for dismissal. Separators take no id.
    AppendMenuW(menu, flags, actions.size(), Widen(item.text).c_str());
  }
  UINT chosen =
      static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, pt.x, pt.y, 0, window.Handle(), nullptr));
  DestroyMenu(menu);
  // The menu is destroyed before the action runs. A dismissed menu, or an item with no action,
  // does nothing.
  if (chosen > 0 && chosen <= actions.size() && actions[chosen - 1]) actions[chosen - 1]();
}

}  // namespace winui
