#include "driver.h"

#include <atomic>
#include <cwctype>
#include <memory>
#include <set>
#include <thread>

namespace e2e {

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(n, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string out(n, '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr, nullptr);
  return out;
}

std::wstring PlainCaption(const std::wstring& caption) {
  std::wstring out;
  for (size_t i = 0; i < caption.size() && caption[i] != L'\t'; ++i) {
    if (caption[i] == L'&') {
      if (i + 1 < caption.size() && caption[i + 1] == L'&') out += caption[++i];
      continue;
    }
    out += caption[i];
  }
  size_t first = out.find_first_not_of(L" \r\n");
  size_t last = out.find_last_not_of(L" \r\n");
  return first == std::wstring::npos ? std::wstring() : out.substr(first, last - first + 1);
}

namespace {

std::wstring Squeezed(const std::wstring& caption) {
  std::wstring s = PlainCaption(caption);
  std::erase_if(s, [](wchar_t c) { return std::iswspace(c) || c == L'\x3000'; });
  return s;
}

// "打开(&O)" -> "打开": Chinese captions carry their mnemonic as a bracketed letter.
std::wstring WithoutMnemonicGroup(const std::wstring& caption) {
  std::wstring out = caption;
  for (size_t at = out.find(L"(&"); at != std::wstring::npos; at = out.find(L"(&", at)) {
    if (at + 3 < out.size() && out[at + 3] == L')') {
      out.erase(at, 4);
    } else {
      at += 2;
    }
  }
  return out;
}

}  // namespace

bool CaptionMatches(const std::wstring& caption, const std::wstring& wanted) {
  if (Squeezed(caption) == Squeezed(wanted)) return true;
  return WithoutMnemonicGroup(wanted) == wanted && Squeezed(WithoutMnemonicGroup(caption)) == Squeezed(wanted);
}

std::string Args::Str(const char* key) const {
  const Json& v = j_[key];
  if (v.kind() != Json::Kind::kString) throw CommandError(std::string("missing string argument \"") + key + "\"");
  return v.AsString();
}

std::string Args::Str(const char* key, const std::string& fallback) const { return Has(key) ? Str(key) : fallback; }

long long Args::Int(const char* key) const {
  const Json& v = j_[key];
  if (v.kind() != Json::Kind::kNumber) throw CommandError(std::string("missing number argument \"") + key + "\"");
  return static_cast<long long>(v.AsNumber());
}

long long Args::Int(const char* key, long long fallback) const { return Has(key) ? Int(key) : fallback; }

bool Args::Bool(const char* key, bool fallback) const {
  const Json& v = j_[key];
  if (v.IsNull()) return fallback;
  if (v.kind() != Json::Kind::kBool) throw CommandError(std::string("argument \"") + key + "\" must be true or false");
  return v.AsBool();
}

HWND Args::Hwnd(const char* key) const {
  HWND hwnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(Int(key)));
  if (!IsWindow(hwnd)) throw CommandError("no window " + std::to_string(Int(key)) + " (it was closed?)");
  return hwnd;
}

namespace {

// The serve loop handles one command at a time on its own thread; worker threads never read these.
DWORD gCommandStart = 0;
DWORD gCommandTimeoutMs = kDefaultTimeoutMs;

}  // namespace

void BeginCommand(DWORD timeoutMs) {
  gCommandStart = GetTickCount();
  gCommandTimeoutMs = timeoutMs;
}

DWORD CommandTimeoutMs() { return gCommandTimeoutMs; }

DWORD LeftMs() {
  DWORD spent = GetTickCount() - gCommandStart;
  return spent >= gCommandTimeoutMs ? 0 : gCommandTimeoutMs - spent;
}

DWORD RemainingMs() {
  DWORD left = LeftMs();
  if (left == 0) throw CommandError("the command's timeout of " + std::to_string(gCommandTimeoutMs) + " ms ran out");
  return left;
}

LRESULT SendTo(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  return SendTo(hwnd, msg, wparam, lparam, RemainingMs());
}

LRESULT SendTo(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, DWORD timeoutMs) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(hwnd, msg, wparam, lparam, SMTO_ABORTIFHUNG, timeoutMs, &result)) {
    throw CommandError("window " + std::to_string(reinterpret_cast<uintptr_t>(hwnd)) + " did not answer message " +
                       std::to_string(msg) + " within " + std::to_string(timeoutMs) + " ms");
  }
  return static_cast<LRESULT>(result);
}

std::wstring ClassOf(HWND hwnd) {
  wchar_t name[256] = {};
  GetClassNameW(hwnd, name, 256);
  return name;
}

std::wstring TextOf(HWND hwnd) {
  // A top-level caption is read without a message, so a hung program cannot stall a window search.
  if (!(GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD)) {
    // (GetWindowTextLength would send WM_GETTEXTLENGTH.)
    wchar_t caption[1024] = {};
    GetWindowTextW(hwnd, caption, 1024);
    return caption;
  }
  LRESULT length = SendTo(hwnd, WM_GETTEXTLENGTH, 0, 0);
  if (length <= 0) return {};
  // The length may be counted in bytes of a multi-byte text: ask for enough room either way.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  LRESULT got = SendTo(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(got < 0 ? 0 : std::min(static_cast<size_t>(got), text.size() - 1));
  return text;
}

DWORD ProcessOf(HWND hwnd) {
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  return pid;
}

Json Rect(const RECT& r) {
  return Json::Object{{"x", r.left}, {"y", r.top}, {"w", r.right - r.left}, {"h", r.bottom - r.top}};
}

// The name a program gave a control (winui keeps it as a global atom in a
// window property, so another process can read it).
constexpr wchar_t kNameProperty[] = L"VellumryName";

ATOM NameAtomOf(HWND hwnd) { return static_cast<ATOM>(reinterpret_cast<uintptr_t>(GetPropW(hwnd, kNameProperty))); }

std::wstring NameOf(HWND hwnd) {
  ATOM atom = NameAtomOf(hwnd);
  if (!atom) return {};
  wchar_t name[256] = {};
  UINT n = GlobalGetAtomNameW(atom, name, 256);
  return std::wstring(name, n);
}

Json WindowInfo(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  bool child = (style & WS_CHILD) != 0;
  HWND related = child ? GetParent(hwnd) : GetWindow(hwnd, GW_OWNER);
  return Json::Object{
      {"hwnd", reinterpret_cast<uintptr_t>(hwnd)},
      {"class", Utf8(ClassOf(hwnd))},
      {"text", Utf8(TextOf(hwnd))},
      {"name", Utf8(NameOf(hwnd))},
      {"id", child ? GetDlgCtrlID(hwnd) : 0},
      {"rect", Rect(r)},
      {"visible", IsWindowVisible(hwnd) != 0},
      {"enabled", IsWindowEnabled(hwnd) != 0},
      {"pid", ProcessOf(hwnd)},
      {child ? "parent" : "owner", reinterpret_cast<uintptr_t>(related)},
      {"style", static_cast<unsigned long>(static_cast<DWORD>(style))},
  };
}

namespace {

// Named callbacks, not lambdas: on 32-bit Windows a lambda does not convert to a stdcall function pointer.
struct WindowSearch {
  DWORD pid;  // 0: any process
  std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM lp) {
  auto* search = reinterpret_cast<WindowSearch*>(lp);
  if (search->pid == 0 || ProcessOf(hwnd) == search->pid) search->found.push_back(hwnd);
  return TRUE;
}

}  // namespace

std::vector<HWND> TopLevelWindows(DWORD pid) {
  WindowSearch search{pid, {}};
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::vector<HWND> Descendants(HWND parent) {
  WindowSearch search{0, {}};
  EnumChildWindows(parent, CollectWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

namespace {

// A worker's own limit: long, since the handler may legitimately sit in a dialog the test is answering.
constexpr DWORD kWorkerTimeoutMs = 120000;

// Windows that come and go while a control is used and are no sign of a dialog.
bool IsTransient(HWND hwnd) {
  static const std::set<std::wstring> kTransient = {
      L"tooltips_class32", L"ComboLBox", L"#32768", L"IME", L"SysShadow", L"Auto-Suggest Dropdown"};
  return kTransient.count(ClassOf(hwnd)) != 0;
}

std::set<HWND> VisibleWindows(DWORD pid) {
  std::set<HWND> out;
  for (HWND hwnd : TopLevelWindows(pid)) {
    if (IsWindowVisible(hwnd) && !IsTransient(hwnd)) out.insert(hwnd);
  }
  return out;
}

bool OpenedSince(DWORD pid, const std::set<HWND>& before) {
  for (HWND hwnd : VisibleWindows(pid)) {
    if (!before.count(hwnd)) return true;
  }
  return false;
}

bool ProcessExited(HANDLE process) { return process && WaitForSingleObject(process, 0) == WAIT_OBJECT_0; }

std::string DescribeControlQuery(const Args& args) {
  std::string what = "control";
  if (args.Has("name")) what += " name \"" + args.Str("name") + "\"";
  if (args.Has("id")) what += " id " + std::to_string(args.Int("id"));
  if (args.Has("class")) what += " class \"" + args.Str("class") + "\"";
  if (args.Has("caption")) what += " caption \"" + args.Str("caption") + "\"";
  if (args.Has("nth")) what += " nth " + std::to_string(args.Int("nth"));
  return what;
}

HWND FindControlOnce(HWND parent, const Args& args) {
  long long wanted = args.Int("nth", 0);
  // A page has hundreds of controls: compare names by their atom, one lookup per control instead of two.
  ATOM name = 0;
  if (args.Has("name")) {
    name = GlobalFindAtomW(Wide(args.Str("name")).c_str());
    if (!name) return nullptr;  // no window has that name (yet)
  }
  std::wstring cls = Wide(args.Str("class", "")), caption = Wide(args.Str("caption", ""));
  for (HWND hwnd : Descendants(parent)) {
    if (args.Has("id") && GetDlgCtrlID(hwnd) != args.Int("id")) continue;
    // (Atoms ignore case; the name itself is compared for the few that match.)
    if (name && (NameAtomOf(hwnd) != name || NameOf(hwnd) != Wide(args.Str("name")))) continue;
    if (args.Has("class") && _wcsicmp(ClassOf(hwnd).c_str(), cls.c_str()) != 0) continue;
    if (args.Has("caption") && !CaptionMatches(TextOf(hwnd), caption)) continue;
    if (wanted-- == 0) return hwnd;
  }
  return nullptr;
}

}  // namespace

HWND ResolveControl(const Args& args) {
  HWND parent = args.Hwnd();
  if (!args.Has("id") && !args.Has("name") && !args.Has("class") && !args.Has("caption")) return parent;
  for (;;) {
    if (HWND found = FindControlOnce(parent, args)) return found;
    DWORD left = LeftMs();
    if (left == 0) break;
    Sleep(std::min<DWORD>(left, 50));
  }
  throw CommandError("no " + DescribeControlQuery(args) + " in window " +
                     std::to_string(reinterpret_cast<uintptr_t>(parent)));
}

void RequireOperable(HWND control, const Args& args) {
  if (args.Bool("force", false)) return;
  if (!IsWindowVisible(control)) throw CommandError("control \"" + Utf8(TextOf(control)) + "\" is hidden");
  if (!IsWindowEnabled(control)) throw CommandError("control \"" + Utf8(TextOf(control)) + "\" is disabled");
}

bool Act(DWORD pid, const std::function<void()>& send, DWORD timeoutMs) {
  std::set<HWND> before = VisibleWindows(pid);
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
  auto done = std::make_shared<std::atomic<bool>>(false);
  // Detached: when the handler opens a modal dialog the send only returns once the dialog closes, and the
  // test goes on to answer that dialog meanwhile. The thread owns copies of everything it uses.
  std::thread([done, send] {
    send();
    *done = true;
  }).detach();
  DWORD start = GetTickCount();
  bool returned = false;
  for (;;) {
    if (*done || ProcessExited(process)) {
      returned = true;
      break;
    }
    if (OpenedSince(pid, before)) break;
    if (GetTickCount() - start >= timeoutMs) {
      if (process) CloseHandle(process);
      throw CommandError("the program was still handling the message after " + std::to_string(timeoutMs) + " ms");
    }
    Sleep(10);
  }
  if (process) CloseHandle(process);
  return returned;
}

bool ActMessage(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, DWORD timeoutMs) {
  return Act(
      ProcessOf(hwnd), [=] { SendMessageW(hwnd, msg, wparam, lparam); }, timeoutMs);
}

bool SettleAfterPost(HWND hwnd, int posted, DWORD timeoutMs) {
  DWORD pid = ProcessOf(hwnd);
  std::set<HWND> before = VisibleWindows(pid);
  // A thread handles sent messages before it takes the next posted one, so each answered round trip means
  // at least one more posted message has been taken off the queue and handled. Dialogs answer too.
  bool returned = Act(
      pid,
      [=] {
        for (int round = 0; round <= posted && IsWindow(hwnd); ++round) {
          DWORD_PTR ignored = 0;
          if (!SendMessageTimeoutW(hwnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kWorkerTimeoutMs, &ignored)) break;
        }
      },
      timeoutMs);
  return returned && !OpenedSince(pid, before);
}

ProcessHandle::ProcessHandle(DWORD pid) {
  handle_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_QUERY_INFORMATION |
                            PROCESS_CREATE_THREAD | SYNCHRONIZE,
                        FALSE, pid);
  if (!handle_) throw CommandError("cannot open process " + std::to_string(pid));
}

ProcessHandle::~ProcessHandle() { CloseHandle(handle_); }

RemoteBuffer::RemoteBuffer(HANDLE process, size_t size) : process_(process), size_(size) {
  address_ = VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (!address_) throw CommandError("cannot allocate memory in the target process");
}

RemoteBuffer::~RemoteBuffer() {
  if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
}

void RemoteBuffer::Write(const void* data, size_t size, size_t offset) {
  SIZE_T written = 0;
  if (offset + size > size_ || !WriteProcessMemory(process_, At(offset), data, size, &written) || written != size) {
    throw CommandError("cannot write to the target process");
  }
}

void RemoteBuffer::Read(void* data, size_t size, size_t offset) const {
  SIZE_T read = 0;
  if (offset + size > size_ || !ReadProcessMemory(process_, At(offset), data, size, &read) || read != size) {
    throw CommandError("cannot read from the target process");
  }
}

}  // namespace e2e
