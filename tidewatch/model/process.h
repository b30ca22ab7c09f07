// The game's process as Tidewatch reaches it: find it, open it, read and write its memory, ask and change the
// protection of its pages. Game addresses are 32-bit numbers handed to this interface, never local pointers,
// so the same code serves the 32-bit game (from the 32-bit program) and the 64-bit stand-in of the tests.
//
// Win32 implements it in tidewatch/win; FakeProcess (fake_process.h) keeps a process in memory for the tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tidewatch::model {

using GameAddress = uint32_t;

// Page protections, with the values Windows gives them.
namespace protection {
inline constexpr uint32_t kNoAccess = 0x01;
inline constexpr uint32_t kReadOnly = 0x02;
inline constexpr uint32_t kReadWrite = 0x04;
inline constexpr uint32_t kWriteCopy = 0x08;
inline constexpr uint32_t kExecute = 0x10;
inline constexpr uint32_t kExecuteRead = 0x20;
inline constexpr uint32_t kExecuteReadWrite = 0x40;
inline constexpr uint32_t kExecuteWriteCopy = 0x80;
inline constexpr uint32_t kGuard = 0x100;

// The protection bits without the modifiers (guard, no-cache, write-combine).
constexpr uint32_t Base(uint32_t p) { return p & 0xFF; }
constexpr bool Writable(uint32_t p) {
  const uint32_t b = Base(p);
  return (p & kGuard) == 0 && (b == kReadWrite || b == kWriteCopy || b == kExecuteReadWrite || b == kExecuteWriteCopy);
}
constexpr bool Executable(uint32_t p) {
  const uint32_t b = Base(p);
  return b == kExecute || b == kExecuteRead || b == kExecuteReadWrite || b == kExecuteWriteCopy;
}
// What a page becomes for a write: writable, and still executable when it was (code must stay runnable).
constexpr uint32_t ForWriting(uint32_t p) { return Executable(p) ? kExecuteReadWrite : kReadWrite; }
}  // namespace protection

// The protection at an address and where the run of pages with that protection ends.
struct Region {
  uint32_t protection = 0;
  uint64_t end = 0;  // first address past the run (may be 2^32)
};

struct ProcessEntry {
  uint32_t pid = 0;
  std::string exeName;  // the file name only, as the system lists it
};

class ProcessAccess {
 public:
  virtual ~ProcessAccess() = default;

  // The process of the top-level window with this class, or nothing.
  virtual std::optional<uint32_t> FindWindowProcess(const std::string& windowClass) = 0;
  virtual std::vector<ProcessEntry> ListProcesses() = 0;
  // Opens a process for reading, writing and querying its memory; an open one is closed first.
  virtual bool Open(uint32_t pid) = 0;
  // 0: nothing was open; 1: closed; -1: closing failed (the handle is dropped all the same).
  virtual int Close() = 0;
  virtual bool IsOpen() const = 0;

  // The whole range or nothing: a copy that stops part way is a failure, and the bytes of `out` are then not
  // to be used. Neither call changes any protection.
  virtual bool Read(GameAddress address, std::span<uint8_t> out) = 0;
  virtual bool Write(GameAddress address, std::span<const uint8_t> bytes) = 0;
  virtual std::optional<Region> Query(GameAddress address) = 0;
  // Sets the protection of every page touching [address, address + size); `old` receives the first page's.
  virtual bool Protect(GameAddress address, uint32_t size, uint32_t newProtection, uint32_t* old) = 0;
};

// True when [address, address + size) lies inside the 32-bit address space.
constexpr bool FitsAddressSpace(GameAddress address, uint64_t size) {
  return uint64_t{address} + size <= (uint64_t{1} << 32);
}

}  // namespace tidewatch::model
