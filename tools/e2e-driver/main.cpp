// e2e-driver: drives another program's windows for the end-to-end tests.
//
//   e2e-driver serve        one JSON request per line on stdin, one JSON reply per line on stdout
//   e2e-driver '<request>'  one request, reply on stdout (exit status 1 when it failed)
//   e2e-driver hold         stays on the desktop until killed: Wine closes a desktop (and its explorer.exe)
//                           a moment after its last program ends, and one started meanwhile can hang
//
// A request is {"cmd": NAME, ...arguments}; a reply is {"ok": true, ...results} or {"ok": false, "error": TEXT}.
// Windows are numbers ("hwnd"). Text is UTF-8. Every command has a "timeout" in milliseconds: the budget of the
// whole command, its waits and the messages it sends included; it answers with an error instead of taking
// longer. The default is 5000, 10000 for wait_window, 30000 for the commands that go through a whole list
// (children, items, select, lv_rows, lv_select).
//
// Commands that work on a control take "hwnd", either the control itself or, with any of "id", "class",
// "caption" (matched without "&", shortcut text and spaces) and "nth" (0-based among matches), a window to
// search it in. They refuse hidden or disabled controls, as a user could not use them, unless "force": true.
// "returned": false in a reply means the program opened a dialog while handling the action and is still
// inside it (answer the dialog next).
//
//   ping                                        -> {pid}
//   windows      class? title? exe? pid? hidden?  top-level windows -> {windows: [info]}
//   wait_window  class? title? exe? pid? hidden? timeout=10000   first match -> info
//                info = {hwnd, class, text, id, rect: {x, y, w, h} (screen), visible, enabled, pid,
//                        parent|owner, style}
//   wait_gone    hwnd                           until destroyed or hidden -> {destroyed}
//   wait_painted pid?|hwnd? redraw=true         until no shown window of the process (of hwnd; neither: any
//                                               process) has a paint pending or under way; redraw invalidates
//                                               them all first -> {windows}
//   info|find    control                        -> info
//   children     hwnd                           all descendants -> {controls: [info + nth]}
//   close        hwnd                           WM_CLOSE, then wait for the process -> {returned, exited, exit_code}
//   wait_exit    pid                            -> {exited, exit_code}
//   send|post    control msg wparam? lparam?    a raw message -> {result} (send) or {returned} (post)
//   click        control                        BM_CLICK -> {returned}
//   click_at     control x? y? button=left|double|right|move   mouse messages at a client point
//                                               (default the centre) -> {returned}
//   get_check    control                        -> {state: 0|1|2}
//   set_check    control state                  clicks until the box shows state -> {state}
//   get_text     control                        -> {text}
//   set_text     control value                  WM_SETTEXT (edits notify EN_CHANGE) -> {returned}
//   type         control value append=false     WM_CHAR per character, through the message queue -> {returned}
//   key          control key ctrl? shift? alt?  a key press; key is a letter or digit, a name (enter, escape,
//                                               tab, space, back, delete, up, down, left, right, home, end,
//                                               f1, f5) or a virtual-key code. Plain keys are posted to the
//                                               control; with modifiers they go through SendInput to the
//                                               focused control (accelerators) -> {returned}
//   items        control first? limit?          combo or list box -> {count, items (from first, at most limit),
//                                               selected (index, or list)}
//   select       control index|item             select and notify the parent (CBN_/LBN_SELCHANGE)
//                                               -> {returned, index}
//   lv_rows      control first? limit?          list view -> {count, columns, rows: [[cell]], selected,
//                                               checked (with check boxes)}
//   lv_select    control rows: [] add=false     set the selection (LVN_ITEMCHANGED); rows: [] clears it
//                                               -> {returned, selected}
//   lv_click     control row column=0 button=left|double|right   click a cell -> {returned}
//   lv_header_click control column              click a column header (LVN_COLUMNCLICK) -> {returned}
//   tabs         control                        tab control -> {tabs, selected}
//   tab_select   control index|tab              click a tab -> {returned, selected}
//   menu_items   hwnd                           menu bar -> {items: [{text, checked, grayed, separator?,
//                                               id | items}]}
//   menu         hwnd path: [caption...]        invoke a menu item -> {returned, id}; greyed items refused
//   msgbox       hwnd                           a message box -> {hwnd, caption, text, buttons: [{id, text}]}
//   file_dialog  hwnd path? button=ok|cancel    open/save dialog: type the path, press -> {returned, closed}
//   folder_dialog hwnd path? button=ok|cancel   folder browser: select the path, press -> {returned, closed}
//   drag, popup_menu, scroll_info, scroll       mouse drags, popup menus, scroll bars: see cmd_mouse.cpp
//   mem_read, mem_write, mem_protection         another process's memory: see cmd_memory.cpp
//   tb_buttons, tb_click, sb_texts, trackbar    tool, status and track bars: see cmd_bars.cpp
//   quit                                        ends serve

#include <cstdio>
#include <map>

#include "driver.h"

namespace e2e {
namespace {

std::map<std::string, CommandEntry> AllCommands() {
  std::map<std::string, CommandEntry> all;
  for (const auto& group : {WindowCommands(), ControlCommands(), ListCommands(), MenuCommands(), DialogCommands(),
                            MouseCommands()}) {
    for (const CommandEntry& entry : group) all[entry.name] = entry;
  }
  for (const CommandEntry& entry : BarCommands()) all[entry.name] = entry;
  for (const CommandEntry& entry : MemoryCommands()) all[entry.name] = entry;
  all["ping"] = {"ping", [](const Args&) { return Json(Json::Object{{"pid", GetCurrentProcessId()}}); }};
  return all;
}

Json Failure(const std::string& why) { return Json::Object{{"ok", false}, {"error", why}}; }

Json Handle(const std::map<std::string, CommandEntry>& commands, const std::string& line) {
  std::string error;
  std::optional<Json> request = Json::Parse(line, &error);
  if (!request) return Failure("bad request: " + error);
  const Json& name = (*request)["cmd"];
  auto it = commands.find(name.kind() == Json::Kind::kString ? name.AsString() : "");
  if (it == commands.end()) return Failure("unknown command");
  try {
    Args args(*request);
    long long timeout = args.Int("timeout", it->second.defaultTimeoutMs);
    if (timeout < 0 || timeout > 24LL * 3600 * 1000) throw CommandError("timeout must be 0..86400000 ms");
    BeginCommand(static_cast<DWORD>(timeout));
    Json::Object reply = it->second.run(args).AsObject();
    reply["ok"] = true;
    return reply;
  } catch (const std::exception& e) {
    return Failure(e.what());
  }
}

void WriteLine(const std::string& text) {
  std::string line = text + "\n";
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

// Reads one line of raw bytes (UTF-8) from stdin; false at end of input.
bool ReadLine(std::string& line) {
  static std::string pending;
  for (;;) {
    size_t newline = pending.find('\n');
    if (newline != std::string::npos) {
      line = pending.substr(0, newline);
      pending.erase(0, newline + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return true;
    }
    char chunk[4096];
    DWORD got = 0;
    if (!ReadFile(GetStdHandle(STD_INPUT_HANDLE), chunk, sizeof chunk, &got, nullptr) || got == 0) return false;
    pending.append(chunk, got);
  }
}

int Serve() {
  const auto commands = AllCommands();
  std::string line;
  while (ReadLine(line)) {
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    std::optional<Json> request = Json::Parse(line, nullptr);
    if (request && (*request)["cmd"].kind() == Json::Kind::kString && (*request)["cmd"].AsString() == "quit") {
      WriteLine(Json(Json::Object{{"ok", true}}).Dump());
      break;
    }
    WriteLine(Handle(commands, line).Dump());
  }
  return 0;
}

// Any window keeps this process counted as a user of the desktop.
int Hold() {
  CreateWindowExW(0, L"Static", L"e2e-driver hold", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  return 0;
}

}  // namespace
}  // namespace e2e

int wmain(int argc, wchar_t** argv) {
  if (argc == 2 && std::wstring(argv[1]) == L"serve") return e2e::Serve();
  if (argc == 2 && std::wstring(argv[1]) == L"hold") return e2e::Hold();
  if (argc == 2) {
    e2e::Json reply = e2e::Handle(e2e::AllCommands(), e2e::Utf8(argv[1]));
    e2e::WriteLine(reply.Dump());
    return reply["ok"].AsBool() ? 0 : 1;
  }
  std::fputs("usage: e2e-driver serve | hold | '{\"cmd\": ...}'\n", stderr);
  return 2;
}
