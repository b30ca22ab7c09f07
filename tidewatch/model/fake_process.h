// A game process kept in memory, for the tests, the fuzz targets and the benchmark: 4 KB pages with Windows'
// protections, a window and a process list, failures and the game's exit on cue, and counts of every call.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tidewatch/model/process.h"

namespace tidewatch::model {

class FakeProcess : public ProcessAccess {
 public:
  static constexpr uint32_t kPageSize = 4096;
  static constexpr uint32_t kGamePid = 4242;

  struct Counts {
    int reads = 0, writes = 0, queries = 0, protects = 0, opens = 0, closes = 0;
    uint64_t bytesRead = 0, bytesWritten = 0;
  };

  // --- the game's memory, set up by the test (no protection applies) ---
  // Maps the pages touching [address, address + size) with `protection`; new pages are zero.
  void Map(GameAddress address, uint32_t size, uint32_t protection);
  void Unmap(GameAddress address, uint32_t size);
  // Writes bytes, mapping missing pages read-write.
  void Poke(GameAddress address, std::span<const uint8_t> bytes);
  void PokeDword(GameAddress address, uint32_t value);
  std::vector<uint8_t> Peek(GameAddress address, uint32_t size) const;  // unmapped bytes read as 0
  uint32_t PeekDword(GameAddress address) const;
  std::optional<uint32_t> ProtectionAt(GameAddress address) const;
  size_t PageCount() const { return pages_.size(); }

  // --- the game's window and the process list ---
  void SetWindow(std::optional<std::string> windowClass, uint32_t pid = kGamePid);
  void SetProcesses(std::vector<ProcessEntry> processes) { processes_ = std::move(processes); }
  void RefuseOpen(bool refuse) { refuseOpen_ = refuse; }
  void FailClose(bool fail) { failClose_ = fail; }

  // --- failures on cue ---
  // Reads (writes) that touch [address, address + size) fail.
  void FailReads(GameAddress address, uint32_t size) { failReads_.push_back({address, uint64_t{address} + size}); }
  void FailWrites(GameAddress address, uint32_t size) { failWrites_.push_back({address, uint64_t{address} + size}); }
  void FailProtect(bool fail) { failProtect_ = fail; }
  void ClearFailures();
  // The game ends after `calls` more memory calls (reads, writes, queries, protections): every later one fails.
  void ExitAfter(int calls) { exitAfter_ = calls; }
  bool Exited() const { return exitAfter_ == 0; }

  const Counts& Calls() const { return counts_; }
  void ResetCounts() { counts_ = {}; }
  uint32_t OpenPid() const { return openPid_; }

  // --- ProcessAccess ---
  std::optional<uint32_t> FindWindowProcess(const std::string& windowClass) override;
  std::vector<ProcessEntry> ListProcesses() override { return processes_; }
  bool Open(uint32_t pid) override;
  int Close() override;
  bool IsOpen() const override { return openPid_ != 0; }
  bool Read(GameAddress address, std::span<uint8_t> out) override;
  bool Write(GameAddress address, std::span<const uint8_t> bytes) override;
  std::optional<Region> Query(GameAddress address) override;
  bool Protect(GameAddress address, uint32_t size, uint32_t newProtection, uint32_t* old) override;

 private:
  struct Page {
    uint32_t protection = protection::kReadWrite;
    std::array<uint8_t, kPageSize> bytes{};
  };
  struct Range {
    uint64_t begin, end;
  };
  // One memory call: false when the process is gone (or not open).
  bool Step();
  bool Touches(const std::vector<Range>& ranges, GameAddress address, uint64_t size) const;
  // Every page of the range mapped and passing `ok`.
  template <typename Ok>
  bool AllPages(GameAddress address, uint64_t size, Ok ok) const;

  std::map<uint32_t, Page> pages_;  // by page number
  std::optional<std::string> windowClass_;
  uint32_t windowPid_ = kGamePid;
  std::vector<ProcessEntry> processes_;
  bool refuseOpen_ = false;
  bool failClose_ = false;
  bool failProtect_ = false;
  std::vector<Range> failReads_, failWrites_;
  int exitAfter_ = -1;  // -1: never
  uint32_t openPid_ = 0;
  Counts counts_;
};

}  // namespace tidewatch::model
