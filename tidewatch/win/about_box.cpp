/*
 * Shows the modal "About Tidewatch" box: AboutBox builds its window and controls in the
 * constructor, and ShowAboutBox keeps it on the stack while winui::RunModal runs it against the
 * owner. The OK button, Enter and Escape all go through Close, which posts WM_CLOSE; HandleMessage
 * then destroys the window instead of passing the message on.
 */
#include "tidewatch/win/about_box.h"

#include <memory>
#include <vector>

#include "winui/app.h"
#include "winui/controls.h"
#include "winui/font.h"

namespace tidewatch::win {

namespace {

class AboutBox : public winui::Window {
 public:
  explicit AboutBox(HWND owner) {
    CreateWindowObject(L"TidewatchAbout", "About Tidewatch", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                       WS_EX_DLGMODALFRAME, winui::Rect{0, 0, 360, 150}, owner);
    icon_ = std::make_unique<winui::Label>(*this, "", winui::Rect{20, 20, 32, 32}, SS_ICON);
    // Icon resource 1 of the running executable.
    SendMessageW(icon_->Handle(), STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1))),
                 0);
    name_ = std::make_unique<winui::Label>(*this, "Tidewatch 1.05 (Build 1213)", winui::Rect{70, 20, 270, 20});
    name_->SetFont(winui::BoldFont());
    credits_ = std::make_unique<winui::Label>(*this, "Vellumry 编辑器套件：三国志X 实时内存修改与补丁",
                                              winui::Rect{70, 46, 270, 20});
    ok_ = std::make_unique<winui::Button>(*this, "OK", winui::Rect{260, 84, 80, 26}, BS_DEFPUSHBUTTON);
    ok_->onClick = [this] { Close(); };
    // IDOK and IDCANCEL are what Enter and Escape send in a dialog-framed window.
    OnCommandId(IDOK, [this] { Close(); });
    OnCommandId(IDCANCEL, [this] { Close(); });
    winui::CenterOn(hwnd_, owner);
  }

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
    if (msg == WM_CLOSE) {
      // Returns 0 so the base class never sees WM_CLOSE.
      DestroyWindow(hwnd_);
      return 0;
    }
    return Window::HandleMessage(msg, wp, lp);
  }

 private:
  // Posting defers the destruction until the handler that called Close has returned.
  void Close() { PostMessageW(hwnd_, WM_CLOSE, 0, 0); }
  std::unique_ptr<winui::Label> icon_, name_, credits_;
  std::unique_ptr<winui::Button> ok_;
};

}  // namespace

void ShowAboutBox(HWND owner) {
  AboutBox box(owner);
  SetFocus(box.Handle());
  winui::RunModal(box, owner);
}

}  // namespace tidewatch::win
