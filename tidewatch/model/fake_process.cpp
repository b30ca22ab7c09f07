/*
 * Simulates a game process in memory behind the ProcessAccess interface, as a map from page number
 * to 4096-byte pages that each carry one protection value. Test setup goes through Map, Unmap,
 * Poke and Peek, which ignore protection, the open state and injected failures. The interface
 * calls Read, Write, Query and Protect first bump their counter, then pass through Step, which
 * fails when no process is open or the ExitAfter budget is spent. Read, Write and Protect then
 * require every touched page to be mapped, and Read and Write also check the failure ranges. Open
 * must succeed before any memory call can succeed.
 */
#include "tidewatch/model/fake_process.h"

#include <algorithm>
#include <cstring>

namespace tidewatch::model {

namespace {
// The address space is 32-bit; range ends are computed in 64 bits and clipped or checked against
// 2^32, so they never wrap round to low pages.
constexpr uint64_t kAddressSpace = uint64_t{1} << 32;

// The guard bit alone makes a page unreadable; otherwise the base protection, taken by
// protection::Base, must be neither kNoAccess nor kExecute.
bool Readable(uint32_t p) {
  const uint32_t base = protection::Base(p);
  return (p & protection::kGuard) == 0 && base != protection::kNoAccess && base != protection::kExecute;
}
}  // namespace

void FakeProcess::Map(GameAddress address, uint32_t size, uint32_t protection) {
  if (size == 0) return;
  // The last byte is clipped to the top of the address space: Map(0xFFFFF000, 0x2000) gives last
  // 0xFFFFFFFF, so only page 0xFFFFF is mapped. Pages already mapped keep their bytes and only
  // take the new protection.
  const uint64_t last = std::min<uint64_t>(uint64_t{address} + size, kAddressSpace) - 1;
  for (uint64_t page = address / kPageSize; page <= last / kPageSize; ++page)
    pages_[static_cast<uint32_t>(page)].protection = protection;
}

void FakeProcess::Unmap(GameAddress address, uint32_t size) {
  if (size == 0) return;
  const uint64_t last = std::min<uint64_t>(uint64_t{address} + size, kAddressSpace) - 1;
  // Whole pages are erased, so a page the range merely touches loses all of its bytes.
  for (uint64_t page = address / kPageSize; page <= last / kPageSize; ++page) pages_.erase(static_cast<uint32_t>(page));
}

void FakeProcess::Poke(GameAddress address, std::span<const uint8_t> bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    const uint64_t at = uint64_t{address} + i;
    if (at >= kAddressSpace) return;
    // operator[] creates a missing page zeroed and read-write, which is how Poke maps as it
    // writes; bytes past 2^32 are dropped.
    pages_[static_cast<uint32_t>(at / kPageSize)].bytes[at % kPageSize] = bytes[i];
  }
}

void FakeProcess::PokeDword(GameAddress address, uint32_t value) {
  // Little-endian order: 0x11223344 is stored as 44 33 22 11.
  const uint8_t b[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
                        static_cast<uint8_t>(value >> 24)};
  Poke(address, b);
}

std::vector<uint8_t> FakeProcess::Peek(GameAddress address, uint32_t size) const {
  std::vector<uint8_t> out(size);
  for (uint32_t i = 0; i < size; ++i) {
    const uint64_t at = uint64_t{address} + i;
    // Bytes beyond 2^32 or on unmapped pages stay at the vector's initial 0, so the result always
    // has `size` bytes.
    if (at >= kAddressSpace) break;
    auto page = pages_.find(static_cast<uint32_t>(at / kPageSize));
    if (page != pages_.end()) out[i] = page->second.bytes[at % kPageSize];
  }
  return out;
}

uint32_t FakeProcess::PeekDword(GameAddress address) const {
  auto b = Peek(address, 4);
  // b[3] is widened before the shift by 24, so a high byte of 0x80 or more is not shifted into the
  // sign bit of int.
  return b[0] | (b[1] << 8) | (b[2] << 16) | (uint32_t{b[3]} << 24);
}

std::optional<uint32_t> FakeProcess::ProtectionAt(GameAddress address) const {
  auto page = pages_.find(address / kPageSize);
  if (page == pages_.end()) return std::nullopt;
  return page->second.protection;
}

void FakeProcess::SetWindow(std::optional<std::string> windowClass, uint32_t pid) {
  windowClass_ = std::move(windowClass);
  windowPid_ = pid;
}

void FakeProcess::ClearFailures() {
  failReads_.clear();
  failWrites_.clear();
  failProtect_ = false;
  exitAfter_ = -1;
}

std::optional<uint32_t> FakeProcess::FindWindowProcess(const std::string& windowClass) {
  if (!windowClass_ || *windowClass_ != windowClass) return std::nullopt;
  return windowPid_;
}

bool FakeProcess::Open(uint32_t pid) {
  ++counts_.opens;
  // The pid is cleared before the checks, so a refused Open also leaves no process open.
  openPid_ = 0;
  if (refuseOpen_ || pid == 0) return false;
  openPid_ = pid;
  return true;
}

int FakeProcess::Close() {
  ++counts_.closes;
  if (openPid_ == 0) return 0;
  openPid_ = 0;
  // Returns 0 when nothing was open; otherwise the pid is dropped and the result is 1, or -1 when
  // FailClose is set.
  return failClose_ ? -1 : 1;
}

bool FakeProcess::Step() {
  // -1 never reaches 0, so the process never exits. With ExitAfter(2) two memory calls succeed and
  // the third and every later one fail.
  if (openPid_ == 0 || exitAfter_ == 0) return false;
  if (exitAfter_ > 0) --exitAfter_;
  return true;
}

bool FakeProcess::Touches(const std::vector<Range>& ranges, GameAddress address, uint64_t size) const {
  const uint64_t end = uint64_t{address} + size;
  // Half-open overlap test: an access and a range [begin, end) overlap when each starts before the
  // other ends.
  return std::any_of(ranges.begin(), ranges.end(), [&](const Range& r) { return address < r.end && r.begin < end; });
}

template <typename Ok>
bool FakeProcess::AllPages(GameAddress address, uint64_t size, Ok ok) const {
  if (size == 0) return true;
  // A range running past 2^32 fails outright here, where Map clips it instead.
  if (uint64_t{address} + size > kAddressSpace) return false;
  const uint64_t last = uint64_t{address} + size - 1;
  for (uint64_t page = address / kPageSize; page <= last / kPageSize; ++page) {
    auto it = pages_.find(static_cast<uint32_t>(page));
    if (it == pages_.end() || !ok(it->second.protection)) return false;
  }
  return true;
}

bool FakeProcess::Read(GameAddress address, std::span<uint8_t> out) {
  ++counts_.reads;
  if (!Step()) return false;
  // All checks come before any copy, so a failed read leaves `out` untouched and adds nothing to
  // bytesRead.
  if (!AllPages(address, out.size(), Readable) || Touches(failReads_, address, out.size())) return false;
  size_t done = 0;
  while (done < out.size()) {
    const uint64_t at = uint64_t{address} + done;
    const Page& page = pages_.at(static_cast<uint32_t>(at / kPageSize));
    const size_t offset = at % kPageSize;
    // Copies in pieces that stop at page boundaries: 8 bytes at offset 4092 copy 4 bytes from one
    // page, then 4 from the next.
    const size_t n = std::min(out.size() - done, size_t{kPageSize} - offset);
    std::memcpy(out.data() + done, page.bytes.data() + offset, n);
    done += n;
  }
  counts_.bytesRead += out.size();
  return true;
}

bool FakeProcess::Write(GameAddress address, std::span<const uint8_t> bytes) {
  ++counts_.writes;
  if (!Step()) return false;
  if (!AllPages(address, bytes.size(), protection::Writable) || Touches(failWrites_, address, bytes.size()))
    return false;
  size_t done = 0;
  while (done < bytes.size()) {
    const uint64_t at = uint64_t{address} + done;
    Page& page = pages_.at(static_cast<uint32_t>(at / kPageSize));
    const size_t offset = at % kPageSize;
    const size_t n = std::min(bytes.size() - done, size_t{kPageSize} - offset);
    std::memcpy(page.bytes.data() + offset, bytes.data() + done, n);
    done += n;
  }
  counts_.bytesWritten += bytes.size();
  return true;
}

std::optional<Region> FakeProcess::Query(GameAddress address) {
  ++counts_.queries;
  if (!Step()) return std::nullopt;
  auto it = pages_.find(address / kPageSize);
  if (it == pages_.end()) return std::nullopt;
  // The region runs from the queried page to the end of the run of following contiguous pages with
  // the same protection. With pages 5 and 6 read-write and page 7 read-only, a query in page 5
  // gives end 7 * 4096.
  Region region{it->second.protection, (uint64_t{it->first} + 1) * kPageSize};
  for (auto next = std::next(it); next != pages_.end(); ++next) {
    if (uint64_t{next->first} * kPageSize != region.end || next->second.protection != region.protection) break;
    region.end += kPageSize;
  }
  return region;
}

bool FakeProcess::Protect(GameAddress address, uint32_t size, uint32_t newProtection, uint32_t* old) {
  ++counts_.protects;
  if (!Step() || failProtect_ || size == 0) return false;
  if (!AllPages(address, size, [](uint32_t) { return true; })) return false;
  // `old` reports only the first page's protection, even when the range spans pages that differ.
  if (old) *old = pages_.at(address / kPageSize).protection;
  // Every page is already mapped, so Map here only changes protections and keeps the bytes.
  Map(address, size, newProtection);
  return true;
}

}  // namespace tidewatch::model
