/*
 * Extracts small portraits from a GRP container held in memory. Historical entries lie at fixed
 * offsets as raw pixels, and only the container signature is checked for them. Appended faces are
 * found through the record table. AppendedFaceCount walks that table to bound the face number that
 * AppendedSmallFace accepts. Each face's small image is stored either raw or LS11-packed with the
 * header's dictionary.
 */
#include "formats/grp/small_portraits.h"

#include <algorithm>
#include <vector>

#include "formats/bytes.h"
#include "formats/grp/facefile.h"
#include "formats/grp/grp_records.h"
#include "formats/grp/ls11.h"

namespace formats::grp {

namespace {

// `length` bytes at `offset`, or nothing when the archive does not hold them all.
std::optional<std::span<const uint8_t>> BytesAt(std::span<const uint8_t> archive, uint64_t offset, uint64_t length) {
  // Length is compared with the remaining space, so offset + length cannot overflow. An offset
  // equal to the size passes only with length 0.
  if (offset > archive.size() || length > archive.size() - offset) return std::nullopt;
  return archive.subspan(static_cast<size_t>(offset), static_cast<size_t>(length));
}

std::optional<IndexedBitmap> SmallFace(std::span<const uint8_t> unpacked) {
  return PictureFromUnpacked(unpacked, kSmallFaceWidth, kSmallFaceHeight);
}

}  // namespace

bool IsGrpContainer(std::span<const uint8_t> bytes) {
  return bytes.size() >= kGrpHeaderSize && std::equal(kGrpMagic.begin(), kGrpMagic.end(), bytes.begin());
}

std::optional<IndexedBitmap> HistoricalSmallFace(std::span<const uint8_t> archive, int index) {
  if (index < 0 || !IsGrpContainer(archive)) return std::nullopt;
  // The header's entry count is not consulted: any index whose bytes lie inside the archive is
  // accepted.
  const auto data =
      BytesAt(archive, kHistoricalSmallFacesStart + uint64_t{kSmallFaceBytes} * static_cast<uint64_t>(index),
              kSmallFaceBytes);
  if (!data) return std::nullopt;
  return SmallFace(*data);
}

int AppendedFaceCount(std::span<const uint8_t> archive) {
  if (!IsGrpContainer(archive)) return 0;
  ByteReader reader(archive);
  // A negative count makes the loop run zero times.
  const int32_t count = ReadGrpHeader(reader).Count;
  // The table end starts at the file size and shrinks to the lowest data offset seen. This stops
  // the walk before records would overlap entry data.
  uint64_t tableEnd = archive.size();
  int32_t entries = 0;
  for (; entries < count; ++entries) {
    const uint64_t record = GrpRecordOffset(static_cast<uint64_t>(entries));
    if (record + kGrpInfoSize > tableEnd) break;
    reader.Seek(static_cast<size_t>(record));
    const TGrpInfo info = ReadGrpInfo(reader);
    // Records with no stored data, or whose offset points inside the table, do not shrink the
    // bound.
    if (info.StorSize != 0 && info.Offset >= record + kGrpInfoSize) tableEnd = std::min<uint64_t>(tableEnd, info.Offset);
  }
  // Records that do not fill a whole group of kImagesPerFace are dropped.
  return entries / kImagesPerFace;
}

std::optional<IndexedBitmap> AppendedSmallFace(std::span<const uint8_t> archive, int n) {
  if (n < 0 || n >= AppendedFaceCount(archive)) return std::nullopt;
  ByteReader reader(archive);
  const TGrpFileHeader header = ReadGrpHeader(reader);
  // This is the small-image record of face n's group, which the count check above keeps inside the
  // walked table.
  reader.Seek(static_cast<size_t>(GrpRecordOffset(uint64_t{kImagesPerFace} * static_cast<uint64_t>(n) + ikSmall)));
  const TGrpInfo info = ReadGrpInfo(reader);
  if (!reader.Ok() || info.Width != kSmallFaceWidth || info.Height != kSmallFaceHeight ||
      info.Size != kSmallFaceBytes || info.StorSize == 0)
    return std::nullopt;
  // Stored size at least the unpacked size means raw pixels; only kSmallFaceBytes of them are
  // taken.
  if (info.StorSize >= info.Size) {
    const auto data = BytesAt(archive, info.Offset, kSmallFaceBytes);
    if (!data) return std::nullopt;
    return SmallFace(*data);
  }
  // Packed with the container's dictionary; a stream that does not yield the
  // whole picture is damaged.
  const auto packed = BytesAt(archive, info.Offset, info.StorSize);
  if (!packed) return std::nullopt;
  std::vector<uint8_t> unpacked(kSmallFaceBytes);
  // Any other stop, including running out of input early, rejects the face.
  if (Ls11Decode(header.Dictionary, *packed, unpacked).stop != Ls11Stop::kOutputFull) return std::nullopt;
  return SmallFace(unpacked);
}

}  // namespace formats::grp
