#include "rosterkin/win/main_window.h"

namespace rosterkin::win {

TForm_Main::TForm_Main()
    : FrameWindow(L"TForm_Main", "Rosterkin V1.6 三国志X新武将修改器",
                  winui::Rect{CW_USEDEFAULT, CW_USEDEFAULT, 720, 540}) {
  Menu().Attach(*this, {
                           {"文件(&F)",
                            {{"打开新武将档(&O)"},
                             {"重新载入(&R)"},
                             {"保存新武将档(&S)"},
                             winui::MenuItem::Separator(),
                             {"退出(&X)", [this] { PostMessageW(hwnd_, WM_CLOSE, 0, 0); }}}},
                           {"设置路径(&D)", {{"选择三国志X安装目录(&I)"}}},
                           {"关于(&A)", {{"帮助(&H)"}}},
                       });
}

}  // namespace rosterkin::win
