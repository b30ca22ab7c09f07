// Converts the game's strings for display: Big5 (the traditional-Chinese edition) and Shift-JIS (the Japanese
// edition) to GBK and back, character by character, through 65,536-entry tables loaded from the table files
// beside the program. A table whose file is missing or damaged is built as the reverse of its partner.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tidewatch::model {

enum class Conversion : int { kBig5ToGbk = 0, kGbkToBig5 = 1, kGbkToJis = 2, kJisToGbk = 3 };
inline constexpr int kConversionCount = 4;

// The table files, by conversion (the Shift-JIS table also needs kJisAddonFile).
inline constexpr std::array<const char*, kConversionCount> kTableFiles = {"BIG2GBK.TBL", "GBK2BIG.TBL", "GBK2JIS.tbl",
                                                                          "JIS2GBK.tbl"};
inline constexpr const char* kJisAddonFile = "JIS2GBK-Addon.tbl";

// A conversion table: entry (lead * 256 + trail) of a source character is the target character as
// lead * 256 + trail, or 0 when there is none.
using CodeTable = std::vector<uint16_t>;

// The layout of a table file: which lead bytes it has rows for and which trail bytes each row covers.
struct TableFileLayout {
  std::vector<uint8_t> leads;
  std::vector<uint8_t> trails;
  size_t FileSize() const { return leads.size() * trails.size() * 2; }
};
TableFileLayout FileLayout(Conversion conversion);
TableFileLayout AddonLayout();

// Reads a table file's rows into `table` (lead byte first in each entry). False, and `table` untouched, when
// the file does not have exactly the layout's size.
bool ReadTableRows(const std::vector<uint8_t>& file, const TableFileLayout& layout, CodeTable& table);

// Source lead and trail bytes of each conversion.
bool IsLeadByte(Conversion conversion, uint8_t byte);
bool IsTrailByte(Conversion conversion, uint8_t byte);

// Shift-JIS text as the system's Japanese locale maps it for display (full width, hiragana): half-width
// katakana become full-width hiragana (a following voiced mark joins its kana), printable ASCII becomes full
// width, full-width katakana become hiragana. A character whose folded form Shift-JIS lacks keeps its own
// bytes. The text can double in length. Stops at the first NUL.
std::string FoldJapanese(std::string_view sjis);

class CodePageConverter {
 public:
  // Tables are looked up in `directory` (UTF-8; empty: the current folder) until SetDirectory names another.
  explicit CodePageConverter(std::string directory = "") : directory_(std::move(directory)) {}

  void SetDirectory(std::string directory) { directory_ = std::move(directory); }
  const std::string& Directory() const { return directory_; }

  // Converts `text` (which ends at its first NUL) in place. 1: converted; 0: a lead byte without a valid
  // trail byte stopped it (what came before is converted; the rest is cut off); -1: no table. A character
  // without a counterpart ends the text. Folding (Shift-JIS to GBK only) comes first and may lengthen it.
  int Convert(std::string& text, Conversion conversion, bool fold = false);

  // The table of a conversion (loaded or built on first use), or nullptr. A load that failed is not retried.
  const CodeTable* Table(Conversion conversion);
  // Whether the table came from its own file (false: built as the reverse of its partner, or missing).
  bool LoadedDirectly(Conversion conversion) const { return loadedDirectly_[static_cast<int>(conversion)]; }

 private:
  bool LoadDirect(int index);
  std::string PathOf(const char* name) const;

  std::string directory_;
  std::array<std::unique_ptr<CodeTable>, kConversionCount> tables_;
  std::array<bool, kConversionCount> attempted_{};
  std::array<bool, kConversionCount> loadedDirectly_{};
};

}  // namespace tidewatch::model
