/*
 * Tests the Ls11 decoder and encoder against streams built bit by bit from the code format, so the
 * expected output comes from the format and not from the encoder. Every decode goes through
 * DecodeGuarded, which puts marker bytes around the output span to catch writes outside it, and
 * each test checks the Ls11Stop reason that ended decoding. Encoder tests send the data back
 * through Ls11Decode, using a dictionary from BuildLs11Dictionary. They also compare the packed
 * size with an exhaustive shortest-parse search that prices codes with Ls11CodeBits.
 */
#include "formats/grp/ls11.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace formats::grp {
namespace {

using Bytes = std::vector<uint8_t>;

// Maps each code to its own value, so Literal(v) decodes to byte v and a test can write its
// expected output directly.
Ls11Dictionary Identity() {
  Ls11Dictionary d;
  std::iota(d.begin(), d.end(), uint8_t{0});
  return d;
}

// Builds packed streams by hand, bit by bit, from the code format itself:
// n - 1 one-bits, a zero-bit, then n suffix bits for a value in 2^n - 2 ...
class StreamBuilder {
 public:
  StreamBuilder& Bits(const std::string& bits) {
    for (char c : bits)
      if (c == '0' || c == '1') bits_.push_back(c == '1');
    return *this;
  }
  // Finds band n, the smallest n with value <= 2^(n+1) - 3, then writes the prefix and n suffix
  // bits, high bit first; e.g. value 5 gives n = 2 (band 2..5), bits 1 and 0, then suffix 3 as 11,
  // so 1011.
  StreamBuilder& Code(uint64_t value) {
    int n = 1;
    while (value > (uint64_t{1} << (n + 1)) - 3) ++n;
    for (int i = 0; i < n - 1; ++i) bits_.push_back(true);
    bits_.push_back(false);
    const uint64_t suffix = value - ((uint64_t{1} << n) - 2);
    for (int i = n - 1; i >= 0; --i) bits_.push_back((suffix >> i) & 1);
    return *this;
  }
  StreamBuilder& Literal(uint8_t dictionaryIndex) { return Code(dictionaryIndex); }
  // Distance codes sit 256 above the literal codes and lengths are stored minus 3, so a length
  // below 3 wraps here.
  StreamBuilder& Copy(uint64_t distance, uint64_t length) { return Code(256 + distance).Code(length - 3); }
  Bytes Build() const {  // zero-padded to whole bytes
    // Bits fill each byte from its high bit down; e.g. 9 bits give 2 bytes, the second holding one
    // data bit and seven zero bits.
    Bytes out((bits_.size() + 7) / 8, 0);
    for (size_t i = 0; i < bits_.size(); ++i)
      if (bits_[i]) out[i / 8] |= static_cast<uint8_t>(0x80 >> (i % 8));
    return out;
  }

 private:
  std::vector<bool> bits_;
};

// Decodes into a buffer filled with a marker and guarded on both sides.
struct Decoded {
  Bytes out;
  Ls11Result result;
};
// The output span sits between two 16-byte guards, and the whole buffer, output included, starts
// as 0xCC, so an output byte that comes back as zero was written by the decoder.
Decoded DecodeGuarded(const Bytes& in, size_t outLength, const Ls11Dictionary& dict = Identity()) {
  constexpr size_t kGuard = 16;
  Bytes buffer(outLength + 2 * kGuard, 0xCC);
  Decoded d;
  d.result = Ls11Decode(dict, in, std::span(buffer).subspan(kGuard, outLength));
  for (size_t i = 0; i < kGuard; ++i) {
    EXPECT_EQ(buffer[i], 0xCC) << "wrote before the output";
    EXPECT_EQ(buffer[kGuard + outLength + i], 0xCC) << "wrote past the output";
  }
  d.out.assign(buffer.begin() + kGuard, buffer.begin() + kGuard + static_cast<std::ptrdiff_t>(outLength));
  return d;
}

TEST(Ls11Decode, WorkedExampleFillsFiveBytes) {
  const Bytes in = {0xF8, 0x3F, 0xE0, 0x34};
  Decoded d = DecodeGuarded(in, 5);
  EXPECT_EQ(d.out, Bytes(5, 0x41));
  EXPECT_EQ(d.result.produced, 5u);
  EXPECT_EQ(d.result.stop, Ls11Stop::kOutputFull);
}

TEST(Ls11Decode, WorkedExampleWithRoomDecodesThePaddingBitsAndZeroesTheRest) {
  const Bytes in = {0xF8, 0x3F, 0xE0, 0x34};
  Decoded d = DecodeGuarded(in, 10);
  // The last byte's two zero bits are one more literal, dictionary entry 0.
  EXPECT_EQ(d.out, (Bytes{0x41, 0x41, 0x41, 0x41, 0x41, 0x00, 0, 0, 0, 0}));
  EXPECT_EQ(d.result.produced, 6u);
  EXPECT_EQ(d.result.stop, Ls11Stop::kInputEnd);
}

TEST(Ls11Decode, LiteralsComeFromTheDictionary) {
  Ls11Dictionary dict{};
  dict[0] = 0x10;
  dict[5] = 0x55;
  dict[200] = 0xAB;
  const Bytes in = StreamBuilder().Literal(5).Literal(200).Literal(0).Build();
  EXPECT_EQ(DecodeGuarded(in, 3, dict).out, (Bytes{0x55, 0xAB, 0x10}));
}

TEST(Ls11Decode, AllZeroDictionaryDecodesEveryLiteralToZero) {
  const Bytes in = StreamBuilder().Literal(7).Literal(255).Literal(1).Build();
  EXPECT_EQ(DecodeGuarded(in, 3, Ls11Dictionary{}).out, Bytes(3, 0));
}

TEST(Ls11Decode, OverlappingCopyRepeatsItsPeriod) {
  // After three literals, a copy from 3 back reads bytes it is writing itself, so its 8 bytes
  // repeat abc as abcabcab; z then makes 3 + 8 + 1 = 12 bytes.
  const Bytes in = StreamBuilder().Literal('a').Literal('b').Literal('c').Copy(3, 8).Literal('z').Build();
  EXPECT_EQ(DecodeGuarded(in, 12).out, Bytes({'a', 'b', 'c', 'a', 'b', 'c', 'a', 'b', 'c', 'a', 'b', 'z'}));
}

TEST(Ls11Decode, NineBitSuffixReachesBackTwoHundredFiftyFour) {
  StreamBuilder s;
  // Literals 0 to 253 make 254 bytes, so distance 254 lands on byte 0, and the copy's 3 bytes
  // bring the total to exactly 257.
  for (int i = 0; i < 254; ++i) s.Literal(static_cast<uint8_t>(i));
  s.Copy(254, 3);  // code 510: the first of the 9-bit-suffix band
  Decoded d = DecodeGuarded(s.Build(), 257);
  EXPECT_EQ(d.result.stop, Ls11Stop::kOutputFull);
  EXPECT_EQ(Bytes(d.out.end() - 3, d.out.end()), (Bytes{0, 1, 2}));
}

TEST(Ls11Decode, CopyIsCutWhereTheOutputIsFull) {
  // A copy at distance 1 repeats the 9; the output is full after 10 bytes and the trailing literal
  // is never read.
  const Bytes in = StreamBuilder().Literal(9).Copy(1, 1000).Literal(1).Build();
  Decoded d = DecodeGuarded(in, 10);
  EXPECT_EQ(d.out, Bytes(10, 9));
  EXPECT_EQ(d.result.stop, Ls11Stop::kOutputFull);
}

// Malformed streams end decoding where they go wrong; what was produced stays,
// the rest of the output is zero.
struct MalformedCase {
  const char* name;
  Bytes in;
  size_t outLength;
  Bytes expected;
  Ls11Stop stop;
};

// In "suffix runs past the input", Literal(3) is 1001 and 1110 asks for four suffix bits, but the
// byte ends there with no padding; in "longest prefix, suffix cut", 0xFC adds six ones to 24,
// making 30, and after its zero only 9 of the 31 suffix bits remain.
std::vector<MalformedCase> MalformedCases() {
  return {
      {"distance zero", StreamBuilder().Literal(1).Copy(0, 5).Build(), 4, {1, 0, 0, 0}, Ls11Stop::kBadDistance},
      {"distance before the start",
       StreamBuilder().Literal(1).Literal(2).Copy(3, 3).Build(),
       6,
       {1, 2, 0, 0, 0, 0},
       Ls11Stop::kBadDistance},
      {"prefix runs past the input", Bytes{0xFF}, 3, {0, 0, 0}, Ls11Stop::kTruncatedCode},
      {"suffix runs past the input",
       StreamBuilder().Literal(3).Bits("1110").Build(),
       3,
       {3, 0, 0},
       Ls11Stop::kTruncatedCode},
      {"length code runs past the input",
       StreamBuilder().Literal(3).Code(257).Bits("111111").Build(),
       5,
       {3, 0, 0, 0, 0},
       Ls11Stop::kTruncatedCode},
      {"31 one-bits start no code",
       Bytes{0xFF, 0xFF, 0xFF, 0xFE, 0, 0, 0, 0, 0, 0, 0, 0},
       2,
       {0, 0},
       Ls11Stop::kPrefixTooLong},
      {"endless prefix", Bytes(64, 0xFF), 2, {0, 0}, Ls11Stop::kPrefixTooLong},
      // 30 ones is the longest prefix of a 32-bit code: it is read, then cut.
      {"longest prefix, suffix cut", Bytes{0xFF, 0xFF, 0xFF, 0xFC, 0xFF}, 2, {0, 0}, Ls11Stop::kTruncatedCode},
      {"empty input", Bytes{}, 2, {0, 0}, Ls11Stop::kInputEnd},
  };
}

TEST(Ls11Decode, MalformedStreamsEndDecodingSafely) {
  for (const MalformedCase& c : MalformedCases()) {
    // Names the failing case in each failure message, since all cases share one test.
    SCOPED_TRACE(c.name);
    Decoded d = DecodeGuarded(c.in, c.outLength);
    EXPECT_EQ(d.out, c.expected);
    EXPECT_EQ(d.result.stop, c.stop);
  }
}

TEST(Ls11Decode, LongestValidCodeIsReadAsABackReference) {
  // 30 ones, a zero and 31 suffix bits: code 2^32 - 3, far beyond any output.
  const Bytes in = StreamBuilder().Literal(4).Code(0xFFFFFFFDull).Code(0).Build();
  // Code 2^32 - 3 takes 62 bits, and its distance, the code minus 256, reaches far behind the one
  // byte produced; the Code(0) after it would be the length.
  Decoded d = DecodeGuarded(in, 3);
  EXPECT_EQ(d.out, (Bytes{4, 0, 0}));
  EXPECT_EQ(d.result.stop, Ls11Stop::kBadDistance);
}

TEST(Ls11CodeBits, BandsDoubleWithEachSuffixBit) {
  // Band n holds values 2^n - 2 through 2^(n+1) - 3 at 2n bits each; e.g. 253 tops band 7
  // (126..253) at 14 bits, and 254 opens band 8 at 16 bits.
  const std::pair<uint32_t, int> cases[] = {{0, 2},     {1, 2},     {2, 4},           {5, 4},    {6, 6},
                                            {13, 6},    {253, 14},  {254, 16},        {509, 16}, {510, 18},
                                            {1021, 18}, {1022, 20}, {0xFFFFFFFDu, 62}};
  for (auto [value, bits] : cases) EXPECT_EQ(Ls11CodeBits(value), bits) << value;
}

// Random data of the shapes the archives hold: noise, few colours, runs.
Bytes ImageLikeData(size_t size, std::mt19937& rng, int style) {
  Bytes data(size);
  std::uniform_int_distribution<int> byte(0, 255), few(0, 7), run(1, 40);
  for (size_t i = 0; i < size;) {
    // Style 0 gives uniform bytes, style 1 eight values 31 apart (0 to 217), and style 2 runs of 1
    // to 40 copies of one random byte, with the last run cut at size.
    uint8_t value = static_cast<uint8_t>(style == 0 ? byte(rng) : style == 1 ? few(rng) * 31 : byte(rng));
    size_t length = style == 2 ? static_cast<size_t>(run(rng)) : 1;
    for (size_t k = 0; k < length && i < size; ++k) data[i++] = value;
  }
  return data;
}

TEST(Ls11Encode, RoundTripsAtEveryImageSize) {
  // A fixed seed makes every run see the same data, so a failure can be reproduced.
  std::mt19937 rng(20260101);
  const size_t sizes[] = {240 * 240 + 1024, 64 * 80 + 1024, 32 * 40 + 1024, 1, 2, 3, 4, 0};
  for (size_t size : sizes) {
    for (int style = 0; style < 3; ++style) {
      SCOPED_TRACE("size " + std::to_string(size) + " style " + std::to_string(style));
      const Bytes data = ImageLikeData(size, rng, style);
      const std::span<const uint8_t> entries[] = {data};
      const Ls11Dictionary dict = BuildLs11Dictionary(entries);
      auto packed = Ls11Encode(dict, data);
      ASSERT_TRUE(packed.has_value());
      Bytes out(size, 0xEE);
      Ls11Result r = Ls11Decode(dict, *packed, out);
      EXPECT_EQ(out, data);
      EXPECT_EQ(r.produced, size);
      // Runs of up to 40 equal bytes should pack to under a quarter of their size once the data is
      // large.
      if (style == 2 && size > 1000) {
        EXPECT_LT(packed->size(), size / 4);
      }
    }
  }
}

TEST(Ls11Encode, ByteMissingFromTheDictionaryCanOnlyComeFromACopy) {
  Ls11Dictionary dict{};  // only byte 0 is a literal
  // The 7 matches no dictionary entry and has no earlier occurrence to copy, so encoding fails; a
  // hundred zeros need only zero literals and copies.
  EXPECT_FALSE(Ls11Encode(dict, Bytes{0, 0, 7}).has_value());
  auto packed = Ls11Encode(dict, Bytes(100, 0));
  ASSERT_TRUE(packed.has_value());
  Bytes out(100, 1);
  Ls11Decode(dict, *packed, out);
  EXPECT_EQ(out, Bytes(100, 0));
}

// The cheapest stream by exhaustive search over every literal and copy.
size_t OptimalBits(const Bytes& data, const Ls11Dictionary& dict) {
  // best[i] is the fewest bits that produce the first i bytes; SIZE_MAX marks a prefix that no
  // parse has reached yet.
  std::vector<size_t> best(data.size() + 1, SIZE_MAX);
  best[0] = 0;
  for (size_t i = 0; i < data.size(); ++i) {
    if (best[i] == SIZE_MAX) continue;
    // The first matching index is the cheapest one, since a code's bit count never drops as the
    // code grows.
    for (int code = 0; code < 256; ++code)
      if (dict[static_cast<size_t>(code)] == data[i]) {
        best[i + 1] = std::min(best[i + 1], best[i] + Ls11CodeBits(static_cast<uint32_t>(code)));
        break;
      }
    // Tries a copy from every earlier start, and lets the source overlap the destination because
    // from + len may pass i; distance i - from costs Ls11CodeBits(256 + distance), and length
    // costs Ls11CodeBits(len - 3).
    for (size_t from = 0; from < i; ++from)
      for (size_t len = 3; i + len <= data.size() && data[from + len - 1] == data[i + len - 1]; ++len) {
        if (!std::equal(data.begin() + from, data.begin() + from + len, data.begin() + i)) break;
        best[i + len] = std::min(best[i + len], best[i] + Ls11CodeBits(static_cast<uint32_t>(256 + i - from)) +
                                                    Ls11CodeBits(static_cast<uint32_t>(len - 3)));
      }
  }
  return best.back();
}

TEST(Ls11Encode, ParseIsAsShortAsTheBestPossibleStream) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> symbol(0, 3);
  // Inputs of 20 to 79 bytes over four symbols (0, 50, 100, 150) repeat often, so many copy
  // choices compete.
  for (int trial = 0; trial < 60; ++trial) {
    Bytes data(static_cast<size_t>(20 + trial));
    for (auto& b : data) b = static_cast<uint8_t>(symbol(rng) * 50);
    const Ls11Dictionary dict = Identity();
    auto packed = Ls11Encode(dict, data);
    ASSERT_TRUE(packed.has_value());
    // The packed byte count must equal the optimal bit count rounded up to whole bytes.
    EXPECT_EQ(packed->size(), (OptimalBits(data, dict) + 7) / 8) << "trial " << trial;
    Bytes out(data.size());
    Ls11Decode(dict, *packed, out);
    EXPECT_EQ(out, data);
  }
}

TEST(BuildLs11Dictionary, RanksBytesByFrequencyOverAllEntries) {
  // Over both entries, 4 occurs 2 + 2 = 4 times, 9 three times, and 7 and 200 once each.
  const Bytes a = {9, 9, 9, 4, 4};
  const Bytes b = {4, 4, 200, 7};
  const std::span<const uint8_t> entries[] = {a, b};
  const Ls11Dictionary d = BuildLs11Dictionary(entries);
  EXPECT_EQ(d[0], 4);  // 4 times
  EXPECT_EQ(d[1], 9);  // 3 times
  EXPECT_EQ(d[2], 7);  // once each: the lower value first
  EXPECT_EQ(d[3], 200);
  EXPECT_EQ(d[4], 0);  // then the unused values in order
  Ls11Dictionary sorted = d;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, Identity()) << "every byte value appears once";
}

}  // namespace
}  // namespace formats::grp
