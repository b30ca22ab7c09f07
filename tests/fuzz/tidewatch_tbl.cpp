// Tidewatch's code-page tables on any bytes: the first byte picks a table file that the input replaces (a
// file of the wrong size must be refused, the table then built as its partner's reverse), the rest is text
// converted by every conversion, Japanese with folding. Nothing may read or write out of bounds, a converted
// text never holds a NUL, and folding at most doubles a text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/fuzz/tidewatch_fuzz.h"
#include "tidewatch/model/codepage_converter.h"

namespace {
using tidewatch::model::CodePageConverter;
using tidewatch::model::Conversion;

const std::string& Folder() {
  static const std::string folder = tidewatch_fuzz::TableFolder();
  return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const std::filesystem::path folder = formats::PathFromUtf8(Folder());
  const auto tables = tidewatch::model::EmbeddedTables();
  const auto& replaced = tables[data[0] % tables.size()];
  // The file: the shipped one with its start overwritten, or (odd second byte) just the input's bytes.
  const size_t fileBytes = size / 2;
  std::vector<uint8_t> file(replaced.bytes, replaced.bytes + replaced.size);
  if (data[1] & 1) {
    file.assign(data + 2, data + 2 + fileBytes);
  } else {
    for (size_t i = 0; i < fileBytes && i < file.size(); ++i) file[i] = data[2 + i];
  }
  tidewatch_fuzz::WriteFile(folder / replaced.name, file);

  const std::string text(reinterpret_cast<const char*>(data + 2 + fileBytes), size - 2 - fileBytes);
  const size_t length = text.find('\0') == std::string::npos ? text.size() : text.find('\0');
  if (tidewatch::model::FoldJapanese(text).size() > 2 * length) __builtin_trap();
  CodePageConverter converter(Folder());
  for (int c = 0; c < tidewatch::model::kConversionCount; ++c) {
    const auto conversion = static_cast<Conversion>(c);
    const bool fold = conversion == Conversion::kJisToGbk;
    std::string converted = text;
    const int result = converter.Convert(converted, conversion, fold);
    if (result < -1 || result > 1) __builtin_trap();
    if (converted.find('\0') != std::string::npos) __builtin_trap();
    if (converted.size() > 2 * length) __builtin_trap();
  }
  tidewatch_fuzz::WriteFile(folder / replaced.name, {replaced.bytes, replaced.size});
  return 0;
}
