/*
 * Attaches to the game's process, recognises its build and provides bounded memory reads and
 * writes, on which records, strings and string tables are built. Attach picks the text mode from
 * the build. ReadGameString reads text in page-bounded pieces through ReadPiece and an optional
 * PageCache, then converts it by that mode. ReadStringTable reads a pointer array with
 * ReadRecords, reads each string and stores it in a StringPool, rolling the pool back when it
 * fills. WriteGame changes memory protection per region run, and MainStateAddress adds the build's
 * offset to the object found in its pointer cell.
 */
#include "tidewatch/model/game_link.h"

#include <algorithm>
#include <cstring>

#include "formats/bytes.h"
#include "formats/text/encoding.h"

namespace tidewatch::model {

namespace {

// The code page a string read in this mode is written in: what decides where its characters begin.
std::optional<Conversion> SourceOf(TextMode mode) {
  // Maps each converting mode to the Conversion passed to IsLeadByte. kNone gives nothing, so no
  // cut happens.
  switch (mode) {
    case TextMode::kBig5ToGbk:
      return Conversion::kBig5ToGbk;
    case TextMode::kJisToGbk:
      return Conversion::kJisToGbk;
    case TextMode::kGbkToBig5:
      return Conversion::kGbkToBig5;
    case TextMode::kNone:
      break;
  }
  return std::nullopt;
}

// Drops a lead byte left without its trail byte at the end of a string that was cut.
void CutToWholeCharacter(std::string& text, TextMode mode) {
  // The walk starts at the beginning and steps 2 over a lead byte, so a trail byte that looks like
  // a lead is not misread. For example, bytes [lead, trail, lead] are cut to 2.
  auto source = SourceOf(mode);
  if (!source) return;
  size_t i = 0;
  while (i < text.size()) {
    if (IsLeadByte(*source, static_cast<uint8_t>(text[i]))) {
      if (i + 1 >= text.size()) {
        text.resize(i);
        return;
      }
      i += 2;
    } else {
      ++i;
    }
  }
}

}  // namespace

std::optional<uint32_t> StringPool::Allocate(uint32_t size) {
  // The check is written as a subtraction so that cursor_ + size cannot overflow. For example,
  // with cursor 0x1FFF0, 0x20 bytes fail and the cursor stays put.
  if (size > kCapacity - cursor_) return std::nullopt;
  const uint32_t at = cursor_;
  cursor_ += size;
  return at;
}

std::string_view StringPool::At(uint32_t offset) const {
  // Offsets at or past the cursor give empty text, and strnlen never scans past allocated bytes.
  if (offset >= cursor_) return {};
  const char* start = bytes_.data() + offset;
  return std::string_view(start, strnlen(start, cursor_ - offset));
}

GameLink::AttachOutcome GameLink::Attach() {
  // Any earlier process, build and mode are dropped first, so a failed attach keeps nothing of the
  // previous one. A pid of 0 counts as no game.
  if (process_.IsOpen()) process_.Close();
  build_ = kUnknownBuild;
  textMode_ = TextMode::kNone;
  auto pid = process_.FindWindowProcess(kGameWindowClass);
  if (!pid || *pid == 0 || !process_.Open(*pid)) return AttachOutcome::kNoGame;
  if (DetectBuild() == kUnknownBuild) {
    process_.Close();
    return AttachOutcome::kUnsupported;
  }
  // Japanese builds read JIS text and all other builds read Big5; both are converted to GBK.
  textMode_ = IsJapanese(build_) ? TextMode::kJisToGbk : TextMode::kBig5ToGbk;
  return AttachOutcome::kAttached;
}

int GameLink::Detach() {
  // The text mode is left as it was; the next Attach resets it.
  build_ = kUnknownBuild;
  return process_.Close();
}

// The header dword only selects candidate rows. A row counts only if its own stamp dword matches
// too, and the first such row wins.
int GameLink::DetectBuild() {
  build_ = kUnknownBuild;
  auto header = ReadDword(kHeaderDwordAddress);
  if (!header) return build_;
  for (int build = 0; build < kBuildCount; ++build) {
    const BuildRow& row = kBuildTable[build];
    if (row.headerDword != *header) continue;
    auto stamp = ReadDword(row.stampAddress);
    if (stamp && *stamp == row.stamp) {
      build_ = build;
      break;
    }
  }
  return build_;
}

bool GameLink::ReadGame(GameAddress address, std::span<uint8_t> out) {
  if (!process_.IsOpen() || address == 0 || out.empty() || !FitsAddressSpace(address, out.size())) return false;
  return process_.Read(address, out);
}

bool GameLink::WriteGame(GameAddress address, std::span<const uint8_t> bytes) {
  if (!process_.IsOpen() || address == 0 || bytes.empty() || !FitsAddressSpace(address, bytes.size())) return false;
  // The range is computed in 64 bits, so a range ending at the top of the 32-bit space does not
  // wrap around.
  const uint64_t end = uint64_t{address} + bytes.size();
  uint64_t at = address;
  // Run by run of equal protection: each run is opened (if it must be), written and closed again on its own.
  while (at < end) {
    auto region = process_.Query(static_cast<GameAddress>(at));
    // A region that ends at or before the current address would stop the loop from advancing, so
    // it fails the write.
    if (!region || region->end <= at) return false;
    const uint64_t runEnd = std::min(end, region->end);
    const auto runAddress = static_cast<GameAddress>(at);
    const auto runSize = static_cast<uint32_t>(runEnd - at);
    const auto run = bytes.subspan(static_cast<size_t>(at - address), runSize);
    if (protection::Writable(region->protection)) {
      if (!process_.Write(runAddress, run)) return false;
    } else {
      uint32_t old = 0;
      if (!process_.Protect(runAddress, runSize, protection::ForWriting(region->protection), &old)) return false;
      const bool written = process_.Write(runAddress, run);
      // The old protection is restored whether or not the write succeeded.
      process_.Protect(runAddress, runSize, old, &old);
      if (!written) return false;
    }
    at = runEnd;
  }
  return true;
}

bool GameLink::ReadRecords(GameAddress address, uint32_t stride, std::span<uint8_t> local, uint32_t size,
                           uint32_t count) {
  if (count == 0 || size == 0 || stride < size || local.size() < uint64_t{size} * count) return false;
  // For example, stride 8, size 4 and count 3 span 20 bytes.
  const uint64_t span = uint64_t{stride} * (count - 1) + size;
  if (stride == size) return ReadGame(address, local.first(size_t{size} * count));
  // Ranges of up to 16 MiB are read at once. If that read fails, or the range is larger, the
  // records are read one by one, and the first failure returns false, possibly with local already
  // partly filled.
  if (span <= (uint64_t{1} << 24)) {
    // One read of the whole range, then the records picked out of it.
    std::vector<uint8_t> whole(static_cast<size_t>(span));
    if (ReadGame(address, whole)) {
      for (uint32_t i = 0; i < count; ++i) std::memcpy(&local[size_t{i} * size], &whole[size_t{i} * stride], size);
      return true;
    }
  }
  for (uint32_t i = 0; i < count; ++i) {
    if (!ReadGame(static_cast<GameAddress>(address + uint64_t{i} * stride), local.subspan(size_t{i} * size, size)))
      return false;
  }
  return true;
}

bool GameLink::WriteRecords(GameAddress address, uint32_t stride, std::span<const uint8_t> local, uint32_t size,
                            uint32_t count) {
  if (count == 0 || size == 0 || stride < size || local.size() < uint64_t{size} * count) return false;
  if (stride == size) return WriteGame(address, local.first(size_t{size} * count));
  bool ok = true;
  // Records are never merged into one write. Every record is attempted, and any failure makes the
  // result false.
  for (uint32_t i = 0; i < count; ++i)
    ok = WriteGame(static_cast<GameAddress>(address + uint64_t{i} * stride), local.subspan(size_t{i} * size, size)) && ok;
  return ok;
}

std::optional<uint32_t> GameLink::ReadDword(GameAddress address) {
  uint8_t bytes[4];
  if (!ReadGame(address, bytes)) return std::nullopt;
  return formats::LoadLE<uint32_t>(bytes);
}

// The caller must keep out within one page, as ReadGameString does. A failed page is cached as
// nothing, so it is not read again whole, and only the piece itself is retried.
bool GameLink::ReadPiece(GameAddress address, std::span<uint8_t> out, PageCache* cache) {
  if (!cache) return ReadGame(address, out);
  const uint32_t page = address / kPageSize;
  auto found = cache->find(page);
  if (found == cache->end()) {
    std::vector<uint8_t> bytes(kPageSize);
    std::optional<std::vector<uint8_t>> entry;
    if (ReadGame(page * kPageSize, bytes)) entry = std::move(bytes);
    found = cache->emplace(page, std::move(entry)).first;
  }
  if (!found->second) return ReadGame(address, out);  // the page as a whole failed; its start may be the bad part
  std::memcpy(out.data(), found->second->data() + address % kPageSize, out.size());
  return true;
}

std::optional<std::string> GameLink::ReadGameString(GameAddress address, uint32_t maxSize, bool convert,
                                                    PageCache* cache) {
  if (!process_.IsOpen() || address == 0 || maxSize == 0) return std::nullopt;
  std::string text;
  bool terminated = false;
  uint64_t at = address;
  uint8_t piece[kPageSize];
  // The loop ends at a NUL, at maxSize, at the 4 GiB limit, or at an unreadable piece. For
  // example, from 0x700FF0 the first piece is 16 bytes, up to the page end.
  while (!terminated && text.size() < maxSize && at < (uint64_t{1} << 32)) {
    const uint64_t pageEnd = (at / kPageSize + 1) * kPageSize;
    const auto n = static_cast<uint32_t>(std::min<uint64_t>(pageEnd - at, maxSize - text.size()));
    if (!ReadPiece(static_cast<GameAddress>(at), std::span(piece, n), cache)) break;
    const auto* nul = static_cast<const uint8_t*>(std::memchr(piece, 0, n));
    const uint32_t used = nul ? static_cast<uint32_t>(nul - piece) : n;
    text.append(reinterpret_cast<const char*>(piece), used);
    terminated = nul != nullptr;
    at += n;
  }
  if (at == address) return std::nullopt;
  // Text that filled maxSize without a NUL is cut to maxSize - 1 bytes to leave room for the
  // terminator. A lead byte left at its end is then dropped.
  if (!terminated && text.size() >= maxSize) {
    text.resize(maxSize - 1);
    CutToWholeCharacter(text, textMode_);
  }
  if (convert) ConvertText(text);
  return text;
}

void GameLink::ConvertText(std::string& text) {
  switch (textMode_) {
    case TextMode::kBig5ToGbk:
      converter_.Convert(text, Conversion::kBig5ToGbk);
      break;
    case TextMode::kJisToGbk:
      // Only the JIS conversion passes fold=true.
      converter_.Convert(text, Conversion::kJisToGbk, /*fold=*/true);
      break;
    case TextMode::kGbkToBig5:
      converter_.Convert(text, Conversion::kGbkToBig5);
      break;
    case TextMode::kNone:
      break;
  }
}

StringTable GameLink::ReadStringTable(GameAddress address, uint32_t stride, uint32_t count, bool convert,
                                      StringPool& pool) {
  StringTable table;
  // Both vectors always hold count entries, so absent entries can still be indexed.
  table.slots.assign(count, StringTable::kNoString);
  table.texts.assign(count, std::string());
  if (count == 0 || stride < 4) return table;
  std::vector<uint8_t> pointers(size_t{count} * 4);
  // Pointers are 4 bytes, which is why strides below 4 were rejected above.
  if (!ReadRecords(address, stride, pointers, 4, count)) return table;
  const uint32_t start = pool.Cursor();
  // One cache serves the whole table, so strings sharing a page cost one page read.
  PageCache cache;
  for (uint32_t i = 0; i < count; ++i) {
    const GameAddress pointer = formats::LoadLE<uint32_t>(&pointers[size_t{i} * 4]);
    if (pointer < kLowestStringAddress || pointer > kHighestStringAddress) continue;
    auto text = ReadGameString(pointer, kStringBufferSize, convert, &cache);
    if (!text) continue;
    // The extra byte holds the NUL, which At relies on.
    auto at = pool.Allocate(static_cast<uint32_t>(text->size() + 1));
    if (!at) {
      // The rollback undoes this table's earlier strings too, and every entry is reset to absent.
      pool.RollBack(start);
      table.slots.assign(count, StringTable::kNoString);
      table.texts.assign(count, std::string());
      return table;
    }
    std::memcpy(pool.Data(*at), text->c_str(), text->size() + 1);
    table.slots[i] = *at;
    table.texts[i] = formats::text::DecodeField(formats::text::Codepage::Gbk,
                                                std::span(reinterpret_cast<const uint8_t*>(text->data()), text->size()));
  }
  return table;
}

GameAddress GameLink::MainObjectAddress() {
  // Without a recognised build there is no pointer cell to read, so the result is 0.
  if (build_ < 0 || build_ >= kBuildCount) return 0;
  return ReadDword(kMainStateAnchors[build_].pointerCell).value_or(0);
}

GameAddress GameLink::MainStateAddress() {
  const GameAddress object = MainObjectAddress();
  if (object == 0) return 0;
  const uint64_t address = uint64_t{object} + kMainStateAnchors[build_].offset;
  // A sum beyond 32 bits gives 0 instead of a truncated address.
  return address < (uint64_t{1} << 32) ? static_cast<GameAddress>(address) : 0;
}

}  // namespace tidewatch::model
