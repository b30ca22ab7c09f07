/*
 * Runs the editor's main window: a menu and a tab control whose eight pages are built only when
 * first shown or first needed. Pages talk back through callbacks set on workspace_, so messages,
 * page switches, picks, renames and list changes all land here and are passed on to whichever
 * pages are built. Open, reload and store return an Outcome, which Follow turns into dialogs and,
 * when done, a full refresh. A pick runs StartPick, then the search page's Go, which hands the
 * first selected officer to the page that asked.
 */
#include "quillmere/win/main_window.h"

#include <utility>

#include "formats/grp/face_number.h"
#include "quillmere/model/army_page.h"
#include "quillmere/model/pick.h"
#include "winui/dialogs.h"
#include "winui/face_picker.h"
#include "winui/install_dir_window.h"
#include "winui/welcome_box.h"

namespace quillmere::win {

namespace {

using model::kArmyPage;
using model::kCityPage;
using model::kForcePage;
using model::kFortPage;
using model::kItemPage;
using model::kOfficerPage;
using model::kPlayerPage;
using model::kSearchPage;
using model::Outcome;

// Default caption for every message box, and for notices whose caption is empty.
constexpr const char* kProgram = "Quillmere";

// BuildPages passes each title's index to BuildPage, which switches on the page constants, so this
// order must match them.
const char* const kPageTitles[] = {" 玩家武将修改 ", "   武将查找   ", "   武将修改   ", "  宝物修改  ",
                                   "  城市修改   ",  "势力&&军团",     "部队&&军势",     "  地域修改  "};

// Shown in the about box, both after the first show and from the About menu.
const winui::WelcomeLine kWelcome[] = {
    {"Quillmere  V 0.9.8f", RGB(0, 0, 160), true},
    {"三国志X存档修改器 —— Vellumry 编辑器套件"},
    {"支持三国志X中文版，并可将日文武将信息转为中文"},
    {"增加部分隐藏信息的修改，包括旗帜、健康、义理、性格、寿尽等"},
    {"姊妹工具：Rosterkin V1.6（新武将登录档修改）", RGB(0, 128, 0)},
    {"2004年11月2日"},
    {"。。。单击或安任意键进入修改。。。", RGB(192, 0, 0)},
};

}  // namespace

TForm_Main::TForm_Main()
    : FrameWindow(L"TForm_Main", model::kProductCaption, winui::Rect{CW_USEDEFAULT, CW_USEDEFAULT, 920, 680}) {
  workspace_.message = [this](const std::string& text) { Message(text); };
  workspace_.notice = [this](const model::Notice& notice) {
    winui::ShowMessage(hwnd_, notice.text, notice.caption.empty() ? kProgram : notice.caption);
  };
  workspace_.changed = [this](unsigned changes, const ListsBefore& before) { Changed(changes, before); };
  workspace_.showPage = [this](int page) { pages_->Select(page); };
  workspace_.startPick = [this](int mode) { StartPick(mode); };
  workspace_.renamed = [this](const std::vector<int>& officers) { Renamed(officers); };
  workspace_.drawFace = [this](winui::ImageBox& box, int face) { winui::DrawFace(box, portraits_.Archives(), face); };
  // The current face is not used. A negative picker index means nothing was picked; any other
  // index is turned into a face number by FaceNumber.
  workspace_.chooseFace = [this](int) -> std::optional<int> {
    int index = winui::ShowFacePicker(hwnd_, portraits_, kProgram);
    if (index < 0) return std::nullopt;
    return formats::grp::FaceNumber(index);
  };
  // The lists exist before any page is built, so the first page fills its boxes from them.
  workspace_.RebuildLists();
  BuildMenu();
  BuildPages();
  // The player page fills the window just after it first shows.
  onFirstShow = [this] {
    pages_->Select(kPlayerPage);
    // The player page is selected first, so it is already built when UseInstallDir redraws its
    // face.
    UseInstallDir(winui::FindInstallDir(hwnd_, kProgram));
    ShowWelcome();
  };
  // Returning false keeps the window open.
  onCloseQuery = [this] { return MayClose(); };
}

void TForm_Main::BuildMenu() {
  using winui::MenuItem;
  // Exit posts WM_CLOSE instead of closing directly, the same message the title bar's close button
  // sends.
  Menu().Attach(*this, {
                           {"文件(&F)",
                            {{"打开存档或剧本(&O)", [this] { OpenFile(); }, "Ctrl+O"},
                             {"重新载入(&R)", [this] { ReloadFile(); }, "Ctrl+R"},
                             {"保存修改(&S)", [this] { SaveFile(); }, "Ctrl+S"},
                             MenuItem::Separator(),
                             {"退出(&X)", [this] { PostMessageW(hwnd_, WM_CLOSE, 0, 0); }, "Ctrl+X"}}},
                           {"目录(&D)", {{"设置安装目录(&I)", [this] { SetInstallDir(); }}}},
                           {"关于(&A)", {{"关于 Quillmere(&H)", [this] { ShowWelcome(); }, "Ctrl+H"}}},
                       });
}

void TForm_Main::ShowWelcome() { winui::TForm_Help::ShowModal(hwnd_, "关于 Quillmere", kWelcome); }

void TForm_Main::BuildPages() {
  pages_ = std::make_unique<winui::TabControl>(*this, winui::Rect{4, 4, 900, 612});
  for (int page = 0; page < static_cast<int>(std::size(kPageTitles)); ++page)
    pages_->AddPage(kPageTitles[page], [this, page](winui::Panel& panel) { BuildPage(page, panel); });
  pages_->onSelect = [this](int page) { OnPageShown(page); };
}

void TForm_Main::BuildPage(int page, winui::Panel& panel) {
  auto& pages = workspace_.session.Pages();
  switch (page) {
    case kPlayerPage:
      playerPage_ = std::make_unique<PlayerPageView>(panel, workspace_);
      playerPage_->Show();
      break;
    case kSearchPage:
      searchPage_ = std::make_unique<SearchPageView>(panel, workspace_);
      searchPage_->onGo = [this] { Go(); };
      searchPage_->Rebuild();
      // Once a file is loaded, a newly built search page starts with just the current officer
      // selected.
      if (loaded_) searchPage_->SelectOnly(pages.CurPrsn);
      break;
    case kOfficerPage:
      officerPage_ = std::make_unique<OfficerPageView>(panel, workspace_);
      // Choosing in the page's own combo box makes that officer current and the only selection.
      // OnPageShown then runs with no pick pending, copies the selection back and shows the page.
      officerPage_->onChooseOfficer = [this](int officer) {
        workspace_.session.Pages().CurPrsn = officer;
        SearchPage().SelectOnly(officer);
        OnPageShown(kOfficerPage);
      };
      officerPage_->Show();
      break;
    case kItemPage:
      itemPage_ = std::make_unique<ItemPageView>(panel, workspace_);
      break;
    case kCityPage:
      cityPage_ = std::make_unique<CityPageView>(panel, workspace_);
      // The army page is built if needed, told the city, then brought up.
      cityPage_->onGoToUnits = [this](int city) {
        ArmyPage().ChooseCity(city);
        pages_->Select(kArmyPage);
      };
      break;
    case kForcePage:
      forcePage_ = std::make_unique<ForcePageView>(panel, workspace_);
      break;
    case kArmyPage:
      armyPage_ = std::make_unique<ArmyPageView>(panel, workspace_);
      break;
    case kFortPage:
      fortPage_ = std::make_unique<FortPageView>(panel, workspace_);
      break;
    default:
      break;
  }
}

PlayerPageView& TForm_Main::PlayerPage() {
  // Building the page runs BuildPage for it, which sets the pointer returned below.
  pages_->BuildPage(kPlayerPage);
  return *playerPage_;
}

SearchPageView& TForm_Main::SearchPage() {
  pages_->BuildPage(kSearchPage);
  return *searchPage_;
}

OfficerPageView& TForm_Main::OfficerPage() {
  pages_->BuildPage(kOfficerPage);
  return *officerPage_;
}

ArmyPageView& TForm_Main::ArmyPage() {
  pages_->BuildPage(kArmyPage);
  return *armyPage_;
}

void TForm_Main::Message(const std::string& text) {
  // Outcomes and results may carry an empty text, which shows nothing.
  if (!text.empty()) winui::ShowMessage(hwnd_, text, kProgram);
}

void TForm_Main::OpenFile() {
  winui::FileDialogOptions options;
  options.filter = model::kOpenFilter;
  auto path = winui::OpenFileDialog(hwnd_, options);
  // A cancelled dialog opens nothing.
  if (!path) return;
  Follow(workspace_.session.Open(*path));
}

void TForm_Main::ReloadFile() {
  Follow(workspace_.session.Reload());
  // The player page comes up after a reload, whatever the outcome.
  pages_->Select(kPlayerPage);
}

void TForm_Main::SaveFile() { Follow(workspace_.session.Store()); }

void TForm_Main::Follow(const Outcome& outcome) {
  // Only Done goes on to the warnings, the refresh and the caption; the other cases return after
  // their dialog.
  switch (outcome.next) {
    case Outcome::Next::AskForFile:
      Message(outcome.message);
      // The file chosen in the dialog is opened, and its outcome is followed in turn.
      OpenFile();
      return;
    case Outcome::Next::ShowError:
      Message(outcome.message);
      return;
    case Outcome::Next::Confirm:
      // No is the default button. Yes calls Store(true) and follows that outcome; No leaves
      // everything unstored.
      if (winui::ShowMessage(hwnd_, outcome.message, kProgram, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES)
        Follow(workspace_.session.Store(true));
      return;
    case Outcome::Next::Done:
      break;
  }
  for (const auto& warning : outcome.warnings) Message(warning);
  if (outcome.refreshPages) RefreshAll();
  // The session builds the caption from the current title text.
  SetText(workspace_.session.Caption(Text()));
}

bool TForm_Main::MayClose() {
  if (!workspace_.session.HasUnstoredChanges()) return true;
  const int answer = winui::ShowMessage(hwnd_, workspace_.session.UnstoredChangesQuestion(), kProgram,
                                        MB_YESNOCANCEL | MB_ICONQUESTION);
  // No closes without storing; Cancel, or any other answer, keeps the window.
  if (answer == IDNO) return true;
  if (answer != IDYES) return false;
  SaveFile();
  // Closes only once the changes are on disk (a refused or failed store keeps the window).
  return !workspace_.session.HasUnstoredChanges();
}

void TForm_Main::RefreshAll() {
  auto& pages = workspace_.session.Pages();
  // Set first, so a search page built later selects the current officer.
  loaded_ = true;
  workspace_.names.Refresh(workspace_.session.Doc());
  workspace_.RebuildLists();
  // The selection shrinks to the current officer alone.
  pages.SelectOfficers({pages.CurPrsn});
  if (searchPage_) {
    searchPage_->Rebuild();
    searchPage_->SelectOnly(pages.CurPrsn);
  }
  if (officerPage_) {
    officerPage_->FillLists();
    officerPage_->Show();
  }
  if (playerPage_) {
    playerPage_->FillNames();
    playerPage_->Show();
  }
  // It works on the session's page state and the armies list, so it runs even when the army page
  // is not built.
  model::ArmyPage::AfterLoad(pages, workspace_.armies);
  if (itemPage_) itemPage_->Reload();
  if (cityPage_) cityPage_->Reload();
  if (forcePage_) forcePage_->Reload();
  if (armyPage_) armyPage_->Reload();
  if (fortPage_) fortPage_->Reload();
}

void TForm_Main::OnPageShown(int page) {
  auto& pages = workspace_.session.Pages();
  if (page == kSearchPage) {
    // On the search page itself PickMode is kept, so Go can still see what is being picked.
    SearchPage().UpdateForPick();
    return;
  }
  // Leaving the search page ends a pick; the officer page then keeps what it
  // shows (a picked relative has just arrived in it, or the pick was abandoned).
  const bool pickPending = std::exchange(pages.PickMode, 0) != 0;
  if (searchPage_) searchPage_->UpdateForPick();
  if (page == kOfficerPage) {
    auto& officers = OfficerPage();
    if (!pickPending) {
      // Without a pick, the officers selected on the search page become the ones this page shows.
      pages.SelectOfficers(SearchPage().SelectedOfficers());
      officers.Show();
    }
  }
  // The officer page may have moved officers between corps: the field armies'
  // corps column follows. Boxes keep what they show.
  if (page == kArmyPage && !pickPending && armyPage_) armyPage_->RefreshLists();
}

void TForm_Main::StartPick(int mode) {
  // Any nonzero mode marks a pick as pending until a page other than search is shown.
  workspace_.session.Pages().PickMode = mode;
  pages_->Select(kSearchPage);
}

void TForm_Main::Go() {
  auto& pages = workspace_.session.Pages();
  auto target = model::PickTargetOf(pages.PickMode);
  // With no pick target this is a plain Go. It needs at least one selected officer, and
  // OnPageShown passes the selection to the officer page.
  if (!target) {
    if (SearchPage().SelectedOfficers().empty()) return;
    pages_->Select(kOfficerPage);
    return;
  }
  auto officer = SearchPage().FirstSelectedOfficer();
  if (!officer) return;
  // The page receiving the officer is built (if it was not yet), not refreshed.
  pages_->BuildPage(target->page);
  switch (target->page) {
    case kOfficerPage:
      officerPage_->ReceivePick(std::string(target->combo), *officer);
      break;
    case kPlayerPage:
      playerPage_->ReceivePick(*officer);
      break;
    case kItemPage:
      itemPage_->ReceivePick(*officer);
      break;
    case kCityPage:
      cityPage_->ReceivePick(*officer);
      break;
    case kForcePage:
      forcePage_->ReceivePick(std::string(target->combo), *officer);
      break;
    case kArmyPage:
      armyPage_->ReceivePick(*officer);
      break;
  }
  // Selecting the page clears PickMode in OnPageShown with pickPending true, so the officer page
  // does not show itself again and lose the officer just put in its box.
  pages_->Select(target->page);
}

void TForm_Main::Renamed(const std::vector<int>& officers) {
  // Names are refreshed before the lists are rebuilt, since corps and field army entries carry
  // officer names.
  for (int n : officers) workspace_.names.RefreshOne(workspace_.session.Doc(), n);
  // The old corps and field army lists are taken before the rebuild, so place boxes can find their
  // entries again.
  const ListsBefore before{workspace_.corps, workspace_.armies};
  workspace_.RebuildLists();
  if (officerPage_) {
    officerPage_->RenameInLists(officers);
    officerPage_->ListsChanged(before);  // corps and field armies are named after officers
  }
  if (playerPage_) playerPage_->FillNames();
  RefreshSearchList();
  if (itemPage_) itemPage_->Renamed(officers);
  if (cityPage_) {
    cityPage_->Renamed(officers);
    cityPage_->ListsChanged(before);
  }
  if (forcePage_) forcePage_->Renamed(officers);
  if (armyPage_) armyPage_->Renamed(officers);
  if (fortPage_) fortPage_->ListsChanged(before);
}

void TForm_Main::Changed(unsigned changes, const ListsBefore& before) {
  // changes is a set of bits. For example, kCorpsChanged alone refills the officer, city and fort
  // place boxes and refreshes the search, force and army lists.
  const bool places = changes & (kCorpsChanged | kFieldArmiesChanged);
  if (places && officerPage_) officerPage_->ListsChanged(before);
  if (changes & (kCorpsChanged | kOfficersChanged)) RefreshSearchList();
  // A corps change refills the city page's place boxes; a change to cities alone just refreshes
  // its list.
  if (cityPage_ && (changes & (kCorpsChanged | kCitiesChanged))) {
    if (changes & kCorpsChanged) cityPage_->ListsChanged(before);
    else cityPage_->RefreshList();
  }
  if (fortPage_ && (changes & kCorpsChanged)) fortPage_->ListsChanged(before);
  if (forcePage_ && (changes & kCorpsChanged)) forcePage_->RefreshLists();
  if (armyPage_ && (changes & (kCorpsChanged | kFieldArmiesChanged | kUnitsChanged | kCitiesChanged)))
    armyPage_->RefreshLists();
}

void TForm_Main::RefreshSearchList() {
  if (!searchPage_) return;
  // The selection is kept across the rebuild.
  const auto selected = searchPage_->SelectedOfficers();
  searchPage_->Rebuild();
  searchPage_->Select(selected);
}

void TForm_Main::SetInstallDir() {
  std::string folder = winui::ChooseInstallDir(hwnd_, kProgram);
  // A cancelled choice keeps the current folder.
  if (folder.empty()) {
    Message(editor::kNoFolderChosen);
    return;
  }
  UseInstallDir(folder);
}

void TForm_Main::UseInstallDir(const std::string& folder) {
  installDir_ = folder;
  portraits_.Open(editor::ArchivesIn(folder));
  // The faces on show come from the new folder at once.
  if (playerPage_) playerPage_->RedrawFace();
  if (officerPage_) officerPage_->RedrawFace();
}

}  // namespace quillmere::win
