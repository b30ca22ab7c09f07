// The generated rows of the name-conversion code table (data/codetable.cpp,
// written by tools/gen_codetable.py). Only jislib.cpp reads them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace formats::text::data {

extern const size_t kCodeTableRows;
extern const uint16_t kCodeTableG[];  // GBK
extern const uint16_t kCodeTableB[];  // Big5
extern const uint16_t kCodeTableJ[];  // Shift-JIS

}  // namespace formats::text::data
