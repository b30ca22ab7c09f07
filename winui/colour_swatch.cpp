#include "winui/colour_swatch.h"

namespace winui {

ColourSwatch::ColourSwatch(Window& parent, const Rect& r)
    : Control(parent, L"STATIC", "", SS_OWNERDRAW, WS_EX_CLIENTEDGE, r) {}

void ColourSwatch::SetColour(std::optional<COLORREF> colour) {
  colour_ = colour;
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void ColourSwatch::OnDrawItem(DRAWITEMSTRUCT* dis) {
  if (!colour_) {
    FillRect(dis->hDC, &dis->rcItem, GetSysColorBrush(COLOR_BTNFACE));
    return;
  }
  HBRUSH brush = CreateSolidBrush(*colour_);
  FillRect(dis->hDC, &dis->rcItem, brush);
  DeleteObject(brush);
}

}  // namespace winui
