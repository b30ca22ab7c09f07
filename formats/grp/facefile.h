// Portrait archives: a GRP container whose entries are officers' faces. The
// container type says which image kinds a face has and how many entries it
// takes: a gtFace archive stores five images per face in kind order, the
// historical archives one image of their single kind per face.
#pragma once

#include <cstdint>
#include <optional>

#include "formats/grp/face_number.h"
#include "formats/grp/grpfile.h"

namespace formats::grp {

// Container types.
constexpr uint32_t gtLarge = 0x1000;
constexpr uint32_t gtSmall = 0x10000;
constexpr uint32_t gtTiny = 0x11000;
constexpr uint32_t gtFace = 0x50000;

// Image kinds, numbered as they are passed between the programs.
enum TImageKind : int { ikLarge = 0, ikSmall = 1, ikSmallLeft = 2, ikSmallRight = 3, ikTiny = 4 };
constexpr int kImageKindCount = 5;
constexpr int kImagesPerFace = 5;  // in a gtFace archive

// The large portrait's frame: 160 x 180 inside 240 x 240, so its corner stays
// within these bounds.
constexpr int kFrameWidth = 160;
constexpr int kFrameHeight = 180;
constexpr int kMaxFrameX = 79;
constexpr int kMaxFrameY = 59;

bool IsImageKind(int kind);
int ImageWidth(int kind);                // 240, 64 or 32; 0 for no kind
int ImageHeight(int kind);               // 240, 80 or 40; 0 for no kind
const char* ImageKindCaption(int kind);  // "大头像", "小头像", ...; "" for no kind
// Whether an archive of `type` holds images of `kind`. An unknown type is
// taken as one entry per face with every kind allowed.
bool KindAllowed(uint32_t type, int kind);
bool IsKnownType(uint32_t type);

// The tools that show small portraits read them straight from the archives'
// files rather than through TFaceFile. The historical small-portrait archive
// holds 1541 unpacked 64 x 80 entries right after its table; an appended
// archive's table gives where each face's small image lies.
constexpr size_t kSmallImageBytes = 64 * 80 + kPaletteBytes;                                        // 6144
constexpr size_t kHistoricalSmallDataStart = kGrpHeaderSize + kHistoricalFaceCount * kGrpInfoSize;  // 37260
constexpr size_t HistoricalSmallImageAt(int index) {
  return kHistoricalSmallDataStart + kSmallImageBytes * static_cast<size_t>(index);
}
// Where the Offset field of face `face`'s small-image record lies in a gtFace
// archive (316 + 120 x face).
constexpr size_t AppendedSmallOffsetFieldAt(int face) {
  return kGrpHeaderSize + kGrpInfoSize * static_cast<size_t>(kImagesPerFace * face + ikSmall) + 16;
}
class TFaceFile : public TGrpFile {
 public:
  int EntryIndex(int face, int kind) const { return Type() == gtFace ? kImagesPerFace * face + kind : face; }
  int FaceCount() const { return Type() == gtFace ? Count() / kImagesPerFace : Count(); }
  bool HasFace(int face) const { return face >= 0 && face < FaceCount(); }

  void AppendFace();
  void InsertFace(int face);  // before `face`; nothing unless face < FaceCount()
  void DeleteFace(int face);
  void ClearFace(int face);  // empties its entries in place: later faces keep their numbers

  // False when the face does not exist, the kind is not held by this type of
  // archive, or (GetImage) the entry is empty.
  bool GetImage(int kind, int face, IndexedBitmap& bitmap) const;
  // Stores `bitmap` resized to the kind's size (the caller's bitmap too).
  bool PutImage(int kind, int face, IndexedBitmap& bitmap, bool packed = false);

  // The frame bytes of the face's large-image entry; -1 when no such face.
  int GetFrameX(int face) const;
  int GetFrameY(int face) const;
  bool SetFrameX(int face, uint8_t value);
  bool SetFrameY(int face, uint8_t value);

  // The number the face is shown under: 2000 + face in a gtFace archive,
  // otherwise the historical numbering.
  int FaceNumber(int face) const;
  // The face shown under `number` in this archive, whether or not it exists.
  std::optional<int> FaceOfNumber(int number) const;

 private:
  int EntriesPerFace() const { return Type() == gtFace ? kImagesPerFace : 1; }
  int LargeEntry(int face) const { return HasFace(face) ? EntryIndex(face, ikLarge) : -1; }
};

}  // namespace formats::grp
