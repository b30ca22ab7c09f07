// startup-probe: the start-up benchmark's stopwatch, run once per benchmark so that its own start costs nothing.
//
//   startup-probe serve   reads requests from stdin, one per line: CLASS<TAB>EXE<TAB>FOLDER
//                         starts EXE in FOLDER, waits until a visible top-level window of class CLASS belongs to
//                         it, ends the process, and answers "ok MILLISECONDS" (or "error REASON")
//
// The clock starts just before CreateProcessW and stops when the window is first seen visible. The window list is
// polled every millisecond: a hook would save the polling but out-of-process window events are not dependable under
// Wine, and a poll costs a few microseconds against start-ups of hundreds of milliseconds.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr DWORD kTimeoutMs = 60000;

double Millis(LARGE_INTEGER from, LARGE_INTEGER to, LARGE_INTEGER frequency) {
  return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

bool HasVisibleWindow(const std::wstring& className, DWORD pid) {
  HWND hwnd = nullptr;
  while ((hwnd = FindWindowExW(nullptr, hwnd, className.c_str(), nullptr)) != nullptr) {
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    if (owner == pid && IsWindowVisible(hwnd)) return true;
  }
  return false;
}

std::wstring Widen(const std::string& utf8) {
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

std::vector<std::wstring> Fields(const std::string& line) {
  std::vector<std::wstring> fields;
  size_t start = 0;
  for (;;) {
    size_t tab = line.find('\t', start);
    fields.push_back(Widen(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start)));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

std::string Measure(const std::wstring& className, const std::wstring& exe, const std::wstring& folder) {
  LARGE_INTEGER frequency, started, now;
  QueryPerformanceFrequency(&frequency);
  std::wstring commandLine = L"\"" + exe + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  QueryPerformanceCounter(&started);
  if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.empty() ? nullptr : folder.c_str(), &si, &pi))
    return "error cannot start (" + std::to_string(GetLastError()) + ")";
  std::string reply;
  for (;;) {
    bool shown = HasVisibleWindow(className, pi.dwProcessId);
    QueryPerformanceCounter(&now);
    double ms = Millis(started, now, frequency);
    if (shown) {
      char text[32];
      std::snprintf(text, sizeof text, "ok %.2f", ms);
      reply = text;
      break;
    }
    if (WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0) {
      DWORD code = 0;
      GetExitCodeProcess(pi.hProcess, &code);
      reply = "error exited with " + std::to_string(code) + " before showing its window";
      break;
    }
    if (ms > kTimeoutMs) {
      reply = "error no window after " + std::to_string(kTimeoutMs) + " ms";
      break;
    }
    Sleep(1);
  }
  TerminateProcess(pi.hProcess, 0);
  WaitForSingleObject(pi.hProcess, 10000);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return reply;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2 || std::wstring(argv[1]) != L"serve") {
    std::fputs("usage: startup-probe serve   (requests on stdin: CLASS<TAB>EXE<TAB>FOLDER)\n", stderr);
    return 2;
  }
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, stdin)) {
    std::string line = buffer;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line.empty()) continue;
    auto fields = Fields(line);
    std::string reply = fields.size() == 3 ? Measure(fields[0], fields[1], fields[2]) : "error bad request";
    std::printf("%s\n", reply.c_str());
    std::fflush(stdout);
  }
  return 0;
}
