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

bool Expired(DWORD start, DWORD timeoutMs) { return GetTickCount() - start >= timeoutMs; }

Json Windows(const Args& args) {
  Json::Array list;
  for (HWND hwnd : WindowFilter(args).Matching()) list.push_back(WindowInfo(hwnd));
  return Json::Object{{"windows", list}};
}

Json WaitWindow(const Args& args) {
  DWORD timeout = args.TimeoutMs(10000), start = GetTickCount();
  WindowFilter filter(args);
  for (;;) {
    std::vector<HWND> found = filter.Matching();
    if (!found.empty()) return WindowInfo(found.front());
    if (Expired(start, timeout)) throw CommandError("no such window after " + std::to_string(timeout) + " ms");
    Sleep(50);
  }
}

Json WaitGone(const Args& args) {
  HWND hwnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(args.Int("hwnd")));
  DWORD timeout = args.TimeoutMs(kDefaultTimeoutMs), start = GetTickCount();
  while (IsWindow(hwnd) && IsWindowVisible(hwnd)) {
    if (Expired(start, timeout))
      throw CommandError("the window is still shown after " + std::to_string(timeout) + " ms");
    Sleep(20);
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
  DWORD timeout = args.TimeoutMs(kDefaultTimeoutMs);
  bool returned = false;
  try {
    returned = ActMessage(hwnd, WM_CLOSE, 0, 0, timeout);
  } catch (...) {
    CloseHandle(process);
    throw;
  }
  // A program that asks before closing has a dialog up now: report it instead of waiting for the exit.
  Json::Object out = returned ? WaitForExit(process, timeout).AsObject() : Json::Object{{"exited", false}};
  CloseHandle(process);
  out["returned"] = returned;
  return out;
}

Json WaitExit(const Args& args) {
  HANDLE process = OpenForExit(static_cast<DWORD>(args.Int("pid")));
  Json out = WaitForExit(process, args.TimeoutMs(kDefaultTimeoutMs));
  CloseHandle(process);
  return out;
}

Json Send(const Args& args) {
  HWND hwnd = ResolveControl(args);
  return Json::Object{
      {"result", static_cast<long long>(
                     SendTo(hwnd, static_cast<UINT>(args.Int("msg")), static_cast<WPARAM>(args.Int("wparam", 0)),
                            static_cast<LPARAM>(args.Int("lparam", 0)), args.TimeoutMs(kDefaultTimeoutMs)))}};
}

Json Post(const Args& args) {
  HWND hwnd = ResolveControl(args);
  if (!PostMessageW(hwnd, static_cast<UINT>(args.Int("msg")), static_cast<WPARAM>(args.Int("wparam", 0)),
                    static_cast<LPARAM>(args.Int("lparam", 0)))) {
    throw CommandError("PostMessage failed");
  }
  return Json::Object{{"returned", SettleAfterPost(hwnd, 1, args.TimeoutMs(kDefaultTimeoutMs))}};
}

}  // namespace

std::vector<CommandEntry> WindowCommands() {
  return {{"windows", Windows},    {"wait_window", WaitWindow},
          {"wait_gone", WaitGone}, {"info", Info},
          {"find", Info},          {"children", Children},
          {"close", Close},        {"wait_exit", WaitExit},
          {"send", Send},          {"post", Post}};
}

}  // namespace e2e
