#include "limnery/win/main_window.h"

namespace limnery::win {

TfrmMain::TfrmMain()
    : FrameWindow(L"TfrmMain", "Limnery - [未命名.s10]", winui::Rect{CW_USEDEFAULT, CW_USEDEFAULT, 900, 620}) {
  Menu().Attach(
      *this,
      {
          {"文件(&F)",
           {{"新建(&N)"},
            {"打开(&O)..."},
            {"保存(&S)"},
            {"另存为(&A)..."},
            {"关闭(&C)"},
            winui::MenuItem::Separator(),
            {"退出(&X)", [this] { PostMessageW(hwnd_, WM_CLOSE, 0, 0); }}}},
          {"编辑(&E)",
           {{"导入(&I)..."},
            winui::MenuItem("导出(&E)...").WithId(0).Disabled(),
            {"删除(&D)..."},
            winui::MenuItem::Separator(),
            winui::MenuItem("追加头像(&A)").Checked().Radio(),
            winui::MenuItem("史实头像(&H)").Radio()}},
          {"显示(&V)", {winui::MenuItem("史实面板(&H)").WithId(0).Disabled(), winui::MenuItem("固定边框").Checked()}},
          {"选项(&O)", {{"保存空白头像(&I)"}}},
          {"帮助(&H)", {{"关于(&A)..."}}},
      });
}

}  // namespace limnery::win
