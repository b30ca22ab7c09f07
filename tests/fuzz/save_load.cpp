// Any bytes, read as a save or a scenario: loading never fails or reads out of
// bounds, and storing the untouched document gives back exactly the same bytes.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "formats/save/save_document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace formats::save;
  if (size == 0) return 0;
  // The first byte picks the kind and stretches the input towards the sizes
  // that select each layout, so the tables are reached, not just the header.
  const uint8_t pick = data[0];
  const FileKind kind = pick & 1 ? FileKind::Scenario : FileKind::Save;
  size_t length = size - 1;
  if (pick & 2) length = kind == FileKind::Scenario ? 71095 : (pick & 4 ? kLongSaveSize : kShortSaveSize);
  std::vector<uint8_t> bytes(length);
  for (size_t i = 0; i < length && size > 1; ++i) bytes[i] = data[1 + i % (size - 1)];

  auto doc = std::make_unique<SaveDocument>();
  if (!LoadDocumentFromBytes(*doc, bytes, kind).ok) std::abort();
  if (RenderDocument(*doc) != bytes) std::abort();
  doc->SpyOption = true;
  doc->OutCastLeader[0] = 0;
  if (RenderDocument(*doc).size() != bytes.size()) std::abort();
  return 0;
}
