// The LS11 encoder: a shortest-path parse. Every position of the data is a
// node; a literal or a back-reference is an edge weighted by the bits of its
// codes; the cheapest path from the start to the end is the packed stream.
// Back-reference candidates come from hash chains over 3-byte prefixes.
#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "formats/grp/ls11.h"

namespace formats::grp {
namespace {

constexpr int kMinMatch = 3;
constexpr int kChainDepth = 32;
// A match at least this long is taken at once; weighing every shorter length
// inside long flat runs would cost far more time than the bits it could save.
constexpr size_t kNiceLength = 64;
constexpr int kHashBits = 16;
constexpr uint32_t kUnreachable = std::numeric_limits<uint32_t>::max();

uint32_t Hash3(const uint8_t* p) {
  const uint32_t v = uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
  return (v * 2654435761u) >> (32 - kHashBits);
}

// The cheapest literal code of each byte value (the lowest dictionary index
// that holds it), or none.
struct LiteralTable {
  explicit LiteralTable(const Ls11Dictionary& dictionary) {
    for (int i = 255; i >= 0; --i) {
      code[dictionary[i]] = static_cast<uint16_t>(i);
      bits[dictionary[i]] = static_cast<uint32_t>(Ls11CodeBits(static_cast<uint32_t>(i)));
    }
  }
  std::array<uint16_t, 256> code{};
  std::array<uint32_t, 256> bits = Unreachable();

  static std::array<uint32_t, 256> Unreachable() {
    std::array<uint32_t, 256> a;
    a.fill(kUnreachable);
    return a;
  }
};

struct Match {
  size_t length;
  size_t distance;
};

// Hash chains over the whole input (the window is the whole entry).
class MatchFinder {
 public:
  explicit MatchFinder(std::span<const uint8_t> data)
      : data_(data), head_(size_t{1} << kHashBits, -1), prev_(data.size(), -1) {}

  // Adds position `pos` to the chains.
  void Insert(size_t pos) {
    if (pos + kMinMatch > data_.size()) return;
    const uint32_t h = Hash3(&data_[pos]);
    prev_[pos] = head_[h];
    head_[h] = static_cast<int32_t>(pos);
  }

  // The matches at `pos` that are longer than every nearer one, nearest first:
  // for each length, the listed match is the one with the cheapest distance.
  // Call before Insert(pos).
  void Find(size_t pos, std::vector<Match>& out) const {
    out.clear();
    if (pos + kMinMatch > data_.size()) return;
    const size_t limit = data_.size() - pos;
    size_t best = kMinMatch - 1;
    int32_t cand = head_[Hash3(&data_[pos])];
    for (int depth = 0; cand >= 0 && depth < kChainDepth; ++depth, cand = prev_[static_cast<size_t>(cand)]) {
      const size_t from = static_cast<size_t>(cand);
      const size_t cap = std::min(limit, kNiceLength);
      size_t len = CommonLength(from, pos, cap);
      if (len <= best) continue;
      if (len == cap) len = CommonLength(from, pos, limit);
      out.push_back({len, pos - from});
      best = len;
      if (len >= kNiceLength) return;
    }
  }

 private:
  // Compares eight bytes at a time; the first differing bit gives the length.
  size_t CommonLength(size_t a, size_t b, size_t cap) const {
    const uint8_t* p = data_.data() + a;
    const uint8_t* q = data_.data() + b;
    size_t n = 0;
    while (n + 8 <= cap) {
      uint64_t x, y;
      std::memcpy(&x, p + n, 8);
      std::memcpy(&y, q + n, 8);
      if (x != y) {
        const uint64_t diff = x ^ y;
        return n + static_cast<size_t>(std::endian::native == std::endian::little ? std::countr_zero(diff)
                                                                                  : std::countl_zero(diff)) /
                       8;
      }
      n += 8;
    }
    while (n < cap && p[n] == q[n]) ++n;
    return n;
  }

  std::span<const uint8_t> data_;
  std::vector<int32_t> head_;
  std::vector<int32_t> prev_;
};

// How the cheapest known path reaches a position: the last step.
struct Step {
  uint32_t cost = kUnreachable;
  uint32_t length = 0;    // 1 for a literal
  uint32_t distance = 0;  // 0 for a literal
};

class BitWriter {
 public:
  void WriteCode(uint32_t value) {
    const int n = Ls11CodeBits(value) / 2;
    const uint32_t prefix = static_cast<uint32_t>((uint64_t{1} << n) - 2);
    Put(prefix, n);
    Put(value - prefix, n);
  }
  std::vector<uint8_t> Finish() {
    if (count_ > 0) bytes_.push_back(static_cast<uint8_t>(acc_ << (8 - count_)));  // zero padding
    return std::move(bytes_);
  }

 private:
  // Appends the low `n` (at most 32) bits of `bits`, most significant first.
  void Put(uint32_t bits, int n) {
    acc_ = (acc_ << n) | bits;
    count_ += n;
    while (count_ >= 8) {
      count_ -= 8;
      bytes_.push_back(static_cast<uint8_t>(acc_ >> count_));
    }
  }
  std::vector<uint8_t> bytes_;
  uint64_t acc_ = 0;
  int count_ = 0;  // pending bits in the low end of `acc_`
};

uint32_t MatchBits(size_t distance, size_t length) {
  return static_cast<uint32_t>(Ls11CodeBits(static_cast<uint32_t>(256 + distance)) +
                               Ls11CodeBits(static_cast<uint32_t>(length - kMinMatch)));
}

std::vector<Step> CheapestSteps(std::span<const uint8_t> data, const LiteralTable& literals) {
  const size_t n = data.size();
  std::vector<Step> stepStore(n + 1);
  Step* steps = stepStore.data();  // plain pointers: this loop is the encoder's time
  steps[0].cost = 0;
  MatchFinder finder(data);
  std::vector<Match> matches;
  for (size_t pos = 0; pos < n; ++pos) {
    finder.Find(pos, matches);
    finder.Insert(pos);
    const uint32_t here = steps[pos].cost;
    if (here == kUnreachable) continue;
    const uint32_t literalBits = literals.bits[data[pos]];
    if (literalBits != kUnreachable && here + literalBits < steps[pos + 1].cost)
      steps[pos + 1] = {here + literalBits, 1, 0};
    if (!matches.empty() && matches.back().length >= kNiceLength) {
      const Match& m = matches.back();
      const uint32_t cost = here + MatchBits(m.distance, m.length);
      if (cost < steps[pos + m.length].cost)
        steps[pos + m.length] = {cost, static_cast<uint32_t>(m.length), static_cast<uint32_t>(m.distance)};
      // Take it: the positions inside are only indexed, not expanded.
      for (size_t skip = 1; skip < m.length; ++skip) finder.Insert(pos + skip);
      pos += m.length - 1;
      continue;
    }
    size_t shorter = kMinMatch - 1;
    for (const Match& m : matches) {
      const uint32_t base = here + static_cast<uint32_t>(Ls11CodeBits(static_cast<uint32_t>(256 + m.distance)));
      const auto distance = static_cast<uint32_t>(m.distance);
      Step* to = steps + pos;
      for (size_t len = shorter + 1; len <= m.length; ++len) {
        const uint32_t cost = base + static_cast<uint32_t>(Ls11CodeBits(static_cast<uint32_t>(len - kMinMatch)));
        if (cost < to[len].cost) to[len] = {cost, static_cast<uint32_t>(len), distance};
      }
      shorter = m.length;
    }
  }
  return stepStore;
}

}  // namespace

std::optional<std::vector<uint8_t>> Ls11Encode(const Ls11Dictionary& dictionary, std::span<const uint8_t> data) {
  const LiteralTable literals(dictionary);
  const std::vector<Step> steps = CheapestSteps(data, literals);
  if (steps[data.size()].cost == kUnreachable) return std::nullopt;

  std::vector<size_t> path;  // the end position of every step, last first
  for (size_t pos = data.size(); pos > 0; pos -= steps[pos].length) path.push_back(pos);

  BitWriter out;
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    const Step& s = steps[*it];
    if (s.distance == 0) {
      out.WriteCode(literals.code[data[*it - 1]]);
    } else {
      out.WriteCode(256 + s.distance);
      out.WriteCode(s.length - kMinMatch);
    }
  }
  return out.Finish();
}

}  // namespace formats::grp
