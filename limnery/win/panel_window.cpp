/*
 * Builds the historical panel, a tool window owned by the main window. It has one row per model
 * row, each with a read-only file name and five buttons calling that row's Row commands, plus Save
 * All and Close All under the rows. Every button goes through Run, which runs the command and then
 * refreshes the main window, which in turn calls this Refresh to show the row names. Closing the
 * panel only hides it; the main window shows it again and places it with PlaceBelowOwner.
 */
#include "limnery/win/panel_window.h"

#include "limnery/win/main_window.h"

#include <algorithm>

namespace limnery::win {

namespace {

constexpr const char* kRowLabels[model::kRows] = {"大头像:", "小头像:", "微头像:"};
constexpr const char* kRowLetters[model::kRows] = {"L", "S", "T"};

constexpr int kRowTop = 14;
constexpr int kRowStep = 36;
constexpr int kLabelWidth = 56;
constexpr int kNameLeft = 8 + kLabelWidth;
constexpr int kNameWidth = 300;
constexpr int kButtonLeft = kNameLeft + kNameWidth + 10;
constexpr int kButtonWidth = 62;
constexpr int kButtonStep = kButtonWidth + 6;
constexpr int kButtonHeight = 26;
// kButtonLeft is 64 + 300 + 10 = 374, so the width is 374 + 5 * 68 + 8 = 722.
constexpr int kWidth = kButtonLeft + 5 * kButtonStep + 8;
// 14 + 3 * 36 + 26 + 14 = 162: three rows, then the row of wide buttons and a margin.
constexpr int kHeight = kRowTop + 3 * kRowStep + kButtonHeight + 14;

struct Column {
  const char* caption;
  const char* name;  // btnL<name>, btnS<name>, btnT<name>
};
// The column order must match the order of the actions built for each row.
constexpr Column kColumns[] = {{"新建", "New"}, {"打开", "Open"}, {"保存", "Save"}, {"另存为", "SaveAs"}, {"关闭", "Close"}};

}  // namespace

TfrmPanel::TfrmPanel(TfrmMain& main) : main_(main) {
  // Fixed border; created hidden, shown by the main window.
  CreateWindowObject(L"TfrmPanel", "史实面板", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN,
                     WS_EX_CONTROLPARENT | WS_EX_TOOLWINDOW, winui::Rect{0, 0, kWidth, kHeight}, main.Handle());
  RECT window, client;
  GetWindowRect(hwnd_, &window);
  GetClientRect(hwnd_, &client);
  SetWindowPos(hwnd_, nullptr, 0, 0, Px(kWidth) + (window.right - window.left) - client.right,
               Px(kHeight) + (window.bottom - window.top) - client.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

  // The lambdas keep this reference. The main window owns both editor_ and panel_, and panel_ is
  // declared later, so the panel is destroyed first.
  model::PortraitEditor& editor = main.Editor();
  for (int row = 0; row < model::kRows; ++row) {
    const int top = kRowTop + row * kRowStep;
    controls_.push_back(std::make_unique<winui::Label>(*this, kRowLabels[row], winui::Rect{8, top + 5, kLabelWidth, 18}));
    auto& name = names_[static_cast<size_t>(row)];
    name = std::make_unique<winui::Edit>(*this, winui::Rect{kNameLeft, top + 2, kNameWidth, 22}, ES_READONLY);
    name->SetName(std::string("edt") + kRowLetters[row] + "FileName");
    const std::function<void()> actions[] = {
        [&editor, row] { editor.RowNew(row); },  [&editor, row] { editor.RowOpen(row); },
        [&editor, row] { editor.RowSave(row); }, [&editor, row] { editor.RowSaveAs(row); },
        [&editor, row] { editor.RowClose(row); },
    };
    for (int c = 0; c < 5; ++c) {
      auto button = std::make_unique<winui::Button>(
          *this, kColumns[c].caption, winui::Rect{kButtonLeft + c * kButtonStep, top, kButtonWidth, kButtonHeight});
      button->SetName(std::string("btn") + kRowLetters[row] + kColumns[c].name);
      // Each button keeps its own copy of its column's action.
      button->onClick = [this, action = actions[c]] { Run(action); };
      controls_.push_back(std::move(button));
    }
  }
  const int bottom = kRowTop + model::kRows * kRowStep;
  // The two wider buttons end where the rows' last buttons end.
  constexpr int kWideWidth = kButtonWidth + 20;
  // 374 + 4 * 68 + 62 = 708, the right edge of each row's last button.
  constexpr int kRowsRight = kButtonLeft + 4 * kButtonStep + kButtonWidth;
  auto all = [&](const char* caption, const char* name, int fromRight, std::function<void()> action) {
    // fromRight 1 gives 708 - 82 = 626; fromRight 2 gives 708 - 164 - 6 = 538, ending 6 pixels
    // before the other.
    const int left = kRowsRight - fromRight * kWideWidth - (fromRight - 1) * 6;
    auto button = std::make_unique<winui::Button>(*this, caption,
                                                  winui::Rect{left, bottom, kWideWidth, kButtonHeight});
    button->SetName(name);
    button->onClick = [this, action = std::move(action)] { Run(action); };
    controls_.push_back(std::move(button));
  };
  all("保存所有", "btnSaveAll", 2, [&editor] { editor.SaveAll(); });
  all("关闭所有", "btnCloseAll", 1, [&editor] { editor.CloseAll(); });
  PlaceBelowOwner();
}

void TfrmPanel::PlaceBelowOwner() {
  // Below the main window, covering nothing of it, as far as the screen allows.
  RECT owner, self, area;
  GetWindowRect(main_.Handle(), &owner);
  GetWindowRect(hwnd_, &self);
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  // The panel goes 4 pixels below the owner, but no lower than lets it fit above the work area's
  // bottom.
  const int top = std::min<int>(owner.bottom + 4, area.bottom - (self.bottom - self.top));
  // The panel is aligned with the owner's left edge, and max keeps its top inside the work area
  // when it cannot fit below.
  SetWindowPos(hwnd_, nullptr, owner.left, std::max<int>(area.top, top), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TfrmPanel::Run(const std::function<void()>& command) {
  command();
  // The main window's Refresh also refreshes this panel.
  main_.Refresh();
}

void TfrmPanel::Refresh() {
  for (int row = 0; row < model::kRows; ++row)
    names_[static_cast<size_t>(row)]->SetText(main_.Editor().RowName(row));
}

LRESULT TfrmPanel::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_CLOSE) {
    // The panel is hidden rather than destroyed, because the main window keeps it and shows it
    // again.
    Show(false);
    return 0;
  }
  return Window::HandleMessage(msg, wp, lp);
}

}  // namespace limnery::win
