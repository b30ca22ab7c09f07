// The system's dialogs as a program shows them: message boxes, the open/save dialog, the folder browser.
// Each command takes the dialog's "hwnd" (from wait_window with class "#32770").

#include "driver.h"

namespace e2e {
namespace {

// The file name box of the open/save dialog, by its well-known ids (edt1, cmb13), else the first edit.
constexpr int kFileNameEditId = 0x480;
constexpr int kFileNameComboId = 0x47c;

bool IsButton(HWND hwnd) { return _wcsicmp(ClassOf(hwnd).c_str(), L"Button") == 0; }

Json MessageBoxInfo(const Args& args) {
  HWND dialog = args.Hwnd();
  std::wstring text;
  Json::Array buttons;
  for (HWND child : Descendants(dialog)) {
    if (!IsWindowVisible(child)) continue;
    if (IsButton(child)) {
      buttons.push_back(Json::Object{{"id", GetDlgCtrlID(child)}, {"text", Utf8(TextOf(child))}});
    } else if (_wcsicmp(ClassOf(child).c_str(), L"Static") == 0 &&
               (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) {
      if (!text.empty()) text += L'\n';
      text += TextOf(child);
    }
  }
  return Json::Object{{"hwnd", reinterpret_cast<uintptr_t>(dialog)},
                      {"caption", Utf8(TextOf(dialog))},
                      {"text", Utf8(text)},
                      {"buttons", buttons}};
}

HWND FileNameBox(HWND dialog) {
  HWND edit = nullptr;
  for (HWND child : Descendants(dialog)) {
    int id = GetDlgCtrlID(child);
    bool isEdit = _wcsicmp(ClassOf(child).c_str(), L"Edit") == 0;
    HWND parent = GetParent(child);
    if (isEdit && (id == kFileNameEditId || GetDlgCtrlID(parent) == kFileNameComboId)) return child;
    if (isEdit && !edit && IsWindowVisible(child)) edit = child;
  }
  if (!edit) throw CommandError("the dialog has no file name box");
  return edit;
}

int ButtonId(const Args& args) {
  std::string button = args.Str("button", "ok");
  if (button == "ok") return IDOK;
  if (button == "cancel") return IDCANCEL;
  throw CommandError("button must be ok or cancel");
}

bool Shown(HWND dialog) { return IsWindow(dialog) && IsWindowVisible(dialog); }

// Presses OK or Cancel and reports whether the dialog went away. A name the dialog does not take leaves it
// up (a folder name opens the folder) or shows a message box (then "returned" is false at once); a dialog
// that takes it may still be ending, so a shown dialog is waited for as long as the command's budget allows.
Json Press(HWND dialog, int id) {
  HWND button = GetDlgItem(dialog, id);
  if (!button) throw CommandError("the dialog has no button " + std::to_string(id));
  bool returned = ActMessage(button, BM_CLICK, 0, 0, RemainingMs());
  for (DWORD left = LeftMs(); returned && Shown(dialog) && left > 0; left = LeftMs()) {
    Sleep(std::min<DWORD>(left, 20));
  }
  return Json::Object{{"returned", returned}, {"closed", !Shown(dialog)}};
}

Json FileDialog(const Args& args) {
  HWND dialog = args.Hwnd();
  int id = ButtonId(args);
  if (args.Has("path")) {
    std::wstring path = Wide(args.Str("path"));
    SendTo(FileNameBox(dialog), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
  }
  return Press(dialog, id);
}

Json FolderDialog(const Args& args) {
  HWND dialog = args.Hwnd();
  int id = ButtonId(args);
  if (args.Has("path")) {
    std::wstring path = Wide(args.Str("path"));
    ProcessHandle process(ProcessOf(dialog));
    RemoteBuffer buffer(process.get(), (path.size() + 1) * sizeof(wchar_t));
    buffer.Write(path.c_str(), (path.size() + 1) * sizeof(wchar_t));
    SendTo(dialog, BFFM_SETSELECTIONW, TRUE, buffer.lparam());
  }
  return Press(dialog, id);
}

}  // namespace

std::vector<CommandEntry> DialogCommands() {
  return {{"msgbox", MessageBoxInfo}, {"file_dialog", FileDialog}, {"folder_dialog", FolderDialog}};
}

}  // namespace e2e
