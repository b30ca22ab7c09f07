/*
 * Builds the main window: the menu, a panel, the roster view on the left and the record view on
 * the right. The two views are joined through the shared Workspace. Choosing a row sets the
 * session's current record and shows it, and records changed in the form refresh their rows in the
 * list. Menu commands go to the session, and Follow carries out each outcome: after a read it
 * refreshes officer names, lists and both views, then updates the caption. On first show the
 * welcome box appears, then the install folder found is used for portraits. Closing asks about
 * unstored changes.
 */
#include "rosterkin/win/main_window.h"

#include <shlobj.h>

#include "formats/grp/face_number.h"
#include "rosterkin/model/roster_list.h"
#include "winui/dialogs.h"
#include "winui/face_picker.h"
#include "winui/install_dir_window.h"
#include "winui/outcome.h"
#include "winui/system_library.h"
#include "winui/text.h"
#include "winui/welcome_box.h"

namespace rosterkin::win {

namespace {

using model::Outcome;

// The title of every message box and dialog this window opens.
constexpr const char* kProgram = "Rosterkin";

const winui::WelcomeLine kWelcome[] = {
    {"Rosterkin1.7", RGB(0, 0, 160), true},
    {"三国志X新武将登录档修改器 —— Vellumry 编辑器套件"},
    {"1、登录武将文件为  我的文档\\Koei\\San10 TC\\TPrsn\\TPERSON.S10"},
    {"2、支持三国志X中文版，可以用简体输入法输入姓名、列传"},
    {"3、可将日文版登录武将信息转换为中文，直接在中文版中继续使用"},
    {"4、可修改隐藏属性"},
    {"2004年11月1日"},
    {"。。。单击或按任意键进入修改。。。", RGB(192, 0, 0)},
};

// The user's "My Documents" folder, where the game keeps the file; empty when unknown.
std::string DocumentsFolder() {
  using GetFolderPathFn = HRESULT(WINAPI*)(HWND, int, HANDLE, DWORD, LPWSTR);
  // The static keeps the lookup for later calls. When the function is not found, DocumentsFolder
  // returns an empty string.
  static auto getFolderPath = winui::SystemFunction<GetFolderPathFn>(L"shell32.dll", "SHGetFolderPathW");
  wchar_t path[MAX_PATH] = {};
  // Any result other than S_OK counts as an unknown folder.
  if (!getFolderPath || getFolderPath(nullptr, CSIDL_PERSONAL, nullptr, 0, path) != S_OK) return {};
  return winui::Narrow(path);
}

}  // namespace

TForm_Main::TForm_Main()
    : FrameWindow(L"TForm_Main", model::kProductCaption, winui::Rect{CW_USEDEFAULT, CW_USEDEFAULT, 1012, 660}) {
  workspace_.message = [this](const std::string& text) { Message(text); };
  // A negative index means no portrait was picked. Otherwise FaceNumber turns the picker's index
  // into the number the record stores.
  workspace_.chooseFace = [this]() -> std::optional<int> {
    const int index = winui::ShowFacePicker(hwnd_, workspace_.portraits, kProgram);
    if (index < 0) return std::nullopt;
    return formats::grp::FaceNumber(index);
  };
  BuildMenu();
  // The panel is created before the views, because the views place their controls on it.
  panel_ = std::make_unique<winui::Panel>(*this, winui::Rect{0, 0, 996, 604});
  roster_ = std::make_unique<RosterView>(*panel_, workspace_);
  roster_->onChoose = [this](int record) { Choose(record); };
  record_ = std::make_unique<RecordView>(*panel_, workspace_);
  // Refreshes only the rows of the records that changed, keeping the list's order and filter.
  record_->onRecordsChanged = [this](const std::vector<int>& records) {
    for (int record : records) roster_->RefreshRecord(record);
  };
  // The welcome window comes first, then the game's folder (which may ask for it).
  onFirstShow = [this] {
    ShowWelcome();
    UseInstallDir(winui::FindInstallDir(hwnd_, kProgram));
  };
  // The window closes only when MayClose returns true.
  onCloseQuery = [this] { return MayClose(); };
}

void TForm_Main::BuildMenu() {
  using winui::MenuItem;
  Menu().Attach(*this, {
                           {"文件(&F)",
                            {{"打开新武将档(&O)", [this] { OpenFile(); }},
                             {"重新载入(&R)", [this] { ReloadFile(); }},
                             {"保存新武将档(&S)", [this] { SaveFile(); }},
                             MenuItem::Separator(),
                             {"退出(&X)", [this] { PostMessageW(hwnd_, WM_CLOSE, 0, 0); }}}},
                           {"设置路径(&D)", {{"选择三国志X安装目录(&I)", [this] { SetInstallDir(); }}}},
                           {"关于(&A)", {{"帮助(&H)", [this] { ShowWelcome(); }}}},
                       });
}

void TForm_Main::ShowWelcome() { winui::TForm_Help::ShowModal(hwnd_, "关于 Rosterkin", kWelcome); }

void TForm_Main::Message(const std::string& text) {
  // Empty text is dropped, so callers can pass any message without checking it.
  if (!text.empty()) winui::ShowMessage(hwnd_, text, kProgram);
}

void TForm_Main::OpenFile() {
  winui::FileDialogOptions options;
  options.filter = model::kOpenFilter;
  // The session's last chosen folder wins. Otherwise the game's folder under Documents is used, or
  // nothing.
  options.initialDir = workspace_.session.OpenFolder(DocumentsFolder());
  auto path = winui::OpenFileDialog(hwnd_, options);
  // A cancelled dialog changes nothing.
  if (!path) return;
  Follow(workspace_.session.Open(*path));
}

void TForm_Main::ReloadFile() { Follow(workspace_.session.Reload()); }

void TForm_Main::SaveFile() { Follow(workspace_.session.Store()); }

void TForm_Main::Follow(const Outcome& outcome) {
  // The steps passed to FollowOutcome: open a file, or store again with overwriteChanged set.
  const winui::OutcomeSteps steps{[this] { OpenFile(); }, [this] { Follow(workspace_.session.Store(true)); }};
  // When FollowOutcome returns false, the views and the caption stay as they are.
  if (!winui::FollowOutcome(hwnd_, kProgram, outcome, steps)) return;
  if (outcome.refreshPages) AfterRead();
  SetText(workspace_.session.Caption());
}

void TForm_Main::AfterRead() {
  // After a read, AfterLoad has already reset the current record. So the names, lists and list
  // rows come from the new file, and Show draws a cleared form.
  model::RefreshOfficerNames(workspace_.names, workspace_.session.File());
  record_->FillLists();
  record_->Show();
  roster_->ShowAll();
}

void TForm_Main::Choose(int record) {
  // SetCurrent turns an out-of-range record into -1, and Show then clears the form.
  workspace_.session.SetCurrent(record);
  record_->Show();
}

bool TForm_Main::MayClose() {
  return winui::MayCloseWithChanges(
      hwnd_, kProgram, [this] { return workspace_.session.HasUnstoredChanges(); },
      workspace_.session.UnstoredChangesQuestion(), [this] { SaveFile(); });
}

void TForm_Main::SetInstallDir() {
  const std::string folder = winui::ChooseInstallDir(hwnd_, kProgram);
  // An empty folder from the chooser is only reported.
  if (folder.empty()) return Message(editor::kNoFolderChosen);
  UseInstallDir(folder);
}

void TForm_Main::UseInstallDir(const std::string& folder) {
  // The portrait archives come from the new folder, and the shown portrait is drawn again from
  // them.
  workspace_.portraits.Open(editor::ArchivesIn(folder));
  record_->RedrawFace();
}

}  // namespace rosterkin::win
