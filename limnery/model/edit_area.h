// The editing area of Limnery's main window: the five pictures of one face
// (edit image k+1 holds kind k), the large portrait's frame corner, and what
// has changed since the face was loaded. The image actions of the pictures'
// popup menu, the frame drag and the exchange files work here; the window
// only shows the result.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "formats/grp/bitmap.h"
#include "formats/grp/bmp.h"
#include "formats/grp/face_exchange.h"
#include "formats/grp/facefile.h"

namespace limnery::model {

using formats::grp::IndexedBitmap;
using formats::grp::kImageKindCount;

// Which entries of an edit image's popup menu can act ("导入(&I)..." always can).
struct ImageMenu {
  bool exportBmp = false;  // "导出(&E)...": there is a picture
  bool clear = false;      // "清空(&C)"
  bool flip = false;       // "水平翻转(&H)"
  bool copySmall = false;  // "复制小头像(&O)": small left or right, and the small picture is there
  bool makeTiny = false;   // "生成微头像(&T)": tiny, and the small picture is there
};

class EditArea {
 public:
  const std::optional<IndexedBitmap>& Picture(int kind) const { return pictures_[Slot(kind)]; }
  bool IsEmpty(int kind) const { return !Picture(kind); }
  bool IsChanged(int kind) const { return changed_[Slot(kind)]; }
  bool AllEmpty() const;
  bool AllPresent() const;
  // Edits wait to be applied ("应用(&A)" is enabled).
  bool Pending() const { return pending_; }
  int FrameX() const { return frameX_; }
  int FrameY() const { return frameY_; }
  // The frame was moved or replaced since the face was loaded.
  bool FrameChanged() const { return frameChanged_; }
  bool Dragging() const { return dragging_; }

  // Nothing shown, nothing changed, no drag, frame at 0, 0.
  void Reset();
  // Loading a face: its picture of `kind` and its frame (clamped), not changes.
  void Load(int kind, IndexedBitmap picture);
  void LoadFrame(int x, int y);
  // The edits were stored: nothing is pending or changed any more.
  void Applied();

  ImageMenu Menu(int kind) const;
  // An 8-bit BMP of any size becomes the picture as it is (it is cut or
  // extended to the kind's size when applied). A new large picture puts the
  // frame back at 0, 0. Anything else is refused and changes nothing.
  formats::grp::BmpError ImportBmp(int kind, std::span<const uint8_t> file);
  // The picture as an 8-bit BMP; nothing when there is none.
  std::optional<std::vector<uint8_t>> ExportBmp(int kind) const;
  // The popup's actions; false (and nothing changes) where the menu would not
  // enable them.
  bool Clear(int kind);
  bool Flip(int kind);
  bool CopySmall(int kind);
  // Tiny pixel (x, y) is small pixel (2x, 2y), with the small picture's
  // palette; where the small picture is too small to hold it, index 0.
  bool MakeTiny();

  // Dragging the frame over the large picture, at picture coordinates: the
  // corner follows the pointer's position less (80, 90), kept within 0..79
  // and 0..59. A press starts a drag only over a large picture; the release
  // ends it and makes the edits pending. False when nothing moved.
  bool Press(int x, int y);
  bool Move(int x, int y);
  bool Release(int x, int y);

  // All five pictures and the frame from an SXF file; a refused file changes nothing.
  formats::grp::ExchangeResult ImportSxf(std::span<const uint8_t> file);
  // The large, small, small-right and tiny pictures and the frame from an SFX
  // file; the small-left picture stays as it was.
  formats::grp::ExchangeResult ImportSfx(std::span<const uint8_t> file);
  // The SXF file of the five pictures; nothing (and why) when one is missing
  // or smaller than its kind.
  std::optional<std::vector<uint8_t>> ExportSxf(formats::grp::ExchangeResult* result) const;

 private:
  static size_t Slot(int kind) { return static_cast<size_t>(kind); }
  void Changed(int kind);
  void FollowPointer(int x, int y);
  void TakeFace(const formats::grp::FaceImages& face);

  std::array<std::optional<IndexedBitmap>, kImageKindCount> pictures_;
  std::array<bool, kImageKindCount> changed_{};
  bool pending_ = false;
  bool dragging_ = false;
  bool frameChanged_ = false;
  int frameX_ = 0;
  int frameY_ = 0;
};

}  // namespace limnery::model
