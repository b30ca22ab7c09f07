/*
 * Converts between image indexes and face numbers by skipping the left-out numbers and jumping the
 * unused range 1594..1999.
 */
#include "formats/grp/face_number.h"

#include <algorithm>

namespace formats::grp {

int FaceNumber(int index) {
  if (index < 0) return -1;
  int n = index;
  // The ascending order matters because n grows as it passes each left-out number, so index 130
  // becomes 131.
  for (int t : kLeftOutFaceNumbers)
    if (n >= t) ++n;
  if (n > kLastHistoricalFaceNumber) n += kFirstAppendedFaceNumber - (kLastHistoricalFaceNumber + 1);
  return n;
}

int FaceIndex(int number) {
  if (number < 0) return -1;
  // Counts the left-out numbers below `number`: 131 has one (130), which gives index 130.
  const auto below = std::lower_bound(kLeftOutFaceNumbers.begin(), kLeftOutFaceNumbers.end(), number);
  int index = number - static_cast<int>(below - kLeftOutFaceNumbers.begin());
  if (number > kLastHistoricalFaceNumber + 1) index -= kFirstAppendedFaceNumber - (kLastHistoricalFaceNumber + 1);
  return index;
}

std::optional<int> ExactFaceIndex(int number) {
  if (number < 0 || (number > kLastHistoricalFaceNumber && number < kFirstAppendedFaceNumber)) return std::nullopt;
  if (std::binary_search(kLeftOutFaceNumbers.begin(), kLeftOutFaceNumbers.end(), number)) return std::nullopt;
  return FaceIndex(number);
}

}  // namespace formats::grp
