#include "formats/text/encoding.h"

#include <algorithm>
#include <array>
#include <memory>

#include "formats/text/codepage_data.h"

namespace formats::text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

const data::CodepageData& DataOf(Codepage codepage) {
  switch (codepage) {
    case Codepage::Gbk:
      return data::kGbkData;
    case Codepage::Big5:
      return data::kBig5Data;
    case Codepage::ShiftJis:
      break;
  }
  return data::kShiftJisData;
}

char16_t PairToCodePoint(const data::CodepageData& table, uint8_t lead, uint8_t trail) {
  if (lead < data::kDoubleLeadFirst || lead >= data::kDoubleLeadFirst + data::kDoubleLeads) return 0;
  if (trail < data::kDoubleTrailFirst || trail >= data::kDoubleTrailFirst + data::kDoubleTrails) return 0;
  return table.pairs[(lead - data::kDoubleLeadFirst) * data::kDoubleTrails + (trail - data::kDoubleTrailFirst)];
}

// The bytes that start a two-byte character: those with at least one mapped pair.
using LeadSet = std::array<bool, 0x100>;

LeadSet FindLeadBytes(const data::CodepageData& table) {
  LeadSet leads{};
  for (unsigned i = 0; i < data::kDoubleLeads * data::kDoubleTrails; ++i) {
    if (table.pairs[i] != 0) leads[data::kDoubleLeadFirst + i / data::kDoubleTrails] = true;
  }
  return leads;
}

const LeadSet& LeadBytesOf(Codepage codepage) {
  static const std::array<LeadSet, 3> sets = {FindLeadBytes(data::kGbkData), FindLeadBytes(data::kBig5Data),
                                              FindLeadBytes(data::kShiftJisData)};
  return sets[static_cast<size_t>(codepage)];
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Reads one UTF-8 character at `pos` and moves past it. Malformed input
// (stray continuation bytes, overlong forms, surrogates, truncation) gives
// U+FFFD and moves one byte on, so the caller can name what it refused.
char32_t NextCodePoint(const std::string& s, size_t& pos) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
  const uint8_t first = byte(pos);
  size_t length = first < 0x80 ? 1 : first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 0;
  if (length == 0 || first > 0xF4 || pos + length > s.size()) {
    ++pos;
    return kReplacement;
  }
  char32_t c = length == 1 ? first : first & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if ((byte(pos + i) & 0xC0) != 0x80) {
      ++pos;
      return kReplacement;
    }
    c = (c << 6) | (byte(pos + i) & 0x3F);
  }
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++pos;
    return kReplacement;
  }
  pos += length;
  return c;
}

// Unicode (BMP) -> code, 0 where the code page has none. Built once per code
// page from the decode tables: the first code of a character wins unless the
// generator recorded the encoder's different choice.
using ReverseTable = std::array<uint16_t, 0x10000>;

std::unique_ptr<ReverseTable> BuildReverse(const data::CodepageData& table) {
  auto reverse = std::make_unique<ReverseTable>();
  reverse->fill(0);
  for (unsigned b = 0x80; b <= 0xFF; ++b) {
    const char16_t c = table.single[b - 0x80];
    if (c != 0 && (*reverse)[c] == 0) (*reverse)[c] = static_cast<uint16_t>(b);
  }
  for (unsigned i = 0; i < data::kDoubleLeads * data::kDoubleTrails; ++i) {
    const char16_t c = table.pairs[i];
    if (c == 0 || (*reverse)[c] != 0) continue;
    const unsigned lead = data::kDoubleLeadFirst + i / data::kDoubleTrails;
    const unsigned trail = data::kDoubleTrailFirst + i % data::kDoubleTrails;
    (*reverse)[c] = static_cast<uint16_t>(lead << 8 | trail);
  }
  for (size_t i = 0; i < table.overrideCount; ++i) (*reverse)[table.overrides[i].codePoint] = table.overrides[i].code;
  return reverse;
}

const ReverseTable& ReverseOf(Codepage codepage) {
  // Function-local statics: built on first use, thread-safe.
  switch (codepage) {
    case Codepage::Gbk: {
      static const auto gbk = BuildReverse(data::kGbkData);
      return *gbk;
    }
    case Codepage::Big5: {
      static const auto big5 = BuildReverse(data::kBig5Data);
      return *big5;
    }
    case Codepage::ShiftJis:
      break;
  }
  static const auto shiftJis = BuildReverse(data::kShiftJisData);
  return *shiftJis;
}

}  // namespace

std::string DecodeField(Codepage codepage, std::span<const uint8_t> field) {
  const auto end = std::find(field.begin(), field.end(), uint8_t{0});
  const std::span<const uint8_t> text(field.begin(), end);
  const data::CodepageData& table = DataOf(codepage);
  const LeadSet& leads = LeadBytesOf(codepage);
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const uint8_t b = text[i];
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    if (const char16_t single = table.single[b - 0x80]; single != 0) {
      AppendUtf8(out, single);
      ++i;
      continue;
    }
    // A byte that is neither a character nor a lead byte, or a lead byte with
    // no trail byte left, stands alone.
    if (!leads[b] || i + 1 == text.size()) {
      AppendUtf8(out, kReplacement);
      ++i;
      continue;
    }
    const uint8_t trail = text[i + 1];
    const char16_t c = PairToCodePoint(table, b, trail);
    AppendUtf8(out, c != 0 ? c : kReplacement);
    // An unmapped pair is one bad character; a byte that cannot be a trail
    // byte stays for the next round, so a stray lead byte swallows no
    // punctuation or digit.
    i += (c != 0 || trail >= data::kDoubleTrailFirst) ? 2 : 1;
  }
  return out;
}

std::optional<std::vector<uint8_t>> Encode(Codepage codepage, const std::string& utf8, std::string* badChar) {
  const ReverseTable& reverse = ReverseOf(codepage);
  std::vector<uint8_t> out;
  out.reserve(utf8.size());
  for (size_t pos = 0; pos < utf8.size();) {
    const size_t start = pos;
    const char32_t c = NextCodePoint(utf8, pos);
    if (c < 0x80) {
      out.push_back(static_cast<uint8_t>(c));
      continue;
    }
    const uint16_t code = (c < 0x10000 && c != kReplacement) ? reverse[c] : 0;
    if (code == 0) {
      if (badChar) *badChar = c == kReplacement ? std::string("\xEF\xBF\xBD") : utf8.substr(start, pos - start);
      return std::nullopt;
    }
    if (code > 0xFF) out.push_back(static_cast<uint8_t>(code >> 8));
    out.push_back(static_cast<uint8_t>(code & 0xFF));
  }
  return out;
}

}  // namespace formats::text
