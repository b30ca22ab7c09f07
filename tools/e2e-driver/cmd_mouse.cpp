// What a user does with the mouse beyond a click: dragging over a control, choosing from a popup menu that a
// right click opened, and moving a scroll bar.
//
//   drag         control points: [[x, y], ...]   press at the first client point, move through the others,
//                                               release at the last -> {returned}
//   popup_menu   hwnd path: [caption...]        the program's open popup menu (hwnd: any window of the
//                                               program): choose the item -> {returned, id}; greyed refused
//   scroll_info  control                        a scroll bar -> {min, max, page, position, enabled}
//   scroll       control position? action?      move a scroll bar as its thumb (to position) or its arrows and
//                                               trough do (action: line_up, line_down, page_up, page_down); the
//                                               parent hears it as from the control -> {returned, position}
#include <chrono>
#include <map>
#include <thread>

#include "driver.h"

namespace e2e {
namespace {

constexpr wchar_t kPopupMenuClass[] = L"#32768";

Json Drag(const Args& args) {
  HWND control = ResolveControl(args);
  RequireOperable(control, args);
  const Json::Array& points = args.Raw("points").AsArray();
  if (points.size() < 2) throw CommandError("a drag needs at least two points");
  std::vector<LPARAM> at;
  for (const Json& p : points) {
    const Json::Array& xy = p.AsArray();
    if (xy.size() != 2) throw CommandError("each point is [x, y]");
    at.push_back(MAKELPARAM(static_cast<int>(xy[0].AsNumber()), static_cast<int>(xy[1].AsNumber())));
  }
  // Queued like real input: the control follows the drag in its own message handling.
  PostMessageW(control, WM_MOUSEMOVE, 0, at.front());
  PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, at.front());
  for (size_t i = 1; i < at.size(); ++i) PostMessageW(control, WM_MOUSEMOVE, MK_LBUTTON, at[i]);
  PostMessageW(control, WM_LBUTTONUP, 0, at.back());
  const int posted = static_cast<int>(at.size()) + 2;
  return Json::Object{{"returned", SettleAfterPost(control, posted, RemainingMs())}};
}

HWND OpenPopupMenu(DWORD pid) {
  for (;;) {
    for (HWND hwnd : TopLevelWindows(pid))
      if (IsWindowVisible(hwnd) && ClassOf(hwnd) == kPopupMenuClass) return hwnd;
    if (LeftMs() == 0) throw CommandError("the program shows no popup menu");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// A popup menu runs its own loop: it takes the arrow keys to move its highlight (over every item but the
// separators) and Enter, as a character, to choose.
Json PopupMenu(const Args& args) {
  HWND anyWindow = args.Hwnd();
  const DWORD pid = ProcessOf(anyWindow);
  HWND popup = OpenPopupMenu(pid);
  const Json::Array& path = args.Raw("path").AsArray();
  if (path.size() != 1) throw CommandError("popup_menu takes the caption of one item of the open popup");
  const std::wstring wanted = Wide(path[0].AsString());
  const std::vector<MenuEntry> entries = ReadMenuEntries(popup);
  int steps = 0;
  const MenuEntry* chosen = nullptr;
  for (const MenuEntry& entry : entries) {
    if (entry.depth != 0 || entry.separator) continue;
    ++steps;
    if (CaptionMatches(entry.caption, wanted)) {
      chosen = &entry;
      break;
    }
  }
  if (!chosen) throw CommandError("the popup menu has no item \"" + path[0].AsString() + "\"");
  if (chosen->popup) throw CommandError("\"" + path[0].AsString() + "\" opens a submenu");
  if (chosen->grayed && !args.Bool("force", false))
    throw CommandError("popup menu item \"" + path[0].AsString() + "\" is greyed");
  const UINT id = chosen->id;
  for (int i = 0; i < steps; ++i) PostMessageW(popup, WM_KEYDOWN, VK_DOWN, 1);
  PostMessageW(popup, WM_CHAR, L'\r', 1);
  while (IsWindow(popup) && IsWindowVisible(popup)) {
    if (LeftMs() == 0) throw CommandError("the popup menu stayed open");
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The chosen item's action runs once the menu is gone: wait for it, or for the dialog it opens.
  return Json::Object{{"returned", SettleAfterPost(anyWindow, 0, RemainingMs())}, {"id", static_cast<long long>(id)}};
}

void RequireScrollBar(HWND control) {
  if (_wcsicmp(ClassOf(control).c_str(), L"ScrollBar") != 0)
    throw CommandError("not a scroll bar: " + Utf8(ClassOf(control)));
}

// GetScrollInfo reaches another process's scroll bar by itself (the system carries the structure across).
SCROLLINFO ReadScrollInfo(HWND control) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  if (!GetScrollInfo(control, SB_CTL, &info)) throw CommandError("the scroll bar gave no information");
  return info;
}

Json ScrollInfo(const Args& args) {
  HWND control = ResolveControl(args);
  RequireScrollBar(control);
  const SCROLLINFO info = ReadScrollInfo(control);
  return Json::Object{{"min", static_cast<long long>(info.nMin)},
                      {"max", static_cast<long long>(info.nMax)},
                      {"page", static_cast<long long>(info.nPage)},
                      {"position", static_cast<long long>(info.nPos)},
                      {"enabled", IsWindowEnabled(control) != FALSE}};
}

Json Scroll(const Args& args) {
  HWND control = ResolveControl(args);
  RequireScrollBar(control);
  RequireOperable(control, args);
  static const std::map<std::string, WORD> kActions = {
      {"line_up", SB_LINEUP}, {"line_down", SB_LINEDOWN}, {"page_up", SB_PAGEUP}, {"page_down", SB_PAGEDOWN}};
  WPARAM code = 0;
  if (args.Has("position")) {
    const long long position = args.Int("position");
    if (position < 0 || position > 0xFFFF) throw CommandError("position must be 0..65535");
    code = MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(position));
  } else {
    auto it = kActions.find(args.Str("action"));
    if (it == kActions.end()) throw CommandError("action must be line_up, line_down, page_up or page_down");
    code = MAKEWPARAM(it->second, 0);
  }
  const UINT msg = (GetWindowLongW(control, GWL_STYLE) & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
  HWND parent = GetParent(control);
  const auto from = reinterpret_cast<LPARAM>(control);
  // As the control itself tells its parent: the move, then the end of scrolling.
  bool returned = ActMessage(parent, msg, code, from, RemainingMs());
  if (returned) returned = ActMessage(parent, msg, MAKEWPARAM(SB_ENDSCROLL, 0), from, RemainingMs());
  return Json::Object{{"returned", returned}, {"position", static_cast<long long>(ReadScrollInfo(control).nPos)}};
}

}  // namespace

std::vector<CommandEntry> MouseCommands() {
  return {{"drag", Drag}, {"popup_menu", PopupMenu}, {"scroll_info", ScrollInfo}, {"scroll", Scroll}};
}

}  // namespace e2e
