/*
 * Keeps a local copy of the game's main state block and its event arrays, lets callers edit that
 * copy, and writes back only the bytes that differ from a pristine copy taken at the last read.
 * ReadOnce fills the column names, string tables, fixed officer names and fixed tables once per
 * attach, and Release forgets them. RefreshSnapshot rereads the block only when GameChangedOutside
 * reports a changed header area, a moved block or an unreadable one, so local edits survive
 * otherwise. After a reread it rebuilds the record-held names and the event arrays. Store refuses
 * when the header or the event pointer area no longer matches what was read, then writes the
 * changed runs of the block and of each present event array.
 */
#include "tidewatch/model/game_data.h"

#include <algorithm>
#include <cstring>

#include "formats/bytes.h"
#include "formats/text/encoding.h"

namespace tidewatch::model {

namespace {

// The game's tables that the derived names come from.
constexpr GameAddress kFamilyNames = 0x83EEA8, kGivenNames = 0x83F8D0;
constexpr GameAddress kSpecialFamilyNames = 0x841748, kSpecialGivenNames = 0x8418D8;
// New and temporary officers: records, and the three 5-byte name parts at +240, +245, +250.
constexpr uint32_t kNewRecords = 277828, kNewStride = 608;
constexpr uint32_t kTemporaryRecords = 353108, kTemporaryStride = 268;
// Only the first 4 of each 5-byte part are taken, so a part with no NUL in those bytes stops at 4
// bytes.
constexpr uint32_t kNamePartsOffset = 240, kNamePartSize = 5, kNamePartCopied = 4;
// A full name is family + given name, at most 8 bytes.
constexpr size_t kFullNameBytes = 8;

// Returned by Strings for an address that was never read: an empty table, on which Has is false
// and Text is empty for every index.
const StringTable kNoStrings;

std::string Utf8OfGbk(std::string_view gbk) {
  return formats::text::DecodeField(formats::text::Codepage::Gbk,
                                    std::span(reinterpret_cast<const uint8_t*>(gbk.data()), gbk.size()));
}

}  // namespace

// A byte of 0x81 or more is taken as the lead of a two-byte character, and the walk stops before
// any character that would pass maxBytes or the input's end. For example, "AB" followed by two
// two-byte characters (6 bytes) with maxBytes 5 stops at 4 bytes. A lone lead byte at the end of
// the input is dropped.
std::string CutGbk(std::string_view gbk, size_t maxBytes) {
  size_t end = 0;
  while (end < gbk.size()) {
    const size_t width = static_cast<uint8_t>(gbk[end]) >= 0x81 ? 2 : 1;
    if (end + width > maxBytes || end + width > gbk.size()) break;
    end += width;
  }
  return std::string(gbk.substr(0, end));
}

// kBits packs 8 entries per byte, lowest bit first, and kTwoBits packs 4 per byte. For example,
// kTwoBits entry 5 is bits 2-3 of byte 1. kDwords entries are 4-byte little-endian values.
int64_t EventArray::Get(EventKind kind, uint32_t i) const {
  if (!present || i >= count) return -1;
  switch (kind) {
    case EventKind::kBits:
      return (bytes[i / 8] >> (i % 8)) & 1;
    case EventKind::kTwoBits:
      return (bytes[i / 4] >> (2 * (i % 4))) & 3;
    case EventKind::kDwords:
      break;
  }
  return formats::LoadLE<uint32_t>(&bytes[size_t{i} * 4]);
}

// Bits take only 0 or 1, and two-bit entries only 0 to 2, although two bits could hold 3. Dword
// entries take any value. Only the local bytes change; Store writes them.
bool EventArray::Set(EventKind kind, uint32_t i, uint32_t value) {
  if (!present || i >= count) return false;
  switch (kind) {
    case EventKind::kBits: {
      if (value > 1) return false;
      const auto mask = static_cast<uint8_t>(1u << (i % 8));
      bytes[i / 8] = static_cast<uint8_t>(value ? bytes[i / 8] | mask : bytes[i / 8] & ~mask);
      return true;
    }
    case EventKind::kTwoBits: {
      if (value > 2) return false;
      const unsigned shift = 2 * (i % 4);
      // The entry's two bits are cleared first, so the new value replaces the old one instead of
      // being ORed into it.
      bytes[i / 4] = static_cast<uint8_t>((bytes[i / 4] & ~(3u << shift)) | (value << shift));
      return true;
    }
    case EventKind::kDwords:
      break;
  }
  formats::StoreLE<uint32_t>(&bytes[size_t{i} * 4], value);
  return true;
}

// The flag is set before reading, so a second call does nothing even when the reads gave empty
// tables. The string tables must be read before RebuildFixedNames, which joins names from them.
void GameData::ReadOnce() {
  if (readOnce_) return;
  readOnce_ = true;
  ReadColumnNames();
  ReadStringTables();
  RebuildFixedNames();
  fixed_.ReadAll(link_);
}

// Clearing the pool's cursor invalidates every slot offset, which is why the string tables are
// cleared with it. Without blockValid_, every Block accessor returns nothing, even though block_
// keeps its bytes.
void GameData::Release() {
  readOnce_ = false;
  pool_.Clear();
  strings_.clear();
  fieldNames_.clear();
  for (auto& names : columnNames_) names.clear();
  fixed_.Clear();
  blockValid_ = false;
  blockAddress_ = 0;
  headerCopy_.fill(0);
  for (auto& events : events_) events = EventArray{};
  for (auto& name : officerNames_) name.clear();
  for (auto& part : thirdParts_) part.clear();
}

// Field-name tables are read with 8-byte strides. Each page lists def.entries texts of its table,
// followed by def.extras. The lookup creates an empty table for an address that was not read, so
// the page still gets def.entries empty names.
void GameData::ReadColumnNames() {
  for (const auto& [table, entries] : FieldNameTables()) {
    const GameAddress address = link_.Resolve(Expanded(table));
    fieldNames_[table] = link_.ReadStringTable(address, 8, entries, /*convert=*/true, pool_);
  }
  for (int page = 0; page < kPageCount; ++page) {
    const ColumnNameDef& def = ColumnNamesOf(page);
    auto& names = columnNames_[page];
    names.clear();
    if (def.table != 0) {
      const StringTable& table = fieldNames_[def.table];
      for (size_t i = 0; i < def.entries; ++i) names.emplace_back(table.Text(i));
    }
    for (std::string_view extra : def.extras) names.emplace_back(extra);
  }
}

void GameData::ReadStringTables() {
  for (const StringTableDef& def : StringTableList()) {
    // A table listed twice is read only once, so pool space is not spent on it again.
    if (strings_.count(def.build0)) continue;
    const GameAddress address = link_.Resolve(Expanded(def.build0));
    strings_[def.build0] = link_.ReadStringTable(address, 4, def.entries, /*convert=*/true, pool_);
  }
}

// Historical officers and special persons are named by the game's string tables.
void GameData::RebuildFixedNames() {
  // The family and given parts are joined as GBK, cut to 8 bytes at a character boundary, and
  // decoded to UTF-8. A missing part adds nothing, so an officer missing both parts gets an empty
  // name.
  auto join = [&](GameAddress family, GameAddress given, uint32_t count, uint32_t firstId) {
    const StringTable& f = Strings(family);
    const StringTable& g = Strings(given);
    for (uint32_t i = 0; i < count; ++i) {
      std::string gbk;
      if (f.Has(i)) gbk += pool_.At(f.slots[i]);
      if (g.Has(i)) gbk += pool_.At(g.slots[i]);
      officerNames_[firstId + i] = Utf8OfGbk(CutGbk(gbk, kFullNameBytes));
    }
  };
  join(kFamilyNames, kGivenNames, kHistoricalOfficers, 0);
  join(kSpecialFamilyNames, kSpecialGivenNames, kSpecialPersons, kFirstSpecial);
}

// New and temporary officers carry their names in their records.
void GameData::RebuildRecordNames() {
  // Record addresses are offsets into block_. For example, temporary officer 2 has its record at
  // 353108 + 268*2 = 353644 and its parts at 353884, 353889 and 353894. A part outside the block,
  // or any part without a snapshot, stays empty, so a failed refresh empties every name.
  auto parts = [&](uint32_t records, uint32_t stride, uint32_t count, uint32_t firstId) {
    for (uint32_t i = 0; i < count; ++i) {
      std::string part[3];
      const uint64_t record = uint64_t{records} + uint64_t{stride} * i;
      for (int p = 0; p < 3; ++p) {
        const uint64_t at = record + kNamePartsOffset + uint64_t{kNamePartSize} * p;
        if (!blockValid_ || at + kNamePartCopied > block_.size()) continue;
        const char* bytes = reinterpret_cast<const char*>(&block_[static_cast<size_t>(at)]);
        part[p].assign(bytes, strnlen(bytes, kNamePartCopied));
        // Each part is converted by the current TextMode before the GBK cut, so the cut sees GBK
        // bytes.
        link_.ConvertText(part[p]);
      }
      officerNames_[firstId + i] = Utf8OfGbk(CutGbk(part[0] + part[1], kFullNameBytes));
      thirdParts_[firstId + i] = Utf8OfGbk(part[2]);
    }
  };
  parts(kNewRecords, kNewStride, kNewOfficers, kFirstNew);
  parts(kTemporaryRecords, kTemporaryStride, kTemporaryOfficers, kFirstTemporary);
}

// Returns true when there is no snapshot, when the block address is 0 or has moved, or when the
// header is unreadable. Otherwise it compares the kHeaderSize live bytes at kHeaderOffset with
// headerCopy_.
bool GameData::GameChangedOutside() {
  if (!blockValid_) return true;
  const GameAddress address = link_.MainStateAddress();
  if (address == 0 || address != blockAddress_) return true;
  std::array<uint8_t, kHeaderSize> header;
  if (!link_.ReadGame(address + kHeaderOffset, header)) return true;
  return header != headerCopy_;
}

// The copy is taken from block_, not from the game. It matches the game only right after a reread
// or a fully successful Store.
void GameData::TakeHeaderCopy() {
  std::copy_n(block_.begin() + kHeaderOffset, kHeaderSize, headerCopy_.begin());
}

// When the reread fails, everything is zeroed and the names emptied. When it succeeds, pristine_
// is taken before any edit, and the event arrays are located by pointers inside the new block.
void GameData::RefreshSnapshot() {
  if (!GameChangedOutside()) return;
  const GameAddress address = link_.MainStateAddress();
  blockValid_ = address != 0 && link_.ReadGame(address, block_);
  if (!blockValid_) {
    // Nothing of an earlier read is shown as if it were the game's present state.
    blockAddress_ = 0;
    headerCopy_.fill(0);
    std::fill(block_.begin(), block_.end(), 0);
    for (auto& events : events_) events = EventArray{};
    RebuildRecordNames();
    return;
  }
  blockAddress_ = address;
  pristine_ = block_;
  TakeHeaderCopy();
  RebuildRecordNames();
  ReadEventArrays();
}

// Each array is reset first, so any failure leaves it absent. An unreadable pointer or count
// counts as 0, and counts above kMaxEventEntries are rejected. Both copies come from the same
// read.
void GameData::ReadEventArrays() {
  for (int i = 0; i < kEventArrayCount; ++i) {
    EventArray& events = events_[i];
    events = EventArray{};
    const EventArrayDef& def = kEventArrays[i];
    const uint32_t pointer = BlockDword(def.pointerOffset).value_or(0);
    const uint32_t count = BlockDword(def.countOffset).value_or(0);
    if (pointer == 0 || count == 0 || count > kMaxEventEntries) continue;
    std::vector<uint8_t> bytes(EventBytes(def.kind, count));
    if (!link_.ReadGame(pointer, bytes)) continue;
    events.present = true;
    events.pointer = pointer;
    events.count = count;
    events.pristine = bytes;
    events.bytes = std::move(bytes);
  }
}

namespace {

// Writes the runs where `local` differs from `pristine` to `address` onwards; a run that was written is
// copied into `pristine`. True when every run was written.
bool WriteChangedRuns(GameLink& link, GameAddress address, const std::vector<uint8_t>& local,
                      std::vector<uint8_t>& pristine) {
  // Only maximal runs of differing bytes are written. For example, differences at 3-5 and 9 give
  // one write of 3 bytes at address+3 and one of 1 byte at address+9. A run that fails keeps its
  // old pristine bytes, so a later Store tries it again.
  bool ok = true;
  size_t i = 0;
  while (i < local.size()) {
    if (local[i] == pristine[i]) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < local.size() && local[end] != pristine[end]) ++end;
    const auto run = std::span(local).subspan(i, end - i);
    if (link.WriteGame(static_cast<GameAddress>(address + i), run)) {
      std::copy(run.begin(), run.end(), pristine.begin() + static_cast<ptrdiff_t>(i));
    } else {
      ok = false;
    }
    i = end;
  }
  return ok;
}

}  // namespace

StoreOutcome GameData::Store() {
  if (!blockValid_) return StoreOutcome::kChangedOutside;
  const GameAddress address = link_.MainStateAddress();
  if (address == 0 || address != blockAddress_ || GameChangedOutside()) return StoreOutcome::kChangedOutside;
  // The event arrays are written where the snapshot found them: not if the game has moved or resized them.
  std::array<uint8_t, kEventPairsSize> pairs;
  // The live pointer and count area is compared with pristine_, so arrays that were moved or
  // resized are not overwritten at their old place.
  if (!link_.ReadGame(address + kEventPairsOffset, pairs) ||
      !std::equal(pairs.begin(), pairs.end(), pristine_.begin() + kEventPairsOffset))
    return StoreOutcome::kChangedOutside;
  bool ok = WriteChangedRuns(link_, address, block_, pristine_);
  for (EventArray& events : events_) {
    // Because ok is on the right, every array is written even after an earlier failure.
    if (events.present) ok = WriteChangedRuns(link_, events.pointer, events.bytes, events.pristine) && ok;
  }
  if (!ok) return StoreOutcome::kWriteFailed;
  // This is skipped after a failed write, so if any header bytes were written, the next refresh
  // sees a change and rereads the block.
  TakeHeaderCopy();
  return StoreOutcome::kStored;
}

// The offset is 64-bit, so offset + 4 cannot wrap around.
std::optional<uint32_t> GameData::BlockDword(uint64_t offset) const {
  if (!blockValid_ || offset + 4 > block_.size()) return std::nullopt;
  return formats::LoadLE<uint32_t>(&block_[static_cast<size_t>(offset)]);
}

std::optional<uint16_t> GameData::BlockWord(uint64_t offset) const {
  if (!blockValid_ || offset + 2 > block_.size()) return std::nullopt;
  return formats::LoadLE<uint16_t>(&block_[static_cast<size_t>(offset)]);
}

std::optional<uint8_t> GameData::BlockByte(uint64_t offset) const {
  if (!blockValid_ || offset >= block_.size()) return std::nullopt;
  return block_[static_cast<size_t>(offset)];
}

// Edits only the local block; the game sees the change after Store.
bool GameData::SetBlockDword(uint64_t offset, uint32_t value) {
  if (!blockValid_ || offset + 4 > block_.size()) return false;
  formats::StoreLE<uint32_t>(&block_[static_cast<size_t>(offset)], value);
  return true;
}

const StringTable& GameData::Strings(GameAddress build0) const {
  auto it = strings_.find(build0);
  return it == strings_.end() ? kNoStrings : it->second;
}

std::string_view GameData::ColumnName(int page, int id) const {
  // Negative values are rejected before they are used as indexes.
  if (page < 0 || page >= kPageCount || id < 0) return {};
  const auto& names = columnNames_[page];
  return static_cast<size_t>(id) < names.size() ? std::string_view(names[id]) : std::string_view();
}

std::string_view GameData::OfficerName(uint32_t id) const {
  return id < kOfficerIds ? std::string_view(officerNames_[id]) : std::string_view();
}

std::string_view GameData::ThirdNamePart(uint32_t id) const {
  return id < kOfficerIds ? std::string_view(thirdParts_[id]) : std::string_view();
}

}  // namespace tidewatch::model
