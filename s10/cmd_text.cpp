// s10 text: the game's 8-bit text to and from UTF-8, and the name conversion
// of the editors' code table, as filters from stdin to stdout.
#include <map>
#include <string>
#include <vector>

#include "formats/text/encoding.h"
#include "formats/text/jislib.h"
#include "s10/commands.h"

namespace s10cli {
namespace {

using formats::text::Codepage;

const char kUsage[] =
    "text decode --from gbk|big5|sjis | text encode --to gbk|big5|sjis | "
    "text codetable big5-to-gbk|gbk-to-big5|jis-to-big5  (stdin to stdout)";

Codepage CodepageNamed(const std::optional<std::string>& name, const char* option) {
  static const std::map<std::string, Codepage> kNames = {
      {"gbk", Codepage::Gbk}, {"big5", Codepage::Big5}, {"sjis", Codepage::ShiftJis}};
  if (!name) throw UsageError(std::string("missing ") + option + " gbk|big5|sjis");
  const auto found = kNames.find(*name);
  if (found == kNames.end()) throw UsageError("unknown code page '" + *name + "' (gbk, big5 or sjis)");
  return found->second;
}

int Decode(Args& args) {
  const Codepage codepage = CodepageNamed(args.Option("--from"), "--from");
  args.Positionals(0, kUsage);
  const std::string input = ReadStdinBytes();
  // The whole input is one field: it ends at the first NUL, as in the files.
  const auto* bytes = reinterpret_cast<const uint8_t*>(input.data());
  WriteStdoutBytes(formats::text::DecodeField(codepage, std::span(bytes, input.size())));
  return kExitOk;
}

int Encode(Args& args) {
  const Codepage codepage = CodepageNamed(args.Option("--to"), "--to");
  args.Positionals(0, kUsage);
  std::string bad;
  const auto encoded = formats::text::Encode(codepage, ReadStdinBytes(), &bad);
  if (!encoded) throw CommandError("cannot encode '" + bad + "' in this code page");
  WriteStdoutBytes(std::string(encoded->begin(), encoded->end()));
  return kExitOk;
}

int ConvertCodes(Args& args) {
  using Converter = size_t (*)(std::span<uint8_t>, const formats::text::CodeTable&);
  static const std::map<std::string, Converter> kDirections = {{"big5-to-gbk", formats::text::Big5ToGbkText},
                                                               {"gbk-to-big5", formats::text::GbkToBig5Text},
                                                               {"jis-to-big5", formats::text::JisToBig5Text}};
  const auto words = args.Positionals(1, kUsage);
  const auto direction = kDirections.find(words[0]);
  if (direction == kDirections.end()) throw UsageError("unknown direction '" + words[0] + "'");
  std::string input = ReadStdinBytes();
  // The conversion stops at a NUL as the editors' does; bytes after it pass through.
  std::vector<uint8_t> text(input.begin(), input.end());
  direction->second(text, formats::text::CodeTable::BuiltIn());
  WriteStdoutBytes(std::string(text.begin(), text.end()));
  return kExitOk;
}

}  // namespace

int RunText(Args& args) {
  if (args.Empty()) throw UsageError(kUsage);
  const std::string verb = args.Front();
  args.PopFront();
  if (verb == "decode") return Decode(args);
  if (verb == "encode") return Encode(args);
  if (verb == "codetable") return ConvertCodes(args);
  throw UsageError("unknown text command '" + verb + "'; " + kUsage);
}

}  // namespace s10cli
