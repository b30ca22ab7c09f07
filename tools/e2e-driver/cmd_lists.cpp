// Report list views and tab controls. Their messages take pointers, so the structures live in a buffer in
// the target process; their notifications (WM_NOTIFY) cannot be sent from outside, so column clicks, row
// clicks and tab changes are real mouse messages at the item's rectangle.

#include "driver.h"

namespace e2e {
namespace {

constexpr size_t kTextChars = 1024;
// Layout of the remote buffer: the structure first, then the text it points at.
constexpr size_t kTextOffset = 256;
constexpr size_t kBufferSize = kTextOffset + kTextChars * sizeof(wchar_t);

void RequireClass(HWND control, const wchar_t* cls) {
  if (_wcsicmp(ClassOf(control).c_str(), cls) != 0) {
    throw CommandError("not a " + Utf8(cls) + ": " + Utf8(ClassOf(control)));
  }
}

// Controls leave the text alone for items without one: start each read from an empty string.
void ClearText(RemoteBuffer& buffer) {
  wchar_t empty = 0;
  buffer.Write(&empty, sizeof empty, kTextOffset);
}

std::wstring ReadText(const RemoteBuffer& buffer, LRESULT length) {
  std::wstring text(kTextChars, L'\0');
  buffer.Read(text.data(), kTextChars * sizeof(wchar_t), kTextOffset);
  text.resize(wcsnlen(text.c_str(), kTextChars - 1));
  if (length >= 0 && static_cast<size_t>(length) < text.size()) text.resize(length);
  return text;
}

RECT RemoteRect(HWND control, UINT msg, WPARAM wparam, LONG left, LONG top = 0) {
  ProcessHandle process(ProcessOf(control));
  RemoteBuffer buffer(process.get(), sizeof(RECT));
  RECT r{left, top, 0, 0};
  buffer.Write(&r, sizeof r);
  if (!SendTo(control, msg, wparam, buffer.lparam())) throw CommandError("the control has no such item");
  buffer.Read(&r, sizeof r);
  return r;
}

POINT Center(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// --- list views -------------------------------------------------------------------------------------------

HWND ListView(const Args& args) {
  HWND control = ResolveControl(args);
  RequireClass(control, WC_LISTVIEWW);
  return control;
}

Json::Array Columns(HWND list, RemoteBuffer& buffer) {
  HWND header = reinterpret_cast<HWND>(SendTo(list, LVM_GETHEADER, 0, 0));
  LRESULT count = header ? SendTo(header, HDM_GETITEMCOUNT, 0, 0) : 0;
  Json::Array columns;
  for (LRESULT i = 0; i < count; ++i) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT;
    column.pszText = static_cast<wchar_t*>(buffer.At(kTextOffset));
    column.cchTextMax = kTextChars;
    buffer.Write(&column, sizeof column);
    ClearText(buffer);
    SendTo(list, LVM_GETCOLUMNW, i, buffer.lparam());
    columns.push_back(Utf8(ReadText(buffer, -1)));
  }
  return columns;
}

// Cell texts column by column, so the item structure is written once per column, not per cell.
std::vector<Json::Array> Cells(HWND list, RemoteBuffer& buffer, size_t columns, long long first, long long count) {
  std::vector<Json::Array> rows(count);
  for (size_t c = 0; c < std::max<size_t>(columns, 1); ++c) {
    LVITEMW item{};
    item.iSubItem = static_cast<int>(c);
    item.pszText = static_cast<wchar_t*>(buffer.At(kTextOffset));
    item.cchTextMax = kTextChars;
    buffer.Write(&item, sizeof item);
    for (long long r = 0; r < count; ++r) {
      LRESULT length = SendTo(list, LVM_GETITEMTEXTW, first + r, buffer.lparam());
      rows[r].push_back(Utf8(ReadText(buffer, length)));
    }
  }
  return rows;
}

Json::Array RowsWithState(HWND list, UINT state) {
  Json::Array rows;
  LRESULT count = SendTo(list, LVM_GETITEMCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    LRESULT s = SendTo(list, LVM_GETITEMSTATE, i, LVIS_STATEIMAGEMASK | LVIS_SELECTED);
    bool has = state == LVIS_SELECTED ? (s & LVIS_SELECTED) != 0 : ((s & LVIS_STATEIMAGEMASK) >> 12) == 2;
    if (has) rows.push_back(static_cast<long long>(i));
  }
  return rows;
}

// Everything a test reads from a list view in one round: columns, rows (optionally a window of them with
// "first" and "limit"), selected rows, and checked rows when the list has check boxes.
Json LvRows(const Args& args) {
  HWND list = ListView(args);
  ProcessHandle process(ProcessOf(list));
  RemoteBuffer buffer(process.get(), kBufferSize);
  LRESULT total = SendTo(list, LVM_GETITEMCOUNT, 0, 0);
  long long first = std::clamp<long long>(args.Int("first", 0), 0, total);
  long long count = std::clamp<long long>(args.Int("limit", total), 0, total - first);
  Json::Array columns = Columns(list, buffer);
  Json::Array rows;
  for (Json::Array& row : Cells(list, buffer, columns.size(), first, count)) rows.push_back(row);
  Json::Object out{{"count", static_cast<long long>(total)},
                   {"columns", columns},
                   {"rows", rows},
                   {"selected", RowsWithState(list, LVIS_SELECTED)}};
  if (SendTo(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_CHECKBOXES) {
    out["checked"] = RowsWithState(list, LVIS_STATEIMAGEMASK);
  }
  return out;
}

// Sets the selection state through the control, which tells the program with LVN_ITEMCHANGED.
bool SetItemState(HWND list, RemoteBuffer& buffer, long long row, UINT state, UINT mask, DWORD timeoutMs) {
  LVITEMW item{};
  item.stateMask = mask;
  item.state = state;
  buffer.Write(&item, sizeof item);
  LPARAM at = buffer.lparam();
  return ActMessage(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), at, timeoutMs);
}

// The rows to select, all checked before anything changes.
std::vector<long long> WantedRows(const Args& args, LRESULT total) {
  if (args.Raw("rows").kind() != Json::Kind::kArray) throw CommandError("missing list argument \"rows\"");
  std::vector<long long> rows;
  for (const Json& row : args.Raw("rows").AsArray()) {
    long long index = static_cast<long long>(row.AsNumber());
    if (row.kind() != Json::Kind::kNumber || index < 0 || index >= total) {
      throw CommandError("no row " + row.Dump());
    }
    rows.push_back(index);
  }
  return rows;
}

Json LvSelect(const Args& args) {
  HWND list = ListView(args);
  RequireOperable(list, args);
  std::vector<long long> rows = WantedRows(args, SendTo(list, LVM_GETITEMCOUNT, 0, 0));
  ProcessHandle process(ProcessOf(list));
  RemoteBuffer buffer(process.get(), sizeof(LVITEMW));
  bool returned = args.Bool("add", false) || SetItemState(list, buffer, -1, 0, LVIS_SELECTED, RemainingMs());
  const UINT selected = LVIS_SELECTED | LVIS_FOCUSED;
  for (size_t i = 0; i < rows.size() && returned; ++i) {
    returned = SetItemState(list, buffer, rows[i], selected, selected, RemainingMs());
  }
  if (!returned) buffer.Abandon();
  return Json::Object{{"returned", returned}, {"selected", RowsWithState(list, LVIS_SELECTED)}};
}

Json LvClick(const Args& args) {
  HWND list = ListView(args);
  RequireOperable(list, args);
  long long row = args.Int("row");
  long long column = args.Int("column", 0);
  if (row < 0 || row >= SendTo(list, LVM_GETITEMCOUNT, 0, 0)) throw CommandError("no row " + std::to_string(row));
  SendTo(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
  // Column 0's label, not its bounds: in report view those span the whole row and may start under the icon.
  RECT r = column == 0
               ? RemoteRect(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), LVIR_LABEL)
               : RemoteRect(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), LVIR_BOUNDS, static_cast<LONG>(column));
  return Json::Object{
      {"returned", ClickAt(list, Center(r), args.Str("button", "left"), RemainingMs())}};
}

Json LvHeaderClick(const Args& args) {
  HWND list = ListView(args);
  RequireOperable(list, args);
  HWND header = reinterpret_cast<HWND>(SendTo(list, LVM_GETHEADER, 0, 0));
  if (!header) throw CommandError("the list view has no header");
  RECT r = RemoteRect(header, HDM_GETITEMRECT, static_cast<WPARAM>(args.Int("column")), 0);
  return Json::Object{
      {"returned", ClickAt(header, Center(r), args.Str("button", "left"), RemainingMs())}};
}

// --- tab controls -----------------------------------------------------------------------------------------

HWND TabControl(const Args& args) {
  HWND control = ResolveControl(args);
  RequireClass(control, WC_TABCONTROLW);
  return control;
}

std::vector<std::wstring> TabCaptions(HWND tabs) {
  ProcessHandle process(ProcessOf(tabs));
  RemoteBuffer buffer(process.get(), kBufferSize);
  std::vector<std::wstring> captions;
  LRESULT count = SendTo(tabs, TCM_GETITEMCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = static_cast<wchar_t*>(buffer.At(kTextOffset));
    item.cchTextMax = kTextChars;
    buffer.Write(&item, sizeof item);
    ClearText(buffer);
    SendTo(tabs, TCM_GETITEMW, i, buffer.lparam());
    captions.push_back(ReadText(buffer, -1));
  }
  return captions;
}

Json Tabs(const Args& args) {
  HWND tabs = TabControl(args);
  Json::Array captions;
  for (const std::wstring& caption : TabCaptions(tabs)) captions.push_back(Utf8(caption));
  return Json::Object{{"tabs", captions}, {"selected", static_cast<long long>(SendTo(tabs, TCM_GETCURSEL, 0, 0))}};
}

long long WantedTab(const Args& args, const std::vector<std::wstring>& captions) {
  if (args.Has("index")) {
    long long index = args.Int("index");
    if (index < 0 || index >= static_cast<long long>(captions.size()))
      throw CommandError("no tab " + std::to_string(index));
    return index;
  }
  std::wstring wanted = Wide(args.Str("tab"));
  for (size_t i = 0; i < captions.size(); ++i) {
    if (CaptionMatches(captions[i], wanted)) return static_cast<long long>(i);
  }
  throw CommandError("no tab \"" + args.Str("tab") + "\"");
}

Json TabSelect(const Args& args) {
  HWND tabs = TabControl(args);
  RequireOperable(tabs, args);
  long long index = WantedTab(args, TabCaptions(tabs));
  RECT r = RemoteRect(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), 0);
  bool returned = ClickAt(tabs, Center(r), "left", RemainingMs());
  long long now = SendTo(tabs, TCM_GETCURSEL, 0, 0);
  // A program may veto the change (TCN_SELCHANGING); report what the user would see.
  return Json::Object{{"returned", returned}, {"selected", now}};
}

}  // namespace

std::vector<CommandEntry> ListCommands() {
  return {{"lv_rows", LvRows, kListTimeoutMs},
          {"lv_select", LvSelect, kListTimeoutMs},
          {"lv_click", LvClick},
          {"lv_header_click", LvHeaderClick},
          {"tabs", Tabs},
          {"tab_select", TabSelect}};
}

}  // namespace e2e
