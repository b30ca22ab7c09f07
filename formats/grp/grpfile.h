// The GRP container of the portrait archives: a 276-byte header, a table of
// 24-byte entry records, the entries' stored bytes and an optional tail that
// is carried through unread. An entry normally holds one 8-bit picture and its
// palette, stored as it is or LS11-packed (its StorSize below its Size).
//
// TGrpFile holds a whole container in memory, addresses entries by index and
// writes the whole file back. Nothing read from a file is trusted: counts,
// offsets and sizes are checked against the file before they size anything.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/fileio.h"
#include "formats/grp/bitmap.h"
#include "formats/grp/ls11.h"

namespace formats::grp {

constexpr size_t kGrpHeaderSize = 276;
constexpr size_t kGrpInfoSize = 24;
inline constexpr std::array<char, 8> kGrpMagic = {'S', 'A', 'N', '1', '0', 'G', 'R', 'P'};
constexpr uint32_t kNewContainerReserved = 2;

// What a load reads at most. The game's largest archive, 1541 unpacked large
// portraits, is 90 MB.
constexpr uint64_t kMaxGrpFileBytes = uint64_t{256} << 20;

struct TGrpFileHeader {
  std::array<char, 8> Magic = kGrpMagic;
  uint32_t Type = 0;  // what the container holds; 0 before SetUp
  int32_t Count = 0;  // entries in the file's table (read on Load, set on Save)
  uint32_t Reserved = kNewContainerReserved;
  Ls11Dictionary Dictionary{};  // LS11 literals of the packed entries
};

struct TGrpInfo {
  uint32_t Width = 0;
  uint32_t Height = 0;
  uint32_t Size = 0;      // unpacked length: Width x Height + 1024
  uint32_t StorSize = 0;  // stored length: below Size when packed, 0 when empty
  uint32_t Offset = 0;    // of the stored bytes in the file
  uint8_t Tag1 = 0;
  uint8_t Tag2 = 0;
  uint8_t FrameX = 0;  // large portraits: the 160 x 180 frame's corner
  uint8_t FrameY = 0;

  bool operator==(const TGrpInfo&) const = default;
};

// An entry's stored bytes, never changed in place. Loaded entries are views
// into the file's bytes as read (or as last saved), so opening a large
// archive reads the file once and copies no entry; a changed entry gets bytes
// of its own. Copies share the bytes.
class EntryBytes {
 public:
  using value_type = uint8_t;
  using const_iterator = const uint8_t*;
  using iterator = const_iterator;

  EntryBytes() = default;
  // Bytes of its own.
  EntryBytes(std::vector<uint8_t> bytes);  // NOLINT: entries are assigned from byte vectors
  // `length` bytes of `file` from `offset`, which the caller has checked lie inside it.
  EntryBytes(std::shared_ptr<const std::vector<uint8_t>> file, size_t offset, size_t length)
      : buffer_(std::move(file)), offset_(offset), size_(length) {}

  const uint8_t* data() const { return buffer_ ? buffer_->data() + offset_ : nullptr; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const uint8_t* begin() const { return data(); }
  const uint8_t* end() const { return data() + size_; }
  uint8_t operator[](size_t i) const { return data()[i]; }
  uint8_t back() const { return data()[size_ - 1]; }
  // A copy of the bytes.
  operator std::vector<uint8_t>() const { return {begin(), end()}; }  // NOLINT: read like the byte vector it was
  // Whether these are a view into `file` rather than bytes of their own.
  bool ViewsInto(const std::vector<uint8_t>& file) const { return buffer_.get() == &file; }

  friend bool operator==(const EntryBytes& a, const EntryBytes& b) {
    return a.size_ == b.size_ && std::equal(a.begin(), a.end(), b.begin());
  }
  friend bool operator==(const EntryBytes& a, const std::vector<uint8_t>& b) {
    return a.size_ == b.size() && std::equal(a.begin(), a.end(), b.begin());
  }

 private:
  std::shared_ptr<const std::vector<uint8_t>> buffer_;
  size_t offset_ = 0;
  size_t size_ = 0;
};

struct TGrp {
  TGrpInfo Info;
  EntryBytes Data;  // the StorSize stored bytes; empty exactly when StorSize is 0

  bool HasData() const { return !Data.empty(); }
  bool IsPacked() const { return HasData() && Info.StorSize < Info.Size; }
};

// Why a container could not be loaded, an entry not decoded, or a container
// not saved. Programs word these themselves.
enum class GrpError : uint8_t {
  kNone,
  kIo,                  // the file could not be read or written: see `io`
  kNotAContainer,       // shorter than the header, or another signature
  kCountTooLarge,       // the header's count is negative, or its table does not fit in the file
  kEntryOffsetPastEnd,  // an entry's stored bytes start beyond the end of the file
  kEntryLengthPastEnd,  // stored bytes run further past the end of the file than a cut-short archive loses
  kTooMuchData,         // the entries' stored bytes together exceed what a load takes
  kNoSuchEntry,         // the index is not an entry's
  kEmptyEntry,          // the entry has no data
  kNotAPicture,         // the record does not describe a picture its data can hold
  kPackedDataDamaged,   // the packed stream breaks or ends before the entry's Size bytes
  kNothingToSave,       // no entry is left to write: the file was not touched
  kTooLargeToSave,      // the container would outgrow its 32-bit offsets
};

struct GrpResult {
  GrpError error = GrpError::kNone;
  int entry = -1;           // the entry concerned, where there is one
  int64_t headerCount = 0;  // kCountTooLarge: the count the header gives
  IoResult io;              // kIo: what the file layer said
  explicit operator bool() const { return error == GrpError::kNone; }
};

class TGrpFile {
 public:
  TGrpFile() { Clear(); }

  // Back to the state of a new object: no entries, no tail, a blank header.
  void Clear();
  // Gives a cleared container its type; false (and nothing changes) when it
  // already has one.
  bool SetUp(uint32_t type);

  // Reads a whole container. On failure the container is left as it was and
  // the result says why (kNotAContainer for a foreign file).
  GrpResult Load(const std::string& path);
  GrpResult LoadFromBytes(std::span<const uint8_t> file);

  // Writes the whole container, never losing the old file on failure. Without
  // `saveEmpty` entries without data are dropped (renumbering later ones).
  // When no entry is left to write nothing is written (kNothingToSave).
  GrpResult Save(const std::string& path, bool saveEmpty);
  // The bytes Save would write; nothing when no entry is left to write.
  std::optional<std::vector<uint8_t>> Serialize(bool saveEmpty) const;
  // `written`, what Serialize(saveEmpty) gave, is now the file: the entries
  // it holds read from it from now on (their own bytes are freed), and it is
  // what FileBytes gives. The entries stay as they are, empty ones included.
  void Adopt(std::shared_ptr<const std::vector<uint8_t>> written, bool saveEmpty);
  // The file's bytes as last loaded or saved; none for a container that was
  // set up and never saved.
  const std::shared_ptr<const std::vector<uint8_t>>& FileBytes() const { return file_; }

  int Count() const { return static_cast<int>(entries_.size()); }
  bool InRange(int index) const { return index >= 0 && index < Count(); }
  const TGrp& Entry(int index) const { return entries_[static_cast<size_t>(index)]; }
  const TGrpFileHeader& Header() const { return header_; }
  uint32_t Type() const { return header_.Type; }
  const std::vector<uint8_t>& Tail() const { return fileTail_; }

  void AppendEmpty();
  void InsertEmpty(int index);  // before `index`; nothing unless index < Count()
  void Erase(int index);
  void ClearEntry(int index);  // empties the entry in place

  int GetFrameX(int index) const;  // -1 when out of range
  int GetFrameY(int index) const;
  bool SetFrameX(int index, uint8_t value);
  bool SetFrameY(int index, uint8_t value);

  // The entry's picture. False when out of range, empty, when its record
  // does not describe a picture that its data can hold, or when it is packed
  // and its stream does not unpack to all its Size bytes (a damaged entry is
  // refused everywhere, never shown with zero-filled pixels). The bitmap is
  // left alone on failure.
  bool DecodeImage(int index, IndexedBitmap& bitmap) const;
  // The same, saying why it failed.
  GrpResult DecodeEntry(int index, IndexedBitmap& bitmap) const;
  // Replaces the entry by `bitmap`, first resized to width x height (the
  // caller's bitmap is resized too). Stored unpacked unless `packed` is set,
  // then packed with the container's dictionary where that is smaller.
  bool StoreImage(int index, int width, int height, IndexedBitmap& bitmap, bool packed = false);

  // The entry's bytes unpacked: its stored bytes when it is not packed, its
  // Size bytes when it is. Nothing (and why, in `error`) when empty, out of
  // range, of a Size beyond any picture, or damaged as DecodeImage says.
  std::optional<std::vector<uint8_t>> UnpackedData(int index, GrpResult* error = nullptr) const;
  // Packs an unpacked entry with the container's dictionary when the packed
  // form is smaller than Size and unpacks to exactly the entry's bytes; true
  // when it is packed afterwards.
  bool PackEntry(int index);
  // Stores a packed entry unpacked; true when it is unpacked afterwards.
  bool UnpackEntry(int index);
  // Every entry unpacked, then packed where it pays with a dictionary built
  // from the entries to pack (the dictionary is replaced). With `packable`,
  // only the entries it accepts are packed; the others are stored unpacked.
  // `progress` hears (entries done, entries in all) as the work goes on.
  // Nothing is packed (but every entry is unpacked) when a packed entry
  // cannot be unpacked: it still needs the old dictionary.
  void PackAll(const std::function<bool(int index)>& packable = nullptr,
               const std::function<void(int done, int total)>& progress = nullptr);
  // Every entry unpacked (the dictionary is kept).
  void UnpackAll();

 private:
  GrpResult LoadShared(std::shared_ptr<const std::vector<uint8_t>> file);

  TGrpFileHeader header_;
  std::vector<TGrp> entries_;
  std::vector<uint8_t> fileTail_;
  std::shared_ptr<const std::vector<uint8_t>> file_;
};

}  // namespace formats::grp
