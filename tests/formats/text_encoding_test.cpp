/*
 * Checks decoding and encoding of fixed-width text fields in GBK, Big5 and Shift JIS. Table-driven
 * cases cover NUL termination, replacement characters, and Encode naming the character a code page
 * lacks. AllCharacters lists every single byte and byte pair that decodes, so the round-trip test
 * can encode each one back. The iconv test compares both directions with the system's iconv, and
 * is skipped when iconv lacks a code page.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "formats/text/encoding.h"

namespace formats::text {
namespace {

// Taking int lets callers pass runtime ints such as loop counters, which a uint8_t list would
// reject as narrowing.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<uint8_t> out;
  for (int v : values) out.push_back(static_cast<uint8_t>(v));
  return out;
}

struct DecodeCase {
  const char* what;
  Codepage codepage;
  std::vector<uint8_t> field;
  std::string expected;
};

TEST(TextDecodeField, FieldRules) {
  // A lead byte without a usable trail yields one U+FFFD, and the byte after it is read on its
  // own, so C1 31 32 gives U+FFFD then "12".
  const DecodeCase cases[] = {
      {"ascii", Codepage::Big5, Bytes({'L', 'i', ' ', '1'}), "Li 1"},
      {"big5 pair", Codepage::Big5, Bytes({0xC1, 0x7C}), "舉"},
      {"gbk pair", Codepage::Gbk, Bytes({0xBE, 0xD9}), "举"},
      {"sjis pair", Codepage::ShiftJis, Bytes({0x9D, 0xA8}), "舉"},
      {"sjis half-width katakana is one byte", Codepage::ShiftJis, Bytes({0xB1, 'a'}), "ｱa"},
      {"stops at the first NUL", Codepage::Big5, Bytes({0xC1, 0x7C, 0, 0xC1, 0x7C}), "舉"},
      {"NUL inside a pair ends the field", Codepage::Big5, Bytes({'a', 0xC1, 0, 0x7C}), "a\uFFFD"},
      {"lone lead byte at the field end", Codepage::Gbk, Bytes({'a', 0xBE}), "a\uFFFD"},
      {"unmapped pair is one replacement", Codepage::Big5, Bytes({0xA3, 0xFE, 'b'}), "\uFFFDb"},
      {"byte that cannot trail is kept", Codepage::Big5, Bytes({0xC1, '1', '2'}), "\uFFFD12"},
      {"byte that is never a character", Codepage::ShiftJis, Bytes({0xFD, 'x'}), "\uFFFDx"},
      {"empty field", Codepage::Gbk, Bytes({}), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeField(c.codepage, c.field), c.expected) << c.what;
}

struct EncodeCase {
  const char* what;
  Codepage codepage;
  std::string text;
  std::optional<std::vector<uint8_t>> expected;
  std::string bad;
};

TEST(TextEncode, EncodesOrNamesTheCharacterItLacks) {
  const EncodeCase cases[] = {
      {"ascii", Codepage::ShiftJis, "Cao Cao 1", Bytes({'C', 'a', 'o', ' ', 'C', 'a', 'o', ' ', '1'}), ""},
      {"big5", Codepage::Big5, "舉a", Bytes({0xC1, 0x7C, 'a'}), ""},
      {"gbk", Codepage::Gbk, "举", Bytes({0xBE, 0xD9}), ""},
      {"sjis", Codepage::ShiftJis, "関", Bytes({0x8A, 0xD6}), ""},
      {"simplified char in big5", Codepage::Big5, "曹举", std::nullopt, "举"},
      {"hangul in gbk", Codepage::Gbk, "a한", std::nullopt, "한"},
      {"outside the BMP", Codepage::Gbk, "\U00020000", std::nullopt, "\U00020000"},
      {"malformed utf-8", Codepage::Gbk, std::string("a\xC3"), std::nullopt, "\uFFFD"},
      {"overlong utf-8", Codepage::Big5, std::string("\xC0\xAF"), std::nullopt, "\uFFFD"},
  };
  for (const auto& c : cases) {
    // bad starts as "unset", so a failed Encode that does not write the offending character shows
    // up in the comparison.
    std::string bad = "unset";
    EXPECT_EQ(Encode(c.codepage, c.text, &bad), c.expected) << c.what;
    if (!c.expected) {
      EXPECT_EQ(bad, c.bad) << c.what;
    }
  }
}

// Every two-byte code and high single byte, decoded one field at a time.
struct CodeChar {
  std::vector<uint8_t> bytes;
  std::string utf8;
};

// High single bytes that decode alone are characters; bytes 0x81 to 0xFE that give U+FFFD alone
// count as lead bytes and are paired with every trail from 0x40 to 0xFE, and pairs whose text
// contains U+FFFD are dropped.
std::vector<CodeChar> AllCharacters(Codepage codepage) {
  std::vector<CodeChar> out;
  for (int b = 0x80; b <= 0xFF; ++b) {
    const auto one = Bytes({b});
    const std::string s = DecodeField(codepage, one);
    if (s != "\uFFFD") out.push_back({one, s});
  }
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    if (DecodeField(codepage, Bytes({lead})) != "\uFFFD") continue;  // a character of its own, not a lead byte
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      const auto pair = Bytes({lead, trail});
      const std::string s = DecodeField(codepage, pair);
      if (s.find("\uFFFD") == std::string::npos) out.push_back({pair, s});
    }
  }
  return out;
}

// Compares decoded text rather than bytes, since two codes can decode to the same character; each
// code page must give more than 9000 characters.
TEST(TextEncode, EveryCharacterRoundTrips) {
  for (Codepage codepage : {Codepage::Gbk, Codepage::Big5, Codepage::ShiftJis}) {
    const auto all = AllCharacters(codepage);
    EXPECT_GT(all.size(), 9000u);
    for (const auto& c : all) {
      const auto encoded = Encode(codepage, c.utf8);
      ASSERT_TRUE(encoded.has_value()) << c.utf8;
      EXPECT_EQ(DecodeField(codepage, *encoded), c.utf8);
    }
  }
}

// Runs the iconv program over a file; empty when iconv lacks the code page.
std::optional<std::string> RunIconv(const std::string& from, const std::string& to, const std::string& input,
                                    bool skipInvalid) {
  // The gtest random seed is part of the file name so the file does not clash with other runs;
  // with skipInvalid the exit status is ignored and whatever output was written is returned.
  const auto dir = std::filesystem::temp_directory_path();
  const auto in = dir / ("text_iconv_in_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  const auto out = in.string() + ".out";
  std::ofstream(in, std::ios::binary) << input;
  const std::string command = "iconv " + std::string(skipInvalid ? "-c " : "") + "-f " + from + " -t " + to + " < " +
                              in.string() + " > " + out + " 2>/dev/null";
  const int status = std::system(command.c_str());
  std::ifstream result(out, std::ios::binary);
  std::stringstream text;
  text << result.rdbuf();
  std::filesystem::remove(in);
  std::filesystem::remove(out);
  if (status != 0 && !skipInvalid) return std::nullopt;
  return text.str();
}

struct IconvName {
  Codepage codepage;
  const char* name;
};
// The iconv names used for each code page.
constexpr IconvName kIconvNames[] = {
    {Codepage::Gbk, "CP936"}, {Codepage::Big5, "CP950"}, {Codepage::ShiftJis, "CP932"}};

TEST(TextEncode, AgreesWithIconv) {
  for (const auto& [codepage, name] : kIconvNames) {
    if (!RunIconv(name, "UTF-8", "a", false)) GTEST_SKIP() << "iconv lacks " << name;
    // Every byte sequence on its own line: iconv -c drops what it cannot read,
    // so a line holds the character iconv sees, or nothing of note.
    std::string lines;
    struct Probe {
      std::string ours;
      std::string trailAlone;  // what iconv -c leaves of a bad pair: its trail byte read on its own
    };
    std::vector<Probe> probes;
    for (int b = 0x80; b <= 0xFF; ++b) {
      lines += std::string{char(b), '\n'};
      probes.push_back({DecodeField(codepage, Bytes({b})), ""});
    }
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
      if (DecodeField(codepage, Bytes({lead})) != "\uFFFD") continue;  // not a lead byte
      for (int trail = 0x40; trail <= 0xFE; ++trail) {
        lines += std::string{char(lead), char(trail), '\n'};
        probes.push_back({DecodeField(codepage, Bytes({lead, trail})), DecodeField(codepage, Bytes({trail}))});
      }
    }
    const auto theirs = RunIconv(name, "UTF-8", lines, true);
    ASSERT_TRUE(theirs.has_value());
    std::istringstream stream(*theirs);
    std::string line;
    size_t i = 0, mapped = 0;
    // Each probe is one newline-ended line, so iconv's line i answers probe i; where our decoding
    // has U+FFFD, iconv may give an empty line or the trail byte read alone, otherwise the text
    // must match exactly.
    for (; i < probes.size() && std::getline(stream, line); ++i) {
      if (probes[i].ours.find("\uFFFD") != std::string::npos) {
        EXPECT_TRUE(line.empty() || line == probes[i].trailAlone) << name << " line " << i << ": " << line;
      } else {
        EXPECT_EQ(probes[i].ours, line) << name << " line " << i;
        ++mapped;
      }
    }
    // Reaching the probe count shows that iconv returned at least as many lines as there were
    // probes.
    EXPECT_EQ(i, probes.size()) << name;
    EXPECT_GT(mapped, 9000u) << name;

    // Encoding every character back gives iconv's own choice among duplicates.
    std::string text;
    std::vector<uint8_t> expected;
    for (const auto& c : AllCharacters(codepage)) text += c.utf8;
    // Every character goes through in one string, so a single iconv call gives the reference bytes
    // to compare.
    const auto encoded = Encode(codepage, text);
    ASSERT_TRUE(encoded.has_value());
    const auto iconvBytes = RunIconv("UTF-8", name, text, false);
    ASSERT_TRUE(iconvBytes.has_value());
    EXPECT_EQ(std::string(encoded->begin(), encoded->end()), *iconvBytes) << name;
  }
}

}  // namespace
}  // namespace formats::text
