#include "quillmere/win/main_window.h"

namespace quillmere {

namespace {
constexpr const char* kProductCaption = "Quillmere V0.9.8f 三国志X存档修改器";
const char* const kPageTitles[] = {" 玩家武将修改 ", "   武将查找   ", "   武将修改   ", "  宝物修改  ",
                                   "  城市修改   ",  "势力&&军团",     "部队&&军势",     "  地域修改  "};
}  // namespace

TForm_Main::TForm_Main()
    : FrameWindow(L"TForm_Main", kProductCaption, winui::Rect{CW_USEDEFAULT, CW_USEDEFAULT, 760, 560}) {
  BuildMenu();
  pages_ = std::make_unique<winui::TabControl>(*this, winui::Rect{4, 4, 744, 500});
  for (const char* title : kPageTitles) pages_->AddPage(title);
  pages_->Select(0);
}

void TForm_Main::BuildMenu() {
  Menu().Attach(*this, {
                           {"文件(&F)",
                            {{"打开存档或剧本(&O)", nullptr, "Ctrl+O"},
                             {"重新载入(&R)", nullptr, "Ctrl+R"},
                             {"保存修改(&S)", nullptr, "Ctrl+S"},
                             winui::MenuItem::Separator(),
                             {"退出(&X)", [this] { PostMessageW(hwnd_, WM_CLOSE, 0, 0); }, "Ctrl+X"}}},
                           {"目录(&D)", {{"设置安装目录(&I)"}}},
                           {"关于(&A)", {{"关于 Quillmere(&H)", nullptr, "Ctrl+H"}}},
                       });
}

}  // namespace quillmere
