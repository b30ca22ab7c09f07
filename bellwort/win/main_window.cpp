#include "bellwort/win/main_window.h"

namespace bellwort::win {

TEditSaveFile::TEditSaveFile()
    : FrameWindow(L"TEditSaveFile", "BellwortV1.2.6", winui::Rect{CW_USEDEFAULT, CW_USEDEFAULT, 700, 560}) {
  Menu().Attach(
      *this,
      {
          {"檔案 (&F)",
           {{"開啟檔案 (&O)"}, {"儲存檔案 (&S)"}, {"結束 (&E)", [this] { PostMessageW(hwnd_, WM_CLOSE, 0, 0); }}}},
          {"重新載入 (&R)"},
          {"設定 (&S)", {{"設定自動載入最後開啟檔案"}, {"備份儲存檔案"}}},
          {"關於 (&A)"},
      });
}

}  // namespace bellwort::win
