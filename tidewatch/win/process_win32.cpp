/*
 * Implements model::ProcessAccess over Win32. A process is found either by the class of one of its
 * top-level windows or in a snapshot of all processes. Open then keeps one handle to it, and Read,
 * Write, Query and Protect all go through that handle. Each memory call returns false or nullopt
 * while no handle is open. Opening again, or destroying the object, closes the earlier handle
 * first.
 */
#include "tidewatch/win/process_win32.h"

#include <tlhelp32.h>

#include "winui/text.h"

namespace tidewatch::win {

namespace {
// Turns a game address into the pointer type the Win32 memory calls take. The pointer is only
// handed to those calls and is never dereferenced in this process.
void* At(model::GameAddress address) { return reinterpret_cast<void*>(static_cast<uintptr_t>(address)); }
}  // namespace

Win32Process::~Win32Process() { Close(); }

std::optional<uint32_t> Win32Process::FindWindowProcess(const std::string& windowClass) {
  HWND window = FindWindowW(winui::Widen(windowClass).c_str(), nullptr);
  if (!window) return std::nullopt;
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  // GetWindowThreadProcessId leaves pid untouched when it fails, so the initial 0 still marks a
  // failure here.
  if (pid == 0) return std::nullopt;
  return pid;
}

std::vector<model::ProcessEntry> Win32Process::ListProcesses() {
  std::vector<model::ProcessEntry> processes;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return processes;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  // dwSize must be set before Process32FirstW, or the walk fails and the list comes back empty.
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
    processes.push_back({entry.th32ProcessID, winui::Narrow(entry.szExeFile)});
  CloseHandle(snapshot);
  return processes;
}

bool Win32Process::Open(uint32_t pid) {
  Close();
  // Query rights besides the three the game's memory needs: a write asks a page's protection first, so that
  // code pages stay executable while they are written.
  process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_QUERY_INFORMATION, FALSE,
                         pid);
  return process_ != nullptr;
}

// Returns 0 when nothing was open, 1 when the handle closed, and -1 when CloseHandle failed. The
// handle is cleared in both of the last two cases.
int Win32Process::Close() {
  if (!process_) return 0;
  const BOOL closed = CloseHandle(process_);
  process_ = nullptr;
  return closed ? 1 : -1;
}

bool Win32Process::Read(model::GameAddress address, std::span<uint8_t> out) {
  SIZE_T done = 0;
  // A partial copy counts as failure: asking for 8 bytes and getting 4 returns false.
  return process_ && ReadProcessMemory(process_, At(address), out.data(), out.size(), &done) && done == out.size();
}

bool Win32Process::Write(model::GameAddress address, std::span<const uint8_t> bytes) {
  SIZE_T done = 0;
  return process_ && WriteProcessMemory(process_, At(address), bytes.data(), bytes.size(), &done) &&
         done == bytes.size();
}

std::optional<model::Region> Win32Process::Query(model::GameAddress address) {
  MEMORY_BASIC_INFORMATION info{};
  if (!process_ || VirtualQueryEx(process_, At(address), &info, sizeof info) != sizeof info) return std::nullopt;
  // Reserved and free pages give nullopt. The end is base plus size, so base 0x401000 with size
  // 0x2000 gives an end of 0x403000.
  if (info.State != MEM_COMMIT) return std::nullopt;
  const uint64_t end = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(info.BaseAddress)) + info.RegionSize;
  return model::Region{info.Protect, end};
}

bool Win32Process::Protect(model::GameAddress address, uint32_t size, uint32_t newProtection, uint32_t* old) {
  DWORD previous = 0;
  // The previous protection is stored only when old is non-null.
  if (!process_ || !VirtualProtectEx(process_, At(address), size, newProtection, &previous)) return false;
  if (old) *old = previous;
  return true;
}

}  // namespace tidewatch::win
