/*
 * Splits "Table[i].Field[j]=value" assignments into their parts and turns bytes into lowercase hex
 * and back; every malformed input throws CommandError quoting the whole text.
 */
#include "s10/edits.h"

#include "s10/cli.h"

namespace s10cli {

namespace {

// Returns nullopt, leaving rest alone, when rest does not start with '['. Otherwise it parses the
// digits between the brackets and removes everything through ']'. For example, "[3].Pop" gives 3
// and leaves ".Pop".
std::optional<size_t> TakeIndex(std::string& rest, const std::string& text) {
  if (rest.empty() || rest[0] != '[') return std::nullopt;
  const auto close = rest.find(']');
  if (close == std::string::npos) throw CommandError("'" + text + "': missing ]");
  const auto number = ParseInteger(rest.substr(1, close - 1), "index in '" + text + "'");
  if (number < 0) throw CommandError("'" + text + "': negative index");
  rest.erase(0, close + 1);
  return static_cast<size_t>(number);
}

}  // namespace

// Splits at the first '=', so the value may itself hold '='. For example, "City[3].Pop=900" gives
// table "City", index 3, field "Pop", no element and value "900".
Assignment ParseAssignment(const std::string& text) {
  const auto eq = text.find('=');
  if (eq == std::string::npos) throw CommandError("'" + text + "' is not Table[i].Field=value");
  Assignment a;
  a.value = text.substr(eq + 1);
  std::string rest = text.substr(0, eq);
  // The table name ends at the first '[' or '.'. With neither, the whole left side becomes the
  // table, rest is emptied and the '.' check below throws.
  const auto tableEnd = rest.find_first_of("[.");
  a.table = rest.substr(0, tableEnd);
  rest.erase(0, tableEnd == std::string::npos ? rest.size() : tableEnd);
  a.index = TakeIndex(rest, text);
  if (rest.empty() || rest[0] != '.') throw CommandError("'" + text + "' is not Table[i].Field=value");
  rest.erase(0, 1);
  const auto fieldEnd = rest.find('[');
  a.field = rest.substr(0, fieldEnd);
  rest.erase(0, fieldEnd == std::string::npos ? rest.size() : fieldEnd);
  a.element = TakeIndex(rest, text);
  if (!rest.empty()) throw CommandError("'" + text + "': unexpected '" + rest + "'");
  return a;
}

// Writes the high nibble first, so 0xC1 becomes "c1".
std::string Hex(std::span<const uint8_t> bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string s;
  for (uint8_t b : bytes) {
    s += kDigits[b >> 4];
    s += kDigits[b & 15];
  }
  return s;
}

std::vector<uint8_t> HexValue(const std::string& value) {
  // Skips the four characters of "hex:" without checking them, so callers test IsHexValue first;
  // "hex:" alone gives no bytes.
  const std::string hex = value.substr(4);
  if (hex.size() % 2 != 0) throw CommandError("'" + value + "': odd number of hex digits");
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < hex.size(); i += 2) {
    const std::string pair = hex.substr(i, 2);
    if (pair.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
      throw CommandError("'" + value + "': '" + pair + "' is not a hex byte");
    bytes.push_back(static_cast<uint8_t>(std::stoi(pair, nullptr, 16)));
  }
  return bytes;
}

}  // namespace s10cli
