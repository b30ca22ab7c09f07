// Any bytes, taken as a traditional-edition save: a file of the wrong size is
// refused and leaves the image as it was; one of the right size (long, or short
// where short saves are accepted) gives back exactly its bytes, and every
// field of every table reads without a stray access.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "formats/save/traditional_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace formats::save;
  if (size == 0) return 0;
  // The first byte stretches the input to a long or a short save, or leaves its length.
  const uint8_t pick = data[0];
  size_t length = size - 1;
  if (pick & 1) length = pick & 2 ? kLongSaveSize : kShortSaveSize;
  std::vector<uint8_t> bytes(length);
  for (size_t i = 0; i < length && size > 1; ++i) bytes[i] = data[1 + i % (size - 1)];

  TraditionalImage image;
  const auto before = image.FileBytes();
  const bool acceptShort = pick & 4;
  const bool fits = length == kLongSaveSize || (acceptShort && length == kShortSaveSize);
  const TakeError taken = image.Take(bytes, acceptShort);
  if ((taken == TakeError::kNone) != fits) std::abort();
  if (!fits) {
    if (image.FileBytes() != before) std::abort();
    return 0;
  }
  if (image.FileBytes() != bytes) std::abort();
  for (const Table& table : kDirectory) {
    // Officer fields take officer numbers, whichever table holds the officer.
    for (size_t record = 0; record < std::max<size_t>(table.saveRecords, kOfficerCount); ++record)
      for (const FieldDef& field : table.fields)
        if (image.Holds(field, record))
          for (size_t e = 0; e < field.count; ++e) (void)image.Get(field, record, e);
  }
  if (image.StrayAccesses() != 0) std::abort();
  return 0;
}
