// Shared pieces of the e2e driver: argument access, text conversion, window facts, and acting on another
// process's windows without ever blocking on it.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "json.h"
#include "win32.h"

namespace e2e {

// A command's failure; the serve loop turns it into {"ok":false,"error":...}.
class CommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);
// Caption as a user reads it: no "&" mnemonics (a "&&" stays one "&"), no accelerator text after a tab, trimmed.
std::wstring PlainCaption(const std::wstring& caption);
// Loose caption match for buttons, menus, items and tabs: PlainCaption equality, ignoring spaces inside
// ("确  定") and, when one side has none, a bracketed mnemonic ("打开(&O)" matches "打开").
bool CaptionMatches(const std::wstring& caption, const std::wstring& wanted);

// Typed access to a request's members, with the errors a test author needs to see.
class Args {
 public:
  explicit Args(const Json& request) : j_(request) {}
  bool Has(const char* key) const { return !j_[key].IsNull(); }
  const Json& Raw(const char* key) const { return j_[key]; }
  std::string Str(const char* key) const;
  std::string Str(const char* key, const std::string& fallback) const;
  long long Int(const char* key) const;
  long long Int(const char* key, long long fallback) const;
  bool Bool(const char* key, bool fallback) const;
  HWND Hwnd(const char* key = "hwnd") const;

 private:
  const Json& j_;
};

constexpr DWORD kDefaultTimeoutMs = 5000;
// Commands that read or search a whole list send a message or two per item, and a list of all officers has
// hundreds of items.
constexpr DWORD kListTimeoutMs = 30000;

// A command's "timeout" is the budget of everything it does: its waits, the messages it sends and the actions
// it takes. The serve loop starts the clock; waits inside a command take what is left.
void BeginCommand(DWORD timeoutMs);
DWORD CommandTimeoutMs();
// Milliseconds left of the current command's budget: LeftMs gives 0 when it is spent, RemainingMs throws.
DWORD LeftMs();
DWORD RemainingMs();

// SendMessageTimeout that throws when the window does not answer within the command's remaining time (or the
// given limit).
LRESULT SendTo(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
LRESULT SendTo(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, DWORD timeoutMs);
std::wstring ClassOf(HWND hwnd);
std::wstring TextOf(HWND hwnd);
DWORD ProcessOf(HWND hwnd);
Json Rect(const RECT& r);
Json WindowInfo(HWND hwnd);
std::vector<HWND> TopLevelWindows(DWORD pid);  // pid 0: every process
std::vector<HWND> Descendants(HWND parent);

// The control a request names: "hwnd" itself, or, when any of "name", "id", "class", "caption" is given, the
// "nth" (default 0) matching descendant of "hwnd", waiting within the command's budget for it to appear.
HWND ResolveControl(const Args& args);
// Users cannot operate hidden or disabled controls; neither may a test unless it says "force":true.
void RequireOperable(HWND control, const Args& args);

// Runs `send` (a blocking SendMessage to a window of `pid`) on a worker thread and waits until it returns,
// or until the target shows a new top-level window (a modal dialog or message box is up and the handler is
// still inside it), or until the target exits, or the timeout passes (an error).
// Returns true when the handler returned.
bool Act(DWORD pid, const std::function<void()>& send, DWORD timeoutMs);
// Act for one message to `hwnd`.
bool ActMessage(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, DWORD timeoutMs);
// Posted messages (keys, so that accelerators and dialog navigation see them) have no reply: wait until the
// target has taken `posted` messages off its queue and handled them. False when a new window opened.
bool SettleAfterPost(HWND hwnd, int posted, DWORD timeoutMs);
// A mouse click as the control's window procedure sees it, at a client point: "left", "double", "right", or
// "move" (pointer movement only). Returns false when a handler opened a dialog and is still inside it.
bool ClickAt(HWND hwnd, POINT client, const std::string& button, DWORD timeoutMs);

// The target process of a window, opened for memory access and remote threads; closed on destruction.
class ProcessHandle {
 public:
  explicit ProcessHandle(DWORD pid);
  ~ProcessHandle();
  ProcessHandle(const ProcessHandle&) = delete;
  ProcessHandle& operator=(const ProcessHandle&) = delete;
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_ = nullptr;
};

// Memory in another process, for messages whose parameters point at structures (LVM_GETITEMTEXTW,
// TCM_GETITEMRECT...): pointers are not marshalled across processes.
class RemoteBuffer {
 public:
  RemoteBuffer(HANDLE process, size_t size);
  ~RemoteBuffer();
  RemoteBuffer(const RemoteBuffer&) = delete;
  RemoteBuffer& operator=(const RemoteBuffer&) = delete;
  void* address() const { return address_; }
  LPARAM lparam() const { return reinterpret_cast<LPARAM>(address_); }
  // Address of an offset inside the buffer, as the target sees it.
  void* At(size_t offset) const { return static_cast<char*>(address_) + offset; }
  void Write(const void* data, size_t size, size_t offset = 0);
  void Read(void* data, size_t size, size_t offset = 0) const;
  // Leaves the memory to the target: used when a handler that may still read it is inside a dialog.
  void Abandon() { address_ = nullptr; }

 private:
  HANDLE process_;
  void* address_ = nullptr;
  size_t size_;
};

// A menu bar, or an open popup menu's window (class #32768), as the program's menu reader sees it: its items
// depth-first.
struct MenuEntry {
  int depth;
  UINT id;
  bool checked, grayed, popup, separator;
  std::wstring caption;
};
std::vector<MenuEntry> ReadMenuEntries(HWND hwnd);

// Command groups, each registering its commands.
using Command = Json (*)(const Args&);
struct CommandEntry {
  const char* name;
  Command run;
  DWORD defaultTimeoutMs = kDefaultTimeoutMs;  // when the request has no "timeout"
};
std::vector<CommandEntry> WindowCommands();
std::vector<CommandEntry> ControlCommands();
std::vector<CommandEntry> ListCommands();
std::vector<CommandEntry> MenuCommands();
std::vector<CommandEntry> DialogCommands();
std::vector<CommandEntry> MemoryCommands();  // another process's memory (cmd_memory.cpp)
std::vector<CommandEntry> BarCommands();  // tool, status and track bars (cmd_bars.cpp)
std::vector<CommandEntry> MouseCommands();

}  // namespace e2e
