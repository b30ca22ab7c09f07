// The connection to the running game: attaching to its process, recognising its build, and the memory
// primitives everything else rests on (records, strings, string tables).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tidewatch/model/builds.h"
#include "tidewatch/model/codepage_converter.h"
#include "tidewatch/model/process.h"

namespace tidewatch::model {

inline constexpr const char* kGameWindowClass = "Koei Sangokushi10 Application";

// Strings the game points at lie in this range (both bounds included); a pointer outside it means no string.
inline constexpr GameAddress kLowestStringAddress = 0x700000;
inline constexpr GameAddress kHighestStringAddress = 0x900000;
// The longest string read from the game, its terminator included.
inline constexpr uint32_t kStringBufferSize = 1024;
inline constexpr uint32_t kPageSize = 4096;

// How strings read from the game are converted.
enum class TextMode : int { kNone = 0, kBig5ToGbk = 1, kJisToGbk = 2, kGbkToBig5 = 3 };

// One arena for the converted strings of the game's tables. An allocation that does not fit fails and leaves
// the cursor where it was; a caller undoes its own earlier allocations by rolling back to a remembered cursor.
class StringPool {
 public:
  static constexpr uint32_t kCapacity = 0x20000;
  std::optional<uint32_t> Allocate(uint32_t size);
  void RollBack(uint32_t cursor) {
    if (cursor < cursor_) cursor_ = cursor;
  }
  uint32_t Cursor() const { return cursor_; }
  // The NUL-terminated text at an offset Allocate gave.
  std::string_view At(uint32_t offset) const;
  void Clear() { cursor_ = 0; }
  char* Data(uint32_t offset) { return bytes_.data() + offset; }

 private:
  std::vector<char> bytes_ = std::vector<char>(kCapacity);
  uint32_t cursor_ = 0;
};

// A table of the game's strings as read once: each slot holds the string's offset in the StringPool (GBK),
// or kNoString; `texts` holds the same strings as UTF-8 for display.
struct StringTable {
  static constexpr uint32_t kNoString = UINT32_MAX;
  std::vector<uint32_t> slots;
  std::vector<std::string> texts;
  size_t Size() const { return slots.size(); }
  bool Has(size_t i) const { return i < slots.size() && slots[i] != kNoString; }
  // UTF-8 text of entry i; empty for a missing entry or an index beyond the table.
  std::string_view Text(size_t i) const { return i < texts.size() ? std::string_view(texts[i]) : std::string_view(); }
};

// Pages of game memory already read, so that the strings of one table sharing a page cost one read.
using PageCache = std::unordered_map<uint32_t, std::optional<std::vector<uint8_t>>>;

class GameLink {
 public:
  GameLink(ProcessAccess& process, CodePageConverter& converter) : process_(process), converter_(converter) {}

  enum class AttachOutcome { kAttached, kNoGame, kUnsupported };
  // Finds the game's window, opens its process and recognises the build. A build Tidewatch does not know
  // leaves the process closed.
  AttachOutcome Attach();
  // Closes the process: 0 nothing was open, 1 closed, -1 closing failed.
  int Detach();
  bool Attached() const { return process_.IsOpen(); }
  int Build() const { return build_; }
  TextMode Mode() const { return textMode_; }
  void SetMode(TextMode mode) { textMode_ = mode; }
  ProcessAccess& Process() { return process_; }
  CodePageConverter& Converter() { return converter_; }

  // The slot of the current build (0 when the location does not exist in it).
  GameAddress Resolve(const AddressSet& set) const { return set[build_ < 0 || build_ > 5 ? 5 : build_]; }

  // Reads the build's identifying dwords: 0-4, or 5 when they match no build or cannot be read.
  int DetectBuild();

  // --- primitives: nothing happens (false) without a process, at address 0, or for an empty buffer ---
  // A read never changes any page's protection (making code pages read-write would stop the game running it).
  bool ReadGame(GameAddress address, std::span<uint8_t> out);
  // A write opens pages that are not writable (keeping execute where it was), writes, and restores each
  // protection it changed. True when every byte was written.
  bool WriteGame(GameAddress address, std::span<const uint8_t> bytes);
  // `count` records of `size` bytes, `stride` apart in the game, packed in `local`.
  bool ReadRecords(GameAddress address, uint32_t stride, std::span<uint8_t> local, uint32_t size, uint32_t count);
  bool WriteRecords(GameAddress address, uint32_t stride, std::span<const uint8_t> local, uint32_t size, uint32_t count);
  std::optional<uint32_t> ReadDword(GameAddress address);

  // A NUL-terminated string of at most `maxSize` bytes with its terminator, read in pieces that never cross a
  // 4 KB page, so that a string ending just before an unreadable page is read whole. An unreadable piece ends
  // the string; a string that fills `maxSize` is cut to a whole last character. With `convert` the text goes
  // through the current TextMode. Nothing when not even its first byte could be read.
  std::optional<std::string> ReadGameString(GameAddress address, uint32_t maxSize, bool convert,
                                            PageCache* cache = nullptr);

  // `count` string pointers `stride` bytes apart, their strings read and converted into `pool`. A pointer
  // outside the string range is an absent entry. When the pool runs out the whole table is absent (and the
  // pool as it was before the call).
  StringTable ReadStringTable(GameAddress address, uint32_t stride, uint32_t count, bool convert, StringPool& pool);

  // The dword in the build's pointer cell: the game's main object (0 when none or unreadable).
  GameAddress MainObjectAddress();
  // The first byte of the main state block, or 0.
  GameAddress MainStateAddress();

  // Converts text by the current TextMode (used for names the game keeps in its records).
  void ConvertText(std::string& text);

 private:
  bool ReadPiece(GameAddress address, std::span<uint8_t> out, PageCache* cache);

  ProcessAccess& process_;
  CodePageConverter& converter_;
  int build_ = kUnknownBuild;
  TextMode textMode_ = TextMode::kNone;
};

}  // namespace tidewatch::model
