/*
 * Runs the save editor's main frame: menu, tool bar, seven tab pages, the "寫入修改" button and a
 * status bar, all sharing one Context (ctx_) that carries the workspace, the session, the settings
 * and the message and refresh callbacks. Each page's view is created by BuildPage when the tab
 * control builds that page. Officers() and Forces() make the tab control build their page first,
 * so tool buttons can reach a page that was never opened. Opening or reloading a save goes through
 * Follow, which on success calls AfterLoad to enable the pages and reload every view already
 * built. Settings are read on first show and written on each toggle and when the window closes.
 */
#include "bellwort/win/main_window.h"

#include <shlobj.h>

#include "bellwort/model/corps_page.h"
#include "bellwort/model/texts.h"
#include "bellwort/win/about.h"
#include "bellwort/win/area_view.h"
#include "bellwort/win/city_view.h"
#include "bellwort/win/corps_view.h"
#include "bellwort/win/item_view.h"
#include "bellwort/win/officer_view.h"
#include "bellwort/win/player_view.h"
#include "bellwort/win/select_directory.h"
#include "bellwort/win/unit_view.h"
#include "formats/fileio.h"
#include "formats/grp/load_portrait.h"
#include "winui/dialogs.h"
#include "winui/settings.h"
#include "winui/text.h"

namespace bellwort::win {

namespace {

using model::Outcome;

// Command ids of the two check items in the settings menu, used again by Menu().SetChecked.
constexpr int kAutoLoadId = 41001;
constexpr int kBackupId = 41002;
// Tab captions in the order of the Page enum, kOfficers through kPlayer.
constexpr const char* kPageTitles[] = {"武將", "勢力", "城市", "地域", "寶物", "部隊", "玩家"};
// Default handed to the ini lookup. Getting this exact text back means the key is absent, so a
// stored empty string still counts as a value.
constexpr char kMissing[] = "\x01";

// The settings file through the system's ini functions (keys without regard to case).
class IniStore final : public model::SettingsStore {
 public:
  explicit IniStore(std::string path) : path_(std::move(path)) {}
  bool Exists() const override { return winui::FileExists(path_); }
  // Returns nullopt only when the lookup falls back to kMissing.
  std::optional<std::string> Read(const std::string& key) const override {
    auto value = winui::ReadIniString(path_, model::kSettingsSection, key, kMissing);
    if (value == kMissing) return std::nullopt;
    return value;
  }
  bool Write(const std::string& key, const std::string& value) override {
    return winui::WriteIniString(path_, model::kSettingsSection, key, value);
  }

 private:
  std::string path_;
};

// The process's current folder at start-up, from which SettingsPath derives the ini file. If the
// call fails or the path does not fit, the zeroed buffer yields an empty string.
std::string StartFolder() {
  wchar_t folder[MAX_PATH + 1] = {};
  GetCurrentDirectoryW(MAX_PATH, folder);
  return winui::Narrow(folder);
}

// The documents folder with the game's save subfolder appended. An empty string is returned when
// the shell lookup fails.
std::string SaveFolder() {
  wchar_t documents[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, documents))) return {};
  return winui::Narrow(documents) + "\\Koei\\San10 Tc\\SaveData";
}

// A folder counts as the game folder when the small portrait archive resolves inside it and has a
// nonzero size. An empty folder is rejected without touching the disk.
bool HoldsArchive(const std::string& folder) {
  return !folder.empty() && formats::FileSizeOf(formats::ResolveGamePath(folder, formats::grp::kSmallPortraitArchive));
}

}  // namespace

// ctx_ gets its owner and callbacks before any page exists, because every view keeps a reference
// to ctx_. The write button starts disabled until a save is loaded. The four status panels hold
// the force count, the edition, the save path and the game folder.
TEditSaveFile::TEditSaveFile()
    : FrameWindow(L"TEditSaveFile", std::string(model::kCaption), winui::Rect{CW_USEDEFAULT, CW_USEDEFAULT, 960, 760},
                  WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN) {
  ctx_.owner = hwnd_;
  // Empty texts are dropped, so callers can pass an Outcome's message without checking it.
  ctx_.message = [this](const std::string& text) {
    if (!text.empty()) winui::ShowMessage(hwnd_, text, std::string(model::kProgram));
  };
  ctx_.refreshPages = [this] { RefreshPages(); };
  settingsPath_ = model::SettingsPath(StartFolder());
  store_ = std::make_unique<IniStore>(settingsPath_);
  BuildMenu();
  BuildToolBar();
  BuildPages();
  write_ = std::make_unique<winui::Button>(*this, "寫入修改", winui::Rect{8, 636, 120, 26});
  write_->SetName("CoWrite");
  write_->onClick = [this] { WriteShownPage(); };
  write_->Enable(false);
  status_ = std::make_unique<winui::StatusBar>(*this, winui::Rect{0, 666, 960, 22}, std::vector<int>{110, 90, 430, 330});
  status_->SetName("StatusBar1");
  onFirstShow = [this] { Start(); };
  onCloseQuery = [this] { return MayClose(); };
}

TEditSaveFile::~TEditSaveFile() = default;

void TEditSaveFile::BuildMenu() {
  using winui::MenuItem;
  Menu().Attach(*this, {
                           {"檔案 (&F)",
                            {{"開啟檔案 (&O)", [this] { OpenFile(); }},
                             {"儲存檔案 (&S)", [this] { SaveFile(); }},
                             {"結束 (&E)", [this] { PostMessageW(hwnd_, WM_CLOSE, 0, 0); }}}},
                           {"重新載入 (&R)", [this] { ReloadFile(); }},
                           {"設定 (&S)",
                            {MenuItem("設定自動載入最後開啟檔案", [this] { ToggleAutoLoad(); }).WithId(kAutoLoadId),
                             MenuItem("備份儲存檔案", [this] { ToggleBackup(); }).WithId(kBackupId)}},
                           {"關於 (&A)", [this] { ShowAbout(hwnd_); }},
                       });
}

// The lifespan button and the corps buttons act only while a save is loaded. They reach their
// views through Officers() and Forces(), which build those pages on demand.
void TEditSaveFile::BuildToolBar() {
  using winui::ToolImage;
  toolBar_ = std::make_unique<winui::ToolBar>(*this, winui::Rect{0, 0, 960, 28});
  toolBar_->SetName("ToolBar1");
  toolBar_->AddButton(ToolImage::kOpen, "開啟檔案", [this] { OpenFile(); });
  toolBar_->AddButton(ToolImage::kSave, "儲存檔案", [this] { SaveFile(); });
  toolBar_->AddButton(ToolImage::kReload, "重新載入", [this] { ReloadFile(); });
  toolBar_->AddButton(ToolImage::kClose, "關閉編輯器", [this] { PostMessageW(hwnd_, WM_CLOSE, 0, 0); });
  toolBar_->AddSeparator();
  toolBar_->AddButton(ToolImage::kSortDate, "設定所有武將歲數", [this] {
    if (ctx_.ws.loaded) Officers().SetLifespans();
  });
  toolBar_->AddSeparator();
  // The corps buttons of the forces page, hinted with the selected corps' leader.
  const std::pair<ToolImage, model::CorpsButton> corps[] = {
      {ToolImage::kDetails, model::kCoKing4}, {ToolImage::kProperties, model::kCoKing3},
      {ToolImage::kList, model::kCoKing6},    {ToolImage::kUp, model::kCoKing7},
      {ToolImage::kDown, model::kCoKing5}};
  for (const auto& [image, button] : corps) {
    const int index = toolBar_->AddButton(image, "", [this, b = button] {
      if (ctx_.ws.loaded) Forces().Bulk(b);
    });
    // The slot is indexed by the CorpsButton value and stores the tool index plus one, so 0 marks
    // a slot with no button. If AddButton returns 6, the slot holds 7 and ShowCorpsCaptions hints
    // tool 6.
    corpsButtons_[static_cast<size_t>(button)] = index + 1;
  }
}

// Every page stays disabled until AfterLoad. Each page's builder fills pages_ through BuildPage.
void TEditSaveFile::BuildPages() {
  tabs_ = std::make_unique<winui::TabControl>(*this, winui::Rect{4, 30, 952, 600});
  for (int page = 0; page < kPages; ++page) {
    auto& panel = tabs_->AddPage(kPageTitles[page], [this, page](winui::Panel& p) { BuildPage(page, p); });
    panel.Enable(false);
  }
  tabs_->Select(kOfficers);
}

void TEditSaveFile::BuildPage(int page, winui::Panel& panel) {
  auto& slot = pages_[static_cast<size_t>(page)];
  switch (page) {
    case kOfficers:
      slot = std::make_unique<OfficerView>(panel, ctx_);
      break;
    case kForces: {
      auto forces = std::make_unique<CorpsPageView>(panel, ctx_);
      forces->onCaptions = [this] { ShowCorpsCaptions(); };
      slot = std::move(forces);
      break;
    }
    case kCities: {
      auto cities = std::make_unique<CityView>(panel, ctx_);
      // The city page's activation of dead officers runs on the officer view, building it if
      // needed.
      cities->onActivateDead = [this] { Officers().Activate("死亡"); };
      slot = std::move(cities);
      break;
    }
    case kAreas:
      slot = std::make_unique<AreaView>(panel, ctx_);
      break;
    case kItems:
      slot = std::make_unique<ItemView>(panel, ctx_);
      break;
    case kUnits:
      slot = std::make_unique<UnitView>(panel, ctx_);
      break;
    case kPlayer:
      slot = std::make_unique<PlayerView>(panel, ctx_);
      break;
    default:
      return;
  }
  // A page built after a save is already loaded must reload at once, because AfterLoad only
  // reloaded the views that existed then.
  if (ctx_.ws.loaded) slot->Reload();
}

OfficerView& TEditSaveFile::Officers() {
  tabs_->BuildPage(kOfficers);
  return static_cast<OfficerView&>(*pages_[kOfficers]);
}

CorpsPageView& TEditSaveFile::Forces() {
  tabs_->BuildPage(kForces);
  return static_cast<CorpsPageView&>(*pages_[kForces]);
}

void TEditSaveFile::Start() {
  // StartSettings is given the store, the archive test and a callback that opens the folder
  // chooser.
  ctx_.settings = model::StartSettings(*store_, HoldsArchive, [this] { return TSelectDirectory::Choose(hwnd_); });
  Menu().SetChecked(kAutoLoadId, ctx_.settings.autoLoad);
  Menu().SetChecked(kBackupId, ctx_.settings.backup);
  ctx_.session.Backups().Configure(ctx_.settings.backup, ctx_.settings.backupNo);
  status_->SetPanelText(3, ctx_.settings.sanPath);
  // Auto-loading needs both the setting and a remembered path.
  if (ctx_.settings.autoLoad && !ctx_.settings.lastOpenFile.empty()) ShowSaveFile(ctx_.settings.lastOpenFile);
}

void TEditSaveFile::OpenFile() {
  winui::FileDialogOptions options;
  options.title = "選取三國志X儲存檔";
  options.filter = "三國志X儲存檔 (Save???.s10)|Save???.s10";
  options.defaultExt = "s10";
  options.initialDir = SaveFolder();
  auto path = winui::OpenFileDialog(hwnd_, options);
  if (path) ShowSaveFile(*path);
}

void TEditSaveFile::ShowSaveFile(const std::string& path) { Follow(ctx_.session.Open(path)); }

void TEditSaveFile::ReloadFile() {
  if (ctx_.ws.loaded) Follow(ctx_.session.Reload());
}

// Any result other than Done shows only its message. Warnings are shown only on Done, and the
// pages are rebuilt only when the outcome asks for it.
void TEditSaveFile::Follow(const Outcome& outcome) {
  if (outcome.next != Outcome::Next::Done) {
    ctx_.message(outcome.message);
    return;
  }
  for (const auto& warning : outcome.warnings) ctx_.message(warning);
  if (outcome.refreshPages) AfterLoad();
}

void TEditSaveFile::AfterLoad() {
  // The open path is kept in the in-memory settings only. WriteSettings saves it on a toggle or on
  // close.
  ctx_.settings.lastOpenFile = ctx_.session.Path();
  status_->SetPanelText(0, "勢力(" + std::to_string(ctx_.ws.corps.ForceCount()) + ")個");
  status_->SetPanelText(1, std::string(model::kEditionPanel));
  status_->SetPanelText(2, ctx_.session.Path());
  status_->SetPanelText(3, ctx_.settings.sanPath);
  for (int page = 0; page < kPages; ++page) tabs_->Page(page).Enable(true);
  write_->Enable(true);
  // Views not yet built are skipped; BuildPage reloads them when they are created.
  for (auto& page : pages_)
    if (page) page->Reload();
  ShowCorpsCaptions();
}

// Reached through ctx_.refreshPages after a page changes the workspace. Every built view is
// refreshed, including the one that made the change.
void TEditSaveFile::RefreshPages() {
  for (auto& page : pages_)
    if (page) page->Refresh();
}

void TEditSaveFile::WriteShownPage() {
  if (!ctx_.ws.loaded) return;
  const int page = tabs_->Selected();
  // Only the view on the selected tab stores. A tab whose view was never built does nothing.
  if (page >= 0 && page < kPages && pages_[static_cast<size_t>(page)]) pages_[static_cast<size_t>(page)]->Store();
}

void TEditSaveFile::ShowCorpsCaptions() {
  // The hints follow the corps the forces page shows, even before it was opened.
  const auto captions = model::CorpsPage::Show(ctx_.ws, ctx_.ws.corpsList.SelectedRecord()).captions;
  for (int b = 0; b < static_cast<int>(corpsButtons_.size()); ++b)
    if (corpsButtons_[static_cast<size_t>(b)] > 0)
      toolBar_->SetHint(corpsButtons_[static_cast<size_t>(b)] - 1, captions[static_cast<size_t>(b)]);
}

void TEditSaveFile::SaveFile(bool overwriteChanged) {
  if (!ctx_.ws.loaded) return;
  const Outcome outcome = ctx_.session.Store(overwriteChanged);
  // The backup counter is read back after every store attempt, so settings written later carry its
  // current value.
  ctx_.settings.backupNo = ctx_.session.Backups().Counter();
  switch (outcome.next) {
    case Outcome::Next::Confirm:
      // "No" is the default button. "Yes" repeats the store with overwriteChanged set.
      if (winui::ShowMessage(hwnd_, outcome.message, std::string(model::kProgram),
                             MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES)
        SaveFile(true);
      return;
    case Outcome::Next::Done:
      ctx_.message(outcome.message);
      for (const auto& warning : outcome.warnings) ctx_.message(warning);
      return;
    default:
      ctx_.message(outcome.message);
  }
}

void TEditSaveFile::ToggleAutoLoad() {
  ctx_.settings.autoLoad = !ctx_.settings.autoLoad;
  Menu().SetChecked(kAutoLoadId, ctx_.settings.autoLoad);
  WriteSettings();
}

void TEditSaveFile::ToggleBackup() {
  ctx_.settings.backup = !ctx_.settings.backup;
  Menu().SetChecked(kBackupId, ctx_.settings.backup);
  // Backups are reconfigured with the current counter as soon as the option flips.
  ctx_.session.Backups().Configure(ctx_.settings.backup, ctx_.settings.backupNo);
  WriteSettings();
}

void TEditSaveFile::WriteSettings() {
  ctx_.settings.backupNo = ctx_.session.Backups().Counter();
  if (!model::WriteSettings(*store_, ctx_.settings))
    ctx_.message("無法寫入設定檔：\n" + settingsPath_);
}

// Cancel keeps the window open. "Yes" stores first and keeps the window open if changes are still
// unstored. "No" discards them. Settings are written on every path that closes.
bool TEditSaveFile::MayClose() {
  if (ctx_.ws.loaded && ctx_.session.HasUnstoredChanges()) {
    const int answer = winui::ShowMessage(hwnd_, ctx_.session.UnstoredChangesQuestion(), std::string(model::kProgram),
                                          MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return false;
    if (answer == IDYES) {
      SaveFile();
      if (ctx_.session.HasUnstoredChanges()) return false;  // the store was refused or failed
    }
  }
  WriteSettings();
  return true;
}

}  // namespace bellwort::win
