// LS11, the packing of the portrait containers: a stream of variable-length
// codes, read most significant bit first. A code below 256 is a literal that
// picks a byte from the container's 256-byte dictionary; a larger code is a
// back-reference (distance = code - 256) followed by a length code (+3).
//
// A code is n - 1 one-bits and a zero-bit (the prefix, worth 2^n - 2) followed
// by n suffix bits: n = 1 covers 0..1, n = 2 covers 2..5, n = 3 covers 6..13...
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace formats::grp {

using Ls11Dictionary = std::array<uint8_t, 256>;

// Why decoding stopped. The stream has no end marker, so the first two are the
// normal ends; the others mean the stream was malformed.
enum class Ls11Stop {
  kOutputFull,     // every output byte was produced
  kInputEnd,       // every input bit was read between two codes
  kTruncatedCode,  // a code's bits ran past the last input byte
  kBadDistance,    // distance 0, or one reaching before the start of the output
  kPrefixTooLong,  // 31 one-bits in a row: no code of 32 bits or less starts so
};

struct Ls11Result {
  size_t produced = 0;  // output bytes the stream produced; the rest are zero
  Ls11Stop stop = Ls11Stop::kOutputFull;
};

// Fills `out` from the packed bytes `in`. Never reads past `in` nor writes past
// `out`; output bytes that the stream did not produce are set to zero.
Ls11Result Ls11Decode(const Ls11Dictionary& dictionary, std::span<const uint8_t> in, std::span<uint8_t> out);

// Packs `data` so that Ls11Decode with the same dictionary and an output of
// data.size() bytes gives it back exactly. Chooses between literals and
// back-references by their bit costs (a shortest-path parse). Nothing when a
// byte can be neither a literal (it is not in the dictionary) nor part of a
// copy of earlier bytes.
std::optional<std::vector<uint8_t>> Ls11Encode(const Ls11Dictionary& dictionary, std::span<const uint8_t> data);

// A dictionary for packing `entries`: every byte value once, the most frequent
// first, since the low codes are the short ones. Ties go to the lower value.
Ls11Dictionary BuildLs11Dictionary(std::span<const std::span<const uint8_t>> entries);

// The number of bits the code for `value` takes (2n for an n-bit suffix).
constexpr int Ls11CodeBits(uint32_t value) { return 2 * (std::bit_width(uint64_t{value} + 2) - 1); }

}  // namespace formats::grp
