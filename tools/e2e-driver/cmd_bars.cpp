// Tool bars, status bars and track bars.
//
//   tb_buttons   control                    tool bar -> {buttons: [{index, id, text, enabled}]} (separators left out;
//                                           a button's text is its hint)
//   tb_click     control index|text         press a button: its command goes to the bar's parent -> {returned}
//   sb_texts     control                    status bar -> {panels: [text]}
//   trackbar     control position?          track bar -> {position, min, max}; with "position", moves the slider
//                                           there as the user would (its parent hears the scroll) -> + {returned}

#include "driver.h"

namespace e2e {
namespace {

// A remote buffer holds a TBBUTTON at offset 0 and button text from byte kTextOffset, up to
// kTextChars wide characters.
constexpr size_t kTextChars = 512;
constexpr size_t kTextOffset = 64;

void RequireClass(HWND control, const wchar_t* cls) {
  if (_wcsicmp(ClassOf(control).c_str(), cls) != 0)
    throw CommandError("not a " + Utf8(cls) + ": " + Utf8(ClassOf(control)));
}

struct ToolButton {
  int id;
  std::string text;
  bool enabled;
};

// TB_GETBUTTON and TB_GETBUTTONTEXTW write through pointers that must be valid in the bar's
// process, so each button is read into a buffer allocated there and then copied back.
std::vector<ToolButton> Buttons(HWND bar) {
  ProcessHandle process(ProcessOf(bar));
  RemoteBuffer buffer(process.get(), kTextOffset + kTextChars * sizeof(wchar_t));
  std::vector<ToolButton> buttons;
  const LRESULT count = SendTo(bar, TB_BUTTONCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    TBBUTTON button{};
    if (!SendTo(bar, TB_GETBUTTON, static_cast<WPARAM>(i), buffer.lparam())) continue;
    buffer.Read(&button, sizeof button);
    // Separators are dropped here, so a button's index counts only real buttons. tb_buttons and
    // tb_click both use that numbering.
    if (button.fsStyle & BTNS_SEP) continue;
    wchar_t empty = 0;
    // Writing an empty string first means a button the bar gives no text reads as empty rather
    // than the previous button's text.
    buffer.Write(&empty, sizeof empty, kTextOffset);
    const LRESULT length = SendTo(bar, TB_GETBUTTONTEXTW, static_cast<WPARAM>(button.idCommand),
                                  reinterpret_cast<LPARAM>(buffer.At(kTextOffset)));
    std::wstring text(kTextChars, L'\0');
    buffer.Read(text.data(), kTextChars * sizeof(wchar_t), kTextOffset);
    // A negative length (no text) or one of kTextChars or more keeps nothing. A length of 5 keeps
    // the first 5 characters.
    text.resize(length > 0 && static_cast<size_t>(length) < kTextChars ? static_cast<size_t>(length) : 0);
    const bool enabled = SendTo(bar, TB_ISBUTTONENABLED, static_cast<WPARAM>(button.idCommand), 0) != 0;
    buttons.push_back({button.idCommand, Utf8(text), enabled});
  }
  return buttons;
}

Json TbButtons(const Args& args) {
  HWND bar = ResolveControl(args);
  RequireClass(bar, TOOLBARCLASSNAMEW);
  Json::Array list;
  long long index = 0;
  for (const auto& b : Buttons(bar))
    list.push_back(Json::Object{{"index", index++}, {"id", static_cast<long long>(b.id)}, {"text", b.text},
                                {"enabled", b.enabled}});
  return Json::Object{{"buttons", list}};
}

Json TbClick(const Args& args) {
  HWND bar = ResolveControl(args);
  RequireClass(bar, TOOLBARCLASSNAMEW);
  RequireOperable(bar, args);
  const auto buttons = Buttons(bar);
  const ToolButton* chosen = nullptr;
  if (args.Has("index")) {
    const long long index = args.Int("index");
    if (index < 0 || index >= static_cast<long long>(buttons.size()))
      throw CommandError("no button " + std::to_string(index));
    chosen = &buttons[static_cast<size_t>(index)];
  } else {
    const std::wstring wanted = Wide(args.Str("text"));
    for (const auto& b : buttons)
      if (CaptionMatches(Wide(b.text), wanted)) chosen = &b;
    if (!chosen) throw CommandError("no button " + args.Str("text"));
  }
  // A disabled button is refused unless "force" is given, because a user could not press it.
  if (!chosen->enabled && !args.Bool("force", false)) throw CommandError("the button is disabled");
  HWND parent = GetParent(bar);
  // The parent gets the same WM_COMMAND a real press sends: the command id with BN_CLICKED, and
  // the bar's handle as lParam.
  return Json::Object{{"returned", ActMessage(parent, WM_COMMAND, MAKEWPARAM(chosen->id, BN_CLICKED),
                                              reinterpret_cast<LPARAM>(bar), RemainingMs())}};
}

Json SbTexts(const Args& args) {
  HWND bar = ResolveControl(args);
  RequireClass(bar, STATUSCLASSNAMEW);
  ProcessHandle process(ProcessOf(bar));
  RemoteBuffer buffer(process.get(), kTextChars * sizeof(wchar_t));
  const LRESULT parts = SendTo(bar, SB_GETPARTS, 0, 0);
  Json::Array panels;
  for (LRESULT i = 0; i < parts; ++i) {
    // The text length is in the low word. A panel of kTextChars characters or more would not fit
    // with its terminator, so it raises an error.
    const auto length = LOWORD(SendTo(bar, SB_GETTEXTLENGTHW, static_cast<WPARAM>(i), 0));
    if (length >= kTextChars) throw CommandError("panel text too long");
    SendTo(bar, SB_GETTEXTW, static_cast<WPARAM>(i), buffer.lparam());
    std::wstring text(length, L'\0');
    buffer.Read(text.data(), length * sizeof(wchar_t));
    panels.push_back(Utf8(text));
  }
  return Json::Object{{"panels", panels}};
}

Json Trackbar(const Args& args) {
  HWND bar = ResolveControl(args);
  RequireClass(bar, TRACKBAR_CLASSW);
  Json::Object reply;
  if (args.Has("position")) {
    RequireOperable(bar, args);
    const long long position = args.Int("position");
    // TRUE redraws the bar. The bar keeps the position inside its range.
    SendTo(bar, TBM_SETPOS, TRUE, static_cast<LPARAM>(position));
    // What the bar tells its parent when the user lets go of the thumb.
    const UINT msg = (GetWindowLongW(bar, GWL_STYLE) & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
    HWND parent = GetParent(bar);
    // The position travels in the high word of wParam, so only 16 bits of it reach the parent.
    // TB_ENDTRACK is sent only if TB_THUMBPOSITION returned.
    const bool returned = ActMessage(parent, msg, MAKEWPARAM(TB_THUMBPOSITION, position), reinterpret_cast<LPARAM>(bar),
                                     RemainingMs()) &&
                          ActMessage(parent, msg, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(bar),
                                     RemainingMs());
    reply["returned"] = returned;
  }
  // The position is read after any move, so it shows the value the bar actually kept.
  reply["position"] = static_cast<long long>(SendTo(bar, TBM_GETPOS, 0, 0));
  reply["min"] = static_cast<long long>(SendTo(bar, TBM_GETRANGEMIN, 0, 0));
  reply["max"] = static_cast<long long>(SendTo(bar, TBM_GETRANGEMAX, 0, 0));
  return reply;
}

}  // namespace

// Maps each command name to its handler. None of these commands sets its own timeout.
std::vector<CommandEntry> BarCommands() {
  return {{"tb_buttons", TbButtons}, {"tb_click", TbClick}, {"sb_texts", SbTexts}, {"trackbar", Trackbar}};
}

}  // namespace e2e
