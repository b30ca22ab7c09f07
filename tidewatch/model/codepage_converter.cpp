/*
 * Converts game text between Big5, GBK and Shift-JIS through 65,536-entry lookup tables. Convert
 * asks Table for a conversion's table; Table first tries LoadDirect, which reads that conversion's
 * file (the Shift-JIS-to-GBK table also needs its addon file), and otherwise builds the table as
 * the reverse of its partner conversion (index XOR 1). Every table is cached in the converter, and
 * attempted_ ensures each file is read at most once. Before Shift-JIS-to-GBK conversion,
 * FoldJapanese can rewrite text into full-width hiragana using fold tables built once from the
 * Shift-JIS codec.
 */
#include "tidewatch/model/codepage_converter.h"

#include <filesystem>
#include <optional>

#include "formats/fileio.h"
#include "formats/text/encoding.h"

namespace tidewatch::model {

namespace {

using formats::text::Codepage;

// Both ends are included, so Range(0xA1, 0xFE) yields 94 bytes.
std::vector<uint8_t> Range(int first, int last) {
  std::vector<uint8_t> bytes;
  for (int b = first; b <= last; ++b) bytes.push_back(static_cast<uint8_t>(b));
  return bytes;
}

// Takes the first list by value and appends the second one to that copy.
std::vector<uint8_t> Join(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// --- folding -------------------------------------------------------------------------------------------------

std::string Utf8(char32_t c) {
  // Encodes in one to three bytes, for example U+30A2 as E3 82 A2. The characters passed here come
  // from SingleCodePoint or from the mappings below, and none of them is above U+FFFF.
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// The one character a UTF-8 text holds, or nothing.
std::optional<char32_t> SingleCodePoint(const std::string& s) {
  // A result longer than three bytes, or holding more than one character, gives nothing; this is
  // how a decode that produced several characters is rejected.
  if (s.size() == 1 && static_cast<uint8_t>(s[0]) < 0x80) return static_cast<uint8_t>(s[0]);
  if (s.size() == 2 && (s[0] & 0xE0) == 0xC0) return ((s[0] & 0x1F) << 6) | (s[1] & 0x3F);
  if (s.size() == 3 && (s[0] & 0xF0) == 0xE0) return ((s[0] & 0x0F) << 12) | ((s[1] & 0x3F) << 6) | (s[2] & 0x3F);
  return std::nullopt;
}

// A code above 0xFF is sent to the decoder as a lead byte followed by a trail byte. A decode that
// yields U+FFFD, the codec's sign of an unmapped code, counts as no character.
std::optional<char32_t> DecodeSjis(uint16_t code) {
  std::vector<uint8_t> bytes;
  if (code > 0xFF) bytes.push_back(static_cast<uint8_t>(code >> 8));
  bytes.push_back(static_cast<uint8_t>(code));
  auto c = SingleCodePoint(formats::text::DecodeField(Codepage::ShiftJis, bytes));
  if (!c || *c == 0xFFFD) return std::nullopt;
  return c;
}

// The Shift-JIS code of a character (one byte or lead * 256 + trail), or nothing.
std::optional<uint16_t> EncodeSjis(char32_t c) {
  // A one-byte result stays at or below 0xFF. FoldedCode relies on this to reject single-byte
  // forms, so that a fold never produces half-width output.
  auto bytes = formats::text::Encode(Codepage::ShiftJis, Utf8(c));
  if (!bytes || bytes->empty() || bytes->size() > 2) return std::nullopt;
  return bytes->size() == 1 ? (*bytes)[0] : static_cast<uint16_t>((*bytes)[0] << 8 | (*bytes)[1]);
}

// Half-width katakana U+FF61..U+FF9F as full width.
constexpr char16_t kFullWidthKana[] = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5,
    0x30E7, 0x30C3, 0x30FC, 0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB, 0x30AD, 0x30AF, 0x30B1, 0x30B3,
    0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, 0x30C1, 0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC,
    0x30CD, 0x30CE, 0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2, 0x30E4,
    0x30E6, 0x30E8, 0x30E9, 0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3, 0x309B, 0x309C};

// A space becomes U+3000. Printable ASCII moves by a fixed distance, so 'A' (0x41) becomes 0x41 -
// 0x21 + 0xFF01 = 0xFF21. Half-width kana go through the 63-entry table, which covers U+FF61 to
// U+FF9F.
char32_t FullWidth(char32_t c) {
  if (c == 0x20) return 0x3000;
  if (c >= 0x21 && c <= 0x7E) return c - 0x21 + 0xFF01;
  if (c >= 0xFF61 && c <= 0xFF9F) return kFullWidthKana[c - 0xFF61];
  return c;
}

// The kana with a voiced (0xDE) or semi-voiced (0xDF) mark, or 0 when it takes none.
char32_t Voiced(char32_t kana, uint8_t mark) {
  // In the カ to チ stretch, the base kana sit at even offsets from カ; the small ッ shifts the
  // pattern, so from ツ the offsets count from ツ instead. The ハ row (ハ ヒ フ ヘ ホ) is spaced three
  // apart: the voiced form is at +1 and the semi-voiced form at +2, so ハ with 0xDF gives U+30D1.
  const bool ka = kana >= 0x30AB && kana <= 0x30C8 && kana != 0x30C3;  // カ..ト, with a voiced form right after
  const bool ha = kana >= 0x30CF && kana <= 0x30DB && (kana - 0x30CF) % 3 == 0;
  if (mark == 0xDE) {
    if (kana == 0x30A6) return 0x30F4;  // ヴ
    if (ha) return kana + 1;
    if (ka && ((kana <= 0x30C2 && (kana - 0x30AB) % 2 == 0) || (kana >= 0x30C4 && (kana - 0x30C4) % 2 == 0)))
      return kana + 1;
  }
  if (mark == 0xDF && ha) return kana + 2;
  return 0;
}

// The katakana ァ..ヶ and the iteration marks ヽヾ have their hiragana 0x60 below.
char32_t Hiragana(char32_t c) { return (c >= 0x30A1 && c <= 0x30F6) || c == 0x30FD || c == 0x30FE ? c - 0x60 : c; }

// A full-width form as Shift-JIS: the hiragana when Shift-JIS has it, else the katakana, else nothing.
std::optional<uint16_t> FoldedCode(char32_t fullWidth) {
  // Hiragana is tried first. When Shift-JIS lacks it, the full-width katakana is used. A character
  // that has neither as a double-byte code is not folded, and the caller keeps its original bytes.
  if (auto code = EncodeSjis(Hiragana(fullWidth)); code && *code > 0xFF) return code;
  if (auto code = EncodeSjis(fullWidth); code && *code > 0xFF) return code;
  return std::nullopt;
}

// Folded codes of every Shift-JIS character (0: unchanged), and of the half-width kana with a mark after them.
struct FoldTables {
  // Each entry is a Shift-JIS code, lead byte in the high byte, and 0 means leave the input as it
  // is. `single` is indexed by byte and `pairs` by lead * 256 + trail.
  std::vector<uint16_t> single = std::vector<uint16_t>(0x100);
  std::vector<uint16_t> pairs = std::vector<uint16_t>(0x10000);
  std::vector<uint16_t> voiced = std::vector<uint16_t>(0x200);  // (byte - 0xA1) * 2 + (mark == 0xDF)
};

// Built on the first call through a function-local static, then shared by every later call.
const FoldTables& Folds() {
  static const FoldTables tables = [] {
    FoldTables t;
    // Single bytes cover printable ASCII (0x20-0x7E) and half-width kana (0xA1-0xDF); the bytes in
    // between are skipped. Only the kana bytes are tried with the two marks.
    for (int b = 0x20; b <= 0xDF; ++b) {
      if (b >= 0x7F && b < 0xA1) continue;
      auto c = DecodeSjis(static_cast<uint16_t>(b));
      if (!c) continue;
      if (auto code = FoldedCode(FullWidth(*c))) t.single[b] = *code;
      if (b < 0xA1) continue;
      for (uint8_t mark : {uint8_t{0xDE}, uint8_t{0xDF}}) {
        if (char32_t v = Voiced(FullWidth(*c), mark)) {
          if (auto code = FoldedCode(v)) t.voiced[(b - 0xA1) * 2 + (mark == 0xDF)] = *code;
        }
      }
    }
    // These are the double-byte lead and trail ranges of Shift-JIS. A code is kept only when
    // Hiragana changes its character, so only full-width katakana gain an entry, and only when the
    // folded code differs from the original.
    for (int lead : Join(Range(0x81, 0x9F), Range(0xE0, 0xFC))) {
      for (int trail : Join(Range(0x40, 0x7E), Range(0x80, 0xFC))) {
        const uint16_t code = static_cast<uint16_t>(lead << 8 | trail);
        auto c = DecodeSjis(code);
        if (!c || Hiragana(*c) == *c) continue;
        if (auto folded = FoldedCode(*c); folded && *folded != code) t.pairs[code] = *folded;
      }
    }
    return t;
  }();
  return tables;
}

// Writes the lead byte and then the trail byte, the same order the tables use.
void AppendCode(std::string& out, uint16_t code) {
  out += static_cast<char>(code >> 8);
  out += static_cast<char>(code & 0xFF);
}

}  // namespace

// Each row holds one entry per trail, and each entry is two bytes. Big5 has 94 leads × 157 trails
// × 2 = 29,516 bytes. GBK has 126 × 190 × 2 = 47,880 bytes. Shift-JIS, the case that falls out of
// the switch, has 60 × 188 × 2 = 22,560 bytes.
TableFileLayout FileLayout(Conversion conversion) {
  switch (conversion) {
    case Conversion::kBig5ToGbk:
      return {Range(0xA1, 0xFE), Join(Range(0x40, 0x7E), Range(0xA1, 0xFE))};
    case Conversion::kGbkToBig5:
    case Conversion::kGbkToJis:
      return {Range(0x81, 0xFE), Join(Range(0x40, 0x7E), Range(0x80, 0xFE))};
    case Conversion::kJisToGbk:
      break;
  }
  return {Join(Range(0x81, 0x9F), Range(0xE0, 0xFC)), Join(Range(0x40, 0x7E), Range(0x80, 0xFC))};
}

// Three rows with the Shift-JIS trail set, 3 × 188 × 2 = 1,128 bytes.
TableFileLayout AddonLayout() { return {{0xF0, 0xFA, 0xFB}, FileLayout(Conversion::kJisToGbk).trails}; }

// Only entries named by the layout are written, and every other entry keeps its earlier value.
// This is what lets the addon's three rows overlay a table already filled from the main file. Each
// entry is read high byte first.
bool ReadTableRows(const std::vector<uint8_t>& file, const TableFileLayout& layout, CodeTable& table) {
  if (file.size() != layout.FileSize() || table.size() != 0x10000) return false;
  size_t at = 0;
  for (uint8_t lead : layout.leads) {
    for (uint8_t trail : layout.trails) {
      table[lead << 8 | trail] = static_cast<uint16_t>(file[at] << 8 | file[at + 1]);
      at += 2;
    }
  }
  return true;
}

// The Shift-JIS ranges are the default after the switch. For Big5, 0xA0 counts as a lead byte even
// though the file layout starts at 0xA1.
bool IsLeadByte(Conversion conversion, uint8_t b) {
  switch (conversion) {
    case Conversion::kBig5ToGbk:
      return b >= 0xA0 && b <= 0xFE;
    case Conversion::kGbkToBig5:
    case Conversion::kGbkToJis:
      return b >= 0x81 && b <= 0xFE;
    case Conversion::kJisToGbk:
      break;
  }
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

bool IsTrailByte(Conversion conversion, uint8_t b) {
  if (b >= 0x40 && b <= 0x7E) return true;
  switch (conversion) {
    case Conversion::kBig5ToGbk:
      return b >= 0xA1 && b <= 0xFE;
    case Conversion::kGbkToBig5:
    case Conversion::kGbkToJis:
      return b >= 0x80 && b <= 0xFE;
    case Conversion::kJisToGbk:
      break;
  }
  return b >= 0x80 && b <= 0xFC;
}

// Room is reserved for twice the input because every byte can become a two-byte code.
std::string FoldJapanese(std::string_view sjis) {
  const FoldTables& folds = Folds();
  std::string out;
  out.reserve(sjis.size() * 2);
  for (size_t i = 0; i < sjis.size() && sjis[i] != 0;) {
    const uint8_t b = static_cast<uint8_t>(sjis[i]);
    if (IsLeadByte(Conversion::kJisToGbk, b)) {
      if (i + 1 >= sjis.size() || sjis[i + 1] == 0) {  // a lone lead byte stays for the conversion to refuse
        out += sjis[i++];
        continue;
      }
      const uint16_t code = static_cast<uint16_t>(b << 8 | static_cast<uint8_t>(sjis[i + 1]));
      if (folds.pairs[code]) {
        AppendCode(out, folds.pairs[code]);
      } else {
        out.append(sjis.substr(i, 2));
      }
      i += 2;
      continue;
    }
    // A half-width kana followed by 0xDE or 0xDF is first tried as one combined voiced character.
    // If that has no entry, the kana falls through to its single fold and the mark is handled on
    // the next pass.
    if (b >= 0xA1 && b <= 0xDF && i + 1 < sjis.size()) {
      const uint8_t mark = static_cast<uint8_t>(sjis[i + 1]);
      if (mark == 0xDE || mark == 0xDF) {
        if (uint16_t v = folds.voiced[(b - 0xA1) * 2 + (mark == 0xDF)]) {
          AppendCode(out, v);
          i += 2;
          continue;
        }
      }
    }
    if (folds.single[b]) {
      AppendCode(out, folds.single[b]);
    } else {
      out += sjis[i];
    }
    ++i;
  }
  return out;
}

// The directory and file name are joined as a filesystem path and converted back to UTF-8. With no
// directory set, the bare name resolves against the current folder.
std::string CodePageConverter::PathOf(const char* name) const {
  if (directory_.empty()) return name;
  return formats::PathToUtf8(formats::PathFromUtf8(directory_) / name);
}

// attempted_ is set before any reading, so a failed load is not retried. Later calls report only
// whether a table now exists for the index, which includes one built by reversal. On failure the
// local table is discarded and tables_ stays empty.
bool CodePageConverter::LoadDirect(int index) {
  if (attempted_[index]) return tables_[index] != nullptr;
  attempted_[index] = true;
  const auto conversion = static_cast<Conversion>(index);
  const TableFileLayout layout = FileLayout(conversion);
  auto file = formats::ReadFileBytes(PathOf(kTableFiles[index]), layout.FileSize());
  if (!file) return false;
  auto table = std::make_unique<CodeTable>(0x10000);
  if (!ReadTableRows(*file, layout, *table)) return false;
  if (conversion == Conversion::kJisToGbk) {
    // The addon's rows replace the main file's; without it the table is not taken.
    const TableFileLayout addon = AddonLayout();
    auto addonFile = formats::ReadFileBytes(PathOf(kJisAddonFile), addon.FileSize());
    if (!addonFile || !ReadTableRows(*addonFile, addon, *table)) return false;
  }
  tables_[index] = std::move(table);
  loadedDirectly_[index] = true;
  return true;
}

const CodeTable* CodePageConverter::Table(Conversion conversion) {
  const int index = static_cast<int>(conversion);
  if (LoadDirect(index)) return tables_[index].get();
  if (tables_[index]) return tables_[index].get();
  // Partners are 0↔1 (Big5/GBK) and 2↔3 (GBK/Shift-JIS). The partner is loaded only if it has not
  // been tried before.
  const int partner = index ^ 1;
  if (!attempted_[partner]) LoadDirect(partner);
  const CodeTable* source = tables_[partner].get();
  if (!source) return nullptr;
  auto table = std::make_unique<CodeTable>(0x10000);
  // Codes 0x8000-0xFFFF start out mapping to themselves, and entries below 0x8000 stay 0. Each
  // partner entry c→d then sets d→c: for example, if the partner maps 0xA440 to 0xB0A1, this table
  // maps 0xB0A1 to 0xA440. When several sources map to the same target, the highest source wins
  // because the loop ascends.
  for (uint32_t c = 0x8000; c <= 0xFFFF; ++c) (*table)[c] = static_cast<uint16_t>(c);
  for (uint32_t c = 0x8000; c <= 0xFFFF; ++c) {
    const uint16_t d = (*source)[c];
    if (d != 0 && d != c) (*table)[d] = static_cast<uint16_t>(c);
  }
  tables_[index] = std::move(table);
  return tables_[index].get();
}

int CodePageConverter::Convert(std::string& text, Conversion conversion, bool fold) {
  const CodeTable* table = Table(conversion);
  if (!table) return -1;
  // The text is cut at the first NUL before anything else, so a NUL never reaches the folding step
  // or the table walk.
  if (const size_t nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
  if (fold && conversion == Conversion::kJisToGbk) text = FoldJapanese(text);
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t lead = static_cast<uint8_t>(text[i]);
    if (!IsLeadByte(conversion, lead)) continue;
    // Bytes that are not lead bytes pass through unchanged. A lead byte at the end of the text, or
    // one followed by a byte that is not a trail byte, truncates the text there and returns 0.
    if (i + 1 >= text.size() || !IsTrailByte(conversion, static_cast<uint8_t>(text[i + 1]))) {
      text.resize(i);  // what follows cannot be read as this code page
      return 0;
    }
    const uint16_t target = (*table)[lead << 8 | static_cast<uint8_t>(text[i + 1])];
    // A damaged file's entry with a 0 byte would put a NUL inside the text: no counterpart either.
    if (target == 0 || (target >> 8) == 0 || (target & 0xFF) == 0) {
      text.resize(i);
      return 1;
    }
    text[i] = static_cast<char>(target >> 8);
    text[i + 1] = static_cast<char>(target & 0xFF);
    // Skips the trail byte just rewritten, so it is never examined as a lead byte.
    ++i;
  }
  return 1;
}

}  // namespace tidewatch::model
