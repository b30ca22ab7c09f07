/*
 * Keeps local copies of the game's 25 fixed tables, and parses and builds FixData.dat. A block's
 * place in the file follows from the table sizes alone: block k starts after the 4-byte count and
 * blocks 1 to k-1. FixedTables holds one byte vector per table, filled through GameLink by ReadAll
 * or Reread and written back by Write. An empty vector marks a table as unread, and every accessor
 * checks its bounds against that vector. LoadFixData and SaveFixData join the file format to the
 * tables, and both need an attached link.
 */
#include "tidewatch/model/fixed_tables.h"

#include "formats/bytes.h"
#include "formats/fileio.h"

namespace tidewatch::model {

int FixedTableIndex(GameAddress build0) {
  for (int i = 0; i < kFixedTableCount; ++i)
    if (kFixedTables[i].build0 == build0) return i;
  return -1;
}

int TableOfBlock(int block) {
  for (int i = 0; i < kFixedTableCount; ++i)
    if (kFixedTables[i].fixDataBlock == block) return i;
  return -1;
}

uint32_t BlockOffset(int block) {
  uint32_t offset = 4;
  // Blocks 1-11 each belong to exactly one table, so the lookup never returns -1 for them. Block 1
  // (6 * 50 bytes) starts at 4 and block 2 at 304; all eleven end at 1540, which is kFixDataSize.
  for (int k = 1; k < block; ++k) offset += kFixedTables[TableOfBlock(k)].Size();
  return offset;
}

std::optional<FixData> ParseFixData(std::span<const uint8_t> file, FixDataError* error) {
  auto fail = [&](FixDataError why) -> std::optional<FixData> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (error) *error = FixDataError::kNone;
  if (file.size() < 4) return fail(FixDataError::kTooShort);
  const auto count = formats::LoadLE<int32_t>(file.data());
  // The count is a signed little-endian int32. Any count from 1 to 11 is accepted, so a file may
  // hold only the first blocks.
  if (count < 1 || count > kFixDataBlocks) return fail(FixDataError::kBadCount);
  FixData data;
  data.count = count;
  for (int k = 1; k <= count; ++k) {
    const uint32_t offset = BlockOffset(k);
    const uint32_t size = kFixedTables[TableOfBlock(k)].Size();
    // The end is computed in 64 bits. A file missing any promised block fails as a whole, and
    // trailing bytes past the last block are ignored.
    if (file.size() < uint64_t{offset} + size) return fail(FixDataError::kTooShort);
    data.blocks.emplace_back(file.begin() + offset, file.begin() + offset + size);
  }
  return data;
}

std::vector<uint8_t> SerializeFixData(const std::array<std::vector<uint8_t>, kFixDataBlocks>& blocks) {
  std::vector<uint8_t> file(4);
  // The count is always 11, and each block is padded with zeros or cut to its table's size, so the
  // result is always 1540 bytes.
  formats::StoreLE<int32_t>(file.data(), kFixDataBlocks);
  for (int k = 1; k <= kFixDataBlocks; ++k) {
    std::vector<uint8_t> block = blocks[k - 1];
    block.resize(kFixedTables[TableOfBlock(k)].Size());
    file.insert(file.end(), block.begin(), block.end());
  }
  return file;
}

void FixedTables::ReadAll(GameLink& link) {
  // read_ is set even when some tables failed, so failed tables stay unread until Reread or until
  // Clear resets the flag.
  if (read_) return;
  for (int i = 0; i < kFixedTableCount; ++i) Reread(link, i);
  read_ = true;
}

void FixedTables::Clear() {
  read_ = false;
  for (auto& bytes : bytes_) bytes.clear();
}

bool FixedTables::Reread(GameLink& link, int table) {
  const FixedTableDef& def = kFixedTables[table];
  std::vector<uint8_t> bytes(def.Size());
  // The build-0 address is carried to the running build and then resolved; 0 means it could not be
  // resolved.
  const GameAddress address = link.Resolve(Expanded(def.build0));
  if (address == 0 || !link.ReadRecords(address, def.entrySize, bytes, def.entrySize, def.entries)) {
    // The emptied vector makes Valid false, so Replace and Write refuse the table and the
    // accessors return nothing.
    bytes_[table].clear();
    return false;
  }
  bytes_[table] = std::move(bytes);
  return true;
}

std::optional<uint32_t> FixedTables::Dword(int table, uint64_t offset) const {
  const auto& bytes = bytes_[table];
  // An unread table has size 0, so every offset fails here.
  if (offset + 4 > bytes.size()) return std::nullopt;
  return formats::LoadLE<uint32_t>(&bytes[static_cast<size_t>(offset)]);
}

std::optional<uint16_t> FixedTables::Word(int table, uint64_t offset) const {
  const auto& bytes = bytes_[table];
  if (offset + 2 > bytes.size()) return std::nullopt;
  return formats::LoadLE<uint16_t>(&bytes[static_cast<size_t>(offset)]);
}

bool FixedTables::SetDword(int table, uint64_t offset, uint32_t value) {
  auto& bytes = bytes_[table];
  if (offset + 4 > bytes.size()) return false;
  formats::StoreLE<uint32_t>(&bytes[static_cast<size_t>(offset)], value);
  return true;
}

bool FixedTables::SetWord(int table, uint64_t offset, uint16_t value) {
  auto& bytes = bytes_[table];
  if (offset + 2 > bytes.size()) return false;
  formats::StoreLE<uint16_t>(&bytes[static_cast<size_t>(offset)], value);
  return true;
}

bool FixedTables::Replace(int table, std::span<const uint8_t> bytes) {
  // The size must match the current copy, so Replace cannot fill an unread, empty table; only
  // Reread can.
  if (!Valid(table) || bytes.size() != bytes_[table].size()) return false;
  bytes_[table].assign(bytes.begin(), bytes.end());
  return true;
}

bool FixedTables::Write(GameLink& link, int table) {
  // A table is never written before ReadAll has run since the last Clear.
  if (!read_ || !Valid(table)) return false;
  const FixedTableDef& def = kFixedTables[table];
  const GameAddress address = link.Resolve(Expanded(def.build0));
  return address != 0 && link.WriteRecords(address, def.entrySize, bytes_[table], def.entrySize, def.entries);
}

FixDataOutcome LoadFixData(GameLink& link, FixedTables& tables, const std::string& path) {
  if (!link.Attached()) return FixDataOutcome::kNotAttached;
  auto file = formats::ReadFileBytes(path, 1 << 20);
  if (!file) return FixDataOutcome::kFailed;
  auto data = ParseFixData(*file);
  if (!data) return FixDataOutcome::kFailed;
  tables.ReadAll(link);
  bool ok = true;
  for (int k = 1; k <= data->count; ++k) {
    const int table = TableOfBlock(k);
    // `ok` comes last so every block is still tried after a failure. One failure makes the whole
    // outcome kFailed, but blocks written before it stay in the game.
    ok = tables.Replace(table, data->blocks[k - 1]) && tables.Write(link, table) && ok;
  }
  return ok ? FixDataOutcome::kDone : FixDataOutcome::kFailed;
}

FixDataOutcome SaveFixData(GameLink& link, FixedTables& tables, const std::string& path) {
  if (!link.Attached()) return FixDataOutcome::kNotAttached;
  tables.ReadAll(link);
  std::array<std::vector<uint8_t>, kFixDataBlocks> blocks;
  for (int k = 1; k <= kFixDataBlocks; ++k) {
    const int table = TableOfBlock(k);
    // Each table is read afresh rather than taken from the local copy, so local edits not yet
    // written are replaced by the game's bytes. A failed read returns before the file is touched.
    if (!tables.Reread(link, table)) return FixDataOutcome::kFailed;
    auto bytes = tables.Bytes(table);
    blocks[k - 1].assign(bytes.begin(), bytes.end());
  }
  const auto file = SerializeFixData(blocks);
  return formats::WriteFileReplacing(path, file, /*mustExist=*/false) ? FixDataOutcome::kDone
                                                                       : FixDataOutcome::kFailed;
}

}  // namespace tidewatch::model
