/*
 * Draws a combo box's entries itself, each as a colour swatch followed by its name. SetColours
 * turns 0xRRGGBB values into GDI colours and then loads the names, so entry i is painted with
 * colours_[i]; names and colours match only by index. Entry heights are set here, not measured by
 * the parent, and are set again after a DPI change.
 */
#include "winui/colour_combo.h"

#include "winui/text.h"

namespace winui {

namespace {

// Both sizes are in 96-DPI pixels and pass through Scale with the box's DPI before use.
constexpr int kItemHeight = 18;   // 96-DPI pixels
constexpr int kSwatchWidth = 30;

// Rebuilds 0xRRGGBB with RGB, whose COLORREF keeps red in the low byte: 0xFF8000 becomes
// 0x000080FF.
COLORREF FromRgb(uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

}  // namespace

ColourComboBox::ColourComboBox(Window& parent, const Rect& r, int dropHeight)
    : ComboBox(parent, r, dropHeight, CBS_OWNERDRAWFIXED | CBS_HASSTRINGS) {
  SetItemHeights();
}

void ColourComboBox::SetItemHeights() {
  // The parent is not asked to measure the entries: their height is set here, for the box's DPI.
  SendMessageW(hwnd_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), Scale(kItemHeight, Dpi()));
  SendMessageW(hwnd_, CB_SETITEMHEIGHT, 0, Scale(kItemHeight, Dpi()));
}

void ColourComboBox::SetColours(const std::vector<std::string>& names, const std::vector<uint32_t>& colours) {
  colours_.clear();
  for (uint32_t rgb : colours) colours_.push_back(FromRgb(rgb));
  SetItems(names);
}

void ColourComboBox::ApplyDpi(int oldDpi, int dpi) {
  ComboBox::ApplyDpi(oldDpi, dpi);
  SetItemHeights();
}

void ColourComboBox::OnDrawItem(DRAWITEMSTRUCT* dis) {
  HDC dc = dis->hDC;
  RECT rc = dis->rcItem;
  const bool selected = (dis->itemState & ODS_SELECTED) != 0;
  FillRect(dc, &rc, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  // An itemID of -1, as with an empty list, gets only the background.
  if (dis->itemID == static_cast<UINT>(-1)) return;
  const int item = static_cast<int>(dis->itemID);
  const int pad = Scale(2, Dpi());
  RECT swatch{rc.left + pad, rc.top + pad, rc.left + pad + Scale(kSwatchWidth, Dpi()), rc.bottom - pad};
  // Entries past the end of the colour list get their text but no swatch.
  if (item < static_cast<int>(colours_.size())) {
    HBRUSH brush = CreateSolidBrush(colours_[static_cast<size_t>(item)]);
    FillRect(dc, &swatch, brush);
    DeleteObject(brush);
    FrameRect(dc, &swatch, GetSysColorBrush(COLOR_WINDOWTEXT));
  }
  HGDIOBJ oldFont = SelectObject(dc, font_);
  SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  std::wstring text = Widen(ItemText(item));
  RECT textRect{swatch.right + Scale(6, Dpi()), rc.top, rc.right, rc.bottom};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  SelectObject(dc, oldFont);
  if (dis->itemState & ODS_FOCUS) DrawFocusRect(dc, &rc);
}

}  // namespace winui
