/*
 * Converts a face's pictures to and from two fixed-size exchange files. An SXF file holds a
 * signature and a version, then one TGrpInfo record per kind, with the frame position in the large
 * kind's record, then every kind's block at SxfBlockAt. An SFX file holds the frame x and y in
 * bytes 4 and 5, then blocks from byte 8 for four kinds in kSfxKinds order, and it has no
 * small-left picture. Each block is the kind's pixels, top row first, then a 1024-byte palette.
 * Readers check only the signature and the length before slicing blocks; writers check the
 * pictures with CheckPictures, then fill a zeroed buffer.
 */
#include "formats/grp/face_exchange.h"

#include <algorithm>
#include <cstring>

#include "formats/bytes.h"
#include "formats/grp/grp_records.h"

namespace formats::grp {
namespace {

constexpr std::array<uint8_t, 4> kSxfSignature = {'S', 'X', 'F', 0};
constexpr uint32_t kSxfVersion = 1;
constexpr size_t kSxfRecordsAt = 20;
constexpr size_t kSxfBlocksAt = kSxfRecordsAt + kImageKindCount * kGrpInfoSize;  // 140

constexpr size_t kSfxFrameXAt = 4;
constexpr size_t kSfxFrameYAt = 5;
constexpr size_t kSfxBlocksAt = 8;
// The kinds of an SFX file's blocks, in file order.
constexpr std::array<int, 4> kSfxKinds = {ikTiny, ikSmall, ikSmallRight, ikLarge};

// The block sizes by kind (ImageBlockBytes, for the layouts' checks below).
constexpr std::array<size_t, kImageKindCount> kBlockBytes = {240 * 240 + kPaletteBytes, 64 * 80 + kPaletteBytes,
                                                             64 * 80 + kPaletteBytes, 64 * 80 + kPaletteBytes,
                                                             32 * 40 + kPaletteBytes};

// Where each kind's block starts in an SXF file: the blocks follow one another in kind order.
constexpr size_t SxfBlockAt(int kind) {
  // For example, kind 0 starts at 140 and kind 1 at 140 + 57600 + 1024 = 58764.
  size_t at = kSxfBlocksAt;
  for (int k = 0; k < kind; ++k) at += kBlockBytes[static_cast<size_t>(k)];
  return at;
}
// The offset past the last kind is the end of the last block, so equality proves the blocks fill
// the file exactly.
static_assert(SxfBlockAt(kImageKindCount) == kSxfFileSize);

constexpr size_t SfxLayoutSize() {
  size_t at = kSfxBlocksAt;
  for (int kind : kSfxKinds) at += kBlockBytes[static_cast<size_t>(kind)];
  return at;
}
static_assert(SfxLayoutSize() == kSfxFileSize);

template <typename T>
std::optional<T> Fail(ExchangeResult* result, ExchangeResult why) {
  if (result) *result = why;
  return std::nullopt;
}

// Carries the actual and the needed length, for the caller's message.
ExchangeResult TooShort(size_t size, size_t expected) {
  ExchangeResult r;
  r.error = ExchangeError::kTooShort;
  r.size = size;
  r.expected = expected;
  return r;
}

IndexedBitmap BlockPicture(std::span<const uint8_t> file, size_t at, int kind) {
  // The caller has checked the length, so the block is whole.
  return *PictureFromUnpacked(file.subspan(at, ImageBlockBytes(kind)), ImageWidth(kind), ImageHeight(kind));
}

// Each picture the file needs, present and large enough; kNone when they all are.
ExchangeResult CheckPictures(const FaceImages& face, std::span<const int> kinds) {
  // Stops at the first kind that fails and names it in r.kind.
  for (int kind : kinds) {
    const auto& picture = face.images[static_cast<size_t>(kind)];
    ExchangeResult r;
    r.kind = kind;
    if (!picture) {
      r.error = ExchangeError::kMissingImage;
      return r;
    }
    // A larger picture is accepted, and only its top-left part is written. The pixel count check
    // keeps WriteBlock's row reads inside `pixels`.
    if (picture->width < ImageWidth(kind) || picture->height < ImageHeight(kind) ||
        picture->pixels.size() != static_cast<size_t>(picture->width) * static_cast<size_t>(picture->height)) {
      r.error = ExchangeError::kImageTooSmall;
      return r;
    }
  }
  return {};
}

// The kind's top-left part of the picture and its palette, the fourth palette bytes 0.
void WriteBlock(ByteWriter& w, const IndexedBitmap& picture, int kind) {
  const auto rowBytes = static_cast<size_t>(ImageWidth(kind));
  for (int y = 0; y < ImageHeight(kind); ++y)
    w.WriteBytes(std::span<const uint8_t>(picture.pixels).subspan(static_cast<size_t>(y) * static_cast<size_t>(picture.width), rowBytes));
  std::array<uint8_t, kPaletteBytes> palette = picture.palette;
  // Clears bytes 3, 7, 11 and so on: the fourth byte of every entry.
  for (size_t i = 3; i < palette.size(); i += 4) palette[i] = 0;
  w.WriteBytes(palette);
}

constexpr std::array<int, kImageKindCount> kAllKinds = {ikLarge, ikSmall, ikSmallLeft, ikSmallRight, ikTiny};

}  // namespace

// An out-of-range frame coordinate read from a file is pulled back into range rather than refused.
int ClampFrameX(int x) { return std::clamp(x, 0, kMaxFrameX); }
int ClampFrameY(int y) { return std::clamp(y, 0, kMaxFrameY); }

std::optional<FaceImages> ReadSxf(std::span<const uint8_t> file, ExchangeResult* result) {
  if (result) *result = {};
  // The signature is checked before the length, so a short file of another kind reports kNotSxf
  // rather than kTooShort.
  if (file.size() < kSxfSignature.size() || !std::equal(kSxfSignature.begin(), kSxfSignature.end(), file.begin()))
    return Fail<FaceImages>(result, ExchangeResult{ExchangeError::kNotSxf});
  if (file.size() < kSxfFileSize) return Fail<FaceImages>(result, TooShort(file.size(), kSxfFileSize));
  FaceImages face;
  face.frameX = ClampFrameX(file[kSxfFrameXAt]);
  face.frameY = ClampFrameY(file[kSxfFrameYAt]);
  for (int kind : kAllKinds) face.images[static_cast<size_t>(kind)] = BlockPicture(file, SxfBlockAt(kind), kind);
  return face;
}

std::optional<FaceImages> ReadSfx(std::span<const uint8_t> file, ExchangeResult* result) {
  if (result) *result = {};
  // SFX has no signature, so any file at least kSfxFileSize long is taken.
  if (file.size() < kSfxFileSize) return Fail<FaceImages>(result, TooShort(file.size(), kSfxFileSize));
  FaceImages face;
  face.frameX = ClampFrameX(file[kSfxFrameXAt]);
  face.frameY = ClampFrameY(file[kSfxFrameYAt]);
  // Blocks are packed in kSfxKinds order, not kind order, so the offset is summed as they go.
  size_t at = kSfxBlocksAt;
  for (int kind : kSfxKinds) {
    face.images[static_cast<size_t>(kind)] = BlockPicture(file, at, kind);
    at += ImageBlockBytes(kind);
  }
  return face;
}

std::optional<std::vector<uint8_t>> WriteSxf(const FaceImages& face, ExchangeResult* result) {
  if (result) *result = {};
  if (ExchangeResult checked = CheckPictures(face, kAllKinds); !checked)
    return Fail<std::vector<uint8_t>>(result, checked);
  std::vector<uint8_t> out(kSxfFileSize, 0);
  ByteWriter w(out);
  w.WriteBytes(kSxfSignature);
  w.Write(kSxfVersion);
  // The 4-byte signature, the 4-byte version and 12 zero bytes bring the writer to the records at
  // byte 20.
  w.Skip(12);
  for (int kind : kAllKinds) {
    const auto size = static_cast<uint32_t>(ImageBlockBytes(kind));
    TGrpInfo info{static_cast<uint32_t>(ImageWidth(kind)), static_cast<uint32_t>(ImageHeight(kind)), size, size, 0,
                  1, 3, 0, 0};
    // Only the large kind's record carries the frame position; the other records leave it 0.
    if (kind == ikLarge) {
      info.FrameX = static_cast<uint8_t>(ClampFrameX(face.frameX));
      info.FrameY = static_cast<uint8_t>(ClampFrameY(face.frameY));
    }
    WriteGrpInfo(w, info, static_cast<uint32_t>(SxfBlockAt(kind)));
  }
  // Written one after another from the end of the records, so they land at SxfBlockAt only if
  // kAllKinds lists the kinds in index order.
  for (int kind : kAllKinds) WriteBlock(w, *face.images[static_cast<size_t>(kind)], kind);
  return out;
}

std::optional<std::vector<uint8_t>> WriteSfx(const FaceImages& face, ExchangeResult* result) {
  if (result) *result = {};
  // Only the four SFX kinds must be present, so a face without a small-left picture can still be
  // written.
  if (ExchangeResult checked = CheckPictures(face, kSfxKinds); !checked)
    return Fail<std::vector<uint8_t>>(result, checked);
  std::vector<uint8_t> out(kSfxFileSize, 0);
  // Set directly before the writer seeks to byte 8; the other header bytes stay zero.
  out[kSfxFrameXAt] = static_cast<uint8_t>(ClampFrameX(face.frameX));
  out[kSfxFrameYAt] = static_cast<uint8_t>(ClampFrameY(face.frameY));
  ByteWriter w(out);
  w.Seek(kSfxBlocksAt);
  for (int kind : kSfxKinds) WriteBlock(w, *face.images[static_cast<size_t>(kind)], kind);
  return out;
}

}  // namespace formats::grp
