/*
 * Checks the code-page converter and the Japanese folding against the real table files. Test text
 * is written in UTF-8, encoded into the game's code page with formats::text, converted in place,
 * and decoded back so it can be compared. Tests that change or remove tables first copy them into
 * a scratch folder, so the committed files stay untouched; the other tests read test::TableDir()
 * directly. Convert's result is checked as 1 for a full conversion, 0 when a malformed character
 * stops it and -1 when no table could be had. LoadedDirectly tells a table read from its own file
 * from one built as the reverse of its partner.
 */
#include "tidewatch/model/codepage_converter.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "formats/fileio.h"
#include "formats/text/encoding.h"
#include "scratch_dir.h"
#include "stand_in.h"

namespace tidewatch::model {
namespace {

namespace fs = std::filesystem;
using formats::text::Codepage;

// Encodes test text into the given code page. An encoding failure is reported as a test failure
// and yields an empty string, so the test goes on.
std::string Bytes(Codepage codepage, const std::string& utf8) {
  auto bytes = formats::text::Encode(codepage, utf8);
  EXPECT_TRUE(bytes) << utf8;
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// Decodes GBK bytes to UTF-8, so expected results can be written as readable text.
std::string Utf8OfGbk(const std::string& gbk) {
  return formats::text::DecodeField(Codepage::Gbk, std::span(reinterpret_cast<const uint8_t*>(gbk.data()), gbk.size()));
}

// Gives each test its own folder to hold copied or altered table files.
class TableFiles : public ::testing::Test {
 protected:
  void Copy(const char* name) { fs::copy_file(fs::path(test::TableDir()) / name, dir_ / name); }
  // Fills the folder with every conversion table plus the Shift-JIS addon, as the committed folder
  // has them.
  void CopyAll() {
    for (const char* name : kTableFiles) Copy(name);
    Copy(kJisAddonFile);
  }
  // Writes raw bytes under the given name. The default output mode truncates any older file.
  void Write(const char* name, const std::vector<uint8_t>& bytes) {
    std::ofstream(dir_ / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  test_support::ScratchDir scratch_{"tidewatch_tables"};
  // scratch_ is declared before dir_, so it is constructed first and dir_ can take its path.
  fs::path dir_ = scratch_.Path();
};

// Each case converts with the committed tables and checks that the converter read that pair's own
// file rather than building it. The GBK-to-Big5 case is checked by decoding its result as Big5, so
// its expected field is left empty.
TEST_F(TableFiles, TheCommittedTablesConvertTheGamesTextToGbk) {
  CodePageConverter converter(test::TableDir());
  struct Case {
    Conversion conversion;
    Codepage from;
    std::string utf8;
    bool fold;
    std::string expected;  // UTF-8 of the GBK result
  };
  const Case cases[] = {
      {Conversion::kBig5ToGbk, Codepage::Big5, "張飛 突擊", false, "張飛 突擊"},
      {Conversion::kGbkToBig5, Codepage::Gbk, "關羽", false, ""},
      {Conversion::kJisToGbk, Codepage::ShiftJis, "関羽", false, "関羽"},
      {Conversion::kJisToGbk, Codepage::ShiftJis, "ひらがな", false, "ひらがな"},
  };
  for (const Case& c : cases) {
    std::string text = Bytes(c.from, c.utf8);
    ASSERT_EQ(converter.Convert(text, c.conversion, c.fold), 1) << c.utf8;
    if (c.conversion == Conversion::kGbkToBig5) {
      EXPECT_EQ(formats::text::DecodeField(Codepage::Big5, std::span(reinterpret_cast<const uint8_t*>(text.data()),
                                                                      text.size())),
                c.utf8);
    } else {
      EXPECT_EQ(Utf8OfGbk(text), c.expected);
    }
    EXPECT_TRUE(converter.LoadedDirectly(c.conversion));
  }
}

// FoldJapanese takes Shift-JIS bytes and returns Shift-JIS bytes, so each case is encoded, folded,
// then decoded to compare in UTF-8. Half-width kana become hiragana, with a following voiced or
// semi-voiced mark merged into one character. ASCII becomes full-width, and characters with no
// hiragana in Shift-JIS stay katakana.
TEST(Folding, HalfWidthKanaBecomeHiraganaAndAsciiFullWidth) {
  struct Case {
    std::string utf8;  // Shift-JIS text before folding
    std::string folded;
  };
  const Case cases[] = {
      {"ｶﾎｸ", "かほく"},
      {"ﾁｭｳｹﾞﾝ", "ちゅうげん"},   // a voiced mark joins its kana
      {"ﾊﾟﾊﾞﾊ", "ぱばは"},
      {"ｳﾞ", "ヴ"},               // Shift-JIS has no ゔ: the katakana stays
      {"ﾞ", "゛"},                // a mark on its own
      {"ABCDEF", "ＡＢＣＤＥＦ"},  // twice as long
      {"a 1", "ａ　１"},
      {"カタカナ", "かたかな"},
      {"ヽヾ", "ゝゞ"},            // the iteration marks too
      {"ヴヵヶ", "ヴヵヶ"},        // no hiragana in Shift-JIS
      {"漢字ー", "漢字ー"},
      {"ｰ｡｢｣､･", "ー。「」、・"},
  };
  for (const Case& c : cases) {
    const std::string folded = FoldJapanese(Bytes(Codepage::ShiftJis, c.utf8));
    EXPECT_EQ(formats::text::DecodeField(Codepage::ShiftJis,
                                         std::span(reinterpret_cast<const uint8_t*>(folded.data()), folded.size())),
              c.folded)
        << c.utf8;
  }
  // The game's own characters (row F0) and a lone lead byte are left as they are.
  EXPECT_EQ(FoldJapanese("\xF0\x40\xF0\xFC"), "\xF0\x40\xF0\xFC");
  // 'A' becomes its two-byte full-width form, while the lead byte with nothing after it is copied
  // unchanged: three bytes come out of two.
  EXPECT_EQ(FoldJapanese("A\x82"), "\x82\x60\x82");
}

// With fold true, folding runs before conversion, so the six single-byte letters come back as six
// two-byte characters, 12 bytes.
TEST(Folding, TheConvertedTextMayBeTwiceAsLongAsTheGamesBytes) {
  CodePageConverter converter(test::TableDir());
  std::string text = "ABCDEF";
  ASSERT_EQ(converter.Convert(text, Conversion::kJisToGbk, /*fold=*/true), 1);
  EXPECT_EQ(text.size(), 12u);
  EXPECT_EQ(Utf8OfGbk(text), "ＡＢＣＤＥＦ");
  // The six half-width kana with a voiced mark fold into five hiragana and still convert.
  std::string kana = Bytes(Codepage::ShiftJis, "ﾁｭｳｹﾞﾝ");
  ASSERT_EQ(converter.Convert(kana, Conversion::kJisToGbk, true), 1);
  EXPECT_EQ(Utf8OfGbk(kana), "ちゅうげん");
}

// Each case feeds raw bytes and checks both the return value and what is left in the string. What
// was converted before the stop is kept and the rest is dropped.
TEST(Conversion, LeadBytesTrailBytesAndUnmappedCharacters) {
  CodePageConverter converter(test::TableDir());
  struct Case {
    Conversion conversion;
    std::string in;
    int result;
    std::string out;
  };
  const Case cases[] = {
      // A lead byte before the terminator has no trail byte: refused, what came before converted.
      {Conversion::kJisToGbk, "A\x82\xA0\x82", 0, "A\xA4\xA2"},
      // Big5 lead byte A0 is a lead byte, but no row fills it: the character ends the text.
      {Conversion::kBig5ToGbk, "x\xA0\x40y", 1, "x"},
      // A bad trail byte stops the conversion.
      {Conversion::kBig5ToGbk, "\xA4\x40\xA4\x20", 0, "\xD2\xBB"},
      // Bytes that are no lead byte stay.
      {Conversion::kGbkToBig5, "abc", 1, "abc"},
      // Text ends at its NUL.
      {Conversion::kBig5ToGbk, std::string("ab\0\xA4\x40", 5), 1, "ab"},
  };
  for (const Case& c : cases) {
    std::string text = c.in;
    EXPECT_EQ(converter.Convert(text, c.conversion), c.result);
    EXPECT_EQ(text, c.out);
  }
}

// The game's characters in Shift-JIS rows F0 and up have 188 trail bytes per row (40-7E and
// 80-FC), which fill two GBK rows of 94. Traced: F0 7E is the 63rd trail and maps to AADF; F0 80
// is the 64th and maps to AAE0; F0 9E is the 94th and ends row AA at AAFE; F0 9F starts row AB at
// ABA1; F1 40 starts at ACA1.
TEST(Conversion, TheGamesOwnCharactersBecomeGbkUserDefinedCharacters) {
  CodePageConverter converter(test::TableDir());
  // Row F0 goes to AAA1..AAFE and ABA1..ABFE, in order; rows F1.. continue.
  struct Case {
    std::string sjis, gbk;
  };
  const Case cases[] = {{"\xF0\x40", "\xAA\xA1"}, {"\xF0\x7E", "\xAA\xDF"}, {"\xF0\x80", "\xAA\xE0"},
                        {"\xF0\x9E", "\xAA\xFE"}, {"\xF0\x9F", "\xAB\xA1"}, {"\xF0\xFC", "\xAB\xFE"},
                        {"\xF1\x40", "\xAC\xA1"}};
  for (const Case& c : cases) {
    std::string text = c.sjis;
    ASSERT_EQ(converter.Convert(text, Conversion::kJisToGbk), 1);
    EXPECT_EQ(text, c.gbk);
  }
  // And back.
  std::string gbk = "\xAB\xFE";
  ASSERT_EQ(converter.Convert(gbk, Conversion::kGbkToJis), 1);
  EXPECT_EQ(gbk, "\xF0\xFC");
}

// Without the addon file, the Shift-JIS-to-GBK table is built by inverting the GBK-to-Shift-JIS
// file. So LoadedDirectly is false for that pair and true for its partner. The appended F0 40
// checks that the game's own characters still reach AAA1 in the built table.
TEST_F(TableFiles, AMissingAddonBuildsTheShiftJisTableAsTheReverseOfItsPartner) {
  CopyAll();
  fs::remove(dir_ / kJisAddonFile);
  CodePageConverter converter(dir_.string());
  std::string text = Bytes(Codepage::ShiftJis, "関羽") + "\xF0\x40";
  ASSERT_EQ(converter.Convert(text, Conversion::kJisToGbk), 1);
  EXPECT_FALSE(converter.LoadedDirectly(Conversion::kJisToGbk));
  EXPECT_TRUE(converter.LoadedDirectly(Conversion::kGbkToJis));
  // The reverse build reads entries lead byte first: the same characters come out.
  EXPECT_EQ(Utf8OfGbk(text.substr(0, 4)), "関羽");
  EXPECT_EQ(text.substr(4), "\xAA\xA1");
}

// Dropping one byte gives BIG2GBK.TBL the wrong size, so it is not loaded. The pair is built from
// GBK2BIG.TBL instead, and the conversion still succeeds.
TEST_F(TableFiles, ATableFileOfTheWrongSizeIsNotLoaded) {
  CopyAll();
  auto big5 = *formats::ReadFileBytes((dir_ / "BIG2GBK.TBL").string(), 1 << 20);
  big5.pop_back();
  fs::remove(dir_ / "BIG2GBK.TBL");
  Write("BIG2GBK.TBL", big5);
  CodePageConverter converter(dir_.string());
  std::string text = Bytes(Codepage::Big5, "張飛");
  ASSERT_EQ(converter.Convert(text, Conversion::kBig5ToGbk), 1);
  EXPECT_FALSE(converter.LoadedDirectly(Conversion::kBig5ToGbk)) << "built as the reverse of GBK2BIG.TBL";
  EXPECT_EQ(Utf8OfGbk(text), "張飛");
}

// Puts a zero in the high or the low byte of the table's first entry. It then converts a text with
// that entry's character (the layout's first lead and trail byte) between two others. Conversion
// stops at that character instead of writing a NUL into the middle, so only the first character
// remains and the result is still 1.
TEST_F(TableFiles, AnEntryWithAZeroByteEndsTheTextInsteadOfPuttingANulInside) {
  CopyAll();
  const TableFileLayout layout = FileLayout(Conversion::kBig5ToGbk);
  auto big5 = *formats::ReadFileBytes((dir_ / "BIG2GBK.TBL").string(), 1 << 20);
  struct Case {
    uint8_t high, low;
  };
  for (const Case& c : {Case{0x41, 0x00}, Case{0x00, 0x41}}) {
    big5[0] = c.high;
    big5[1] = c.low;
    fs::remove(dir_ / "BIG2GBK.TBL");
    Write("BIG2GBK.TBL", big5);
    CodePageConverter converter(dir_.string());
    std::string text = Bytes(Codepage::Big5, "張") + std::string{char(layout.leads[0]), char(layout.trails[0])} +
                       Bytes(Codepage::Big5, "飛");
    ASSERT_EQ(converter.Convert(text, Conversion::kBig5ToGbk), 1);
    EXPECT_TRUE(converter.LoadedDirectly(Conversion::kBig5ToGbk));
    EXPECT_EQ(Utf8OfGbk(text), "張") << int(c.high) << "," << int(c.low);
    EXPECT_EQ(text.find('\0'), std::string::npos);
  }
}

// With an empty folder the conversion returns -1 and leaves the text as it was. The failure is
// remembered per pair: copying the files in afterwards does not make Big5-to-GBK load.
// GBK-to-Shift-JIS, never tried before, does load from them.
TEST_F(TableFiles, WithoutEitherFileThereIsNoTableAndTheAttemptIsNotRepeated) {
  CodePageConverter converter(dir_.string());
  std::string text = "\xA4\x40";
  EXPECT_EQ(converter.Convert(text, Conversion::kBig5ToGbk), -1);
  EXPECT_EQ(text, "\xA4\x40");
  CopyAll();
  EXPECT_EQ(converter.Convert(text, Conversion::kBig5ToGbk), -1) << "a failed load is not retried";
  EXPECT_EQ(converter.Convert(text, Conversion::kGbkToJis), 1) << "another pair loads";
}

// Each layout's FileSize must match the numbers here. A file of any other size is not loaded.
TEST(TableLayouts, FileSizesAreThoseOfTheRowsTheyHold) {
  EXPECT_EQ(FileLayout(Conversion::kBig5ToGbk).FileSize(), 29516u);
  EXPECT_EQ(FileLayout(Conversion::kGbkToBig5).FileSize(), 47880u);
  EXPECT_EQ(FileLayout(Conversion::kGbkToJis).FileSize(), 47880u);
  EXPECT_EQ(FileLayout(Conversion::kJisToGbk).FileSize(), 22560u);
  EXPECT_EQ(AddonLayout().FileSize(), 1128u);
  // Pairs kTableFiles[i] with Conversion i, so the file list must follow the order of the enum.
  for (int i = 0; i < kConversionCount; ++i) {
    EXPECT_EQ(fs::file_size(fs::path(test::TableDir()) / kTableFiles[i]),
              FileLayout(static_cast<Conversion>(i)).FileSize());
  }
}

}  // namespace
}  // namespace tidewatch::model
