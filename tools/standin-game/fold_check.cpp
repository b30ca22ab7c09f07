// Compares Tidewatch's folding of Japanese text with the system's own (LCMapStringA with the Japanese
// locale, full width and hiragana) over every Shift-JIS character, one character at a time. Prints one JSON
// object: how many characters were compared and each one folded differently, as hexadecimal bytes.
#include <windows.h>

#include <cstdio>
#include <string>

#include "tidewatch/model/codepage_converter.h"

namespace {

std::string Hex(const std::string& bytes) {
  std::string out;
  char two[3];
  for (unsigned char b : bytes) {
    std::snprintf(two, sizeof two, "%02X", b);
    out += two;
  }
  return out;
}

std::string SystemFold(const std::string& sjis) {
  char out[64] = {};
  const LCID japanese = MAKELCID(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT), SORT_DEFAULT);  // 1041
  const int n = LCMapStringA(japanese, LCMAP_FULLWIDTH | LCMAP_HIRAGANA, sjis.data(), static_cast<int>(sjis.size()),
                             out, static_cast<int>(sizeof out));
  return n > 0 ? std::string(out, static_cast<size_t>(n)) : std::string("<failed>");
}

}  // namespace

int main() {
  std::vector<std::string> characters;
  for (int b = 0x20; b <= 0x7E; ++b) characters.push_back(std::string(1, static_cast<char>(b)));
  for (int b = 0xA1; b <= 0xDF; ++b) characters.push_back(std::string(1, static_cast<char>(b)));
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (lead > 0x9F && lead < 0xE0) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      characters.push_back({static_cast<char>(lead), static_cast<char>(trail)});
    }
  }
  std::printf("{\"compared\": %zu, \"differences\": [", characters.size());
  const char* separator = "";
  for (const std::string& c : characters) {
    const std::string system = SystemFold(c), ours = tidewatch::model::FoldJapanese(c);
    if (system == ours) continue;
    std::printf("%s\n  [\"%s\", \"%s\", \"%s\"]", separator, Hex(c).c_str(), Hex(system).c_str(), Hex(ours).c_str());
    separator = ",";
  }
  std::printf("\n]}\n");
  return 0;
}
