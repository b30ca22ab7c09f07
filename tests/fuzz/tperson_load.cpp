// Any bytes, read as a registered-officer file: reading refuses exactly the
// files too short for 110 records, never reads out of bounds, and storing
// the untouched file changes at most the registration marks; editing every
// field changes no byte outside the fields and never the file's length.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "formats/tperson/tperson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace formats::tperson;
  // The first byte stretches the input to the game's size (or just past it),
  // so that the records are reached and not only refused.
  std::vector<uint8_t> bytes(data, data + size);
  if (size > 1 && (data[0] & 1)) {
    bytes.resize(kFileSize + (data[0] >> 1) % 8);
    for (size_t i = size; i < bytes.size(); ++i) bytes[i] = data[1 + i % (size - 1)];
  }
  LoadResult result;
  auto file = TPersonFile::FromBytes(bytes, &result);
  if (file.has_value() != (bytes.size() >= kFileSize) || result.size != bytes.size()) std::abort();
  if (!file) return 0;

  const auto stored = file->StoredBytes();
  if (stored.size() != bytes.size()) std::abort();
  for (size_t i = 0; i < bytes.size(); ++i) {
    const bool mark = i >= kHeaderSize && i < kFileSize && (i - kHeaderSize) % kRecordSize == fields::TPrsnMark.offset;
    if (stored[i] != bytes[i] && !(mark && stored[i] == kMarked)) std::abort();
  }

  std::vector<bool> inField(bytes.size(), false);
  for (size_t r = 0; r < kRecordCount; ++r)
    for (const formats::FieldDef* f : kFields) {
      for (size_t e = 0; e < f->Elements(); ++e) file->Set(*f, r, e, file->Get(*f, r, e) + 1);
      for (size_t at = f->offset; at < f->End(); ++at) inField[kHeaderSize + r * kRecordSize + at] = true;
    }
  const auto edited = file->StoredBytes();
  if (edited.size() != bytes.size()) std::abort();
  for (size_t i = 0; i < bytes.size(); ++i)
    if (!inField[i] && edited[i] != bytes[i]) std::abort();
  return 0;
}
