// The generated code-page tables (data/codepages.cpp, written by
// tools/gen_codepages.py). Only encoding.cpp reads them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace formats::text::data {

// Two-byte codes: lead bytes 0x81..0xFE, trail bytes 0x40..0xFE.
constexpr unsigned kDoubleLeadFirst = 0x81;
constexpr unsigned kDoubleLeads = 0xFE - 0x81 + 1;
constexpr unsigned kDoubleTrailFirst = 0x40;
constexpr unsigned kDoubleTrails = 0xFE - 0x40 + 1;

// A character whose preferred code is not the first one that decodes to it,
// or (code 0) one that decodes but is not written back.
struct EncodeOverride {
  uint16_t codePoint;
  uint16_t code;  // a single byte, or lead * 256 + trail
};

struct CodepageData {
  const uint16_t* single;  // bytes 0x80..0xFF -> code point, 0 = not a character on its own
  const uint16_t* pairs;   // [(lead - kDoubleLeadFirst) * kDoubleTrails + trail - kDoubleTrailFirst]
  const EncodeOverride* overrides;
  size_t overrideCount;
};

extern const CodepageData kGbkData;
extern const CodepageData kBig5Data;
extern const CodepageData kShiftJisData;

}  // namespace formats::text::data
