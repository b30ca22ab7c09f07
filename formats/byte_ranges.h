// Where two byte images differ, as ranges: what a store would change in a
// file, or a whole-image write would change in a process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace formats {

struct ByteRange {
  size_t offset = 0;
  size_t length = 0;
  size_t End() const { return offset + length; }
  bool operator==(const ByteRange&) const = default;
};

// The ranges of `after` that differ from `before`, in order and merged where
// they touch. Bytes of the longer image beyond the shorter one count as
// differing.
std::vector<ByteRange> DifferingRanges(std::span<const uint8_t> before, std::span<const uint8_t> after);

}  // namespace formats
