#include "quillmere/win/main_window.h"

#include "quillmere/win/help_window.h"
#include "quillmere/win/install_dir_window.h"
#include "winui/dialogs.h"

namespace quillmere {

namespace {
const char* const kPageTitles[] = {" 玩家武将修改 ", "   武将查找   ", "   武将修改   ", "  宝物修改  ",
                                   "  城市修改   ",  "势力&&军团",     "部队&&军势",     "  地域修改  "};
}  // namespace

TForm_Main::TForm_Main()
    : FrameWindow(L"TForm_Main", kProductCaption, winui::Rect{CW_USEDEFAULT, CW_USEDEFAULT, 760, 560}) {
  BuildMenu();
  pages_ = std::make_unique<winui::TabControl>(*this, winui::Rect{4, 4, 744, 500});
  for (const char* title : kPageTitles) pages_->AddPage(title);
  pages_->Select(0);
  onFirstShow = [this] {
    UseInstallDir(FindInstallDir(hwnd_));
    TForm_Help::ShowModal(hwnd_);
  };
}

void TForm_Main::BuildMenu() {
  using winui::MenuItem;
  Menu().Attach(*this, {
                           {"文件(&F)",
                            {{"打开存档或剧本(&O)", [this] { OpenFile(); }, "Ctrl+O"},
                             {"重新载入(&R)", [this] { ReloadFile(); }, "Ctrl+R"},
                             {"保存修改(&S)", [this] { SaveFile(); }, "Ctrl+S"},
                             MenuItem::Separator(),
                             {"退出(&X)", [this] { PostMessageW(hwnd_, WM_CLOSE, 0, 0); }, "Ctrl+X"}}},
                           {"目录(&D)", {{"设置安装目录(&I)", [this] { SetInstallDir(); }}}},
                           {"关于(&A)", {{"关于 Quillmere(&H)", [this] { TForm_Help::ShowModal(hwnd_); }, "Ctrl+H"}}},
                       });
}

void TForm_Main::Message(const std::string& text) { winui::ShowMessage(hwnd_, text, "Quillmere"); }

void TForm_Main::OpenFile() {
  winui::FileDialogOptions options;
  options.filter = kOpenFilter;
  auto path = winui::OpenFileDialog(hwnd_, options);
  if (!path) return;
  Follow(session_.Open(*path));
}

void TForm_Main::ReloadFile() {
  Follow(session_.Reload());
  pages_->Select(0);
}

void TForm_Main::SaveFile() { Follow(session_.Store()); }

void TForm_Main::Follow(const Outcome& outcome) {
  switch (outcome.next) {
    case Outcome::Next::AskForFile:
      Message(kNoFileMessage);
      OpenFile();
      return;
    case Outcome::Next::ShowError:
      Message(outcome.message);
      return;
    case Outcome::Next::Done:
      break;
  }
  for (const auto& warning : outcome.warnings) Message(warning);
  if (outcome.refreshPages) RefreshAll();
  SetText(session_.Caption(Text()));
}

void TForm_Main::RefreshAll() {
  // The pages rebuild their lists from the document here as they are added.
}

void TForm_Main::SetInstallDir() {
  std::string folder = ChooseInstallDir(hwnd_);
  if (folder.empty()) {
    Message(kNoFolderChosen);
    return;
  }
  UseInstallDir(folder);
}

void TForm_Main::UseInstallDir(const std::string& folder) {
  installDir_ = folder;
  archives_ = ArchivesIn(folder);
}

}  // namespace quillmere
