#include "tidewatch/win/main_window.h"

namespace tidewatch::win {

CMainFrame::CMainFrame()
    : FrameWindow(L"CMainFrame", "Tidewatch v1.05(Build 1213) - Vellumry",
                  winui::Rect{CW_USEDEFAULT, CW_USEDEFAULT, 820, 600}) {
  Menu().Attach(*this, {
                           {"文件",
                            {winui::MenuItem("Attatch to San10", nullptr, "Ctrl+O").WithId(57601),
                             winui::MenuItem("Dettach from San10").WithId(32773),
                             winui::MenuItem("保存修改").WithId(32809).Disabled(),
                             winui::MenuItem::Separator(),
                             {"退出", [this] { PostMessageW(hwnd_, WM_CLOSE, 0, 0); }}}},
                           {"修改", {winui::MenuItem("全局信息").WithId(32772)}},
                           {"补丁", {winui::MenuItem("武将不死").WithId(32776)}},
                           {"帮助", {{"关于Tidewatch..."}}},
                       });
  Menu().SetTopEnabled(1, false);
}

}  // namespace tidewatch::win
