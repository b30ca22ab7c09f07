/*
 * Loads a save or scenario file into the per-field arrays of a SaveDocument and renders those
 * arrays back over the file's bytes. A load picks the layout from the kind and the size, keeps the
 * bytes as `image`, then walks each record run of that layout and reads every field element at its
 * record's offset; the packed run is decoded as scenario field armies instead. A render copies
 * `image`, writes every stored run back, rewrites the field-army records only when they differ,
 * may fill the spy block, and gathers the guard words of tables that overrun. Reads and writes
 * past the end are skipped, so the length never changes.
 */
#include "formats/save/save_document.h"

#include <memory>

#include "formats/bytes.h"
#include "formats/fileio.h"
#include "formats/save/fields.h"

namespace formats::save {
namespace {

// ---------------------------------------------------------------------------
// One field element in the file.

size_t RecordOffset(const RecordRun& run, Layout layout, size_t index) {
  // Records of a run are numbered from `firstIndex`, so index 652 in a run starting at 650 with
  // stride 40 lies 80 bytes past the table's offset.
  return run.table->Offset(layout) + (index - run.firstIndex) * run.table->Stride(layout);
}

bool Fits(std::span<const uint8_t> bytes, size_t offset, size_t width) {
  // Offset is tested first so that `bytes.size() - offset` cannot wrap, and no sum is formed that
  // could overflow: size 10, offset 8, width 4 gives 4 <= 2, false.
  return offset <= bytes.size() && width <= bytes.size() - offset;
}

// A read past the end leaves the document's value as it was.
void ReadElement(SaveDocument& doc, const FieldDef& f, size_t index, size_t e, size_t recordOffset) {
  const size_t at = recordOffset + f.ElementOffset(e);
  if (!Fits(doc.image, at, f.width)) return;
  const uint8_t* p = doc.image.data() + at;
  int64_t value = 0;
  switch (f.width) {
    case 1:
      value = p[0];
      break;
    case 2:
      // Only two-byte fields are sign-extended: bytes FF FF become -1 for a Signed field and 65535
      // otherwise.
      value = f.kind == FieldKind::Signed ? int64_t{LoadLE<int16_t>(p)} : int64_t{LoadLE<uint16_t>(p)};
      break;
    default:
      // Every width other than 1 and 2 is read as an unsigned 32-bit number.
      value = LoadLE<uint32_t>(p);
      break;
  }
  SetValue(doc, f, index, e, value);
}

// A write that does not fit is dropped: the file never grows.
void WriteElement(std::vector<uint8_t>& out, const SaveDocument& doc, const FieldDef& f, size_t index, size_t e,
                  size_t recordOffset) {
  const size_t at = recordOffset + f.ElementOffset(e);
  if (!Fits(out, at, f.width)) return;
  // The value is cut to 32 bits and then to the field's width, so -1 in a two-byte field stores FF
  // FF.
  const auto value = static_cast<uint32_t>(GetValue(doc, f, index, e));
  switch (f.width) {
    case 1:
      out[at] = static_cast<uint8_t>(value);
      break;
    case 2:
      StoreLE<uint16_t>(out.data() + at, static_cast<uint16_t>(value));
      break;
    default:
      StoreLE<uint32_t>(out.data() + at, value);
      break;
  }
}

template <typename Visit>
void ForEachStoredElement(const RecordRun& run, Layout layout, Visit visit) {
  // Visits every element of every field of each record in the run, first `fields` then
  // `moreFields`, handing the record's offset to `visit`.
  for (size_t i = run.firstIndex; i < run.firstIndex + run.count; ++i) {
    const size_t recordOffset = RecordOffset(run, layout, i);
    for (auto list : {run.fields, run.moreFields})
      for (const auto& f : list) {
        // Scenario files lack the save-only fields, so they are neither read nor written there.
        if (layout == Layout::Scenario && f.saveOnly) continue;
        for (size_t e = 0; e < f.Elements(); ++e) visit(f, i, e, recordOffset);
      }
  }
}

// ---------------------------------------------------------------------------
// A scenario's five field-army records, spread over the officers they name.

struct FieldArmy {
  // -1 marks an unused entry; the defaulted equality lets the document's armies be compared whole
  // with the file's.
  int16_t leader = -1;
  uint8_t city = 0;
  uint32_t money = 0;
  uint32_t food = 0;
  bool operator==(const FieldArmy&) const = default;
};
using FieldArmies = std::array<FieldArmy, kOfficerCount>;

// Leader, city, gold and food lie back to back from the leader on.
constexpr size_t kFieldArmyLeader = kOutCastFields[0].offset;
// The reads and writes below take 2, 1, 4 and 4 bytes in sequence, which only matches the layout
// if the four fields lie at these offsets.
static_assert(kOutCastFields[1].offset == kFieldArmyLeader + 2 && kOutCastFields[2].offset == kFieldArmyLeader + 3 &&
              kOutCastFields[3].offset == kFieldArmyLeader + 7);

size_t FieldArmyRecordOffset(size_t record) {
  const auto& t = TableOf(TableId::OutCastRecord);
  // Field-army records are located with the scenario layout's offset and stride.
  return t.Offset(Layout::Scenario) + record * t.Stride(Layout::Scenario);
}

// What the file's records say: each record whose leader names an officer puts
// that field army at the officer's entry.
std::unique_ptr<FieldArmies> FieldArmiesInFile(std::span<const uint8_t> image) {
  auto armies = std::make_unique<FieldArmies>();
  for (size_t r = 0; r < kScenarioFieldArmies; ++r) {
    ByteReader in(image);
    in.Seek(FieldArmyRecordOffset(r) + kFieldArmyLeader);
    uint16_t leader = kNone16;
    FieldArmy army;
    in.Read(leader);
    in.Read(army.city);
    in.Read(army.money);
    in.Read(army.food);
    // Leaders outside the officer range, kNone16 included, mark an empty record; when two records
    // name the same officer, the later one wins.
    if (leader >= kOfficerCount) continue;
    army.leader = static_cast<int16_t>(leader);
    (*armies)[leader] = army;
  }
  return armies;
}

std::unique_ptr<FieldArmies> FieldArmiesInDocument(const SaveDocument& doc) {
  auto armies = std::make_unique<FieldArmies>();
  for (size_t k = 0; k < kOfficerCount; ++k)
    if (doc.OutCastLeader[k] != -1)
      (*armies)[k] = {doc.OutCastLeader[k], doc.OutCastCity[k], doc.OutCastMoney[k], doc.OutCastFood[k]};
  return armies;
}

void LoadFieldArmies(SaveDocument& doc) {
  // Only the leaders need resetting: the other arrays were already emptied by the load.
  doc.OutCastLeader.fill(-1);
  const auto armies = FieldArmiesInFile(doc.image);
  for (size_t k = 0; k < kOfficerCount; ++k) {
    const FieldArmy& a = (*armies)[k];
    if (a.leader == -1) continue;
    doc.OutCastLeader[k] = a.leader;
    doc.OutCastCity[k] = a.city;
    doc.OutCastMoney[k] = a.money;
    doc.OutCastFood[k] = a.food;
  }
}

// The first five field armies by officer number, then empty records. The
// records are left as they are while the field armies are what the file
// already says, so an untouched scenario keeps its own record order.
void StoreFieldArmies(std::vector<uint8_t>& out, const SaveDocument& doc) {
  const auto wanted = FieldArmiesInDocument(doc);
  if (*wanted == *FieldArmiesInFile(doc.image)) return;
  // Counts the records written so far; each call of `write` fills the next one.
  size_t record = 0;
  auto write = [&](uint16_t leader, uint8_t city, uint32_t money, uint32_t food) {
    ByteWriter w(out);
    w.Seek(FieldArmyRecordOffset(record++) + kFieldArmyLeader);
    w.Write(leader);
    w.Write(city);
    w.Write(money);
    w.Write(food);
  };
  // Armies are written by ascending officer number, and at most kScenarioFieldArmies of them: with
  // six in use, the one of the highest officer is not stored.
  for (size_t k = 0; k < kOfficerCount && record < kScenarioFieldArmies; ++k) {
    const FieldArmy& a = (*wanted)[k];
    if (a.leader != -1) write(static_cast<uint16_t>(a.leader), a.city, a.money, a.food);
  }
  while (record < kScenarioFieldArmies) write(kNone16, kNone8, 0, 0);
}

// ---------------------------------------------------------------------------

void WriteSpyBlock(std::vector<uint8_t>& out, Layout layout) {
  const size_t at = TableOf(TableId::SpyBlock).Offset(layout);
  // Of the 100 bytes from the block's offset, the first kCityCount get the city value and the rest
  // the tail value; bytes past the end of `out` are left out.
  for (size_t i = 0; i < 100; ++i)
    if (at + i < out.size()) out[at + i] = i < kCityCount ? kSpyCityValue : kSpyTailValue;
}

// The guard word of a group is reported when the group does not fit in the
// file (some of its fields could not be written) or runs past the largest save.
void NoteGuardWord(const Table& table, Layout layout, size_t fileSize, std::vector<std::string>& words) {
  // Tables without a guard word are never reported.
  if (table.guardWord.empty()) return;
  const size_t end = table.End(layout);
  if (end <= fileSize && end <= kLongSaveSize) return;
  // Only the last word is compared, so consecutive runs of one table add their word once.
  if (words.empty() || words.back() != table.guardWord) words.emplace_back(table.guardWord);
}

}  // namespace

FileKind FileKindFromName(std::string_view path) {
  const auto slash = path.find_last_of("\\/");
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // "Save" is tested first, so a name holding both "Save" and "Sce" makes a save.
  if (name.find("Save") != std::string_view::npos) return FileKind::Save;
  if (name.find("Sce") != std::string_view::npos) return FileKind::Scenario;
  return FileKind::None;
}

std::string_view KindName(FileKind kind) {
  switch (kind) {
    case FileKind::Save:
      return "save";
    case FileKind::Scenario:
      return "scenario";
    case FileKind::None:
      break;
  }
  return "none";
}

std::string_view LayoutName(Layout layout) {
  switch (layout) {
    case Layout::Short:
      return "short";
    case Layout::Long:
      return "long";
    case Layout::Scenario:
      break;
  }
  return "scenario";
}

LoadResult LoadDocumentFromBytes(SaveDocument& doc, std::vector<uint8_t> bytes, FileKind kind) {
  LoadResult result;
  if (kind == FileKind::None) {
    result.error = LoadError::kNoKind;
    return result;
  }
  // Start from empty arrays, so nothing of the previous file shows through
  // fields that this file lacks.
  static const SaveDocument kEmpty;
  // Returning early above leaves the document untouched when the kind is unknown.
  doc = kEmpty;
  doc.kind = kind;
  doc.layout = LayoutFor(kind, bytes.size());
  doc.image = std::move(bytes);

  if (doc.layout == Layout::Scenario) {
    // Units beyond the scenario's 1050 are free slots.
    for (size_t u = kScenarioUnitCount; u < kUnitCount; ++u) {
      doc.ArmyOwner[u] = -1;
      doc.ArmyKind[u] = kNone8;
    }
  }
  for (const auto& run : RunsOf(doc.layout)) {
    // The packed run is decoded as whole field-army records rather than element by element.
    if (run.packed) {
      LoadFieldArmies(doc);
      continue;
    }
    ForEachStoredElement(run, doc.layout, [&](const FieldDef& f, size_t i, size_t e, size_t recordOffset) {
      ReadElement(doc, f, i, e, recordOffset);
    });
  }
  const size_t needed = UsedExtent(doc.layout);
  // The file still loads; fields past its end keep their empty values.
  if (doc.image.size() < needed)
    result.warnings.push_back({LoadWarning::Kind::kShortFile, kind, doc.image.size(), needed});
  result.ok = true;
  return result;
}

LoadResult LoadDocument(SaveDocument& doc, const std::string& path, FileKind kind) {
  // Reading is skipped, and the bytes loader turns the missing kind into kNoKind without touching
  // the document.
  if (kind == FileKind::None) return LoadDocumentFromBytes(doc, {}, kind);
  LoadResult result;
  auto bytes = ReadFileBytes(path, kLargestDocumentFile, &result.io);
  if (!bytes) {
    result.error = LoadError::kCannotRead;
    return result;
  }
  result = LoadDocumentFromBytes(doc, std::move(*bytes), kind);
  doc.path = path;
  return result;
}

std::vector<uint8_t> RenderDocument(const SaveDocument& doc, std::vector<std::string>* guardWords) {
  std::vector<uint8_t> out = doc.image;
  std::vector<std::string> words;
  for (const auto& run : RunsOf(doc.layout)) {
    // Runs that are not stored are read on load but never written back.
    if (!run.stored) continue;
    if (run.packed) {
      StoreFieldArmies(out, doc);
    } else {
      ForEachStoredElement(run, doc.layout, [&](const FieldDef& f, size_t i, size_t e, size_t recordOffset) {
        WriteElement(out, doc, f, i, e, recordOffset);
      });
    }
    // The file's size is that of `image`, since nothing here grows `out`.
    NoteGuardWord(*run.table, doc.layout, out.size(), words);
  }
  // Scenarios never get the spy block; saves get it only while SpyOption is set.
  if (doc.layout != Layout::Scenario && doc.SpyOption) {
    WriteSpyBlock(out, doc.layout);
    NoteGuardWord(TableOf(TableId::SpyBlock), doc.layout, out.size(), words);
  }
  if (guardWords) *guardWords = std::move(words);
  return out;
}

// Renders the document and compares the result with the bytes last loaded or stored.
std::vector<ByteRange> ChangedRanges(const SaveDocument& doc) { return DifferingRanges(doc.image, RenderDocument(doc)); }

}  // namespace formats::save
