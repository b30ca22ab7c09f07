// An 8-bit picture that answers the mouse: a press, moves and the release of
// the left button and a press of the right one, each at a point of the
// picture (not of the screen: the control is scaled with the DPI while the
// picture keeps its size). It can draw a dashed rectangle over the picture,
// inverting what lies beneath (a not-xor pen), so it shows on any colour.
#pragma once

#include <functional>
#include <optional>

#include "winui/controls.h"

namespace winui {

class PictureBox : public Control {
 public:
  // `pictureWidth` x `pictureHeight`: the picture's own size, which mouse points are given in.
  PictureBox(Window& parent, const Rect& r, int pictureWidth, int pictureHeight);
  void SetImage(const IndexedImage& image);
  void Clear();
  bool HasImage() const { return image_.width > 0; }
  const IndexedImage& Image() const { return image_; }
  // The rectangle drawn over the picture, in picture coordinates; none hides it.
  void SetOverlay(std::optional<RECT> rectangle);
  // The picture's own size, for mouse points (a cell shows pictures of several sizes).
  void SetPictureSize(int width, int height);

  std::function<void(int x, int y)> onLeftDown;
  std::function<void(int x, int y)> onMouseMove;  // while the left button is held after a press here
  std::function<void(int x, int y)> onLeftUp;
  std::function<void(int x, int y)> onRightDown;

  void OnDrawItem(DRAWITEMSTRUCT* dis) override;

 private:
  static LRESULT CALLBACK MouseProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR self);
  POINT PicturePoint(LPARAM lp) const;

  IndexedImage image_;
  std::optional<RECT> overlay_;
  int pictureWidth_;
  int pictureHeight_;
  bool tracking_ = false;
};

}  // namespace winui
