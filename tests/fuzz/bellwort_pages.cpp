// Any 281,389 bytes as a Bellwort save: every list is built, every row of
// every page shown and stored as shown; the file comes back byte for byte and
// nothing is read or written outside the image.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "../bellwort/page_walk.h"
#include "bellwort/model/workspace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using formats::save::kLongSaveSize;
  if (size == 0) return 0;
  // The input repeated over a whole save: its bytes reach every table.
  std::vector<uint8_t> bytes(kLongSaveSize);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = data[i % size];

  bellwort::model::Workspace ws;
  if (ws.buffer.Take(bytes) != formats::save::TakeError::kNone) std::abort();
  ws.Rebuild();
  for (const auto& [page, walk] : bellwort::test::PageWalks()) {
    walk(ws);
    if (ws.buffer.StrayAccesses() != 0) std::abort();
  }
  if (ws.buffer.FileBytes() != bytes) std::abort();
  return 0;
}
