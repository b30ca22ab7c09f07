// The 8-bit BMP reader on any bytes; what it accepts writes and reads back.
#include <cstddef>
#include <cstdint>

#include "formats/grp/bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto bitmap = formats::grp::ReadBmp8({data, size});
  if (!bitmap) return 0;
  auto again = formats::grp::ReadBmp8(formats::grp::WriteBmp8(*bitmap));
  if (!again || !(*again == *bitmap)) __builtin_trap();
  return 0;
}
