// The 8-bit BMP reader on any bytes: it says why it refuses exactly when it
// refuses, and what it accepts writes and reads back.
#include <cstddef>
#include <cstdint>

#include "formats/grp/bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using formats::grp::BmpError;
  BmpError error = BmpError::kNotABitmap;
  auto bitmap = formats::grp::ReadBmp8({data, size}, &error);
  if (bitmap.has_value() != (error == BmpError::kNone)) __builtin_trap();
  if (!bitmap) return 0;
  const auto file = formats::grp::WriteBmp8(*bitmap);
  if (file.empty()) __builtin_trap();
  auto again = formats::grp::ReadBmp8(file);
  if (!again || !(*again == *bitmap)) __builtin_trap();
  return 0;
}
