/*
 * Maps a face and an image kind onto container entries and hands the work to TGrpFile. A gtFace
 * archive keeps five consecutive entries per face and other types keep one, so each face operation
 * repeats its entry step EntriesPerFace times from the face's first entry. Image access first
 * checks that the face exists and that the archive type holds the kind, and returns false
 * otherwise.
 */
#include "formats/grp/facefile.h"

namespace formats::grp {

bool IsImageKind(int kind) { return kind >= ikLarge && kind <= ikTiny; }

int ImageWidth(int kind) {
  switch (kind) {
    case ikLarge:
      return 240;
    case ikSmall:
    case ikSmallLeft:
    case ikSmallRight:
      return 64;
    case ikTiny:
      return 32;
    default:
      return 0;
  }
}

int ImageHeight(int kind) {
  switch (kind) {
    case ikLarge:
      return 240;
    case ikSmall:
    case ikSmallLeft:
    case ikSmallRight:
      return 80;
    case ikTiny:
      return 40;
    default:
      return 0;
  }
}

const char* ImageKindCaption(int kind) {
  switch (kind) {
    case ikLarge:
      return "大头像";
    case ikSmall:
      return "小头像";
    case ikSmallLeft:
      return "小头像 左";
    case ikSmallRight:
      return "小头像 右";
    case ikTiny:
      return "微头像";
    default:
      return "";
  }
}

bool IsKnownType(uint32_t type) { return type == gtLarge || type == gtSmall || type == gtTiny || type == gtFace; }

// The three single-kind types allow only their own kind, while gtFace and unknown types allow all
// five.
bool KindAllowed(uint32_t type, int kind) {
  if (!IsImageKind(kind)) return false;
  switch (type) {
    case gtLarge:
      return kind == ikLarge;
    case gtSmall:
      return kind == ikSmall;
    case gtTiny:
      return kind == ikTiny;
    default:
      return true;
  }
}

void TFaceFile::AppendFace() {
  for (int i = 0; i < EntriesPerFace(); ++i) AppendEmpty();
}

void TFaceFile::InsertFace(int face) {
  if (!HasFace(face)) return;
  // Each insertion at the same index pushes the earlier ones on, so face 2 of a gtFace archive
  // moves from entries 10..14 to 15..19, behind five empty ones.
  for (int i = 0; i < EntriesPerFace(); ++i) InsertEmpty(EntryIndex(face, 0));
}

void TFaceFile::DeleteFace(int face) {
  if (!HasFace(face)) return;
  // Each erase shifts the next entry of the face's block down to the same index.
  for (int i = 0; i < EntriesPerFace(); ++i) Erase(EntryIndex(face, 0));
}

void TFaceFile::ClearFace(int face) {
  if (!HasFace(face)) return;
  for (int i = 0; i < EntriesPerFace(); ++i) ClearEntry(EntryIndex(face, 0) + i);
}

bool TFaceFile::GetImage(int kind, int face, IndexedBitmap& bitmap) const {
  if (!HasFace(face) || !KindAllowed(Type(), kind)) return false;
  return DecodeImage(EntryIndex(face, kind), bitmap);
}

bool TFaceFile::PutImage(int kind, int face, IndexedBitmap& bitmap, bool packed) {
  if (!HasFace(face) || !KindAllowed(Type(), kind)) return false;
  // StoreImage rewrites the whole record, so storing a large image sets its frame corner back to
  // 0, 0.
  return StoreImage(EntryIndex(face, kind), ImageWidth(kind), ImageHeight(kind), bitmap, packed);
}

// A missing face gives entry -1, which TGrpFile answers with -1 or false.
int TFaceFile::GetFrameX(int face) const { return TGrpFile::GetFrameX(LargeEntry(face)); }
int TFaceFile::GetFrameY(int face) const { return TGrpFile::GetFrameY(LargeEntry(face)); }
bool TFaceFile::SetFrameX(int face, uint8_t value) { return TGrpFile::SetFrameX(LargeEntry(face), value); }
bool TFaceFile::SetFrameY(int face, uint8_t value) { return TGrpFile::SetFrameY(LargeEntry(face), value); }

int TFaceFile::FaceNumber(int face) const {
  return Type() == gtFace ? kFirstAppendedFaceNumber + face : grp::FaceNumber(face);
}

std::optional<int> TFaceFile::FaceOfNumber(int number) const {
  if (Type() != gtFace) return ExactFaceIndex(number);
  // Face 5 of a gtFace archive is 2005 whether or not it exists, and numbers below 2000 name no
  // face.
  if (number < kFirstAppendedFaceNumber) return std::nullopt;
  return number - kFirstAppendedFaceNumber;
}

}  // namespace formats::grp
