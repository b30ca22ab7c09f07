// The LS11 decoder on any bytes: the first two choose the output length.
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <vector>

#include "formats/grp/ls11.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t outLength = (size_t{data[0]} << 8 | data[1]) % 60000;
  formats::grp::Ls11Dictionary dictionary;
  std::iota(dictionary.begin(), dictionary.end(), uint8_t{0});
  std::vector<uint8_t> out(outLength);
  const auto result = formats::grp::Ls11Decode(dictionary, {data + 2, size - 2}, out);
  if (result.produced > outLength) __builtin_trap();
  // The container takes a stream as whole exactly when it filled the output.
  if ((result.stop == formats::grp::Ls11Stop::kOutputFull) != (result.produced == outLength)) __builtin_trap();
  for (size_t i = result.produced; i < outLength; ++i)
    if (out[i] != 0) __builtin_trap();
  // Whatever was produced packs and unpacks back to itself.
  const std::vector<uint8_t> produced(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(result.produced));
  auto packed = formats::grp::Ls11Encode(dictionary, produced);
  if (!packed) __builtin_trap();
  std::vector<uint8_t> again(produced.size());
  formats::grp::Ls11Decode(dictionary, *packed, again);
  if (again != produced) __builtin_trap();
  return 0;
}
