// s10 tperson dump|set: the registered-officer file TPERSON.S10 as JSON, and
// field edits from the command line through the same store as Rosterkin's
// (a ".bak" copy, then the whole file replaced at once).
#include <cstdio>
#include <string>
#include <vector>

#include "editor/session.h"
#include "formats/fileio.h"
#include "formats/text/encoding.h"
#include "formats/tperson/tperson.h"
#include "s10/commands.h"
#include "s10/edits.h"
#include "s10/json.h"

namespace s10cli {
namespace {

namespace tperson = formats::tperson;
using formats::FieldDef;
using formats::FieldKind;
using formats::text::Codepage;
using tperson::TPersonFile;

// The --sjis flag is shared by dump and set and decides the code page of text fields.
constexpr const char* kUsage = "s10 tperson dump FILE | set FILE 'TPerson[i].Field=value'...  [--sjis]";
// kTable is the only table name an assignment may use.
constexpr const char* kTable = "TPerson";

// The bytes are copied into `bytesRead` before they are moved into FromBytes, so Set still holds
// the file as it was read when it comes to store the new bytes.
TPersonFile Open(const std::string& path, std::vector<uint8_t>* bytesRead = nullptr) {
  formats::IoResult io;
  auto bytes = formats::ReadFileBytes(path, editor::kMaxDocumentBytes, &io);
  if (!bytes) throw CommandError(formats::DescribeIoError(io));
  if (bytesRead) *bytesRead = *bytes;
  tperson::LoadResult loaded;
  auto file = TPersonFile::FromBytes(std::move(*bytes), &loaded);
  if (!file)
    throw CommandError(path + " is " + std::to_string(loaded.size) + " bytes, too short for " +
                       std::to_string(tperson::kRecordCount) + " records (" + std::to_string(tperson::kFileSize) +
                       " bytes)");
  return std::move(*file);
}

// ---------------------------------------------------------------------------
// Reading values.

void DumpField(JsonWriter& json, const TPersonFile& file, const FieldDef& f, size_t record, Codepage codepage) {
  // Text fields become an object with their raw hex and decoded text, arrays become number arrays,
  // and every other field is a single number.
  json.Key(std::string(f.name));
  if (f.kind == FieldKind::Text) {
    const auto bytes = file.FieldBytes(f, record);
    json.BeginObject().Key("hex").Value(Hex(bytes));
    json.Key("text").Value(formats::text::DecodeField(codepage, bytes)).EndObject();
  } else if (f.IsArray()) {
    std::vector<int64_t> values;
    for (size_t e = 0; e < f.Elements(); ++e) values.push_back(file.Get(f, record, e));
    json.NumberArray(values);
  } else {
    json.Value(static_cast<long long>(file.Get(f, record)));
  }
}

int Dump(Args& args, Codepage codepage) {
  const auto path = args.Positionals(1, kUsage)[0];
  const TPersonFile file = Open(path);
  JsonWriter json;
  json.BeginObject();
  json.Key("Header").Value(Hex(file.Header()));
  json.Key("Records").BeginArray();
  // Every record from 0 to kRecordCount - 1 is dumped, each with its fields in kFields order.
  for (size_t r = 0; r < tperson::kRecordCount; ++r) {
    json.BeginObject();
    for (const FieldDef* f : tperson::kFields) DumpField(json, file, *f, r, codepage);
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
  WriteStdoutBytes(json.Text() + "\n");
  return kExitOk;
}

// ---------------------------------------------------------------------------
// Setting values.

const FieldDef& FindField(const Assignment& a) {
  // Checks run in this order: table name, then that an index is present, then its range, then the
  // field name.
  if (a.table != kTable) throw CommandError("TPERSON.S10 has one table, " + std::string(kTable) + ", not " + a.table);
  if (!a.index) throw CommandError(std::string(kTable) + " needs a record number: " + kTable + "[i]");
  if (*a.index >= tperson::kRecordCount)
    throw CommandError(std::string(kTable) + "[" + std::to_string(*a.index) + "] is out of range (0.." +
                       std::to_string(tperson::kRecordCount - 1) + ")");
  const FieldDef* f = tperson::FindField(a.field);
  if (!f) throw CommandError("a registered officer has no field " + a.field);
  return *f;
}

// A number that fits one element of `f` exactly: nothing is cut.
int64_t Number(const FieldDef& f, const std::string& value) {
  const long long number = ParseInteger(value, std::string(f.name));
  // The top value is 2^(8 × width) - 1: 255 for a 1-byte field, 65535 for a 2-byte one. Negatives
  // are refused.
  const long long largest = (1LL << (8 * f.width)) - 1;
  if (number < 0 || number > largest)
    throw CommandError(std::string(f.name) + ": " + value + " does not fit (0.." + std::to_string(largest) + ")");
  return number;
}

// Text in the file's code page with room for its terminator, or "hex:" and
// the raw bytes; the rest of the field is cleared.
std::vector<uint8_t> TextBytes(const FieldDef& f, const std::string& value, Codepage codepage) {
  std::vector<uint8_t> bytes;
  // A hex value may fill the whole field with no terminator. Encoded text must be at least one
  // byte shorter, so a 16-byte field takes 15 bytes of text.
  if (IsHexValue(value)) {
    bytes = HexValue(value);
    if (bytes.size() > f.Elements())
      throw CommandError(std::string(f.name) + " holds at most " + std::to_string(f.Elements()) + " bytes");
  } else {
    std::string bad;
    auto encoded = formats::text::Encode(codepage, value, &bad);
    const char* codepageName = codepage == Codepage::ShiftJis ? "Shift-JIS" : "Big5";
    if (!encoded) throw CommandError("'" + bad + "' has no " + codepageName + " code");
    bytes = std::move(*encoded);
    if (bytes.size() >= f.Elements())
      throw CommandError("'" + value + "' does not fit " + std::string(f.name) + " (" +
                         std::to_string(f.Elements() - 1) + " bytes and a terminator)");
  }
  // Zero padding clears whatever the field held beyond the new bytes.
  bytes.resize(f.Elements(), 0);
  return bytes;
}

void Apply(TPersonFile& file, const Assignment& a, Codepage codepage) {
  const FieldDef& f = FindField(a);
  const size_t record = *a.index;
  // An explicit element is range-checked and written as a number through Number, whatever the
  // field's kind.
  if (a.element) {
    if (*a.element >= f.Elements())
      throw CommandError(std::string(f.name) + " has elements 0.." + std::to_string(f.Elements() - 1));
    file.Set(f, record, *a.element, Number(f, a.value));
  } else if (f.kind == FieldKind::Text) {
    const auto bytes = TextBytes(f, a.value, codepage);
    // The whole padded field is written, one byte per element.
    for (size_t e = 0; e < bytes.size(); ++e) file.Set(f, record, e, bytes[e]);
  } else if (f.IsArray()) {
    throw CommandError(std::string(f.name) + " is an array: name one element, " + std::string(f.name) + "[j]");
  } else {
    // A scalar field is element 0.
    file.Set(f, record, 0, Number(f, a.value));
  }
}

int Set(Args& args, Codepage codepage) {
  const auto words = args.PositionalsAtLeast(2, kUsage);
  std::vector<uint8_t> original;
  TPersonFile file = Open(words[0], &original);
  // Every assignment is checked before the file is touched.
  for (size_t i = 1; i < words.size(); ++i) Apply(file, ParseAssignment(words[i]), codepage);
  // StoreFile receives the bytes as read and the new bytes; any Outcome but Done ends the command
  // with its message.
  editor::BakCopy backup;
  const EnglishWording wording;
  const auto stored = editor::StoreFile(words[0], original, file.StoredBytes(), backup, wording, false);
  if (stored.next != editor::Outcome::Next::Done) throw CommandError(stored.message);
  // Warnings go to stderr, and the command still exits with kExitOk.
  for (const auto& w : stored.warnings) std::fprintf(stderr, "%s: %s\n", words[0].c_str(), w.c_str());
  return kExitOk;
}

}  // namespace

int RunTPerson(Args& args) {
  // The code page is fixed before the action word is taken and defaults to Big5.
  const Codepage codepage = args.Flag("--sjis") ? Codepage::ShiftJis : Codepage::Big5;
  if (args.Empty()) throw UsageError(kUsage);
  const std::string action = args.Front();
  args.PopFront();
  if (action == "dump") return Dump(args, codepage);
  if (action == "set") return Set(args, codepage);
  throw UsageError(kUsage);
}

}  // namespace s10cli
