// The game's process through the Win32 process and memory services.
#pragma once

#include <windows.h>

#include "tidewatch/model/process.h"

namespace tidewatch::win {

// Holds the only handle to the opened process. Copying is deleted, so just one object owns and
// closes that handle.
class Win32Process : public model::ProcessAccess {
 public:
  Win32Process() = default;
  ~Win32Process() override;
  Win32Process(const Win32Process&) = delete;
  Win32Process& operator=(const Win32Process&) = delete;

  std::optional<uint32_t> FindWindowProcess(const std::string& windowClass) override;
  std::vector<model::ProcessEntry> ListProcesses() override;
  bool Open(uint32_t pid) override;
  int Close() override;
  bool IsOpen() const override { return process_ != nullptr; }
  bool Read(model::GameAddress address, std::span<uint8_t> out) override;
  bool Write(model::GameAddress address, std::span<const uint8_t> bytes) override;
  std::optional<model::Region> Query(model::GameAddress address) override;
  bool Protect(model::GameAddress address, uint32_t size, uint32_t newProtection, uint32_t* old) override;

 private:
  // Null while nothing is open: IsOpen tests it, and every memory call fails while it is null.
  HANDLE process_ = nullptr;
};

}  // namespace tidewatch::win
