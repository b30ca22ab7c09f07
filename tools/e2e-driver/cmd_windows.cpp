// Finding top-level windows and their controls, closing windows, waiting for processes, raw messages.
#include <map>

#include "driver.h"

namespace e2e {
namespace {

// A top-level window filter: "class" (exact), "title" (substring of the caption), "exe" (image file name,
// any case), "pid"; hidden windows only with "hidden":true.
class WindowFilter {
 public:
  explicit WindowFilter(const Args& args)
      : cls_(Wide(args.Str("class", ""))),
        title_(Wide(args.Str("title", ""))),
        exe_(Wide(args.Str("exe", ""))),
        pid_(static_cast<DWORD>(args.Int("pid", 0))),
        hidden_(args.Bool("hidden", false)) {}

  std::vector<HWND> Matching() {
    std::vector<HWND> out;
    for (HWND hwnd : TopLevelWindows(pid_)) {
      if (Matches(hwnd)) out.push_back(hwnd);
    }
    return out;
  }

 private:
  bool Matches(HWND hwnd) {
    if (!hidden_ && !IsWindowVisible(hwnd)) return false;
    if (!cls_.empty() && ClassOf(hwnd) != cls_) return false;
    if (!exe_.empty() && _wcsicmp(ImageName(ProcessOf(hwnd)).c_str(), exe_.c_str()) != 0) return false;
    // The caption last: the others need no message to the target.
    return title_.empty() || TextOf(hwnd).find(title_) != std::wstring::npos;
  }

  std::wstring ImageName(DWORD pid) {
    auto it = images_.find(pid);
    if (it != images_.end()) return it->second;
    std::wstring name;
    if (HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid)) {
      wchar_t path[MAX_PATH] = {};
      DWORD size = MAX_PATH;
      if (QueryFullProcessImageNameW(process, 0, path, &size)) name = path;
      CloseHandle(process);
    }
    size_t slash = name.find_last_of(L"\\/");
    if (slash != std::wstring::npos) name = name.substr(slash + 1);
    return images_[pid] = name;
  }

  std::wstring cls_, title_, exe_;
  DWORD pid_;
  bool hidden_;
  std::map<DWORD, std::wstring> images_;
};

Json Windows(const Args& args) {
  Json::Array list;
  for (HWND hwnd : WindowFilter(args).Matching()) list.push_back(WindowInfo(hwnd));
  return Json::Object{{"windows", list}};
}

Json WaitWindow(const Args& args) {
  WindowFilter filter(args);
  for (;;) {
    std::vector<HWND> found = filter.Matching();
    if (!found.empty()) return WindowInfo(found.front());
    DWORD left = LeftMs();
    if (left == 0) throw CommandError("no such window after " + std::to_string(CommandTimeoutMs()) + " ms");
    Sleep(std::min<DWORD>(left, 50));
  }
}

Json WaitGone(const Args& args) {
  HWND hwnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(args.Int("hwnd")));
  while (IsWindow(hwnd) && IsWindowVisible(hwnd)) {
    DWORD left = LeftMs();
    if (left == 0) throw CommandError("the window is still shown after " + std::to_string(CommandTimeoutMs()) + " ms");
    Sleep(std::min<DWORD>(left, 20));
  }
  return Json::Object{{"destroyed", !IsWindow(hwnd)}};
}

Json Info(const Args& args) { return WindowInfo(ResolveControl(args)); }

Json Children(const Args& args) {
  HWND parent = args.Hwnd();
  Json::Array list;
  std::map<std::wstring, int> perClass;
  for (HWND hwnd : Descendants(parent)) {
    Json::Object info = WindowInfo(hwnd).AsObject();
    info["nth"] = perClass[ClassOf(hwnd)]++;  // what find takes with this class
    list.push_back(info);
  }
  return Json::Object{{"controls", list}};
}

// Waits for a process to end; the exit code is what a test checks after a clean close.
Json WaitForExit(HANDLE process, DWORD timeoutMs) {
  bool exited = WaitForSingleObject(process, timeoutMs) == WAIT_OBJECT_0;
  DWORD code = 0;
  if (exited) GetExitCodeProcess(process, &code);
  return Json::Object{{"exited", exited}, {"exit_code", exited ? Json(code) : Json()}};
}

HANDLE OpenForExit(DWORD pid) {
  HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (!process) throw CommandError("no process " + std::to_string(pid));
  return process;
}

Json Close(const Args& args) {
  HWND hwnd = args.Hwnd();
  HANDLE process = OpenForExit(ProcessOf(hwnd));
  bool returned = false;
  try {
    returned = ActMessage(hwnd, WM_CLOSE, 0, 0, RemainingMs());
  } catch (...) {
    CloseHandle(process);
    throw;
  }
  // A program that asks before closing has a dialog up now: report it instead of waiting for the exit.
  Json::Object out = returned ? WaitForExit(process, LeftMs()).AsObject() : Json::Object{{"exited", false}};
  CloseHandle(process);
  out["returned"] = returned;
  return out;
}

Json WaitExit(const Args& args) {
  HANDLE process = OpenForExit(static_cast<DWORD>(args.Int("pid")));
  Json out = WaitForExit(process, RemainingMs());
  CloseHandle(process);
  return out;
}

Json Send(const Args& args) {
  HWND hwnd = ResolveControl(args);
  return Json::Object{
      {"result", static_cast<long long>(
                     SendTo(hwnd, static_cast<UINT>(args.Int("msg")), static_cast<WPARAM>(args.Int("wparam", 0)),
                            static_cast<LPARAM>(args.Int("lparam", 0)), RemainingMs()))}};
}

Json Post(const Args& args) {
  HWND hwnd = ResolveControl(args);
  if (!PostMessageW(hwnd, static_cast<UINT>(args.Int("msg")), static_cast<WPARAM>(args.Int("wparam", 0)),
                    static_cast<LPARAM>(args.Int("lparam", 0)))) {
    throw CommandError("PostMessage failed");
  }
  return Json::Object{{"returned", SettleAfterPost(hwnd, 1, RemainingMs())}};
}

// Shown windows, top-level and child, of one process (0: every process).
std::vector<HWND> ShownWindows(DWORD pid) {
  std::vector<HWND> out;
  for (HWND top : TopLevelWindows(pid)) {
    if (!IsWindowVisible(top)) continue;
    out.push_back(top);
    for (HWND child : Descendants(top)) {
      if (IsWindowVisible(child)) out.push_back(child);
    }
  }
  return out;
}

HWND FirstUnpainted(const std::vector<HWND>& windows) {
  for (HWND hwnd : windows) {
    if (IsWindow(hwnd) && IsWindowVisible(hwnd) && GetUpdateRect(hwnd, nullptr, FALSE)) return hwnd;
  }
  return nullptr;
}

// A round trip to every thread that owns one of the windows: BeginPaint empties the update region when a
// paint starts, so only the thread's next message shows that the paint has ended.
void RoundTrips(const std::vector<HWND>& windows) {
  std::map<DWORD, HWND> threads;
  for (HWND hwnd : windows) threads.emplace(GetWindowThreadProcessId(hwnd, nullptr), hwnd);
  for (const auto& [thread, hwnd] : threads) {
    DWORD_PTR ignored = 0;
    if (IsWindow(hwnd) && !SendMessageTimeoutW(hwnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, LeftMs(), &ignored) &&
        IsWindow(hwnd)) {
      throw CommandError("window " + std::to_string(reinterpret_cast<uintptr_t>(hwnd)) + " (" +
                         Utf8(ClassOf(hwnd)) + ") is still busy painting after " + std::to_string(CommandTimeoutMs()) +
                         " ms");
    }
  }
}

// Until every shown window of the process has painted itself completely: a screenshot taken earlier shows
// whatever the last paint left, which under a slow start can be a window without its tabs or half its
// controls. Everything is invalidated first, so a paint that came before the data it shows is redone too.
Json WaitPainted(const Args& args) {
  DWORD pid = args.Has("hwnd") ? ProcessOf(args.Hwnd()) : static_cast<DWORD>(args.Int("pid", 0));
  std::vector<HWND> windows = ShownWindows(pid);
  if (args.Bool("redraw", true)) {
    for (HWND hwnd : windows) {
      if (!(GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD)) {
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
      }
    }
  }
  for (;;) {
    windows = ShownWindows(pid);
    HWND pending = FirstUnpainted(windows);
    if (!pending) {
      RoundTrips(windows);
      // A paint may have invalidated another window (a label that resizes, a list that scrolls).
      windows = ShownWindows(pid);
      pending = FirstUnpainted(windows);
      if (!pending) return Json::Object{{"windows", static_cast<unsigned long long>(windows.size())}};
    }
    DWORD left = LeftMs();
    if (left == 0) {
      throw CommandError("window " + std::to_string(reinterpret_cast<uintptr_t>(pending)) + " (" +
                         Utf8(ClassOf(pending)) + ") still has a paint pending after " +
                         std::to_string(CommandTimeoutMs()) + " ms");
    }
    Sleep(std::min<DWORD>(left, 10));
  }
}

}  // namespace

std::vector<CommandEntry> WindowCommands() {
  return {{"windows", Windows},
          {"wait_window", WaitWindow, 10000},
          {"wait_gone", WaitGone},
          {"wait_painted", WaitPainted},
          {"info", Info},
          {"find", Info},
          {"children", Children, kListTimeoutMs},
          {"close", Close},
          {"wait_exit", WaitExit},
          {"send", Send},
          {"post", Post}};
}

}  // namespace e2e
