/*
 * Shows an 8-bit indexed image in an owner-drawn static control and reports mouse presses in
 * picture coordinates. MouseProc maps client points through PicturePoint and calls the on*
 * handlers. SetImage, Clear and SetOverlay store their state and invalidate. OnDrawItem then
 * repaints from image_, overlay_ and the picture size in an off-screen bitmap.
 */
#include "winui/picture_box.h"

#include <windowsx.h>

#include <algorithm>
#include <vector>

namespace winui {

namespace {

constexpr UINT_PTR kPictureSubclass = 0x50494354;  // "PICT"

}  // namespace

PictureBox::PictureBox(Window& parent, const Rect& r, int pictureWidth, int pictureHeight)
    : Control(parent, L"STATIC", "", SS_OWNERDRAW | SS_NOTIFY, 0, r),
      pictureWidth_(pictureWidth),
      pictureHeight_(pictureHeight) {
  // The object itself is the subclass data, so MouseProc reaches it through every message until
  // WM_NCDESTROY removes the subclass.
  SetWindowSubclass(hwnd_, &PictureBox::MouseProc, kPictureSubclass, reinterpret_cast<DWORD_PTR>(this));
}

void PictureBox::SetImage(const IndexedImage& image) {
  image_ = image;
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void PictureBox::Clear() {
  image_ = IndexedImage{};
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void PictureBox::SetOverlay(std::optional<RECT> rectangle) {
  overlay_ = rectangle;
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void PictureBox::SetPictureSize(int width, int height) {
  pictureWidth_ = width;
  pictureHeight_ = height;
}

POINT PictureBox::PicturePoint(LPARAM lp) const {
  RECT rc;
  GetClientRect(hwnd_, &rc);
  // At least 1, so an empty client area never becomes a MulDiv divisor. Example: a 200-pixel-wide
  // control over a 100-wide picture maps client x 150 to picture x 75.
  const int w = std::max<int>(1, rc.right), h = std::max<int>(1, rc.bottom);
  return {MulDiv(GET_X_LPARAM(lp), pictureWidth_, w), MulDiv(GET_Y_LPARAM(lp), pictureHeight_, h)};
}

LRESULT CALLBACK PictureBox::MouseProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR data) {
  auto* self = reinterpret_cast<PictureBox*>(data);
  auto call = [&](const std::function<void(int, int)>& handler) {
    if (!handler) return;
    const POINT p = self->PicturePoint(lp);
    handler(p.x, p.y);
  };
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // Followed to the release even outside the control, as a drag is.
      SetCapture(hwnd);
      // A double click starts tracking the same way, so the second press of a quick pair still
      // gets its matching release.
      self->tracking_ = true;
      call(self->onLeftDown);
      return 0;
    case WM_MOUSEMOVE:
      if (self->tracking_) call(self->onMouseMove);
      return 0;
    case WM_LBUTTONUP:
      // A release without a press here, such as one from a drag that began elsewhere, is ignored.
      if (!self->tracking_) return 0;
      self->tracking_ = false;
      ReleaseCapture();
      call(self->onLeftUp);
      return 0;
    case WM_CAPTURECHANGED:
      // When capture is taken away, for example by a dialog, tracking ends without calling
      // onLeftUp, and the message still goes on to the default procedure.
      self->tracking_ = false;
      break;
    case WM_RBUTTONDOWN:
      call(self->onRightDown);
      return 0;
    case WM_NCDESTROY:
      RemoveWindowSubclass(hwnd, &PictureBox::MouseProc, id);
      break;
  }
  return DefSubclassProc(hwnd, msg, wp, lp);
}

void PictureBox::OnDrawItem(DRAWITEMSTRUCT* dis) {
  const RECT rc = dis->rcItem;
  const int w = rc.right - rc.left, h = rc.bottom - rc.top;
  // Drawn off screen first: a dragged frame must not flicker.
  HDC dc = CreateCompatibleDC(dis->hDC);
  HBITMAP bitmap = CreateCompatibleBitmap(dis->hDC, w, h);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  RECT all{0, 0, w, h};
  FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
  // The image is drawn only when the pixels cover a whole width x height; otherwise only the face
  // colour shows.
  if (image_.width > 0 && image_.height > 0 &&
      image_.pixels.size() >= static_cast<size_t>(image_.width) * static_cast<size_t>(image_.height)) {
    struct {
      BITMAPINFOHEADER header;
      RGBQUAD colours[256];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = image_.width;
    info.header.biHeight = -image_.height;  // top row first
    info.header.biPlanes = 1;
    info.header.biBitCount = 8;
    info.header.biCompression = BI_RGB;
    info.header.biClrUsed = 256;
    // Each palette entry takes four bytes, copied into the RGBQUAD's first three fields. Entries
    // the palette lacks stay zero, which is black.
    for (size_t i = 0; i < 256 && i * 4 + 3 < image_.palette.size(); ++i)
      info.colours[i] = RGBQUAD{image_.palette[i * 4], image_.palette[i * 4 + 1], image_.palette[i * 4 + 2], 0};
    const int stride = (image_.width + 3) & ~3;  // DIB rows are padded to four bytes
    // Example: a width of 10 gives a stride of 12, so each row gets two zero bytes of padding.
    std::vector<uint8_t> rows(static_cast<size_t>(stride) * static_cast<size_t>(image_.height));
    for (int y = 0; y < image_.height; ++y)
      std::copy_n(image_.pixels.begin() + static_cast<long>(y) * image_.width, image_.width,
                  rows.begin() + static_cast<long>(y) * stride);
    // The picture at its own size scaled with the control; a smaller one is not stretched.
    const int shownW = std::min(w, MulDiv(image_.width, w, pictureWidth_));
    const int shownH = std::min(h, MulDiv(image_.height, h, pictureHeight_));
    // Only the part of the image inside the picture size is read. Example: a 32x32 image in a
    // 64x64 picture shown by a 128x128 control fills the top-left 64x64.
    const int fromW = std::min(image_.width, pictureWidth_), fromH = std::min(image_.height, pictureHeight_);
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, 0, 0, std::min(shownW, w), std::min(shownH, h), 0, 0, fromW, fromH, rows.data(),
                  reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCCOPY);
  }
  if (overlay_) {
    HPEN pen = CreatePen(PS_DASH, 1, RGB(0, 0, 0));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    const int oldRop = SetROP2(dc, R2_NOTXORPEN);
    // The transparent background keeps the gaps between the dashes unfilled.
    SetBkMode(dc, TRANSPARENT);
    // Corners go from picture to control coordinates, the reverse of PicturePoint.
    Rectangle(dc, MulDiv(overlay_->left, w, pictureWidth_), MulDiv(overlay_->top, h, pictureHeight_),
              MulDiv(overlay_->right, w, pictureWidth_), MulDiv(overlay_->bottom, h, pictureHeight_));
    SetROP2(dc, oldRop);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
  }
  // A single copy reaches the screen. The original bitmap is selected back before the bitmap and
  // the DC are deleted.
  BitBlt(dis->hDC, rc.left, rc.top, w, h, dc, 0, 0, SRCCOPY);
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace winui
