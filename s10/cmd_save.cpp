// s10 save dump|set|diff: saves and scenarios as JSON, field edits from the
// command line, and the fields in which two files differ.
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/session.h"
#include "formats/save/fields.h"
#include "formats/save/save_document.h"
#include "formats/text/encoding.h"
#include "s10/commands.h"
#include "s10/edits.h"
#include "s10/json.h"
#include "s10/save_traditional.h"

namespace s10cli {
namespace {

namespace save = formats::save;
using formats::save::FieldKind;
using formats::save::FieldDef;
using formats::save::SaveDocument;

// One usage line for all three actions, so any usage error shows the whole command set.
constexpr const char* kUsage =
    "s10 save dump FILE [--traditional] | set FILE 'Table[i].Field=value'... | diff A B [--bytes]  [--kind save|scenario]";

// An explicit --kind wins; otherwise the kind comes from the file name, and a name with neither
// marker is a CommandError, not a usage error.
save::FileKind KindOf(const std::string& path, const std::optional<std::string>& override) {
  if (override) {
    if (*override == "save") return save::FileKind::Save;
    if (*override == "scenario") return save::FileKind::Scenario;
    throw UsageError("--kind must be save or scenario");
  }
  const auto kind = save::FileKindFromName(path);
  if (kind == save::FileKind::None)
    throw CommandError(path + ": the name contains neither \"Save\" nor \"Sce\"; say --kind save|scenario");
  return kind;
}

// For a file shorter than its kind needs: it still loads, and the text says the missing fields
// read as empty and are never written.
std::string ShortFileWarning(const save::LoadWarning& w) {
  return "the file is too short for a " + std::string(save::KindName(w.fileKind)) + ": " + std::to_string(w.size) +
         " bytes of " + std::to_string(w.needed) + "; the missing fields read as empty and are never written";
}

// Load failures end the command; short-file warnings go to stderr and the document is returned
// anyway.
std::unique_ptr<SaveDocument> Open(const std::string& path, const std::optional<std::string>& kind) {
  auto doc = std::make_unique<SaveDocument>();
  auto loaded = save::LoadDocument(*doc, path, KindOf(path, kind));
  if (!loaded) throw CommandError(formats::DescribeIoError(loaded.io));
  for (const auto& w : loaded.warnings) std::fprintf(stderr, "%s: %s\n", path.c_str(), ShortFileWarning(w).c_str());
  return doc;
}

// ---------------------------------------------------------------------------
// Reading values.

std::vector<uint8_t> FieldBytes(const SaveDocument& doc, const FieldDef& f, size_t index) {
  // One byte per element; each value keeps only its low 8 bits, which is how text fields are read.
  std::vector<uint8_t> bytes(f.Elements());
  for (size_t e = 0; e < bytes.size(); ++e) bytes[e] = static_cast<uint8_t>(save::GetValue(doc, f, index, e));
  return bytes;
}

std::string DecodedText(const std::vector<uint8_t>& bytes) {
  // Text fields are always decoded as Big5.
  return formats::text::DecodeField(formats::text::Codepage::Big5, bytes);
}

// Text fields become an object with both hex and decoded text, arrays a list of numbers, and
// everything else the single value at element 0.
void DumpField(JsonWriter& json, const SaveDocument& doc, const FieldDef& f, size_t index) {
  json.Key(std::string(f.name));
  if (f.kind == FieldKind::Text) {
    const auto bytes = FieldBytes(doc, f, index);
    json.BeginObject().Key("hex").Value(Hex(bytes)).Key("text").Value(DecodedText(bytes)).EndObject();
  } else if (f.IsArray()) {
    std::vector<int64_t> values;
    for (size_t e = 0; e < f.Elements(); ++e) values.push_back(save::GetValue(doc, f, index, e));
    json.NumberArray(values);
  } else {
    json.Value(static_cast<long long>(save::GetValue(doc, f, index, 0)));
  }
}

void DumpRecord(JsonWriter& json, const SaveDocument& doc, std::string_view table, size_t index) {
  const auto fields = save::DocumentFields(doc.layout, table, index);
  if (fields.empty()) {
    json.Null();  // a record this kind of file does not have (a scenario's new officers)
    return;
  }
  json.BeginObject();
  for (const auto& f : fields) DumpField(json, doc, *f.def, index);
  json.EndObject();
}

int Dump(Args& args, const std::optional<std::string>& kind) {
  const bool traditional = args.Flag("--traditional");
  const auto path = args.Positionals(1, kUsage)[0];
  const auto doc = Open(path, kind);
  save::TraditionalImage image;
  // The image is taken only when the layout is Long; any other layout or a refused Take ends with
  // the same error.
  if (traditional && (doc->layout != save::Layout::Long || image.Take(doc->image) != save::TakeError::kNone))
    throw CommandError(path + ": --traditional reads only a traditional-edition save of 281389 bytes");
  JsonWriter json;
  json.BeginObject();
  json.Key("FileKind").Value(std::string(save::KindName(doc->kind)));
  json.Key("Layout").Value(std::string(save::LayoutName(doc->layout)));
  // Tables with one record become an object, the others an array with one entry per record, null
  // where the file lacks it.
  for (const auto& table : save::DocumentTables(doc->layout)) {
    json.Key(std::string(table.name));
    if (table.single) {
      DumpRecord(json, *doc, table.name, 0);
      continue;
    }
    json.BeginArray();
    for (size_t i = 0; i < table.count; ++i) DumpRecord(json, *doc, table.name, i);
    json.EndArray();
  }
  if (traditional) DumpTraditionalReadings(json, image);
  json.EndObject();
  // Written through WriteStdoutBytes, so the JSON's newlines are not translated on Windows.
  WriteStdoutBytes(json.Text() + "\n");
  return kExitOk;
}

// ---------------------------------------------------------------------------
// Setting values.

const FieldDef& FindField(const SaveDocument& doc, const Assignment& a, size_t index) {
  // Checks in order: table exists, index form matches the table, index in range, record exists in
  // this kind, field exists and is stored. For a table of count 5, index 7 reports "(0..4)".
  const auto tables = save::DocumentTables(doc.layout);
  const auto table = std::find_if(tables.begin(), tables.end(), [&](const auto& t) { return t.name == a.table; });
  const std::string kind(save::KindName(doc.kind));
  if (table == tables.end()) throw CommandError("a " + kind + " has no table " + a.table);
  if (table->single && a.index) throw CommandError(a.table + " has one record: write " + a.table + "." + a.field);
  if (!table->single && !a.index) throw CommandError(a.table + " needs a record number: " + a.table + "[i]");
  if (index >= table->count)
    throw CommandError(a.table + "[" + std::to_string(index) + "] is out of range (0.." +
                       std::to_string(table->count - 1) + ")");
  const auto fields = save::DocumentFields(doc.layout, a.table, index);
  if (fields.empty()) throw CommandError("a " + kind + " has no record " + a.table + "[" + std::to_string(index) + "]");
  for (const auto& f : fields) {
    if (f.def->name != a.field) continue;
    // Fields that are read but not written back are refused here, before any value is set.
    if (!f.stored) throw CommandError(a.table + "." + a.field + " is never written back to a " + kind);
    return *f.def;
  }
  throw CommandError("record " + a.table + "[" + std::to_string(index) + "] has no field " + a.field);
}

// Text: the UTF-8 value in Big5 with room for its terminator, or "hex:" and
// the raw bytes; the rest of the field is cleared.
std::vector<uint8_t> TextBytes(const FieldDef& f, const std::string& value) {
  // Hex bytes may fill the whole field with no terminator; text must leave at least one byte for
  // it. For an 8-element field, hex of 8 bytes fits, while Big5 text must be 7 bytes or fewer.
  std::vector<uint8_t> bytes;
  if (IsHexValue(value)) {
    bytes = HexValue(value);
    if (bytes.size() > f.Elements())
      throw CommandError(std::string(f.name) + " holds at most " + std::to_string(f.Elements()) + " bytes");
  } else {
    std::string bad;
    auto encoded = formats::text::Encode(formats::text::Codepage::Big5, value, &bad);
    if (!encoded) throw CommandError("'" + bad + "' has no Big5 code");
    bytes = std::move(*encoded);
    if (bytes.size() >= f.Elements())
      throw CommandError("'" + value + "' does not fit " + std::string(f.name) + " (" +
                         std::to_string(f.Elements() - 1) + " bytes and a terminator)");
  }
  // Zero padding clears whatever the field held after the new bytes.
  bytes.resize(f.Elements(), 0);
  return bytes;
}

void Apply(SaveDocument& doc, const Assignment& a) {
  // Single-record tables have no index, and FindField has already ensured that only they get here
  // without one.
  const size_t index = a.index.value_or(0);
  const FieldDef& f = FindField(doc, a, index);
  // An element number sets that one element from an integer, whatever the field's kind, text
  // included.
  if (a.element) {
    if (*a.element >= f.Elements())
      throw CommandError(std::string(f.name) + " has elements 0.." + std::to_string(f.Elements() - 1));
    save::SetValue(doc, f, index, *a.element, ParseInteger(a.value, std::string(f.name)));
  } else if (f.kind == FieldKind::Text) {
    const auto bytes = TextBytes(f, a.value);
    for (size_t e = 0; e < bytes.size(); ++e) save::SetValue(doc, f, index, e, bytes[e]);
  } else if (f.IsArray()) {
    // Array fields without an element number are refused rather than set as a whole.
    throw CommandError(std::string(f.name) + " is an array: name one element, " + std::string(f.name) + "[j]");
  } else {
    save::SetValue(doc, f, index, 0, ParseInteger(a.value, std::string(f.name)));
  }
}

int Set(Args& args, const std::optional<std::string>& kind) {
  const auto words = args.PositionalsAtLeast(2, kUsage);
  const auto doc = Open(words[0], kind);
  // Every assignment is checked before the file is touched.
  for (size_t i = 1; i < words.size(); ++i) Apply(*doc, ParseAssignment(words[i]));
  std::vector<std::string> guardWords;
  // guardWords collects fields that could not all be placed in the rendered bytes; they are
  // reported after a successful store.
  const auto bytes = save::RenderDocument(*doc, &guardWords);
  editor::BakCopy backup;
  const EnglishWording wording;
  // The store receives both the loaded image and the new bytes, together with a backup copy.
  const auto stored = editor::StoreFile(words[0], doc->image, bytes, backup, wording, false);
  // Any outcome other than Done ends the command with the store's own message, before the warnings
  // are printed.
  if (stored.next != editor::Outcome::Next::Done) throw CommandError(stored.message);
  for (const auto& w : stored.warnings) std::fprintf(stderr, "%s: %s\n", words[0].c_str(), w.c_str());
  for (const auto& g : guardWords)
    std::fprintf(stderr, "%s: %s: not every field fits in the file\n", words[0].c_str(), g.c_str());
  return kExitOk;
}

// ---------------------------------------------------------------------------
// Differences.

// Every value of a document by its assignment path, in dump order.
std::vector<std::pair<std::string, std::string>> Flatten(const SaveDocument& doc) {
  // Paths follow the set syntax: "Table.Field" for a single record, "Table[i].Field" otherwise,
  // and "[e]" added per array element. Values are strings, so the diff compares text.
  std::vector<std::pair<std::string, std::string>> values;
  values.emplace_back("FileKind", save::KindName(doc.kind));
  values.emplace_back("Layout", save::LayoutName(doc.layout));
  for (const auto& table : save::DocumentTables(doc.layout)) {
    for (size_t i = 0; i < table.count; ++i) {
      const std::string record = std::string(table.name) + (table.single ? "" : "[" + std::to_string(i) + "]") + ".";
      for (const auto& f : save::DocumentFields(doc.layout, table.name, i)) {
        const FieldDef& def = *f.def;
        const std::string path = record + std::string(def.name);
        if (def.kind == FieldKind::Text) {
          const auto bytes = FieldBytes(doc, def, i);
          // Text shows its hex and its quoted decoded form, so a change in either is seen.
          values.emplace_back(path, Hex(bytes) + " " + JsonWriter::Quote(DecodedText(bytes)));
        } else if (def.IsArray()) {
          for (size_t e = 0; e < def.Elements(); ++e)
            values.emplace_back(path + "[" + std::to_string(e) + "]", std::to_string(save::GetValue(doc, def, i, e)));
        } else {
          values.emplace_back(path, std::to_string(save::GetValue(doc, def, i, 0)));
        }
      }
    }
  }
  return values;
}

// Every run of differing bytes, with the field it lies in: what a store
// changed, including bytes no field covers.
std::string ByteDifferences(const SaveDocument& a, const SaveDocument& b) {
  // For each range where the two images differ, names the fields of a's layout that its bytes fall
  // in, "(no field)" for uncovered bytes, and "(past the end)" when the range reaches beyond a's
  // image. A range at 10 of length 4 covering field X then two uncovered bytes prints "bytes 10+4:
  // X, (no field)".
  std::string out;
  for (const auto& range : formats::DifferingRanges(a.image, b.image)) {
    std::string fields;
    std::string last;
    for (size_t at = range.offset; at < range.End() && at < a.image.size(); ++at) {
      std::string field = save::FieldAt(a.layout, at);
      if (field.empty()) field = "(no field)";
      // Only neighbouring repeats collapse; a run going X, Y, X lists X twice.
      if (field == last) continue;
      fields += (fields.empty() ? "" : ", ") + field;
      last = field;
    }
    if (range.End() > a.image.size()) fields += (fields.empty() ? "" : ", ") + std::string("(past the end)");
    out += "bytes " + std::to_string(range.offset) + "+" + std::to_string(range.length) + ": " + fields + "\n";
  }
  return out;
}

// Both files are opened with the same --kind override. Output lists changed paths as "a -> b",
// then paths found in only one file, marked "(absent)".
int Diff(Args& args, const std::optional<std::string>& kind) {
  const bool bytes = args.Flag("--bytes");
  const auto words = args.Positionals(2, kUsage);
  const auto docA = Open(words[0], kind);
  const auto docB = Open(words[1], kind);
  if (bytes) {
    WriteStdoutBytes(ByteDifferences(*docA, *docB));
    return kExitOk;
  }
  const auto a = Flatten(*docA);
  const auto b = Flatten(*docB);
  // Matched paths are erased from this map, so what remains afterwards exists only in B.
  std::map<std::string, std::string> inB(b.begin(), b.end());
  std::string out;
  for (const auto& [path, value] : a) {
    auto it = inB.find(path);
    if (it == inB.end()) {
      out += path + ": " + value + " -> (absent)\n";
      continue;
    }
    if (it->second != value) out += path + ": " + value + " -> " + it->second + "\n";
    inB.erase(it);
  }
  // Iterating b rather than the map keeps B-only paths in dump order.
  for (const auto& [path, value] : b)
    if (inB.count(path)) out += path + ": (absent) -> " + value + "\n";
  WriteStdoutBytes(out);
  return kExitOk;
}

}  // namespace

int RunSave(Args& args) {
  // --kind is taken before the action word is read, so it may appear anywhere on the line.
  const auto kind = args.Option("--kind");
  if (args.Empty()) throw UsageError(kUsage);
  const std::string action = args.Front();
  args.PopFront();
  if (action == "dump") return Dump(args, kind);
  if (action == "set") return Set(args, kind);
  if (action == "diff") return Diff(args, kind);
  throw UsageError(kUsage);
}

}  // namespace s10cli
