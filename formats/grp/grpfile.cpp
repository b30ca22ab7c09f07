#include "formats/grp/grpfile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "formats/bytes.h"
#include "formats/grp/grp_records.h"

namespace formats::grp {
namespace {

// Where the header's signature and count lie (grp_records reads and writes
// the whole header).
constexpr size_t kMagicAt = 0;
constexpr size_t kCountAt = 12;

// The largest entry a picture of the largest accepted size needs.
constexpr uint64_t kMaxEntryBytes = uint64_t{kMaxImageDimension} * uint64_t{kMaxImageDimension} + kPaletteBytes;
// An entry's stored bytes cut short by the end of the file are kept at their
// recorded length, the missing part zero. A truncated archive loses at most
// the end of its last entry (a large portrait is 58,624 bytes); this bounds
// all those zero parts together.
constexpr uint64_t kMaxMissingBytes = uint64_t{1} << 20;
// Entries may point at the same bytes, so their data together can outgrow the
// file; this bounds what a load allocates (the game's largest archive, 1541
// unpacked large portraits, needs 90 MB).
constexpr uint64_t kMaxLoadedBytes = uint64_t{256} << 20;

// More entries than any archive of the game holds by far; it bounds what a
// load allocates for the table alone.
constexpr uint64_t kMaxEntryCount = uint64_t{1} << 20;

GrpResult Refused(GrpError error, int entry = -1) {
  GrpResult r;
  r.error = error;
  r.entry = entry;
  return r;
}

// Checks where entry `index`'s stored bytes lie, all in 64 bits: kNone when
// they can be where its record says.
GrpError CheckEntry(std::span<const uint8_t> file, const TGrpInfo& info, uint64_t& missing) {
  if (info.StorSize == 0) return GrpError::kNone;
  if (info.Offset > file.size()) return GrpError::kEntryOffsetPastEnd;
  const uint64_t available = std::min<uint64_t>(info.StorSize, file.size() - info.Offset);
  missing += info.StorSize - available;
  if (missing > kMaxMissingBytes) return GrpError::kEntryLengthPastEnd;
  return GrpError::kNone;
}

// The stored bytes as the file holds them: a view into the file, or, for a
// part cut off by the end of the file, a copy in which that part reads as zero.
EntryBytes StoredBytes(const std::shared_ptr<const std::vector<uint8_t>>& file, const TGrpInfo& info) {
  if (uint64_t{info.Offset} + info.StorSize <= file->size()) return EntryBytes(file, info.Offset, info.StorSize);
  std::vector<uint8_t> data(info.StorSize, 0);
  std::memcpy(data.data(), file->data() + info.Offset, file->size() - info.Offset);
  return EntryBytes(std::move(data));
}

// Where the tail starts: behind the furthest stored byte of any entry, and
// never inside the header or the table.
size_t TailStart(std::span<const uint8_t> file, const std::vector<TGrp>& entries) {
  uint64_t start = kGrpHeaderSize + entries.size() * kGrpInfoSize;
  for (const TGrp& e : entries)
    if (e.HasData()) start = std::max<uint64_t>(start, uint64_t{e.Info.Offset} + e.Info.StorSize);
  return static_cast<size_t>(std::min<uint64_t>(start, file.size()));
}

}  // namespace

EntryBytes::EntryBytes(std::vector<uint8_t> bytes) {
  size_ = bytes.size();
  if (size_ > 0) buffer_ = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
}

void TGrpFile::Clear() {
  header_ = TGrpFileHeader{};
  entries_.clear();
  fileTail_.clear();
  file_.reset();
}

bool TGrpFile::SetUp(uint32_t type) {
  if (header_.Type != 0) return false;
  header_ = TGrpFileHeader{};
  header_.Type = type;
  return true;
}

GrpResult TGrpFile::Load(const std::string& path) {
  GrpResult result;
  auto bytes = ReadFileBytes(path, kMaxGrpFileBytes, &result.io);
  if (!bytes) {
    result.error = GrpError::kIo;
    return result;
  }
  return LoadShared(std::make_shared<const std::vector<uint8_t>>(std::move(*bytes)));
}

GrpResult TGrpFile::LoadFromBytes(std::span<const uint8_t> file) {
  return LoadShared(std::make_shared<const std::vector<uint8_t>>(file.begin(), file.end()));
}

GrpResult TGrpFile::LoadShared(std::shared_ptr<const std::vector<uint8_t>> shared) {
  const std::span<const uint8_t> file = *shared;
  if (file.size() < kGrpHeaderSize || std::memcmp(file.data() + kMagicAt, kGrpMagic.data(), kGrpMagic.size()) != 0)
    return Refused(GrpError::kNotAContainer);
  ByteReader r(file);
  TGrpFileHeader header = ReadGrpHeader(r);
  const uint64_t tableRoom = (file.size() - kGrpHeaderSize) / kGrpInfoSize;
  if (header.Count < 0 || static_cast<uint64_t>(header.Count) > std::min(tableRoom, kMaxEntryCount)) {
    GrpResult result = Refused(GrpError::kCountTooLarge);
    result.headerCount = header.Count;
    return result;
  }

  std::vector<TGrp> entries(static_cast<size_t>(header.Count));
  uint64_t missing = 0, total = 0;
  ByteReader table(file);
  table.Seek(kGrpHeaderSize);
  for (size_t i = 0; i < entries.size(); ++i) {
    entries[i].Info = ReadGrpInfo(table);
    if (const GrpError error = CheckEntry(file, entries[i].Info, missing); error != GrpError::kNone)
      return Refused(error, static_cast<int>(i));
    total += entries[i].Info.StorSize;
  }
  if (total > kMaxLoadedBytes) return Refused(GrpError::kTooMuchData);
  for (TGrp& e : entries)
    if (e.Info.StorSize > 0) e.Data = StoredBytes(shared, e.Info);

  const size_t tailStart = TailStart(file, entries);
  header_ = header;
  entries_ = std::move(entries);
  fileTail_.assign(file.begin() + static_cast<std::ptrdiff_t>(tailStart), file.end());
  file_ = std::move(shared);
  return {};
}

std::optional<std::vector<uint8_t>> TGrpFile::Serialize(bool saveEmpty) const {
  std::vector<const TGrp*> chosen;
  for (const TGrp& e : entries_)
    if (saveEmpty || e.HasData()) chosen.push_back(&e);
  if (chosen.empty()) return std::nullopt;

  uint64_t total = kGrpHeaderSize + chosen.size() * kGrpInfoSize;
  const uint64_t firstData = total;
  for (const TGrp* e : chosen) total += e->Data.size();
  total += fileTail_.size();
  // Offsets are 32-bit; and no vector is larger than half the address space.
  if (total > UINT32_MAX || total > static_cast<uint64_t>(PTRDIFF_MAX)) return std::nullopt;

  std::vector<uint8_t> out(static_cast<size_t>(total));
  ByteWriter w(out);
  WriteGrpHeader(w, header_, static_cast<int32_t>(chosen.size()));
  uint64_t offset = firstData;
  for (const TGrp* e : chosen) {
    WriteGrpInfo(w, e->Info, static_cast<uint32_t>(offset));
    offset += e->Data.size();
  }
  for (const TGrp* e : chosen) w.WriteBytes(e->Data);
  w.WriteBytes(fileTail_);
  return out;
}

GrpResult TGrpFile::Save(const std::string& path, bool saveEmpty) {
  const bool anyToWrite =
      saveEmpty ? !entries_.empty()
                : std::any_of(entries_.begin(), entries_.end(), [](const TGrp& e) { return e.HasData(); });
  if (!anyToWrite) return Refused(GrpError::kNothingToSave);
  auto bytes = Serialize(saveEmpty);
  if (!bytes) return Refused(GrpError::kTooLargeToSave);
  GrpResult result;
  result.io = WriteFileReplacing(path, *bytes, /*mustExist=*/false);
  if (!result.io) {
    result.error = GrpError::kIo;
    return result;
  }
  Adopt(std::make_shared<const std::vector<uint8_t>>(std::move(*bytes)), saveEmpty);
  return result;
}

void TGrpFile::Adopt(std::shared_ptr<const std::vector<uint8_t>> written, bool saveEmpty) {
  const std::span<const uint8_t> file = *written;
  header_.Count = static_cast<int32_t>(LoadLE<uint32_t>(file.data() + kCountAt));
  ByteReader table(file);
  table.Seek(kGrpHeaderSize);
  for (TGrp& e : entries_) {
    if (!saveEmpty && !e.HasData()) continue;
    const TGrpInfo info = ReadGrpInfo(table);
    if (e.HasData()) e.Data = EntryBytes(written, info.Offset, e.Data.size());
  }
  file_ = std::move(written);
}

void TGrpFile::AppendEmpty() { entries_.emplace_back(); }

void TGrpFile::InsertEmpty(int index) {
  if (InRange(index)) entries_.insert(entries_.begin() + index, TGrp{});
}

void TGrpFile::Erase(int index) {
  if (InRange(index)) entries_.erase(entries_.begin() + index);
}

void TGrpFile::ClearEntry(int index) {
  if (InRange(index)) entries_[static_cast<size_t>(index)] = TGrp{};
}

int TGrpFile::GetFrameX(int index) const { return InRange(index) ? Entry(index).Info.FrameX : -1; }
int TGrpFile::GetFrameY(int index) const { return InRange(index) ? Entry(index).Info.FrameY : -1; }

bool TGrpFile::SetFrameX(int index, uint8_t value) {
  if (!InRange(index)) return false;
  entries_[static_cast<size_t>(index)].Info.FrameX = value;
  return true;
}

bool TGrpFile::SetFrameY(int index, uint8_t value) {
  if (!InRange(index)) return false;
  entries_[static_cast<size_t>(index)].Info.FrameY = value;
  return true;
}

namespace {

// The bytes a picture of the record's size needs, when the record is
// plausible: a picture no larger than we accept and a Size that holds it.
std::optional<size_t> PictureBytes(const TGrpInfo& info) {
  if (info.Width == 0 || info.Height == 0 || info.Width > kMaxImageDimension || info.Height > kMaxImageDimension)
    return std::nullopt;
  const uint64_t needed = uint64_t{info.Width} * info.Height + kPaletteBytes;
  if (info.Size < needed) return std::nullopt;
  return static_cast<size_t>(needed);
}

// A packed entry unpacked to its Size bytes. The stream has no end marker, so
// one that stops before filling them (cut short, or broken) is damaged: the
// rest would only be zeros.
GrpError Unpack(const Ls11Dictionary& dictionary, const TGrp& e, std::vector<uint8_t>& out) {
  if (e.Info.Size > kMaxEntryBytes) return GrpError::kNotAPicture;
  out.resize(e.Info.Size);
  if (Ls11Decode(dictionary, e.Data, out).stop != Ls11Stop::kOutputFull) return GrpError::kPackedDataDamaged;
  return GrpError::kNone;
}

}  // namespace

bool TGrpFile::DecodeImage(int index, IndexedBitmap& bitmap) const {
  return static_cast<bool>(DecodeEntry(index, bitmap));
}

GrpResult TGrpFile::DecodeEntry(int index, IndexedBitmap& bitmap) const {
  if (!InRange(index)) return Refused(GrpError::kNoSuchEntry, index);
  const TGrp& e = Entry(index);
  if (!e.HasData()) return Refused(GrpError::kEmptyEntry, index);
  if (!PictureBytes(e.Info)) return Refused(GrpError::kNotAPicture, index);
  std::vector<uint8_t> unpacked;
  std::span<const uint8_t> bytes = e.Data;
  if (e.IsPacked()) {
    if (const GrpError error = Unpack(header_.Dictionary, e, unpacked); error != GrpError::kNone)
      return Refused(error, index);
    bytes = unpacked;
  }
  auto picture = PictureFromUnpacked(bytes, static_cast<int>(e.Info.Width), static_cast<int>(e.Info.Height));
  if (!picture) return Refused(GrpError::kNotAPicture, index);
  bitmap = std::move(*picture);
  return {};
}

bool TGrpFile::StoreImage(int index, int width, int height, IndexedBitmap& bitmap, bool packed) {
  if (!InRange(index) || width <= 0 || height <= 0 || width > kMaxImageDimension || height > kMaxImageDimension)
    return false;
  bitmap.Resize(width, height);
  TGrp& e = entries_[static_cast<size_t>(index)];
  std::vector<uint8_t> data(bitmap.pixels.begin(), bitmap.pixels.end());
  data.insert(data.end(), bitmap.palette.begin(), bitmap.palette.end());
  for (size_t i = bitmap.pixels.size() + 3; i < data.size(); i += 4) data[i] = 0;
  const auto length = static_cast<uint32_t>(data.size());
  e.Data = std::move(data);
  const uint32_t offset = e.Info.Offset;
  e.Info = TGrpInfo{static_cast<uint32_t>(width), static_cast<uint32_t>(height), length, length, offset, 1, 3, 0, 0};
  if (packed) PackEntry(index);
  return true;
}

std::optional<std::vector<uint8_t>> TGrpFile::UnpackedData(int index, GrpResult* error) const {
  GrpResult local;
  GrpResult& result = error ? *error : local;
  result = {};
  if (!InRange(index) || !Entry(index).HasData()) {
    result = Refused(InRange(index) ? GrpError::kEmptyEntry : GrpError::kNoSuchEntry, index);
    return std::nullopt;
  }
  const TGrp& e = Entry(index);
  if (!e.IsPacked()) return std::vector<uint8_t>(e.Data.begin(), e.Data.end());
  std::vector<uint8_t> out;
  if (const GrpError why = Unpack(header_.Dictionary, e, out); why != GrpError::kNone) {
    result = Refused(why, index);
    return std::nullopt;
  }
  return out;
}

bool TGrpFile::PackEntry(int index) {
  if (!InRange(index) || !Entry(index).HasData()) return false;
  TGrp& e = entries_[static_cast<size_t>(index)];
  if (e.IsPacked()) return true;
  if (e.Data.size() != e.Info.Size) return false;  // only exact unpacked data can be packed back exactly
  auto packed = Ls11Encode(header_.Dictionary, e.Data);
  if (!packed || packed->empty() || packed->size() >= e.Info.Size) return false;
  // What is written must read back as it was: an entry whose packed form
  // does not unpack to exactly its bytes stays unpacked.
  std::vector<uint8_t> check(e.Data.size());
  if (Ls11Decode(header_.Dictionary, *packed, check).stop != Ls11Stop::kOutputFull || !(e.Data == check))
    return false;
  e.Data = std::move(*packed);
  e.Info.StorSize = static_cast<uint32_t>(e.Data.size());
  return true;
}

bool TGrpFile::UnpackEntry(int index) {
  if (!InRange(index) || !Entry(index).HasData()) return false;
  if (!Entry(index).IsPacked()) return true;
  auto data = UnpackedData(index);
  if (!data) return false;
  TGrp& e = entries_[static_cast<size_t>(index)];
  e.Data = std::move(*data);
  e.Info.StorSize = e.Info.Size;
  return true;
}

void TGrpFile::UnpackAll() {
  for (int i = 0; i < Count(); ++i) UnpackEntry(i);
}

void TGrpFile::PackAll(const std::function<bool(int index)>& packable,
                       const std::function<void(int done, int total)>& progress) {
  UnpackAll();
  // A packed entry that could not be unpacked still needs the old dictionary.
  if (std::any_of(entries_.begin(), entries_.end(), [](const TGrp& e) { return e.IsPacked(); })) return;
  std::vector<std::span<const uint8_t>> toPack;
  for (int i = 0; i < Count(); ++i)
    if (Entry(i).HasData() && (!packable || packable(i))) toPack.emplace_back(Entry(i).Data);
  header_.Dictionary = BuildLs11Dictionary(toPack);
  for (int i = 0; i < Count(); ++i) {
    if (!packable || packable(i)) PackEntry(i);
    if (progress) progress(i + 1, Count());
  }
}

}  // namespace formats::grp
