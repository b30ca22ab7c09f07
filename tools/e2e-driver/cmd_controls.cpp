// Buttons, check boxes, edits, combo boxes, list boxes, keys and mouse clicks.

#include <algorithm>
#include <cctype>
#include <cwctype>
#include <map>

#include "driver.h"

namespace e2e {

bool ClickAt(HWND hwnd, POINT client, const std::string& button, DWORD timeoutMs) {
  static const std::map<std::string, std::vector<std::pair<UINT, WPARAM>>> kMessages = {
      {"move", {}},
      {"left", {{WM_LBUTTONDOWN, MK_LBUTTON}, {WM_LBUTTONUP, 0}}},
      {"double", {{WM_LBUTTONDOWN, MK_LBUTTON}, {WM_LBUTTONUP, 0}, {WM_LBUTTONDBLCLK, MK_LBUTTON}, {WM_LBUTTONUP, 0}}},
      {"right", {{WM_RBUTTONDOWN, MK_RBUTTON}, {WM_RBUTTONUP, 0}}},
  };
  auto it = kMessages.find(button);
  if (it == kMessages.end()) throw CommandError("button must be left, double, right or move");
  LPARAM point = MAKELPARAM(client.x, client.y);
  bool doubleClicks = (GetClassLongW(hwnd, GCL_STYLE) & CS_DBLCLKS) != 0;
  // Queued like real input, all at once: controls that track the mouse after a press (list views, tree
  // views, headers) look for the release in their own message loop.
  PostMessageW(hwnd, WM_MOUSEMOVE, 0, point);
  for (auto [msg, keys] : it->second) {
    // Without CS_DBLCLKS the system turns the second press into a plain button-down.
    if (msg == WM_LBUTTONDBLCLK && !doubleClicks) msg = WM_LBUTTONDOWN;
    PostMessageW(hwnd, msg, keys, point);
  }
  return SettleAfterPost(hwnd, static_cast<int>(it->second.size()) + 1, timeoutMs);
}

namespace {

Json Returned(bool returned) { return Json::Object{{"returned", returned}}; }

Json Click(const Args& args) {
  HWND control = ResolveControl(args);
  RequireOperable(control, args);
  return Returned(ActMessage(control, BM_CLICK, 0, 0, RemainingMs()));
}

Json ClickPoint(const Args& args) {
  HWND control = ResolveControl(args);
  RequireOperable(control, args);
  RECT client{};
  GetClientRect(control, &client);
  POINT at{static_cast<LONG>(args.Int("x", client.right / 2)), static_cast<LONG>(args.Int("y", client.bottom / 2))};
  return Returned(ClickAt(control, at, args.Str("button", "left"), RemainingMs()));
}

Json GetCheck(const Args& args) {
  return Json::Object{{"state", static_cast<long long>(SendTo(ResolveControl(args), BM_GETCHECK, 0, 0))}};
}

// Clicks as a user would until the box shows the wanted state (a three-state box cycles through all three),
// so the program gets its BN_CLICKED for each change.
Json SetCheck(const Args& args) {
  HWND control = ResolveControl(args);
  RequireOperable(control, args);
  LRESULT wanted = args.Int("state");
  if (wanted < BST_UNCHECKED || wanted > BST_INDETERMINATE) throw CommandError("state must be 0, 1 or 2");
  for (int clicks = 0; clicks < 3; ++clicks) {
    if (SendTo(control, BM_GETCHECK, 0, 0) == wanted) return Json::Object{{"state", static_cast<long long>(wanted)}};
    if (!ActMessage(control, BM_CLICK, 0, 0, RemainingMs())) {
      throw CommandError("clicking the check box opened a dialog");
    }
  }
  LRESULT now = SendTo(control, BM_GETCHECK, 0, 0);
  if (now != wanted) throw CommandError("the check box never reached state " + std::to_string(wanted));
  return Json::Object{{"state", static_cast<long long>(now)}};
}

Json GetText(const Args& args) { return Json::Object{{"text", Utf8(TextOf(ResolveControl(args)))}}; }

// The edit a user types into: an editable combo box's own edit, so the program hears CBN_EDITCHANGE.
HWND TypingTarget(HWND control) {
  std::wstring cls = ClassOf(control);
  if (_wcsicmp(cls.c_str(), L"ComboBox") == 0 || _wcsicmp(cls.c_str(), WC_COMBOBOXEXW) == 0) {
    for (HWND child : Descendants(control)) {
      if (_wcsicmp(ClassOf(child).c_str(), L"Edit") == 0) return child;
    }
  }
  return control;
}

void RequireEditable(HWND control, const Args& args) {
  RequireOperable(control, args);
  bool edit = _wcsicmp(ClassOf(control).c_str(), L"Edit") == 0;
  if (edit && (GetWindowLongW(control, GWL_STYLE) & ES_READONLY) && !args.Bool("force", false)) {
    throw CommandError("the edit is read-only");
  }
}

Json SetText(const Args& args) {
  HWND control = TypingTarget(ResolveControl(args));
  RequireEditable(control, args);
  std::wstring text = Wide(args.Str("value"));
  bool returned = Act(
      ProcessOf(control), [=] { SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())); },
      RemainingMs());
  return Returned(returned);
}

// Typing through the message queue, so the program's message loop (dialog navigation, filters) sees it.
Json Type(const Args& args) {
  HWND control = TypingTarget(ResolveControl(args));
  RequireEditable(control, args);
  std::wstring text = Wide(args.Str("value"));
  if (!args.Bool("append", false)) SendTo(control, EM_SETSEL, 0, -1);
  for (wchar_t c : text) PostMessageW(control, WM_CHAR, c, 1);
  return Returned(SettleAfterPost(control, static_cast<int>(text.size()), RemainingMs()));
}

UINT VirtualKey(const Args& args) {
  static const std::map<std::string, UINT> kNames = {
      {"enter", VK_RETURN},  {"escape", VK_ESCAPE}, {"tab", VK_TAB},   {"space", VK_SPACE}, {"back", VK_BACK},
      {"delete", VK_DELETE}, {"up", VK_UP},         {"down", VK_DOWN}, {"left", VK_LEFT},   {"right", VK_RIGHT},
      {"home", VK_HOME},     {"end", VK_END},       {"f1", VK_F1},     {"f5", VK_F5}};
  if (args.Raw("key").kind() == Json::Kind::kNumber) return static_cast<UINT>(args.Int("key"));
  std::string name = args.Str("key");
  // Letters and digits are their own virtual-key codes (upper case).
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
    return static_cast<UINT>(std::toupper(static_cast<unsigned char>(name[0])));
  }
  auto it = kNames.find(name);
  if (it == kNames.end()) throw CommandError("unknown key \"" + name + "\"");
  return it->second;
}

// A plain key press posted to the control: WM_KEYDOWN, the WM_CHAR that TranslateMessage would make, WM_KEYUP.
bool PostKey(HWND control, UINT vk, DWORD timeoutMs) {
  static const std::map<UINT, wchar_t> kChars = {
      {VK_RETURN, L'\r'}, {VK_ESCAPE, 0x1b}, {VK_TAB, L'\t'}, {VK_SPACE, L' '}, {VK_BACK, L'\b'}};
  UINT scan = MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
  LPARAM down = 1 | (static_cast<LPARAM>(scan) << 16);
  LPARAM up = down | (1LL << 30) | (1LL << 31);
  int posted = 2;
  PostMessageW(control, WM_KEYDOWN, vk, down);
  auto c = kChars.find(vk);
  if (c != kChars.end() || (vk >= '0' && vk <= 'Z')) {
    PostMessageW(control, WM_CHAR, c != kChars.end() ? c->second : std::towlower(vk), down);
    ++posted;
  }
  PostMessageW(control, WM_KEYUP, vk, up);
  return SettleAfterPost(control, posted, timeoutMs);
}

// A key with modifiers goes through the system's input instead, so that GetKeyState sees the modifiers and
// accelerator tables fire: the window comes to the front and the control gets the focus first.
bool InputKey(HWND control, UINT vk, const std::vector<UINT>& modifiers, DWORD timeoutMs) {
  SetForegroundWindow(GetAncestor(control, GA_ROOT));
  DWORD target = GetWindowThreadProcessId(control, nullptr);
  if (AttachThreadInput(GetCurrentThreadId(), target, TRUE)) {
    SetFocus(control);
    AttachThreadInput(GetCurrentThreadId(), target, FALSE);
  }
  std::vector<INPUT> inputs;
  auto add = [&inputs](UINT key, bool release) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = static_cast<WORD>(key);
    input.ki.dwFlags = release ? KEYEVENTF_KEYUP : 0;
    inputs.push_back(input);
  };
  for (UINT modifier : modifiers) add(modifier, false);
  add(vk, false);
  add(vk, true);
  for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) add(*it, true);
  if (SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) != inputs.size()) {
    throw CommandError("the system refused the key input");
  }
  return SettleAfterPost(control, static_cast<int>(inputs.size()), timeoutMs);
}

Json Key(const Args& args) {
  HWND control = ResolveControl(args);
  UINT vk = VirtualKey(args);
  std::vector<UINT> modifiers;
  if (args.Bool("ctrl", false)) modifiers.push_back(VK_CONTROL);
  if (args.Bool("shift", false)) modifiers.push_back(VK_SHIFT);
  if (args.Bool("alt", false)) modifiers.push_back(VK_MENU);
  DWORD timeout = RemainingMs();
  return Returned(modifiers.empty() ? PostKey(control, vk, timeout) : InputKey(control, vk, modifiers, timeout));
}

// Combo boxes and list boxes speak the same language with different message numbers.
struct ListMessages {
  UINT count, textLength, text, getSel, setSel, selChange;
};
const ListMessages kComboMessages{CB_GETCOUNT,  CB_GETLBTEXTLEN, CB_GETLBTEXT,
                                  CB_GETCURSEL, CB_SETCURSEL,    CBN_SELCHANGE};
const ListMessages kListMessages{LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT, LB_GETCURSEL, LB_SETCURSEL, LBN_SELCHANGE};

const ListMessages& MessagesFor(HWND control) {
  std::wstring cls = ClassOf(control);
  if (_wcsicmp(cls.c_str(), L"ComboBox") == 0) return kComboMessages;
  if (_wcsicmp(cls.c_str(), L"ListBox") == 0 || _wcsicmp(cls.c_str(), L"ComboLBox") == 0) return kListMessages;
  throw CommandError("not a combo box or list box: " + Utf8(cls));
}

bool MultiSelect(HWND control) {
  return (GetWindowLongW(control, GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0 &&
         _wcsicmp(ClassOf(control).c_str(), L"ListBox") == 0;
}

// Texts of the items [begin, end): each costs two messages to the program.
std::vector<std::wstring> ItemTexts(HWND control, const ListMessages& m, LRESULT begin, LRESULT end) {
  std::vector<std::wstring> items;
  for (LRESULT i = begin; i < end; ++i) {
    LRESULT length = SendTo(control, m.textLength, i, 0);
    std::wstring text(length > 0 ? length + 1 : 1, L'\0');
    LRESULT got = length > 0 ? SendTo(control, m.text, i, reinterpret_cast<LPARAM>(text.data())) : 0;
    text.resize(got > 0 ? std::min<size_t>(got, text.size() - 1) : 0);
    items.push_back(text);
  }
  return items;
}

Json Selection(HWND control, const ListMessages& m, size_t count) {
  if (!MultiSelect(control)) return static_cast<long long>(SendTo(control, m.getSel, 0, 0));
  Json::Array selected;
  for (size_t i = 0; i < count; ++i) {
    if (SendTo(control, LB_GETSEL, i, 0) > 0) selected.push_back(static_cast<unsigned long long>(i));
  }
  return selected;
}

Json Items(const Args& args) {
  HWND control = ResolveControl(args);
  const ListMessages& m = MessagesFor(control);
  Json::Array items;
  long long count = std::max<LRESULT>(SendTo(control, m.count, 0, 0), 0);
  // "first" and "limit" read a window of a long list (each item costs two messages).
  long long first = std::clamp<long long>(args.Int("first", 0), 0, count);
  long long limit = std::clamp<long long>(args.Int("limit", count), 0, count - first);
  for (const std::wstring& text :
       ItemTexts(control, m, static_cast<LRESULT>(first), static_cast<LRESULT>(first + limit))) {
    items.push_back(Utf8(text));
  }
  return Json::Object{
      {"count", count}, {"items", items}, {"selected", Selection(control, m, static_cast<size_t>(count))}};
}

long long WantedItem(const Args& args, const std::vector<std::wstring>& texts) {
  if (args.Has("index")) {
    long long index = args.Int("index");
    if (index < -1 || index >= static_cast<long long>(texts.size()))
      throw CommandError("no item " + std::to_string(index));
    return index;
  }
  std::wstring wanted = Wide(args.Str("item"));
  for (size_t i = 0; i < texts.size(); ++i) {
    if (CaptionMatches(texts[i], wanted)) return static_cast<long long>(i);
  }
  throw CommandError("no item \"" + args.Str("item") + "\"");
}

// Selects as a user would and tells the parent, which is what a program listens to.
Json Select(const Args& args) {
  HWND control = ResolveControl(args);
  RequireOperable(control, args);
  const ListMessages& m = MessagesFor(control);
  long long index = WantedItem(args, ItemTexts(control, m, 0, SendTo(control, m.count, 0, 0)));
  if (MultiSelect(control)) {
    SendTo(control, LB_SETSEL, FALSE, -1);
    if (index >= 0) SendTo(control, LB_SETSEL, TRUE, index);
  } else {
    SendTo(control, m.setSel, static_cast<WPARAM>(index), 0);
  }
  WPARAM notify = MAKEWPARAM(GetDlgCtrlID(control), m.selChange);
  bool returned = ActMessage(GetParent(control), WM_COMMAND, notify, reinterpret_cast<LPARAM>(control),
                             RemainingMs());
  return Json::Object{{"returned", returned}, {"index", index}};
}

}  // namespace

std::vector<CommandEntry> ControlCommands() {
  return {{"click", Click},
          {"click_at", ClickPoint},
          {"get_check", GetCheck},
          {"set_check", SetCheck},
          {"get_text", GetText},
          {"set_text", SetText},
          {"type", Type},
          {"key", Key},
          {"items", Items, kListTimeoutMs},
          {"select", Select, kListTimeoutMs}};
}

}  // namespace e2e
