/*
 * Shows modal dialogs: message boxes, open and save file dialogs, a folder browser and a one-line
 * text prompt. The file and folder dialogs look up their system functions on first use and keep
 * them in function-local statics, start COM first through EnsureCom, and return std::nullopt when
 * a function is missing or the user cancels. InputBox builds a small Window with a label, an edit
 * box and two buttons, runs it with RunModal until a button destroys it, and returns what the OK
 * button stored.
 */
#include "winui/dialogs.h"

#include <commdlg.h>
#include <shlobj.h>

#include <vector>

#include "winui/app.h"
#include "winui/controls.h"
#include "winui/system_library.h"
#include "winui/text.h"

namespace winui {

namespace {

// The common dialogs, the shell and COM are loaded when a dialog is first asked for: linked to the program, they
// would be loaded (with the many DLLs they pull in) before its window could show.
using GetFileNameFn = BOOL(WINAPI*)(OPENFILENAMEW*);
using BrowseForFolderFn = PIDLIST_ABSOLUTE(WINAPI*)(BROWSEINFOW*);
using PathFromIdListFn = BOOL(WINAPI*)(PCIDLIST_ABSOLUTE, wchar_t*);
using CoInitializeExFn = HRESULT(WINAPI*)(void*, DWORD);
using CoTaskMemFreeFn = void(WINAPI*)(void*);

// The shell's dialogs want COM on the thread that shows them; the programs show them from their one UI thread.
void EnsureCom() {
  // The initialiser runs once, on the thread of the first call; the stored result is never read
  // and only makes the lambda run a single time.
  static bool started = [] {
    auto init = SystemFunction<CoInitializeExFn>(L"ole32.dll", "CoInitializeEx");
    return init && SUCCEEDED(init(nullptr, COINIT_APARTMENTTHREADED));
  }();
  (void)started;
}

}  // namespace

int ShowMessage(HWND owner, const std::string& text, const std::string& caption, UINT flags) {
  return MessageBoxW(owner, Widen(text).c_str(), Widen(caption).c_str(), flags);
}

namespace {

// "a|b|c|d" -> "a\0b\0c\0d\0\0" as the common dialogs want it.
std::wstring FilterString(const std::string& filter) {
  std::wstring w = Widen(filter);
  for (auto& c : w)
    if (c == L'|') c = L'\0';
  w.push_back(L'\0');
  w.push_back(L'\0');
  return w;
}

std::optional<std::string> RunFileDialog(HWND owner, const FileDialogOptions& o, bool save) {
  // Room for 32768 characters. The preset name is copied in, truncated if needed so the final
  // character stays a terminator.
  std::vector<wchar_t> buffer(32768, L'\0');
  std::wstring preset = Widen(o.fileName);
  preset.copy(buffer.data(), std::min(preset.size(), buffer.size() - 1));
  std::wstring filter = FilterString(o.filter), title = Widen(o.title), dir = Widen(o.initialDir),
               ext = Widen(o.defaultExt);
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  // Empty options become null pointers, so the dialog uses its own defaults rather than empty
  // strings.
  ofn.lpstrFilter = o.filter.empty() ? nullptr : filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = buffer.data();
  ofn.nMaxFile = static_cast<DWORD>(buffer.size());
  ofn.lpstrTitle = o.title.empty() ? nullptr : title.c_str();
  ofn.lpstrInitialDir = o.initialDir.empty() ? nullptr : dir.c_str();
  ofn.lpstrDefExt = o.defaultExt.empty() ? nullptr : ext.c_str();
  // Unless changeDirectory is set, OFN_NOCHANGEDIR makes the dialog restore the current directory
  // when it closes.
  ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | (o.changeDirectory ? 0 : OFN_NOCHANGEDIR);
  EnsureCom();
  // Looked up on the first call and kept for later ones. A null pointer returns nullopt, just as a
  // cancel does.
  static auto getSave = SystemFunction<GetFileNameFn>(L"comdlg32.dll", "GetSaveFileNameW");
  static auto getOpen = SystemFunction<GetFileNameFn>(L"comdlg32.dll", "GetOpenFileNameW");
  if (save) {
    ofn.Flags |= OFN_PATHMUSTEXIST | (o.overwritePrompt ? OFN_OVERWRITEPROMPT : 0);
    if (!getSave || !getSave(&ofn)) return std::nullopt;
  } else {
    ofn.Flags |= OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    if (!getOpen || !getOpen(&ofn)) return std::nullopt;
  }
  // The chosen path is the first null-terminated string in the buffer.
  return Narrow(buffer.data());
}

// Once the browser has initialised, selects the initial folder; TRUE tells it that lParam is a
// path string.
int CALLBACK BrowseCallback(HWND hwnd, UINT msg, LPARAM, LPARAM data) {
  if (msg == BFFM_INITIALIZED && data) SendMessageW(hwnd, BFFM_SETSELECTIONW, TRUE, data);
  return 0;
}

}  // namespace

std::optional<std::string> OpenFileDialog(HWND owner, const FileDialogOptions& options) {
  return RunFileDialog(owner, options, false);
}

std::optional<std::string> SaveFileDialog(HWND owner, const FileDialogOptions& options) {
  return RunFileDialog(owner, options, true);
}

std::optional<std::string> FolderDialog(HWND owner, const std::string& title, const std::string& initial) {
  std::wstring wtitle = Widen(title), winitial = Widen(initial);
  BROWSEINFOW bi{};
  bi.hwndOwner = owner;
  bi.lpszTitle = wtitle.c_str();
  bi.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  bi.lpfn = BrowseCallback;
  // lParam points into winitial, which lives until FolderDialog returns, past the modal browse
  // call and its callback.
  bi.lParam = initial.empty() ? 0 : reinterpret_cast<LPARAM>(winitial.c_str());
  EnsureCom();
  static auto browse = SystemFunction<BrowseForFolderFn>(L"shell32.dll", "SHBrowseForFolderW");
  static auto pathOf = SystemFunction<PathFromIdListFn>(L"shell32.dll", "SHGetPathFromIDListW");
  static auto memFree = SystemFunction<CoTaskMemFreeFn>(L"ole32.dll", "CoTaskMemFree");
  if (!browse || !pathOf || !memFree) return std::nullopt;
  PIDLIST_ABSOLUTE pidl = browse(&bi);
  if (!pidl) return std::nullopt;
  wchar_t path[MAX_PATH * 4] = {};
  bool ok = pathOf(pidl, path);
  // The item list returned by the browser is freed whether or not a path was found for it.
  memFree(pidl);
  if (!ok) return std::nullopt;
  return Narrow(path);
}

namespace {

class InputWindow : public Window {
 public:
  // Layout is in 96-DPI units. OK stores the edit text in result before destroying the window;
  // Cancel destroys it with result left empty, so InputBox returns nullopt.
  InputWindow(HWND owner, const std::string& caption, const std::string& prompt, const std::string& initial) {
    CreateWindowObject(L"VellumryInputBox", caption, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                       WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, Rect{0, 0, 320, 130}, owner);
    label_ = std::make_unique<Label>(*this, prompt, Rect{12, 10, 290, 18});
    edit_ = std::make_unique<Edit>(*this, Rect{12, 32, 290, 22});
    edit_->SetText(initial);
    ok_ = std::make_unique<Button>(*this, "OK", Rect{146, 66, 75, 25}, BS_DEFPUSHBUTTON);
    cancel_ = std::make_unique<Button>(*this, "Cancel", Rect{227, 66, 75, 25});
    ok_->onClick = [this] {
      result = edit_->Text();
      DestroyWindow(hwnd_);
    };
    cancel_->onClick = [this] { DestroyWindow(hwnd_); };
    // Centred on the owner, with focus put in the edit box so typing starts at once.
    CenterOn(hwnd_, owner);
    edit_->Focus();
  }
  std::optional<std::string> result;

 private:
  std::unique_ptr<Label> label_;
  std::unique_ptr<Edit> edit_;
  std::unique_ptr<Button> ok_, cancel_;
};

}  // namespace

std::optional<std::string> InputBox(HWND owner, const std::string& caption, const std::string& prompt,
                                    const std::string& initial) {
  // RunModal returns once the window is gone, and result is then read from the object, which is
  // still alive.
  InputWindow box(owner, caption, prompt, initial);
  RunModal(box, owner);
  return box.result;
}

}  // namespace winui
