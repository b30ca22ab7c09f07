#include "bellwort/win/about.h"

#include <memory>
#include <vector>

#include "winui/app.h"
#include "winui/controls.h"
#include "winui/font.h"

namespace bellwort::win {

namespace {

class TAbout final : public winui::Window {
 public:
  explicit TAbout(HWND owner) {
    CreateWindowObject(L"TAbout", "關於", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME,
                       winui::Rect{0, 0, 320, 230}, owner);
    auto icon = std::make_unique<winui::Label>(*this, "", winui::Rect{20, 20, 48, 48}, SS_ICON);
    SendMessageW(icon->Handle(), STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1))), 0);
    controls_.push_back(std::move(icon));
    auto product = std::make_unique<winui::Label>(*this, "Bellwort\n兼容\n普通版V1.00", winui::Rect{84, 18, 210, 54});
    product->SetFont(winui::BoldFont());
    product->SetName("ProductName");
    controls_.push_back(std::move(product));
    auto version = std::make_unique<winui::Label>(*this, "版本V1.2.6 (繁體版存檔)", winui::Rect{84, 80, 210, 20});
    version->SetName("Version");
    controls_.push_back(std::move(version));
    controls_.push_back(
        std::make_unique<winui::Label>(*this, "三國志X繁體中文版儲存檔編輯器\nVellumry 編輯器套件", winui::Rect{20, 114, 280, 36}));
    auto ok = std::make_unique<winui::Button>(*this, "OK", winui::Rect{118, 160, 84, 28}, BS_DEFPUSHBUTTON);
    ok->SetName("OKButton");
    ok->onClick = [this] { DestroyWindow(hwnd_); };
    controls_.push_back(std::move(ok));
    OnCommandId(IDCANCEL, [this] { DestroyWindow(hwnd_); });
    winui::CenterOn(hwnd_, owner);
  }

 private:
  std::vector<std::unique_ptr<winui::Control>> controls_;
};

}  // namespace

void ShowAbout(HWND owner) {
  TAbout about(owner);
  winui::RunModal(about, owner);
}

}  // namespace bellwort::win
