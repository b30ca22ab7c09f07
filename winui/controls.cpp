/*
 * Wraps the standard window classes (static, button, edit, combo box, list box, list view, tab,
 * owner-drawn image) in Control subclasses. Each control is placed by a layout rectangle in 96-DPI
 * units, kept in rect_ and scaled to the parent's DPI whenever the window is created, moved or
 * rescaled by ApplyDpi. The constructor registers the control with its parent Window. Each
 * subclass overrides the virtual handlers (OnCommand, OnNotify, OnDrawItem, OnColor) to turn Win32
 * notification codes into calls to its std::function members. The list view delays its selection
 * notices through a message posted to the parent, and the tab control builds its pages' contents
 * only when first needed.
 */
#include "winui/controls.h"

#include <windowsx.h>

#include "winui/font.h"
#include "winui/text.h"

namespace winui {

namespace {
// Window property holding the global atom that SetName stores; a global atom can be read back
// outside this process from the window handle alone.
constexpr const wchar_t* kNameProperty = L"VellumryName";
// Property on the parent window holding the single tooltip window that SetTooltip creates on first
// use and reuses afterwards.
constexpr const wchar_t* kTooltipProperty = L"VellumryTooltip";
}

// The id comes from the parent and is also passed as the child window's menu handle, which is how
// a child window carries its control id.
Control::Control(Window& parent, const wchar_t* className, const std::string& text, DWORD style, DWORD exStyle,
                 const Rect& r)
    : parent_(&parent), id_(parent.NextControlId()), rect_(r) {
  // The window gets pixel coordinates at the parent's current DPI, while rect_ keeps the unscaled
  // layout rectangle for later Move and ApplyDpi calls.
  RECT rc = ScaleRect(r, parent.Dpi());
  hwnd_ = CreateWindowExW(exStyle, className, Widen(text).c_str(), WS_CHILD | WS_VISIBLE | style, rc.left, rc.top,
                          rc.right - rc.left, rc.bottom - rc.top, parent.Handle(),
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_)), GetModuleHandleW(nullptr), nullptr);
  // No repaint: the control has not been drawn yet.
  font_ = DefaultFont(parent.Dpi());
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  // Registration comes last, after hwnd_ and the font are set, so the parent is never given a
  // control without a window.
  parent.Register(this);
}

// Unregisters first so the parent stops reaching this object while it is torn down. Each window
// call checks IsWindow because child windows are destroyed along with their parent, which may
// already have happened. The property is removed before the atom it refers to is freed.
Control::~Control() {
  if (parent_) parent_->Unregister(this);
  if (nameAtom_) {
    if (hwnd_ && IsWindow(hwnd_)) RemovePropW(hwnd_, kNameProperty);
    GlobalDeleteAtom(nameAtom_);
  }
  if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

// A second call frees the previous atom first, so each control holds at most one atom; the atom
// value itself is stored as the property's handle.
void Control::SetName(const std::string& name) {
  if (nameAtom_) GlobalDeleteAtom(nameAtom_);
  nameAtom_ = GlobalAddAtomW(Widen(name).c_str());
  SetPropW(hwnd_, kNameProperty, reinterpret_cast<HANDLE>(static_cast<uintptr_t>(nameAtom_)));
}

void Control::SetText(const std::string& utf8) { winui::SetTextOf(hwnd_, utf8); }

std::string Control::Text() const { return TextOf(hwnd_); }

void Control::Show(bool visible) { ShowWindow(hwnd_, visible ? SW_SHOW : SW_HIDE); }
void Control::Enable(bool enabled) { EnableWindow(hwnd_, enabled); }
bool Control::Enabled() const { return IsWindowEnabled(hwnd_); }
void Control::Focus() { SetFocus(hwnd_); }

// The layout rectangle is stored before scaling so a later DPI change rescales from 96-DPI values,
// not from rounded pixels; at 144 DPI, {10,10,100,20} lands at 15,15 with size 150x30.
void Control::Move(const Rect& r) {
  rect_ = r;
  RECT rc = ScaleRect(r, Dpi());
  MoveWindow(hwnd_, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
}

// Unlike the constructor, this sends WM_SETFONT with redraw on, since the control is already
// visible.
void Control::SetFont(HFONT font) {
  font_ = FontAtDpi(font, Dpi());
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
}

void Control::ApplyDpi(int, int dpi) {
  // The font first: a combo box takes its height from it.
  if (HFONT font = FontAtDpi(font_, dpi); font != font_) {
    font_ = font;
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  // Positions come from the stored layout rectangle, not the current pixel rectangle, so repeated
  // DPI changes do not build up rounding error.
  RECT rc = ScaleRect(rect_, dpi);
  SetWindowPos(hwnd_, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

// Only records the colour; OnColor applies it, and invalidating makes the control repaint so the
// new colour is used.
void Control::SetTextColor(COLORREF colour) {
  textColour_ = colour;
  InvalidateRect(hwnd_, nullptr, TRUE);
}

// With no colour set, this returns false and the message is left unhandled. Otherwise text is
// drawn with a transparent background over the button-face brush returned in result; a system
// colour brush is never deleted by its user.
bool Control::OnColor(HDC dc, LRESULT& result) {
  if (!textColour_) return false;
  ::SetTextColor(dc, *textColour_);
  SetBkMode(dc, TRANSPARENT);
  result = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
  return true;
}

void Control::SetTooltip(const std::string& utf8) {
  // One tooltip window serves all the controls of a parent: each is a top-level window, costly to make.
  HWND tip = static_cast<HWND>(GetPropW(parent_->Handle(), kTooltipProperty));
  // First tooltip for this parent: the tip window is owned by the parent and topmost so it shows
  // above it.
  if (!tip) {
    tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent_->Handle(), nullptr,
                          GetModuleHandleW(nullptr), nullptr);
    SetPropW(parent_->Handle(), kTooltipProperty, tip);
  }
  // The wide text is kept in a local that lives until TTM_ADDTOOLW has returned.
  std::wstring text = Widen(utf8);
  TOOLINFOW ti{};
  ti.cbSize = TTTOOLINFOW_V2_SIZE;
  // TTF_IDISHWND makes uId the control's own window, so the tip covers the whole control;
  // TTF_SUBCLASS lets the tooltip watch that window's mouse messages without the parent relaying
  // them.
  ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  ti.hwnd = parent_->Handle();
  ti.uId = reinterpret_cast<UINT_PTR>(hwnd_);
  ti.lpszText = text.data();
  SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
  // Setting a maximum width lets long tips wrap onto several lines: 400 layout units at the
  // current DPI.
  SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, Scale(400, Dpi()));
}

// SS_NOTIFY is what makes a static control send STN_CLICKED and STN_DBLCLK.
Label::Label(Window& parent, const std::string& text, const Rect& r, DWORD extraStyle)
    : Control(parent, L"STATIC", text, SS_NOTIFY | extraStyle, 0, r) {}

void Label::OnCommand(int code) {
  if (code == STN_CLICKED && onClick) onClick();
  if (code == STN_DBLCLK && onDoubleClick) onDoubleClick();
}

Button::Button(Window& parent, const std::string& text, const Rect& r, DWORD extraStyle)
    : Control(parent, L"BUTTON", text, WS_TABSTOP | BS_PUSHBUTTON | extraStyle, 0, r) {}

void Button::OnCommand(int code) {
  if (code == BN_CLICKED && onClick) onClick();
}

GroupBox::GroupBox(Window& parent, const std::string& text, const Rect& r)
    : Control(parent, L"BUTTON", text, BS_GROUPBOX, 0, r) {}

// The auto styles let the button toggle its own check on click; BS_AUTO3STATE also cycles through
// the indeterminate state.
CheckBox::CheckBox(Window& parent, const std::string& text, const Rect& r, bool threeState)
    : Control(parent, L"BUTTON", text, WS_TABSTOP | (threeState ? BS_AUTO3STATE : BS_AUTOCHECKBOX), 0, r) {}

// Any value other than checked or indeterminate is reported as Unchecked.
CheckState CheckBox::State() const {
  switch (SendMessageW(hwnd_, BM_GETCHECK, 0, 0)) {
    case BST_CHECKED:
      return CheckState::Checked;
    case BST_INDETERMINATE:
      return CheckState::Grayed;
    default:
      return CheckState::Unchecked;
  }
}

void CheckBox::SetState(CheckState state) {
  WPARAM v = state == CheckState::Checked  ? BST_CHECKED
             : state == CheckState::Grayed ? BST_INDETERMINATE
                                           : BST_UNCHECKED;
  SendMessageW(hwnd_, BM_SETCHECK, v, 0);
}

// Switches between two-state and three-state in place; TRUE redraws the button with its new style.
void CheckBox::SetThreeState(bool threeState) {
  SendMessageW(hwnd_, BM_SETSTYLE, threeState ? BS_AUTO3STATE : BS_AUTOCHECKBOX, TRUE);
}

void CheckBox::OnCommand(int code) {
  if (code == BN_CLICKED && onClick) onClick();
}

// A one-line box scrolls sideways; a memo (ES_MULTILINE) wraps its lines instead.
Edit::Edit(Window& parent, const Rect& r, DWORD extraStyle)
    : Control(parent, L"EDIT", "", WS_TABSTOP | (extraStyle & ES_MULTILINE ? 0 : ES_AUTOHSCROLL) | extraStyle,
              WS_EX_CLIENTEDGE, r) {}

void Edit::SetReadOnly(bool readOnly) { SendMessageW(hwnd_, EM_SETREADONLY, readOnly, 0); }

void Edit::OnCommand(int code) {
  if (code == EN_CHANGE && onChange) onChange();
  if (code == EN_KILLFOCUS && onLeave) onLeave();
}

// The window height passed is the drop-down height: a CBS_DROPDOWNLIST box sizes its closed part
// from its font and uses the window height for the open list. rect_ therefore stores dropHeight,
// and Move and ApplyDpi keep it.
ComboBox::ComboBox(Window& parent, const Rect& r, int dropHeight, DWORD extraStyle)
    : Control(parent, L"COMBOBOX", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | extraStyle, 0,
              Rect{r.x, r.y, r.w, dropHeight}) {}

namespace {

// Bytes of UTF-16 text the items need, for the list's one allocation up front.
WPARAM TextBytes(const std::vector<std::wstring>& items) {
  size_t bytes = 0;
  // Each item also counts its terminator; {"ab","c"} gives (3 + 2) * 2 = 10 bytes.
  for (const auto& item : items) bytes += (item.size() + 1) * sizeof(wchar_t);
  return static_cast<WPARAM>(bytes);
}

std::vector<std::wstring> WidenAll(const std::vector<std::string>& items) {
  std::vector<std::wstring> wide;
  wide.reserve(items.size());
  for (const auto& item : items) wide.push_back(Widen(item));
  return wide;
}

}  // namespace

// CB_RESETCONTENT drops the selection, so the index saved first is reselected if it still exists.
// With an old index of 5 and three new items, nothing is selected. CB_SETCURSEL sends no
// CBN_SELCHANGE, so onSelect does not run.
void ComboBox::SetItems(const std::vector<std::string>& items) {
  int keep = Selected();
  std::vector<std::wstring> wide = WidenAll(items);
  // Drawing is off during the refill so the box does not repaint once per added item.
  SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
  SendMessageW(hwnd_, CB_RESETCONTENT, 0, 0);
  // Preallocates for the item count and their text bytes, so the adds that follow do not grow
  // storage one at a time.
  SendMessageW(hwnd_, CB_INITSTORAGE, wide.size(), TextBytes(wide));
  for (const auto& item : wide) SendMessageW(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
  if (keep >= 0 && keep < Count()) Select(keep);
}

void ComboBox::AddItem(const std::string& item) {
  SendMessageW(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(item).c_str()));
}

// Replaces an entry by deleting it and inserting the new text at the same index. Deleting can drop
// the selection, so the index saved beforehand is restored.
void ComboBox::SetItem(int index, const std::string& text) {
  int keep = Selected();
  SendMessageW(hwnd_, CB_DELETESTRING, index, 0);
  SendMessageW(hwnd_, CB_INSERTSTRING, index, reinterpret_cast<LPARAM>(Widen(text).c_str()));
  if (keep >= 0) Select(keep);
}

int ComboBox::Count() const { return static_cast<int>(SendMessageW(hwnd_, CB_GETCOUNT, 0, 0)); }
int ComboBox::Selected() const { return static_cast<int>(SendMessageW(hwnd_, CB_GETCURSEL, 0, 0)); }
void ComboBox::Select(int index) { SendMessageW(hwnd_, CB_SETCURSEL, index, 0); }

// Asks for the length first and allocates one more character for the terminator CB_GETLBTEXT
// writes, then trims it off. A negative length (CB_ERR for a bad index) gives an empty string.
std::string ComboBox::ItemText(int index) const {
  auto n = SendMessageW(hwnd_, CB_GETLBTEXTLEN, index, 0);
  if (n < 0) return {};
  std::wstring w(static_cast<size_t>(n) + 1, L'\0');
  SendMessageW(hwnd_, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(w.data()));
  w.resize(static_cast<size_t>(n));
  return Narrow(w);
}

void ComboBox::OnCommand(int code) {
  if (code == CBN_SELCHANGE && onSelect) onSelect();
}

// LBS_NOINTEGRALHEIGHT keeps the exact layout height instead of shrinking it to whole rows;
// LBS_NOTIFY makes the box send LBN_SELCHANGE and LBN_DBLCLK.
ListBox::ListBox(Window& parent, const Rect& r, bool multiSelect)
    : Control(parent, L"LISTBOX", "",
              WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | (multiSelect ? LBS_EXTENDEDSEL : 0),
              WS_EX_CLIENTEDGE, r) {}

// Unlike ComboBox::SetItems, the selection is not restored after the refill. The final invalidate
// repaints, since drawing was off while the items were added.
void ListBox::SetItems(const std::vector<std::string>& items) {
  std::vector<std::wstring> wide = WidenAll(items);
  SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
  SendMessageW(hwnd_, LB_RESETCONTENT, 0, 0);
  SendMessageW(hwnd_, LB_INITSTORAGE, wide.size(), TextBytes(wide));
  for (const auto& item : wide) SendMessageW(hwnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(hwnd_, nullptr, TRUE);
}

int ListBox::Count() const { return static_cast<int>(SendMessageW(hwnd_, LB_GETCOUNT, 0, 0)); }
int ListBox::Selected() const { return static_cast<int>(SendMessageW(hwnd_, LB_GETCURSEL, 0, 0)); }
void ListBox::Select(int index) { SendMessageW(hwnd_, LB_SETCURSEL, index, 0); }

// LB_GETSELCOUNT returns LB_ERR for a single-selection box, so that case falls back to the one
// selected row, if any. A multi-select box with nothing selected yields an empty vector without
// sending LB_GETSELITEMS.
std::vector<int> ListBox::SelectedAll() const {
  int n = static_cast<int>(SendMessageW(hwnd_, LB_GETSELCOUNT, 0, 0));
  if (n == LB_ERR) {
    int one = Selected();
    return one >= 0 ? std::vector<int>{one} : std::vector<int>{};
  }
  std::vector<int> rows(static_cast<size_t>(n));
  if (n > 0) SendMessageW(hwnd_, LB_GETSELITEMS, n, reinterpret_cast<LPARAM>(rows.data()));
  return rows;
}

void ListBox::OnCommand(int code) {
  if (code == LBN_SELCHANGE && onSelect) onSelect();
  if (code == LBN_DBLCLK && onDoubleClick) onDoubleClick();
}

// LVS_SHOWSELALWAYS keeps selected rows highlighted when the list loses focus; LVS_SINGLESEL is
// added only when multiSelect is false.
ListView::ListView(Window& parent, const Rect& r, bool multiSelect, bool checkBoxes)
    : Control(parent, WC_LISTVIEWW, "", WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | (multiSelect ? 0 : LVS_SINGLESEL),
              WS_EX_CLIENTEDGE, r) {
  // These are extended list-view styles, so they are set after creation rather than passed to the
  // constructor. Double buffering reduces flicker on redraw.
  DWORD ex = LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER | (checkBoxes ? LVS_EX_CHECKBOXES : 0);
  ListView_SetExtendedListViewStyle(hwnd_, ex);
}

// Deletes column 0 until none are left, then inserts the new columns in order. The first column is
// always left-aligned, since a list view does not right-align column 0. Widths are layout units
// scaled to the DPI, and columns_ records the count for SetRow and ApplyDpi.
void ListView::SetColumns(const std::vector<Column>& columns) {
  while (ListView_DeleteColumn(hwnd_, 0)) {
  }
  int i = 0;
  for (const auto& c : columns) {
    std::wstring title = Widen(c.title);
    LVCOLUMNW col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    col.fmt = c.rightAligned && i > 0 ? LVCFMT_RIGHT : LVCFMT_LEFT;
    col.cx = Scale(c.width, Dpi());
    col.pszText = title.data();
    SendMessageW(hwnd_, LVM_INSERTCOLUMNW, i++, reinterpret_cast<LPARAM>(&col));
  }
  columns_ = i;
}

void ListView::SetRow(int row, const std::vector<std::string>& cells) {
  // Cells beyond the column count are dropped, and columns with no cell keep their current text.
  // Index 0 sets the row's own text.
  for (size_t c = 0; c < cells.size() && static_cast<int>(c) < columns_; ++c) {
    std::wstring text = Widen(cells[c]);
    LVITEMW item{};
    item.iSubItem = static_cast<int>(c);
    item.pszText = text.data();
    SendMessageW(hwnd_, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
  }
}

// suppress_ makes OnNotify ignore the item notices that the deletion and insertions cause, so a
// refill posts no selection notice to the owner.
void ListView::SetRows(const std::vector<std::vector<std::string>>& rows) {
  suppress_ = true;
  SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
  ListView_DeleteAllItems(hwnd_);
  ListView_SetItemCount(hwnd_, static_cast<int>(rows.size()));  // one allocation for the rows
  for (size_t r = 0; r < rows.size(); ++r) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(r);
    // The first cell is given at insert time, and SetRow then sets it again with the rest. An
    // empty row gets an empty first text.
    std::wstring first = rows[r].empty() ? std::wstring() : Widen(rows[r][0]);
    item.pszText = first.data();
    SendMessageW(hwnd_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    SetRow(static_cast<int>(r), rows[r]);
  }
  SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(hwnd_, nullptr, TRUE);
  suppress_ = false;
}

// Column widths are read back in pixels and scaled by dpi/oldDpi, so widths the user dragged keep
// their size; 150 px going from 96 to 144 DPI becomes 225.
void ListView::ApplyDpi(int oldDpi, int dpi) {
  Control::ApplyDpi(oldDpi, dpi);
  for (int c = 0; c < columns_; ++c)
    ListView_SetColumnWidth(hwnd_, c, MulDiv(ListView_GetColumnWidth(hwnd_, c), dpi, oldDpi));
}

// Runs when the kDeferredNotice posted from OnNotify reaches this control.
void ListView::OnDeferred() {
  if (onSelectionChange) onSelectionChange();
}

int ListView::RowCount() const { return ListView_GetItemCount(hwnd_); }

// Searching from -1 starts at row 0, and each found row is the start of the next search until -1
// ends it.
std::vector<int> ListView::SelectedRows() const {
  std::vector<int> rows;
  int i = -1;
  while ((i = ListView_GetNextItem(hwnd_, i, LVNI_SELECTED)) >= 0) rows.push_back(i);
  return rows;
}

int ListView::FocusedRow() const { return ListView_GetNextItem(hwnd_, -1, LVNI_FOCUSED); }

// Selecting also gives the row focus, and deselecting clears both states. FALSE asks EnsureVisible
// to show the whole row, not just part of it.
void ListView::SelectRow(int row, bool selected, bool ensureVisible) {
  UINT state = selected ? LVIS_SELECTED | LVIS_FOCUSED : 0;
  ListView_SetItemState(hwnd_, row, state, LVIS_SELECTED | LVIS_FOCUSED);
  if (selected && ensureVisible) ListView_EnsureVisible(hwnd_, row, FALSE);
}

// Row -1 applies the state change to every row.
void ListView::SelectAll() { ListView_SetItemState(hwnd_, -1, LVIS_SELECTED, LVIS_SELECTED); }
void ListView::ClearSelection() { ListView_SetItemState(hwnd_, -1, 0, LVIS_SELECTED); }
bool ListView::RowChecked(int row) const { return ListView_GetCheckState(hwnd_, row) != 0; }
void ListView::SetRowChecked(int row, bool checked) { ListView_SetCheckState(hwnd_, row, checked); }

bool ListView::OnNotify(NMHDR* hdr, LRESULT& result) {
  switch (hdr->code) {
    case LVN_ITEMCHANGED: {
      auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
      // Skips notices during SetRows and changes that are not state changes, such as text updates.
      if (suppress_ || !(nm->uChanged & LVIF_STATE)) return false;
      // Only a flip of the selected bit counts; changes of focus alone or of the check box are
      // ignored.
      if (((nm->uOldState ^ nm->uNewState) & LVIS_SELECTED) == 0) return false;
      // Selecting many rows sends one notice per row; tell the owner once,
      // after the burst, by posting to ourselves.
      MSG pending;
      // Posts only if no kDeferredNotice is already queued for the parent window, so a burst that
      // selects 500 rows posts a single message. The message carries id_ as wParam.
      if (!PeekMessageW(&pending, parent_->Handle(), kDeferredNotice, kDeferredNotice, PM_NOREMOVE))
        PostMessageW(parent_->Handle(), kDeferredNotice, id_, 0);
      // Not marked handled, even when a notice was posted.
      return false;
    }
    case NM_DBLCLK: {
      auto* nm = reinterpret_cast<NMITEMACTIVATE*>(hdr);
      // iItem is -1 for a double click on empty space below the rows, which is not passed on.
      if (onDoubleClick && nm->iItem >= 0) onDoubleClick(nm->iItem);
      result = 0;
      return true;
    }
    case LVN_COLUMNCLICK: {
      auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
      // For a column click, iSubItem holds the index of the clicked column.
      if (onColumnClick) onColumnClick(nm->iSubItem);
      result = 0;
      return true;
    }
  }
  return false;
}

TabControl::TabControl(Window& parent, const Rect& r)
    : Control(parent, WC_TABCONTROLW, "", WS_CLIPSIBLINGS | WS_TABSTOP, 0, r) {}

// TabCtrl_AdjustRect with FALSE shrinks the client rectangle to the display area under the tabs,
// in the tab control's own pixels. Each edge is offset by the control's scaled position and
// unscaled separately, and the size is taken as a difference of unscaled edges so rounding does
// not drift.
Rect TabControl::PageRect() const {
  RECT rc;
  GetClientRect(hwnd_, &rc);
  TabCtrl_AdjustRect(hwnd_, FALSE, &rc);
  // Panels are placed in the parent's coordinates, in layout units.
  int dpi = Dpi();
  RECT origin = ScaleRect(rect_, dpi);
  int left = Unscale(origin.left + rc.left, dpi), top = Unscale(origin.top + rc.top, dpi);
  return Rect{left, top, Unscale(origin.left + rc.right, dpi) - left, Unscale(origin.top + rc.bottom, dpi) - top};
}

Panel& TabControl::AddPage(const std::string& title) { return AddPage(title, nullptr); }

// Each page panel is created on the tab control's parent, so it is a sibling laid over the display
// area. The tab control's WS_CLIPSIBLINGS keeps it from painting over its pages.
Panel& TabControl::AddPage(const std::string& title, std::function<void(Panel& page)> build) {
  std::wstring text = Widen(title);
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = text.data();
  // The new tab goes at the end, and its index equals the page count before the push.
  int index = static_cast<int>(pages_.size());
  SendMessageW(hwnd_, TCM_INSERTITEMW, index, reinterpret_cast<LPARAM>(&item));
  pages_.push_back(std::make_unique<Panel>(*parent_, PageRect()));
  // builders_ stays parallel to pages_; an empty builder marks a page that has nothing left to
  // build.
  builders_.push_back(std::move(build));
  // Earlier pages' areas may have changed if the tabs wrapped into a new row.
  Rect area = PageRect();
  for (auto& page : pages_)
    if (page->Handle() != pages_.back()->Handle()) page->Move(area);
  // Puts the new page at the top of the z-order among its siblings, above the tab control and the
  // earlier pages.
  SetWindowPos(pages_.back()->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ShowSelectedPage(false);  // the program is still adding pages: nothing is built yet
  return *pages_.back();
}

void TabControl::BuildPage(int index) {
  auto& build = builders_[static_cast<size_t>(index)];
  // Already built, or added without a builder: nothing to do.
  if (!build) return;
  // Moved into a local so the builder and its captures stay alive while it runs, even though its
  // slot is cleared.
  auto run = std::move(build);
  build = nullptr;  // before running: a builder that selects pages must not run itself again
  run(*pages_[static_cast<size_t>(index)]);
}

int TabControl::Selected() const { return TabCtrl_GetCurSel(hwnd_); }

// TabCtrl_SetCurSel sends no TCN_SELCHANGE, so the page switch and onSelect are done here, just as
// OnNotify does for a user's click.
void TabControl::Select(int index) {
  TabCtrl_SetCurSel(hwnd_, index);
  ShowSelectedPage();
  if (onSelect) onSelect(index);
}

void TabControl::ShowSelectedPage(bool build) {
  int sel = Selected();
  // The page to show is built while still hidden, then shown before the others hide: no flash of an empty area.
  if (sel >= 0 && sel < Count()) {
    if (build) BuildPage(sel);
    pages_[static_cast<size_t>(sel)]->Show(true);
  }
  for (size_t i = 0; i < pages_.size(); ++i)
    if (static_cast<int>(i) != sel) pages_[i]->Show(false);
}

// Only TCN_SELCHANGE is handled. It follows a user's change of tab, and the newly shown page is
// built on first showing.
bool TabControl::OnNotify(NMHDR* hdr, LRESULT& result) {
  if (hdr->code != TCN_SELCHANGE) return false;
  ShowSelectedPage();
  if (onSelect) onSelect(Selected());
  result = 0;
  return true;
}

void TabControl::ApplyDpi(int oldDpi, int dpi) {
  Control::ApplyDpi(oldDpi, dpi);
  // The tabs' height follows the new font, not the scale: place the pages from what the control says now.
  Rect area = PageRect();
  for (auto& page : pages_) page->Move(area);
}

// SS_OWNERDRAW makes the parent receive WM_DRAWITEM for this control, and SS_NOTIFY enables
// STN_CLICKED for onClick.
ImageBox::ImageBox(Window& parent, const Rect& r) : Control(parent, L"STATIC", "", SS_OWNERDRAW | SS_NOTIFY, 0, r) {}

// Stores its own copy of the image, so the caller's object may change or go away.
void ImageBox::SetImage(const IndexedImage& image) {
  image_ = image;
  InvalidateRect(hwnd_, nullptr, TRUE);
}

// An empty image makes OnDrawItem paint only the background, and HasImage returns false.
void ImageBox::Clear() {
  image_ = IndexedImage{};
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void ImageBox::OnCommand(int code) {
  if (code == STN_CLICKED && onClick) onClick();
}

void ImageBox::OnDrawItem(DRAWITEMSTRUCT* dis) {
  RECT rc = dis->rcItem;
  FillRect(dis->hDC, &rc, GetSysColorBrush(COLOR_BTNFACE));
  // With a zero size, or fewer pixels than width * height, only the background is drawn.
  if (image_.width <= 0 || image_.height <= 0 ||
      image_.pixels.size() < static_cast<size_t>(image_.width) * static_cast<size_t>(image_.height))
    return;
  // A BITMAPINFO laid out with room for a full 256-entry colour table after the header;
  // zero-initialised.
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
  // Copies entries in B, G, R order. A palette shorter than 1024 bytes leaves the remaining
  // entries at zero, that is black.
  for (size_t i = 0; i < 256 && i * 4 + 3 < image_.palette.size(); ++i) {
    info.colours[i] = RGBQUAD{image_.palette[i * 4], image_.palette[i * 4 + 1], image_.palette[i * 4 + 2], 0};
  }
  // DIB rows are padded to four bytes.
  int stride = (image_.width + 3) & ~3;
  // With width 5 the stride is (5 + 3) & ~3 = 8, so each 5-byte source row is copied into an
  // 8-byte row whose padding stays zero.
  std::vector<uint8_t> rows(static_cast<size_t>(stride) * static_cast<size_t>(image_.height));
  for (int y = 0; y < image_.height; ++y)
    std::copy_n(image_.pixels.begin() + static_cast<long>(y) * image_.width, image_.width,
                rows.begin() + static_cast<long>(y) * stride);
  // COLORONCOLOR drops the rows and columns removed when shrinking instead of blending them, so
  // palette colours are drawn as they are.
  SetStretchBltMode(dis->hDC, COLORONCOLOR);
  // Stretches the whole image over the item rectangle without keeping its aspect ratio.
  StretchDIBits(dis->hDC, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, 0, 0, image_.width, image_.height,
                rows.data(), reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCCOPY);
}


}  // namespace winui
