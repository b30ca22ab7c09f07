// Another process's memory, as the tests look at the stand-in game: read and write bytes at an address, and
// ask a page's protection. Bytes travel as hexadecimal text. Reads and writes go through the system's own
// calls without changing any protection: a write to a page that is not writable fails, as it should.
//
//   mem_read       pid address size        -> {hex}
//   mem_write      pid address hex         -> {written}
//   mem_protection pid address             -> {protection, base, size, state}
#include <cstdio>

#include "driver.h"

namespace e2e {
namespace {

constexpr long long kMaxBytes = 1 << 20;

void* Address(const Args& args) {
  const long long address = args.Int("address");
  if (address < 0) throw CommandError("address must not be negative");
  return reinterpret_cast<void*>(static_cast<uintptr_t>(address));
}

DWORD Pid(const Args& args) {
  const long long pid = args.Int("pid");
  if (pid <= 0) throw CommandError("pid must be a process id");
  return static_cast<DWORD>(pid);
}

std::string ToHex(const std::vector<uint8_t>& bytes) {
  std::string out;
  char two[3];
  for (uint8_t b : bytes) {
    std::snprintf(two, sizeof two, "%02X", b);
    out += two;
  }
  return out;
}

std::vector<uint8_t> FromHex(const std::string& hex) {
  if (hex.size() % 2) throw CommandError("hex needs two digits per byte");
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < hex.size(); i += 2) {
    unsigned value = 0;
    if (std::sscanf(hex.substr(i, 2).c_str(), "%2x", &value) != 1) throw CommandError("not hexadecimal: " + hex.substr(i, 2));
    bytes.push_back(static_cast<uint8_t>(value));
  }
  return bytes;
}

Json MemRead(const Args& args) {
  const long long size = args.Int("size");
  if (size <= 0 || size > kMaxBytes) throw CommandError("size must be 1.." + std::to_string(kMaxBytes));
  ProcessHandle process(Pid(args));
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  SIZE_T done = 0;
  if (!ReadProcessMemory(process.get(), Address(args), bytes.data(), bytes.size(), &done) || done != bytes.size())
    throw CommandError("cannot read " + std::to_string(size) + " bytes there (error " + std::to_string(GetLastError()) + ")");
  return Json::Object{{"hex", ToHex(bytes)}};
}

Json MemWrite(const Args& args) {
  const std::vector<uint8_t> bytes = FromHex(args.Str("hex"));
  if (bytes.empty() || bytes.size() > kMaxBytes) throw CommandError("hex must hold 1.." + std::to_string(kMaxBytes) + " bytes");
  ProcessHandle process(Pid(args));
  SIZE_T done = 0;
  if (!WriteProcessMemory(process.get(), Address(args), bytes.data(), bytes.size(), &done) || done != bytes.size())
    throw CommandError("cannot write there (error " + std::to_string(GetLastError()) + ")");
  return Json::Object{{"written", static_cast<long long>(done)}};
}

Json MemProtection(const Args& args) {
  ProcessHandle process(Pid(args));
  MEMORY_BASIC_INFORMATION info{};
  if (VirtualQueryEx(process.get(), Address(args), &info, sizeof info) != sizeof info)
    throw CommandError("cannot query that address (error " + std::to_string(GetLastError()) + ")");
  return Json::Object{{"protection", static_cast<long long>(info.Protect)},
                      {"base", static_cast<long long>(reinterpret_cast<uintptr_t>(info.BaseAddress))},
                      {"size", static_cast<long long>(info.RegionSize)},
                      {"state", static_cast<long long>(info.State)}};
}

}  // namespace

std::vector<CommandEntry> MemoryCommands() {
  return {{"mem_read", MemRead}, {"mem_write", MemWrite}, {"mem_protection", MemProtection}};
}

}  // namespace e2e
