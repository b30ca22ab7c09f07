// The LS11 decoder. Portraits are decoded again on every redraw of a page of
// thumbnails, so it reads bits in bulk: a 64-bit buffer holds the next input
// bits most significant first, the prefix is one count of leading ones, and
// copies that do not overlap what they produce are plain memory copies.
#include "formats/grp/ls11.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace formats::grp {
namespace {

// Codes are 32-bit numbers: a prefix of 31 one-bits could only start a code
// of 33 bits or more, so such a run is not a code at all.
constexpr int kMaxPrefixOnes = 30;

class BitReader {
 public:
  explicit BitReader(std::span<const uint8_t> in) : next_(in.data()), end_(in.data() + in.size()) {}

  // Whether any input bit is left unread.
  bool Empty() const { return count_ == 0 && next_ == end_; }

  // Reads one code. False when the stream is malformed there (`why` says how).
  bool ReadCode(uint32_t& code, Ls11Stop& why) {
    Refill();
    const int ones = std::countl_one(buffer_);
    if (ones > kMaxPrefixOnes) {
      why = Ls11Stop::kPrefixTooLong;
      return false;
    }
    const int n = ones + 1;
    // After a refill fewer bits than a prefix are held only at the very end.
    if (n > count_) {
      why = Ls11Stop::kTruncatedCode;
      return false;
    }
    Consume(n);
    if (count_ < n) Refill();
    if (count_ < n) {
      why = Ls11Stop::kTruncatedCode;
      return false;
    }
    const uint32_t suffix = static_cast<uint32_t>(buffer_ >> (64 - n));
    Consume(n);
    code = ((uint32_t{1} << n) - 2) + suffix;
    return true;
  }

 private:
  // Tops the buffer up to at least 56 bits while input lasts. With 8 bytes to
  // spare it loads them at once; the bits beyond `count_` are then the true
  // next bits, so a later byte-wise top-up ORs the same values over them.
  void Refill() {
    if (end_ - next_ >= 8) {
      uint64_t word;
      std::memcpy(&word, next_, 8);
      if constexpr (std::endian::native == std::endian::little) word = ByteSwap(word);
      buffer_ |= word >> count_;
      next_ += (63 - count_) >> 3;
      count_ |= 56;
      return;
    }
    while (count_ <= 56 && next_ < end_) {
      buffer_ |= uint64_t{*next_++} << (56 - count_);
      count_ += 8;
    }
  }

  void Consume(int n) {
    buffer_ <<= n;
    count_ -= n;
  }

  static uint64_t ByteSwap(uint64_t v) {
    v = ((v & 0x00FF00FF00FF00FFull) << 8) | ((v >> 8) & 0x00FF00FF00FF00FFull);
    v = ((v & 0x0000FFFF0000FFFFull) << 16) | ((v >> 16) & 0x0000FFFF0000FFFFull);
    return (v << 32) | (v >> 32);
  }

  const uint8_t* next_;
  const uint8_t* end_;
  uint64_t buffer_ = 0;
  int count_ = 0;  // bits of `buffer_` taken from the input and not yet read
};

// Copies `length` bytes from `distance` back. An overlapping copy repeats the
// last `distance` bytes; copying whole periods keeps that pattern while each
// chunk doubles.
void CopyBack(uint8_t* dst, size_t distance, size_t length) {
  const uint8_t* src = dst - distance;
  if (distance >= length) {
    std::memcpy(dst, src, length);
    return;
  }
  while (length > 0) {
    const size_t chunk = std::min(length, static_cast<size_t>(dst - src));
    std::memcpy(dst, src, chunk);
    dst += chunk;
    length -= chunk;
  }
}

}  // namespace

Ls11Result Ls11Decode(const Ls11Dictionary& dictionary, std::span<const uint8_t> in, std::span<uint8_t> out) {
  BitReader bits(in);
  Ls11Result result;
  size_t pos = 0;
  // The end test is made between codes only, exactly as the game reads it.
  while (pos < out.size()) {
    if (bits.Empty()) {
      result.stop = Ls11Stop::kInputEnd;
      break;
    }
    uint32_t code = 0;
    if (!bits.ReadCode(code, result.stop)) break;
    if (code < 256) {
      out[pos++] = dictionary[code];
      continue;
    }
    const size_t distance = code - 256;
    if (distance == 0 || distance > pos) {
      result.stop = Ls11Stop::kBadDistance;
      break;
    }
    uint32_t lengthCode = 0;
    if (!bits.ReadCode(lengthCode, result.stop)) break;
    const size_t length = std::min<uint64_t>(uint64_t{lengthCode} + 3, out.size() - pos);
    CopyBack(out.data() + pos, distance, length);
    pos += length;
  }
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(pos), out.end(), uint8_t{0});
  result.produced = pos;
  return result;
}

Ls11Dictionary BuildLs11Dictionary(std::span<const std::span<const uint8_t>> entries) {
  std::array<uint64_t, 256> counts{};
  for (auto entry : entries)
    for (uint8_t b : entry) ++counts[b];
  Ls11Dictionary dictionary;
  for (int i = 0; i < 256; ++i) dictionary[i] = static_cast<uint8_t>(i);
  std::stable_sort(dictionary.begin(), dictionary.end(), [&](uint8_t a, uint8_t b) { return counts[a] > counts[b]; });
  return dictionary;
}

}  // namespace formats::grp
