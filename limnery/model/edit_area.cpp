/*
 * Holds the face being edited: one optional picture per image kind, the frame's position over the
 * large picture, and marks of what changed. Each edit checks the flag that Menu offers for its
 * kind and then marks that kind through Changed, which also sets pending_; Applied clears every
 * mark. A drag goes through Press, Move and Release, and only Release records a frame change.
 * Exchange files fill the face through TakeFace or are written from every slot.
 */
#include "limnery/model/edit_area.h"

#include <algorithm>

namespace limnery::model {

using namespace formats::grp;

bool EditArea::AllEmpty() const {
  return std::none_of(pictures_.begin(), pictures_.end(), [](const auto& p) { return p.has_value(); });
}

bool EditArea::AllPresent() const {
  return std::all_of(pictures_.begin(), pictures_.end(), [](const auto& p) { return p.has_value(); });
}

// Assigning a default EditArea resets the pictures, the frame, the drag state and every flag at
// once.
void EditArea::Reset() { *this = EditArea{}; }

// Unlike ImportBmp, Load marks nothing as changed; the same holds for LoadFrame.
void EditArea::Load(int kind, IndexedBitmap picture) { pictures_[Slot(kind)] = std::move(picture); }

void EditArea::LoadFrame(int x, int y) {
  frameX_ = ClampFrameX(x);
  frameY_ = ClampFrameY(y);
}

void EditArea::Applied() {
  pending_ = false;
  frameChanged_ = false;
  changed_.fill(false);
}

void EditArea::Changed(int kind) {
  changed_[Slot(kind)] = true;
  pending_ = true;
}

// The edit methods test these same flags, so what the menu offers and what an edit accepts cannot
// differ.
ImageMenu EditArea::Menu(int kind) const {
  ImageMenu menu;
  const bool present = !IsEmpty(kind);
  const bool smallPresent = !IsEmpty(ikSmall);
  menu.exportBmp = menu.clear = menu.flip = present;
  menu.copySmall = (kind == ikSmallLeft || kind == ikSmallRight) && smallPresent;
  menu.makeTiny = kind == ikTiny && smallPresent;
  return menu;
}

BmpError EditArea::ImportBmp(int kind, std::span<const uint8_t> file) {
  BmpError error = BmpError::kNone;
  auto picture = ReadBmp8(file, &error);
  // A file that does not read leaves the slot as it was and returns the reader's error.
  if (!picture) return error;
  pictures_[Slot(kind)] = std::move(*picture);
  // A new large picture moves the frame back to 0,0 and counts as a frame change.
  if (kind == ikLarge) {
    LoadFrame(0, 0);
    frameChanged_ = true;
  }
  Changed(kind);
  return BmpError::kNone;
}

std::optional<std::vector<uint8_t>> EditArea::ExportBmp(int kind) const {
  if (IsEmpty(kind)) return std::nullopt;
  auto file = WriteBmp8(*Picture(kind));
  // An empty result from WriteBmp8 is treated as a failure.
  if (file.empty()) return std::nullopt;
  return file;
}

bool EditArea::Clear(int kind) {
  if (!Menu(kind).clear) return false;
  pictures_[Slot(kind)].reset();
  Changed(kind);
  return true;
}

bool EditArea::Flip(int kind) {
  if (!Menu(kind).flip) return false;
  IndexedBitmap& p = *pictures_[Slot(kind)];
  for (int y = 0; y < p.height; ++y) {
    auto row = p.pixels.begin() + static_cast<std::ptrdiff_t>(y) * p.width;
    // Mirrors each row left to right; the palette is left unchanged.
    std::reverse(row, row + p.width);
  }
  Changed(kind);
  return true;
}

bool EditArea::CopySmall(int kind) {
  if (!Menu(kind).copySmall) return false;
  pictures_[Slot(kind)] = Picture(ikSmall);
  Changed(kind);
  return true;
}

bool EditArea::MakeTiny() {
  if (!Menu(ikTiny).makeTiny) return false;
  const IndexedBitmap& small = *Picture(ikSmall);
  IndexedBitmap tiny(ImageWidth(ikTiny), ImageHeight(ikTiny));
  // Takes every second pixel of every second row: tiny pixel (3,5) is small pixel (6,10). A pixel
  // whose source falls outside the small picture is not written.
  for (int y = 0; y < tiny.height; ++y)
    for (int x = 0; x < tiny.width; ++x)
      if (2 * x < small.width && 2 * y < small.height) tiny.At(x, y) = small.At(2 * x, 2 * y);
  tiny.palette = small.palette;
  pictures_[Slot(ikTiny)] = std::move(tiny);
  Changed(ikTiny);
  return true;
}

void EditArea::FollowPointer(int x, int y) {
  // Centres the frame on the pointer and clamps it to its range, so a pointer less than half a
  // frame from the left edge gives 0.
  frameX_ = std::clamp(x - kFrameWidth / 2, 0, kMaxFrameX);
  frameY_ = std::clamp(y - kFrameHeight / 2, 0, kMaxFrameY);
}

bool EditArea::Press(int x, int y) {
  // A drag starts only over a large picture, and the press itself already moves the frame.
  if (IsEmpty(ikLarge)) return false;
  dragging_ = true;
  FollowPointer(x, y);
  return true;
}

bool EditArea::Move(int x, int y) {
  if (!dragging_) return false;
  FollowPointer(x, y);
  return true;
}

bool EditArea::Release(int x, int y) {
  if (!dragging_) return false;
  FollowPointer(x, y);
  dragging_ = false;
  // Only the release records the frame change and pending_; Move alone marks nothing.
  frameChanged_ = true;
  pending_ = true;
  return true;
}

void EditArea::TakeFace(const FaceImages& face) {
  for (int kind = 0; kind < kImageKindCount; ++kind) {
    // A kind missing from the face keeps its current picture instead of being cleared.
    if (!face.images[Slot(kind)]) continue;
    pictures_[Slot(kind)] = face.images[Slot(kind)];
    Changed(kind);
  }
  LoadFrame(face.frameX, face.frameY);
  // The frame counts as changed even when the position is the same, and any drag in progress is
  // dropped.
  frameChanged_ = true;
  dragging_ = false;
}

ExchangeResult EditArea::ImportSxf(std::span<const uint8_t> file) {
  ExchangeResult result;
  // A face that does not read changes nothing; the result says why.
  if (auto face = ReadSxf(file, &result)) TakeFace(*face);
  return result;
}

ExchangeResult EditArea::ImportSfx(std::span<const uint8_t> file) {
  ExchangeResult result;
  if (auto face = ReadSfx(file, &result)) TakeFace(*face);
  return result;
}

std::optional<std::vector<uint8_t>> EditArea::ExportSxf(ExchangeResult* result) const {
  FaceImages face;
  // Every slot goes to the writer as it stands, empty slots included.
  face.images = pictures_;
  face.frameX = frameX_;
  face.frameY = frameY_;
  return WriteSxf(face, result);
}

}  // namespace limnery::model
