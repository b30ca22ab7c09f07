// The GRP container of the portrait archives: a 276-byte header, a table of
// 24-byte entry records, the entries' stored bytes and an optional tail that
// is carried through unread. An entry normally holds one 8-bit picture and its
// palette, stored as it is or LS11-packed (its StorSize below its Size).
//
// TGrpFile holds a whole container in memory, addresses entries by index and
// writes the whole file back. Nothing read from a file is trusted: counts,
// offsets and sizes are checked against the file before they size anything.
#pragma once

#include <array>
#include <cstdint>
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

// The message for a file that is not a portrait container at all.
inline constexpr char kNotPortraitFileMessage[] = "非追加头像文件!";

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

struct TGrp {
  TGrpInfo Info;
  std::vector<uint8_t> Data;  // the StorSize stored bytes; empty exactly when StorSize is 0

  bool HasData() const { return !Data.empty(); }
  bool IsPacked() const { return HasData() && Info.StorSize < Info.Size; }
};

struct GrpSaveResult {
  enum class Status { kSaved, kNothingToSave, kFailed };
  Status status = Status::kSaved;
  std::string message;  // for the user (UTF-8); empty when saved
  explicit operator bool() const { return status == Status::kSaved; }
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
  // the result says why ("非追加头像文件!" for a foreign file).
  IoResult Load(const std::string& path);
  IoResult LoadFromBytes(std::span<const uint8_t> file);

  // Writes the whole container. Without `saveEmpty` entries without data are
  // dropped (renumbering later ones). When no entry is left to write nothing
  // is written, and the result says so.
  GrpSaveResult Save(const std::string& path, bool saveEmpty);
  // The bytes Save would write; nothing when no entry is left to write.
  std::optional<std::vector<uint8_t>> Serialize(bool saveEmpty) const;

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

  // The entry's picture. False when out of range, empty, or when its record
  // does not describe a picture that its data can hold.
  bool DecodeImage(int index, IndexedBitmap& bitmap) const;
  // Replaces the entry by `bitmap`, first resized to width x height (the
  // caller's bitmap is resized too). Stored unpacked unless `packed` is set,
  // then packed with the container's dictionary where that is smaller.
  bool StoreImage(int index, int width, int height, IndexedBitmap& bitmap, bool packed = false);

  // The entry's Size bytes as unpacked; nothing when empty or implausible.
  std::optional<std::vector<uint8_t>> UnpackedData(int index) const;
  // Packs an unpacked entry with the container's dictionary when the packed
  // form is smaller than Size; true when it is packed afterwards.
  bool PackEntry(int index);
  // Stores a packed entry unpacked; true when it is unpacked afterwards.
  bool UnpackEntry(int index);
  // Every entry unpacked, then packed where it pays with a dictionary built
  // from all entries (the dictionary is replaced).
  void PackAll();
  // Every entry unpacked (the dictionary is kept).
  void UnpackAll();

 private:
  TGrpFileHeader header_;
  std::vector<TGrp> entries_;
  std::vector<uint8_t> fileTail_;
};

}  // namespace formats::grp
