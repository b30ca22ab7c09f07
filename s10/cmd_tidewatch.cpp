// s10 tidewatch: Tidewatch's workings from the command line. Where an address known for build 0 lies in the
// other builds, the game's text through Tidewatch's code-page tables, and FixData.dat as JSON.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "formats/bytes.h"
#include "formats/fileio.h"
#include "s10/commands.h"
#include "s10/json.h"
#include "tidewatch/model/builds.h"
#include "tidewatch/model/codepage_converter.h"
#include "tidewatch/model/fixed_tables.h"
#include "tools/standin-game/world.h"

namespace s10cli {
namespace {

namespace tw = tidewatch::model;

// One usage text serves every verb: it is the message of each UsageError here and the text that
// Positionals and PositionalsAtLeast are given when they check the word count.
const char kUsage[] =
    "tidewatch addr ADDR [SLOT=ADDR...] | convert --table big2gbk|gbk2big|gbk2jis|jis2gbk [--fold] [--dir D] | "
    "fixdata dump FILE | fixdata new FILE | fixdata set FILE 'ADDR[i]=value'...";

// Prints at least six uppercase hex digits, zero-padded: 0x1A2B becomes "0x001A2B", while larger
// values keep all their digits. Sixteen bytes hold "0x", eight digits and the terminator.
std::string Hex(uint32_t v) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%06X", static_cast<unsigned>(v));
  return text;
}

// Takes whatever ParseInteger accepts, then rejects negatives and anything above 32 bits, so the
// cast cannot wrap. For example, 0x100000000 raises a UsageError.
uint32_t ParseAddress(const std::string& text) {
  const long long v = ParseInteger(text, "address");
  if (v < 0 || v > 0xFFFFFFFFLL) throw UsageError("address out of range: " + text);
  return static_cast<uint32_t>(v);
}

// --- addr ----------------------------------------------------------------------------------------------------

int Addr(Args& args) {
  const auto words = args.PositionalsAtLeast(1, kUsage);
  // The set is built from six values: ADDR in slot 0 and zeros elsewhere. SLOT=ADDR words may fill
  // only slots 1 to 4, so slot 5 stays 0.
  tw::AddressSet set{ParseAddress(words[0]), 0, 0, 0, 0, 0};
  for (size_t i = 1; i < words.size(); ++i) {
    // The split is at the first '=', so "2=0x4000" sets slot 2. A later word naming the same slot
    // overwrites an earlier one.
    const size_t eq = words[i].find('=');
    if (eq == std::string::npos) throw UsageError("expected SLOT=ADDR, got '" + words[i] + "'");
    const long long slot = ParseInteger(words[i].substr(0, eq), "slot");
    if (slot < 1 || slot > 4) throw UsageError("slots 1-4 can be given; slot 0 is ADDR and slot 5 is always 0");
    set[static_cast<size_t>(slot)] = ParseAddress(words[i].substr(eq + 1));
  }
  // The slots printed below are read from the set after this call, and the boolean result decides
  // both the "complete" key and the exit code.
  const bool complete = tw::ExpandAddressSet(set);
  JsonWriter json;
  json.BeginObject().Key("slots").BeginArray();
  for (uint32_t slot : set) json.Value(Hex(slot));
  json.EndArray().Key("complete").Value(complete).EndObject();
  std::printf("%s\n", json.Text().c_str());
  // An incomplete set still prints its JSON, but the command exits with kExitFailure so that
  // scripts can tell.
  return complete ? kExitOk : kExitFailure;
}

// --- convert -------------------------------------------------------------------------------------------------

int Convert(Args& args) {
  // These are the four --table names; each maps to one Conversion.
  static const std::map<std::string, tw::Conversion> kTables = {{"big2gbk", tw::Conversion::kBig5ToGbk},
                                                                {"gbk2big", tw::Conversion::kGbkToBig5},
                                                                {"gbk2jis", tw::Conversion::kGbkToJis},
                                                                {"jis2gbk", tw::Conversion::kJisToGbk}};
  const auto table = args.Option("--table");
  if (!table) throw UsageError("missing --table big2gbk|gbk2big|gbk2jis|jis2gbk");
  const auto found = kTables.find(*table);
  if (found == kTables.end()) throw UsageError("unknown table '" + *table + "'");
  const bool fold = args.Flag("--fold");
  // --fold is refused for every table except jis2gbk, and this happens before stdin is read.
  if (fold && found->second != tw::Conversion::kJisToGbk) throw UsageError("--fold goes with --table jis2gbk only");
  // With no --dir an empty string goes to the converter; the error message below shows it as ".".
  const std::string dir = args.Option("--dir").value_or("");
  // Stray positional words are rejected before any input is consumed.
  args.Positionals(0, kUsage);
  tw::CodePageConverter converter(dir);
  std::string text = ReadStdinBytes();
  // A negative result means no table file was found, and nothing is written. Zero means the input
  // ended in a lone lead byte: the text converted so far is still written to stdout, then the
  // command fails.
  const int result = converter.Convert(text, found->second, fold);
  if (result < 0) throw CommandError("no table: neither its file nor its partner's is in '" + (dir.empty() ? "." : dir) + "'");
  WriteStdoutBytes(text);
  if (result == 0) throw CommandError("the input ends in a lead byte without its trail byte; converted as far as that");
  return kExitOk;
}

// --- fixdata -------------------------------------------------------------------------------------------------

// Each table of the file as numbers: words for the 6-byte city entries, dwords for the rest.
uint32_t UnitOf(const tw::FixedTableDef& def) { return def.entrySize == 6 ? 2 : 4; }

// Reads at most 1 << 20 bytes, parses them and copies the parsed tables into `data`. It returns
// the raw bytes so that Set can patch them in place and write them back whole.
std::vector<uint8_t> ReadFixData(const std::string& path, tw::FixData& data) {
  formats::IoResult error;
  auto file = formats::ReadFileBytes(path, 1 << 20, &error);
  if (!file) throw CommandError(formats::DescribeIoError(error));
  tw::FixDataError why;
  auto parsed = tw::ParseFixData(*file, &why);
  if (!parsed) {
    // Only kBadCount has its own message; any other parse failure is reported as a file shorter
    // than its count.
    throw CommandError(path + (why == tw::FixDataError::kBadCount ? ": its count is not 1-11"
                                                                 : ": shorter than its count promises"));
  }
  data = *parsed;
  return *file;
}

int Dump(Args& args) {
  const auto words = args.Positionals(1, kUsage);
  tw::FixData data;
  ReadFixData(words[0], data);
  JsonWriter json;
  json.BeginObject().Key("count").Value(data.count).Key("tables").BeginObject();
  // Blocks are numbered from 1, so block k is data.blocks[k - 1]. TableOfBlock maps that number to
  // its entry in kFixedTables.
  for (int k = 1; k <= data.count; ++k) {
    const tw::FixedTableDef& def = tw::kFixedTables[tw::TableOfBlock(k)];
    const auto& block = data.blocks[k - 1];
    std::vector<long long> numbers;
    // Only whole units are read; a tail shorter than one unit is skipped. For example, a 10-byte
    // block of dwords gives two numbers. Words are read unsigned and dwords signed.
    for (size_t at = 0; at + UnitOf(def) <= block.size(); at += UnitOf(def))
      numbers.push_back(UnitOf(def) == 2 ? formats::LoadLE<uint16_t>(&block[at]) : formats::LoadLE<int32_t>(&block[at]));
    // Each table's key is its build-0 address, as Hex prints it.
    json.Key(Hex(def.build0)).NumberArray(numbers);
  }
  json.EndObject().EndObject();
  std::printf("%s\n", json.Text().c_str());
  return kExitOk;
}

// Writes go through WriteFileReplacing; any failure becomes a CommandError.
void Store(const std::string& path, const std::vector<uint8_t>& bytes, bool mustExist) {
  const formats::IoResult stored = formats::WriteFileReplacing(path, bytes, mustExist);
  if (!stored) throw CommandError(formats::DescribeIoError(stored));
}

int New(Args& args) {
  const auto words = args.Positionals(1, kUsage);
  // A file that has a size already exists and is never overwritten by "new".
  if (formats::FileSizeOf(words[0])) throw CommandError(words[0] + " already exists");
  Store(words[0], standin::StandinFixData(), /*mustExist=*/false);
  return kExitOk;
}

// One assignment 'ADDR[i]=value': where in the file it goes and the bytes it writes.
struct Assignment {
  size_t offset;
  std::vector<uint8_t> bytes;
};

Assignment ParseAssignment(const std::string& text, const tw::FixData& data) {
  // The text is split at the first '[' and the first "]=". The address is what comes before '[',
  // the index lies between them and the value follows "]=".
  const size_t open = text.find('['), close = text.find("]="), end = text.size();
  if (open == std::string::npos || close == std::string::npos || close < open)
    throw UsageError("expected 'ADDR[i]=value', got '" + text + "'");
  const uint32_t address = ParseAddress(text.substr(0, open));
  const int table = tw::FixedTableIndex(address);
  // An address counts only if it names a table of kFixedTables whose fixDataBlock is not 0.
  if (table < 0 || tw::kFixedTables[table].fixDataBlock == 0)
    throw UsageError(Hex(address) + " is not one of FixData.dat's tables (a build-0 address)");
  const tw::FixedTableDef& def = tw::kFixedTables[table];
  // The table's block must lie within this file's count. For example, block 9 is refused in a file
  // whose count is 7.
  if (def.fixDataBlock > data.count) throw CommandError(Hex(address) + " is not in this file (its count is " + std::to_string(data.count) + ")");
  const long long index = ParseInteger(text.substr(open + 1, close - open - 1), "index");
  const uint32_t unit = UnitOf(def);
  // The index is checked against the table size counted in units. A 24-byte dword table takes
  // indices 0 to 5.
  if (index < 0 || static_cast<unsigned long long>(index) >= def.Size() / unit)
    throw UsageError(Hex(address) + " has " + std::to_string(def.Size() / unit) + " numbers; no [" + std::to_string(index) + "]");
  const long long value = ParseInteger(text.substr(close + 2, end - close - 2), "value");
  // Words take 0 to 65535. Dwords take -2147483648 to 4294967295, so both signed and unsigned
  // spellings of 32 bits are accepted.
  const long long low = unit == 2 ? 0 : -2147483648LL, high = unit == 2 ? 0xFFFF : 0xFFFFFFFFLL;
  if (value < low || value > high) throw UsageError("value out of range for " + Hex(address) + ": " + std::to_string(value));
  // The offset is the block's start plus index times unit: index 3 of a dword table lands 12 bytes
  // into its block.
  Assignment a{tw::BlockOffset(def.fixDataBlock) + static_cast<size_t>(index) * unit, std::vector<uint8_t>(unit)};
  // The bytes are stored least significant first. For example, -1 as a dword gives FF FF FF FF,
  // and 300 as a word gives 2C 01.
  for (uint32_t i = 0; i < unit; ++i) a.bytes[i] = static_cast<uint8_t>(static_cast<unsigned long long>(value) >> (8 * i));
  return a;
}

int Set(Args& args) {
  const auto words = args.PositionalsAtLeast(2, kUsage);
  tw::FixData data;
  std::vector<uint8_t> file = ReadFixData(words[0], data);
  // Every assignment is checked before anything is written.
  std::vector<Assignment> assignments;
  // If any word fails, the exception leaves before any copy or write.
  for (size_t i = 1; i < words.size(); ++i) assignments.push_back(ParseAssignment(words[i], data));
  // Assignments are applied in order, so a later one to the same number overwrites an earlier one.
  for (const Assignment& a : assignments) std::copy(a.bytes.begin(), a.bytes.end(), file.begin() + static_cast<long>(a.offset));
  // mustExist is true here: set only ever replaces a file that is already there.
  Store(words[0], file, /*mustExist=*/true);
  return kExitOk;
}

// fixdata takes one more verb after its own name.
int FixData(Args& args) {
  if (args.Empty()) throw UsageError(kUsage);
  const std::string verb = args.Front();
  args.PopFront();
  if (verb == "dump") return Dump(args);
  if (verb == "new") return New(args);
  if (verb == "set") return Set(args);
  throw UsageError("unknown fixdata command '" + verb + "'; " + kUsage);
}

}  // namespace

// The first word picks the tidewatch verb, and the rest go to it.
int RunTidewatch(Args& args) {
  if (args.Empty()) throw UsageError(kUsage);
  const std::string verb = args.Front();
  args.PopFront();
  if (verb == "addr") return Addr(args);
  if (verb == "convert") return Convert(args);
  if (verb == "fixdata") return FixData(args);
  throw UsageError("unknown tidewatch command '" + verb + "'; " + kUsage);
}

}  // namespace s10cli
