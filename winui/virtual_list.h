// A report list view in owner-data mode: it keeps no rows of its own. The owner says how many rows there are
// and hands out each cell's text when the list draws it, so a list of thousands of rows costs nothing until
// it is shown, and sorting is only a new order on the owner's side.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "winui/controls.h"

namespace winui {

class VirtualListView : public Control {
 public:
  VirtualListView(Window& parent, const Rect& r, bool multiSelect = true);

  // Columns, widths in pixels of the list's present font (see DigitWidth).
  void SetColumns(const std::vector<Column>& columns);
  void SetColumnWidth(int column, int pixels);
  int ColumnCount() const { return columns_; }
  // The rows the list shows; every row is drawn anew.
  void SetRowCount(size_t rows);
  void RedrawRow(int row);
  void RedrawAll();
  // Turns drawing off while the owner rebuilds the list, and on again.
  void SetRedraw(bool on);
  std::vector<int> SelectedRows() const;
  // The unit the owner measures column widths in: a digit of the list's font, or half a wide (CJK) character
  // when that is wider.
  int DigitWidth() const;

  // The text of a cell (UTF-8), asked for when the list draws it.
  std::function<std::string_view(int row, int column)> cellText;
  std::function<void(int column)> onColumnClick;
  std::function<void(int row)> onDoubleClick;
  // A right click on a row (-1: on no row).
  std::function<void(int row)> onRightClick;

  bool OnNotify(NMHDR* hdr, LRESULT& result) override;
  void ApplyDpi(int oldDpi, int dpi) override;

 private:
  int columns_ = 0;
  std::wstring text_;  // the last cell's text, which the list reads after the notification returns
};

}  // namespace winui
