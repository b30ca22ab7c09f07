/*
 * Drives an owner-data report list view. SetColumns builds the columns and SetRowCount sets how
 * many rows exist. OnNotify answers each LVN_GETDISPINFOW by asking cellText for that cell and
 * copying the text into the list's buffer. Clicks on headers and rows go to the optional
 * callbacks, and ApplyDpi rescales column widths when the DPI changes.
 */
#include "winui/virtual_list.h"

#include <commctrl.h>

#include <algorithm>

#include "winui/text.h"

namespace winui {

VirtualListView::VirtualListView(Window& parent, const Rect& r, bool multiSelect)
    : Control(parent, WC_LISTVIEWW, "",
              WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS | (multiSelect ? 0 : LVS_SINGLESEL),
              WS_EX_CLIENTEDGE, r) {
  ListView_SetExtendedListViewStyle(hwnd_, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER);
}

void VirtualListView::SetColumns(const std::vector<Column>& columns) {
  // Deleting column 0 until the call fails removes every old column, however many there are.
  while (ListView_DeleteColumn(hwnd_, 0)) {
  }
  int i = 0;
  for (const auto& c : columns) {
    std::wstring title = Widen(c.title);
    LVCOLUMNW col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    // The first column of a list view is always left-aligned; the others follow the caller.
    col.fmt = c.rightAligned && i > 0 ? LVCFMT_RIGHT : LVCFMT_LEFT;
    col.cx = c.width;
    col.pszText = title.data();
    SendMessageW(hwnd_, LVM_INSERTCOLUMNW, i++, reinterpret_cast<LPARAM>(&col));
  }
  // This is the number of columns actually inserted, which ApplyDpi walks.
  columns_ = i;
}

void VirtualListView::SetColumnWidth(int column, int pixels) { ListView_SetColumnWidth(hwnd_, column, pixels); }

void VirtualListView::SetRowCount(size_t rows) {
  ListView_SetItemCountEx(hwnd_, static_cast<int>(rows), 0);
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void VirtualListView::RedrawRow(int row) { ListView_RedrawItems(hwnd_, row, row); }

void VirtualListView::RedrawAll() { InvalidateRect(hwnd_, nullptr, TRUE); }

void VirtualListView::SetRedraw(bool on) {
  SendMessageW(hwnd_, WM_SETREDRAW, on, 0);
  if (on) InvalidateRect(hwnd_, nullptr, TRUE);
}

std::vector<int> VirtualListView::SelectedRows() const {
  std::vector<int> rows;
  int i = -1;
  while ((i = ListView_GetNextItem(hwnd_, i, LVNI_SELECTED)) >= 0) rows.push_back(i);
  return rows;
}

int VirtualListView::DigitWidth() const {
  HDC dc = GetDC(hwnd_);
  HGDIOBJ old = SelectObject(dc, font_);
  SIZE digits{}, ideograph{};
  GetTextExtentPoint32W(dc, L"0123456789", 10, &digits);
  GetTextExtentPoint32W(dc, L"\u56FD", 1, &ideograph);
  SelectObject(dc, old);
  ReleaseDC(hwnd_, dc);
  // A wide character counts two units: in many fonts it is wider than two digits.
  const int unit = std::max<int>((digits.cx + 9) / 10, (ideograph.cx + 1) / 2);
  return unit > 0 ? unit : 8;
}

bool VirtualListView::OnNotify(NMHDR* hdr, LRESULT& result) {
  switch (hdr->code) {
    case LVN_GETDISPINFOW: {
      auto* info = reinterpret_cast<NMLVDISPINFOW*>(hdr);
      // Requests for other fields are not handled here, and the container then passes the message
      // to the default procedure.
      if (!(info->item.mask & LVIF_TEXT) || info->item.cchTextMax <= 0) return false;
      text_ = cellText ? Widen(cellText(info->item.iItem, info->item.iSubItem)) : std::wstring();
      // lstrcpynW cuts the text to the buffer size, terminator included.
      lstrcpynW(info->item.pszText, text_.c_str(), info->item.cchTextMax);
      result = 0;
      return true;
    }
    case LVN_COLUMNCLICK:
      if (onColumnClick) onColumnClick(reinterpret_cast<NMLISTVIEW*>(hdr)->iSubItem);
      result = 0;
      return true;
    case NM_DBLCLK: {
      auto* nm = reinterpret_cast<NMITEMACTIVATE*>(hdr);
      // A double click on no row reports nothing.
      if (onDoubleClick && nm->iItem >= 0) onDoubleClick(nm->iItem);
      result = 0;
      return true;
    }
    case NM_RCLICK: {
      auto* nm = reinterpret_cast<NMITEMACTIVATE*>(hdr);
      if (onRightClick) onRightClick(nm->iItem);
      result = 0;
      return true;
    }
  }
  return false;
}

void VirtualListView::ApplyDpi(int oldDpi, int dpi) {
  Control::ApplyDpi(oldDpi, dpi);
  for (int c = 0; c < columns_; ++c)
    ListView_SetColumnWidth(hwnd_, c, MulDiv(ListView_GetColumnWidth(hwnd_, c), dpi, oldDpi));
}

}  // namespace winui
