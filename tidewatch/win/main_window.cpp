/*
 * Main window and list view: CMainFrame builds the menus and runs each command through the
 * Session, then refreshes the list, re-enables commands for the new state and shows the message
 * the command returned. CTidewatchView shows the session's PageList in a list control that asks
 * for each cell's text through cellText, by displayed row; a column click sorts the PageList and
 * only redraws. Closing with unsaved edits asks whether to store them first.
 */
#include "tidewatch/win/main_window.h"

#include <algorithm>
#include <filesystem>

#include "formats/fileio.h"
#include "tidewatch/win/about_box.h"
#include "winui/dialogs.h"
#include "winui/text.h"

namespace tidewatch::win {

namespace {

constexpr const char* kTitle = "Tidewatch v1.05(Build 1213) - Vellumry";
constexpr const char* kProgram = "Tidewatch";
// Fixed ids, so UpdateCommands can enable and disable these items by id.
constexpr int kAttach = 57601, kDetach = 32773, kStore = 32809, kLoadFixData = 32818, kSaveFixData = 32819;
// Must match the position of "修改" in the menu bar that BuildMenu builds.
constexpr int kEditMenu = 1;  // "修改", by position
// Ctrl+Alt+M brings the window to the front from any program.
constexpr WPARAM kHotKey = MAKEWORD('M', HOTKEYF_CONTROL | HOTKEYF_ALT);
constexpr const char* kStoreQuestion = "修改还没有写入游戏。退出前先保存修改吗？";

// The folder of the program's own executable (UTF-8), where its tables and FixData.dat are.
std::string ProgramDir() {
  wchar_t path[MAX_PATH * 2];
  const DWORD n = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
  // A truncated path gives an empty folder, and Session then uses the bare FixData file name.
  if (n == 0 || n >= std::size(path)) return {};
  return formats::PathToUtf8(std::filesystem::path(path).parent_path());
}

}  // namespace

CTidewatchView::CTidewatchView(winui::Window& parent, model::Session& session)
    : session_(session), list_(parent, winui::Rect{0, 0, 800, 540}) {
  list_.SetName("ListView_Page");
  list_.cellText = [this](int row, int column) -> std::string_view {
    auto& list = session_.List();
    // The control may ask for cells while the row count is still changing, so out-of-range
    // requests get an empty text.
    if (row < 0 || column < 0 || static_cast<size_t>(row) >= list.RowCount() ||
        static_cast<size_t>(column) >= list.ColumnCount())
      return {};
    return list.Text(static_cast<size_t>(row), static_cast<size_t>(column));
  };
  list_.onColumnClick = [this](int column) { SortBy(column); };
}

void CTidewatchView::ShowList() {
  auto& list = session_.List();
  list_.SetRedraw(false);
  // The row count goes to 0 before the columns change, so no cell of the old layout is asked for
  // under the new columns.
  list_.SetRowCount(0);
  const int digit = list_.DigitWidth();
  std::vector<winui::Column> columns;
  for (size_t c = 0; c < list.ColumnCount(); ++c) {
    // In digit widths: a header "名称" gives 4 + 2 = 6; with a widest text of 10 and a digit 7
    // pixels wide, the column gets 10 * 7 + 16 = 86.
    const int width = std::max(list.HeaderWidth(c), list.TextWidth(c)) * digit + 16;
    columns.push_back({std::string(list.Header(c)), width, list.NumericColumn(c)});
  }
  list_.SetColumns(columns);
  list_.SetRowCount(list.RowCount());
  list_.SetRedraw(true);
}

void CTidewatchView::SortBy(int column) {
  if (column < 0) return;
  session_.List().SortBy(static_cast<size_t>(column));
  // Sorting changes only which record each row shows, so the row count stays and a full redraw is
  // enough.
  list_.RedrawAll();
}

CMainFrame::CMainFrame()
    : FrameWindow(L"CMainFrame", kTitle, winui::Rect{CW_USEDEFAULT, CW_USEDEFAULT, 900, 620}),
      session_(process_, ProgramDir()) {
  BuildMenu();
  view_ = std::make_unique<CTidewatchView>(*this, session_);
  UpdateCommands();
  // The hotkey is set once the window exists, since WM_SETHOTKEY is sent to its handle.
  onFirstShow = [this] { SendMessageW(hwnd_, WM_SETHOTKEY, kHotKey, 0); };
  onCloseQuery = [this] { return MayClose(); };
}

void CMainFrame::BuildMenu() {
  using winui::MenuItem;
  std::vector<MenuItem> pages;
  for (int page = 0; page < model::kPageCount; ++page) {
    const model::PageDef& def = model::kPageCatalogue[page];
    // Pages without a command get no menu item.
    if (def.command == 0) continue;
    if (page == 14 || page == 26) pages.push_back(MenuItem::Separator());
    pages.push_back(MenuItem(def.menuText, [this, page] { ShowPage(page); }).WithId(def.command));
  }
  Menu().Attach(*this, {
                           {"文件",
                            {MenuItem("Attatch to San10", [this] { Attach(); }, "Ctrl+O").WithId(kAttach),
                             MenuItem("Dettach from San10", [this] { Detach(); }).WithId(kDetach),
                             MenuItem("保存修改", [this] { Store(); }).WithId(kStore),
                             MenuItem::Separator(),
                             {"退出", [this] { PostMessageW(hwnd_, WM_CLOSE, 0, 0); }}}},
                           {"修改", pages},
                           {"补丁",
                            {MenuItem("LoadFixData", [this] { LoadFixData(); }).WithId(kLoadFixData),
                             MenuItem("SaveFixData", [this] { SaveFixData(); }).WithId(kSaveFixData)}},
                           {"帮助", {{"关于Tidewatch...", [this] { About(); }}}},
                       });
}

void CMainFrame::UpdateCommands() {
  const bool attached = session_.Attached();
  // Page commands work only while attached; storing only while the session holds unsaved edits.
  Menu().SetTopEnabled(kEditMenu, attached);
  for (const model::PageDef& def : model::kPageCatalogue)
    if (def.command != 0) Menu().SetEnabled(def.command, attached);
  Menu().SetEnabled(kStore, session_.Modified());
  Menu().SetEnabled(kLoadFixData, attached);
  Menu().SetEnabled(kSaveFixData, attached);
}

void CMainFrame::Message(const std::string& text) {
  // An empty message means the command succeeded and nothing is shown.
  if (!text.empty()) winui::ShowMessage(hwnd_, text, kProgram, MB_OK);
}

void CMainFrame::Attach() {
  const std::string message = session_.Attach();
  view_->ShowList();
  UpdateCommands();
  Message(message);
}

void CMainFrame::Detach() {
  const std::string message = session_.Detach();
  view_->ShowList();
  UpdateCommands();
  Message(message);
}

void CMainFrame::Store() {
  const std::string message = session_.Store();
  UpdateCommands();
  Message(message);
}

void CMainFrame::ShowPage(int page) {
  // Reading a page can take a while, so the wait cursor shows until the next cursor update.
  SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  session_.ShowPage(page);
  view_->ShowList();
  UpdateCommands();
}

void CMainFrame::LoadFixData() {
  const std::string message = session_.LoadFixData();
  view_->ShowList();
  // Commands are not updated here, because loading FixData changes neither the attach state nor
  // the modified flag.
  Message(message);
}

void CMainFrame::SaveFixData() { Message(session_.SaveFixData()); }

void CMainFrame::About() { ShowAboutBox(hwnd_); }

bool CMainFrame::MayClose() {
  if (!session_.Modified()) return true;
  const int answer = winui::ShowMessage(hwnd_, kStoreQuestion, kProgram, MB_YESNOCANCEL | MB_ICONQUESTION);
  // No closes and discards the edits; Cancel, or any other answer, keeps the window open.
  if (answer == IDNO) return true;
  if (answer != IDYES) return false;
  Store();
  // Closes only once the edits are in the game (a refused or failed store keeps the window).
  return !session_.Modified();
}

LRESULT CMainFrame::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_SIZE && view_) {
    // lp holds the new client size in pixels; Unscale by the window's DPI turns it into the units
    // that winui::Rect takes.
    view_->Move(winui::Rect{0, 0, winui::Unscale(LOWORD(lp), Dpi()), winui::Unscale(HIWORD(lp), Dpi())});
    return 0;
  }
  return FrameWindow::HandleMessage(msg, wp, lp);
}

}  // namespace tidewatch::win
