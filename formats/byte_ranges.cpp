/*
 * Collects the differing bytes of two images as ascending ranges, extending the last range when
 * the next difference touches it. The tail of the longer image is added as well.
 */
#include "formats/byte_ranges.h"

#include <algorithm>

namespace formats {

std::vector<ByteRange> DifferingRanges(std::span<const uint8_t> before, std::span<const uint8_t> after) {
  std::vector<ByteRange> ranges;
  const size_t common = std::min(before.size(), after.size());
  const size_t longest = std::max(before.size(), after.size());
  auto add = [&](size_t at) {
    if (!ranges.empty() && ranges.back().End() == at)
      ++ranges.back().length;
    else
      ranges.push_back({at, 1});
  };
  for (size_t i = 0; i < common; ++i)
    if (before[i] != after[i]) add(i);
  if (longest > common) {
    // With before {1,2} and after {1,3,4}, byte 1 differs and gives {1,1}. The tail then extends
    // it to {1,2}.
    if (!ranges.empty() && ranges.back().End() == common)
      ranges.back().length += longest - common;
    else
      ranges.push_back({common, longest - common});
  }
  return ranges;
}

}  // namespace formats
