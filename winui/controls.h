// The controls a form needs, created from small argument lists and carrying
// their own handlers (onClick, onChange, onSelect ...). Texts are UTF-8.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "winui/window.h"

namespace winui {

class Control {
 public:
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control();

  HWND Handle() const { return hwnd_; }
  int Id() const { return id_; }
  Window& Parent() const { return *parent_; }

  void SetText(const std::string& utf8);
  std::string Text() const;
  void Show(bool visible = true);
  void Enable(bool enabled);
  bool Enabled() const;
  // Moves the control to a layout rectangle (96 DPI units, in the parent's client area).
  void Move(const Rect& r);
  const Rect& LayoutRect() const { return rect_; }
  // One of winui's fonts (DefaultFont, BoldFont) follows the window's DPI; any other font stays as it is.
  void SetFont(HFONT font);
  void SetTooltip(const std::string& utf8);
  void Focus();
  // A name other programs can find the control by (the test driver does).
  void SetName(const std::string& name);

  // Text colour for labels (the pick labels are purple, hints are blue).
  void SetTextColor(COLORREF colour);

  virtual void OnCommand(int /*code*/) {}
  virtual bool OnNotify(NMHDR* /*hdr*/, LRESULT& /*result*/) { return false; }
  virtual bool OnColor(HDC dc, LRESULT& result);
  virtual void OnDrawItem(DRAWITEMSTRUCT* /*dis*/) {}
  // A notice the control posted to itself through its parent (see kDeferredNotice).
  virtual void OnDeferred() {}
  // The window moved to a monitor of another DPI: place the control and switch its font for `dpi`.
  virtual void ApplyDpi(int oldDpi, int dpi);

 protected:
  Control(Window& parent, const wchar_t* className, const std::string& text, DWORD style, DWORD exStyle, const Rect& r);
  Control() = default;

  int Dpi() const { return parent_->Dpi(); }

  Window* parent_ = nullptr;
  HWND hwnd_ = nullptr;
  int id_ = 0;
  Rect rect_;
  HFONT font_ = nullptr;
  std::optional<COLORREF> textColour_;
  ATOM nameAtom_ = 0;
};

class Label : public Control {
 public:
  Label(Window& parent, const std::string& text, const Rect& r, DWORD extraStyle = 0);
  std::function<void()> onClick;
  std::function<void()> onDoubleClick;
  void OnCommand(int code) override;
};

class Button : public Control {
 public:
  Button(Window& parent, const std::string& text, const Rect& r, DWORD extraStyle = 0);
  std::function<void()> onClick;
  void OnCommand(int code) override;
};

class GroupBox : public Control {
 public:
  GroupBox(Window& parent, const std::string& text, const Rect& r);
};

enum class CheckState { Unchecked, Checked, Grayed };

// A check box; with `threeState` the user can also leave it grey ("keep as is").
class CheckBox : public Control {
 public:
  CheckBox(Window& parent, const std::string& text, const Rect& r, bool threeState = false);
  CheckState State() const;
  void SetState(CheckState state);
  bool Checked() const { return State() == CheckState::Checked; }
  void SetChecked(bool on) { SetState(on ? CheckState::Checked : CheckState::Unchecked); }
  void SetThreeState(bool threeState);
  std::function<void()> onClick;
  void OnCommand(int code) override;
};

class Edit : public Control {
 public:
  Edit(Window& parent, const Rect& r, DWORD extraStyle = 0);
  std::function<void()> onChange;
  std::function<void()> onLeave;
  void SetReadOnly(bool readOnly);
  void OnCommand(int code) override;
};

// A drop-down list (no typing) of texts.
class ComboBox : public Control {
 public:
  // `extraStyle`: for instance CBS_OWNERDRAWFIXED | CBS_HASSTRINGS for a box that draws its entries itself.
  ComboBox(Window& parent, const Rect& r, int dropHeight = 300, DWORD extraStyle = 0);
  void SetItems(const std::vector<std::string>& items);
  void AddItem(const std::string& item);
  void SetItem(int index, const std::string& text);
  int Count() const;
  int Selected() const;    // -1 for none
  void Select(int index);  // -1 clears
  std::string ItemText(int index) const;
  std::function<void()> onSelect;
  void OnCommand(int code) override;
};

class ListBox : public Control {
 public:
  ListBox(Window& parent, const Rect& r, bool multiSelect = false);
  void SetItems(const std::vector<std::string>& items);
  int Count() const;
  int Selected() const;
  std::vector<int> SelectedAll() const;
  void Select(int index);
  std::function<void()> onSelect;
  std::function<void()> onDoubleClick;
  void OnCommand(int code) override;
};

struct Column {
  std::string title;
  int width;
  bool rightAligned = false;
};

// A report list view. Rows are set whole; sorting is the owner's business
// (it gets onColumnClick and calls SetRows again), so the order shown is
// always one the model decided.
class ListView : public Control {
 public:
  ListView(Window& parent, const Rect& r, bool multiSelect = false, bool checkBoxes = false);
  void SetColumns(const std::vector<Column>& columns);
  void SetRows(const std::vector<std::vector<std::string>>& rows);
  void SetRow(int row, const std::vector<std::string>& cells);
  int RowCount() const;
  std::vector<int> SelectedRows() const;
  int FocusedRow() const;
  void SelectRow(int row, bool selected = true, bool ensureVisible = true);
  void SelectAll();
  void ClearSelection();
  bool RowChecked(int row) const;
  void SetRowChecked(int row, bool checked);
  std::function<void()> onSelectionChange;  // after any row's selection changed (coalesced)
  std::function<void(int row)> onDoubleClick;
  std::function<void(int column)> onColumnClick;
  bool OnNotify(NMHDR* hdr, LRESULT& result) override;
  void OnDeferred() override;
  void ApplyDpi(int oldDpi, int dpi) override;

 private:
  bool suppress_ = false;
  int columns_ = 0;
};

// Tabs over pages: each page is a Panel shown when its tab is selected.
class TabControl : public Control {
 public:
  TabControl(Window& parent, const Rect& r);
  // Adds a tab; the returned panel covers the tab's display area.
  Panel& AddPage(const std::string& title);
  // Adds a tab whose controls `build` creates when the page is first selected (by Select or by the user) or
  // BuildPage asks for them, so a program does not pay at start-up for pages nobody has opened yet. Adding
  // pages builds none: select the first page once they are all added.
  Panel& AddPage(const std::string& title, std::function<void(Panel& page)> build);
  // Runs a page's builder now if it has not run yet.
  void BuildPage(int index);
  bool PageBuilt(int index) const { return !builders_[static_cast<size_t>(index)]; }
  int Selected() const;
  // Shows page `index` (building it first if needed); onSelect follows.
  void Select(int index);
  int Count() const { return static_cast<int>(pages_.size()); }
  Panel& Page(int index) { return *pages_[static_cast<size_t>(index)]; }
  std::function<void(int index)> onSelect;
  bool OnNotify(NMHDR* hdr, LRESULT& result) override;
  void ApplyDpi(int oldDpi, int dpi) override;

 private:
  void ShowSelectedPage(bool build = true);
  Rect PageRect() const;
  std::vector<std::unique_ptr<Panel>> pages_;
  std::vector<std::function<void(Panel&)>> builders_;
};

// An 8-bit indexed image: palette indices, top row first, and a 256-entry
// palette of (blue, green, red, reserved), drawn scaled to the control.
struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;   // width * height, top row first
  std::vector<uint8_t> palette;  // 256 * 4 bytes: B, G, R, 0
};

class ImageBox : public Control {
 public:
  ImageBox(Window& parent, const Rect& r);
  void SetImage(const IndexedImage& image);
  void Clear();
  bool HasImage() const { return image_.width > 0; }
  std::function<void()> onClick;
  void OnCommand(int code) override;
  void OnDrawItem(DRAWITEMSTRUCT* dis) override;

 private:
  IndexedImage image_;
};

}  // namespace winui
