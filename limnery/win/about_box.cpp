/*
 * Builds and runs the modal about box. The constructor creates the popup window and resizes it so
 * its client area is kWidth by kHeight scaled pixels. It then adds the labels and the OK button,
 * all owned by controls_, and maps IDOK and IDCANCEL to Close. ShowModal builds the box on its own
 * stack, focuses the button and runs the modal loop. Close only posts WM_CLOSE, and HandleMessage
 * answers that message by destroying the window.
 */
#include "limnery/win/about_box.h"

#include <shellapi.h>

#include "limnery/model/messages.h"
#include "winui/app.h"
#include "winui/font.h"
#include "winui/text.h"

namespace limnery::win {

namespace {

constexpr int kWidth = 420;
constexpr int kHeight = 236;
constexpr int kTextLeft = 20;
// 420 - 2 * 20 = 380: every label is centred in the same 380-pixel column.
constexpr int kTextWidth = kWidth - 2 * kTextLeft;
// Where the players of the game meet; the link opens it in the browser.
constexpr const char* kForum = "https://vellumry.example/forum";

}  // namespace

TfrmAbout::TfrmAbout(HWND owner) {
  CreateWindowObject(L"TfrmAbout", "关于 Limnery", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                     WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, winui::Rect{0, 0, kWidth, kHeight}, owner);
  RECT window, client;
  GetWindowRect(hwnd_, &window);
  GetClientRect(hwnd_, &client);
  // The frame's thickness is the measured difference between window and client sizes, so the
  // window grows by exactly that much. If the window is 16 wider than its client, the width
  // becomes Px(420) + 16.
  SetWindowPos(hwnd_, nullptr, 0, 0, Px(kWidth) + (window.right - window.left) - client.right,
               Px(kHeight) + (window.bottom - window.top) - client.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

  auto product = std::make_unique<winui::Label>(
      *this, std::string(model::kProgram) + "  " + model::kVersion, winui::Rect{kTextLeft, 16, kTextWidth, 20}, SS_CENTER);
  product->SetFont(winui::BoldFont());
  product->SetTextColor(RGB(0, 0, 160));
  controls_.push_back(std::move(product));
  controls_.push_back(std::make_unique<winui::Label>(*this, "三国志X 头像编辑器 —— Vellumry 编辑器套件",
                                                     winui::Rect{kTextLeft, 44, kTextWidth, 18}, SS_CENTER));
  auto link = std::make_unique<winui::Label>(*this, kForum, winui::Rect{kTextLeft, 70, kTextWidth, 18}, SS_CENTER);
  link->SetTextColor(RGB(0, 0, 255));
  // The lambda captures nothing because kForum is a constant; ShellExecuteW needs the address
  // widened to UTF-16.
  link->onClick = [] { ShellExecuteW(nullptr, L"open", winui::Widen(kForum).c_str(), nullptr, nullptr, SW_SHOWNORMAL); };
  controls_.push_back(std::move(link));
  controls_.push_back(std::make_unique<winui::Label>(*this, model::kNotice, winui::Rect{kTextLeft, 104, kTextWidth, 60}));
  auto ok = std::make_unique<winui::Button>(*this, "确定", winui::Rect{(kWidth - 88) / 2, kHeight - 44, 88, 28},
                                            BS_DEFPUSHBUTTON);
  ok->SetName("Button1");
  // The button and the IDOK/IDCANCEL commands all end in the same Close.
  ok->onClick = [this] { Close(); };
  controls_.push_back(std::move(ok));
  OnCommandId(IDOK, [this] { Close(); });
  OnCommandId(IDCANCEL, [this] { Close(); });
  winui::CenterOn(hwnd_, owner);
}

void TfrmAbout::ShowModal(HWND owner) {
  TfrmAbout box(owner);
  // The OK button was pushed last, so controls_.back() is it and focus starts there.
  SetFocus(box.controls_.back()->Handle());
  // The box is a local, so it is destroyed as soon as RunModal returns.
  winui::RunModal(box, owner);
}

// Posting defers the destruction until the current click handler has returned.
void TfrmAbout::Close() { PostMessageW(hwnd_, WM_CLOSE, 0, 0); }

LRESULT TfrmAbout::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_CLOSE) {
    DestroyWindow(hwnd_);
    return 0;
  }
  return Window::HandleMessage(msg, wp, lp);
}

}  // namespace limnery::win
