/*
 * Builds the editor's frame, 800 by 600 at the system's default position, with a file menu and a
 * help menu. Items carry numeric command ids; only the exit item has a handler here, and it posts
 * WM_CLOSE so closing follows the window's normal close path.
 */
#include "tessaline/win/main_window.h"

namespace tessaline::win {

TessalineFrame::TessalineFrame()
    : FrameWindow(L"TESSALINE", "Tessaline1.13全球版", winui::Rect{CW_USEDEFAULT, CW_USEDEFAULT, 800, 600}) {
  Menu().Attach(*this, {
                           {"文件(&F)",
                            {winui::MenuItem("打開存檔").WithId(130), winui::MenuItem("重新装载").WithId(142),
                             winui::MenuItem("保存存檔").WithId(131), winui::MenuItem::Separator(),
                             winui::MenuItem("退出(&X)", [this] { PostMessageW(hwnd_, WM_CLOSE, 0, 0); }).WithId(105)}},
                           {"幫助(&H)",
                            {winui::MenuItem("關於(&A)...").WithId(104), winui::MenuItem::Separator(),
                             winui::MenuItem("設置邊框可調整").WithId(143),
                             winui::MenuItem("調整顯示字體...").WithId(146), winui::MenuItem("设置...").WithId(149)}},
                       });
}

}  // namespace tessaline::win
