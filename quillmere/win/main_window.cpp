#include "quillmere/win/main_window.h"

#include <utility>

#include "formats/grp/face_number.h"
#include "quillmere/model/pick.h"
#include "quillmere/win/help_window.h"
#include "quillmere/win/install_dir_window.h"
#include "quillmere/win/pic_window.h"
#include "winui/dialogs.h"

namespace quillmere {

namespace {
const char* const kPageTitles[] = {" 玩家武将修改 ", "   武将查找   ", "   武将修改   ", "  宝物修改  ",
                                   "  城市修改   ",  "势力&&军团",     "部队&&军势",     "  地域修改  "};
}  // namespace

TForm_Main::TForm_Main()
    : FrameWindow(L"TForm_Main", kProductCaption, winui::Rect{CW_USEDEFAULT, CW_USEDEFAULT, 920, 680}) {
  editor_.message = [this](const std::string& text) { Message(text); };
  editor_.showPage = [this](int page) { pages_->Select(page); };
  editor_.startPick = [this](int mode) { StartPick(mode); };
  editor_.renamed = [this](const std::vector<int>& officers) { Renamed(officers); };
  editor_.drawFace = [this](winui::ImageBox& box, int face) { DrawFace(box, portraits_.Archives(), face); };
  editor_.chooseFace = [this](int) -> std::optional<int> {
    int index = ShowFacePicker(hwnd_, portraits_);
    if (index < 0) return std::nullopt;
    return formats::grp::FaceNumber(index);
  };
  editor_.RebuildLists();
  BuildMenu();
  BuildPages();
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

void TForm_Main::BuildPages() {
  pages_ = std::make_unique<winui::TabControl>(*this, winui::Rect{4, 4, 900, 612});
  for (const char* title : kPageTitles) pages_->AddPage(title);
  playerPage_ = std::make_unique<PlayerPageView>(pages_->Page(kPlayerPage), editor_);
  searchPage_ = std::make_unique<SearchPageView>(pages_->Page(kSearchPage), editor_);
  officerPage_ = std::make_unique<OfficerPageView>(pages_->Page(kOfficerPage), editor_);
  searchPage_->onGo = [this] { Go(); };
  officerPage_->onChooseOfficer = [this](int officer) {
    editor_.session.Pages().CurPrsn = officer;
    searchPage_->SelectOnly(officer);
    OnPageShown(kOfficerPage);
  };
  pages_->onSelect = [this](int page) { OnPageShown(page); };
  searchPage_->Rebuild();
  pages_->Select(kPlayerPage);
}

void TForm_Main::Message(const std::string& text) { winui::ShowMessage(hwnd_, text, "Quillmere"); }

void TForm_Main::OpenFile() {
  winui::FileDialogOptions options;
  options.filter = kOpenFilter;
  auto path = winui::OpenFileDialog(hwnd_, options);
  if (!path) return;
  Follow(editor_.session.Open(*path));
}

void TForm_Main::ReloadFile() {
  Follow(editor_.session.Reload());
  pages_->Select(kPlayerPage);
}

void TForm_Main::SaveFile() { Follow(editor_.session.Store()); }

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
  SetText(editor_.session.Caption(Text()));
}

void TForm_Main::RefreshAll() {
  editor_.names.Refresh(editor_.session.Doc());
  editor_.RebuildLists();
  playerPage_->FillNames();
  officerPage_->FillLists();
  searchPage_->Rebuild();
  searchPage_->SelectOnly(editor_.session.Pages().CurPrsn);
  editor_.session.Pages().SelectOfficers({editor_.session.Pages().CurPrsn});
  officerPage_->Show();
  playerPage_->Show();
}

void TForm_Main::OnPageShown(int page) {
  auto& pages = editor_.session.Pages();
  if (page == kSearchPage) {
    searchPage_->UpdateForPick();
    return;
  }
  // Leaving the search page ends a pick; the officer page then keeps what it
  // shows (a picked relative has just arrived in it, or the pick was abandoned).
  bool pickPending = std::exchange(pages.PickMode, 0) != 0;
  searchPage_->UpdateForPick();
  if (page == kOfficerPage && !pickPending) {
    pages.SelectOfficers(searchPage_->SelectedOfficers());
    officerPage_->Show();
  }
}

void TForm_Main::StartPick(int mode) {
  editor_.session.Pages().PickMode = mode;
  pages_->Select(kSearchPage);
}

void TForm_Main::Go() {
  auto& pages = editor_.session.Pages();
  auto target = PickTargetOf(pages.PickMode);
  if (!target) {
    if (searchPage_->SelectedOfficers().empty()) return;
    pages_->Select(kOfficerPage);
    return;
  }
  auto officer = searchPage_->FirstSelectedOfficer();
  if (!officer) return;
  if (target->page == kOfficerPage) {
    officerPage_->ReceivePick(std::string(target->combo), *officer);
  } else if (target->page == kPlayerPage) {
    playerPage_->ReceivePick(*officer);
  }
  pages_->Select(target->page);
}

void TForm_Main::Renamed(const std::vector<int>& officers) {
  for (int n : officers) editor_.names.RefreshOne(editor_.session.Doc(), n);
  editor_.RebuildLists();
  officerPage_->RenameInLists(officers);
  playerPage_->FillNames();
  searchPage_->Rebuild();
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
  portraits_.Open(ArchivesIn(folder));
  // The faces on show come from the new folder at once.
  playerPage_->RedrawFace();
  officerPage_->RedrawFace();
}

}  // namespace quillmere
