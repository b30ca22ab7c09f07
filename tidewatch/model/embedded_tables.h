// The code-page tables as the program ships them beside itself, compiled in (for s10, which writes them
// into the demo game folder).
#pragma once

#include <cstddef>
#include <span>

namespace tidewatch::model {

struct EmbeddedTable {
  const char* name;
  const unsigned char* bytes;
  size_t size;
};
std::span<const EmbeddedTable> EmbeddedTables();

}  // namespace tidewatch::model
