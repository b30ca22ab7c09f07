/*
 * Builds a tool bar as a flat toolbar control inside a host window of its own, so clicks and
 * tooltip requests come back to the ToolBar object rather than to the page. Each button is an
 * entry in buttons_, and its index plus one is its command id. AddButton, SetHint and EnableButton
 * address the control by that id, and the host maps a click or a tooltip request back to the entry
 * through Clicked and HintOf. The constructor loads the standard and view image sets and records
 * where each one starts in the bar's image list.
 */
#include "winui/toolbar.h"

#include <commctrl.h>

#include "winui/controls.h"
#include "winui/text.h"

namespace winui {

// The bar's own window: tool bars send their buttons' clicks and their
// tooltips' questions to their parent, which here is this host.
class ToolBar::Host final : public Window {
 public:
  Host(Window& parent, const Rect& r, ToolBar& owner) : owner_(owner) {
    CreateWindowObject(L"VellumryToolBarHost", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, r, parent.Handle());
  }

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
    // bar_ is null while the bar is being created and after it is destroyed, so messages that
    // arrive then fall through to the default handling.
    if (msg == WM_COMMAND && lp != 0 && owner_.bar_ && reinterpret_cast<HWND>(lp) == owner_.Handle()) {
      owner_.Clicked(LOWORD(wp));
      return 0;
    }
    if (msg == WM_NOTIFY) {
      auto* hdr = reinterpret_cast<NMHDR*>(lp);
      if (hdr->code == TTN_GETDISPINFOW) {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(lp);
        // The tooltip reads the text through this pointer after the notification returns, so it
        // points at the stored hint rather than at a temporary; an unknown id gets an empty
        // string.
        info->lpszText = const_cast<wchar_t*>(owner_.HintOf(static_cast<int>(hdr->idFrom)));
        return 0;
      }
    }
    return Window::HandleMessage(msg, wp, lp);
  }

 private:
  ToolBar& owner_;
};

class ToolBar::Bar final : public Control {
 public:
  Bar(Window& host, const Rect& r)
      : Control(host, TOOLBARCLASSNAMEW, "",
                TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER, 0, r) {
    SendMessageW(hwnd_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // Button texts are their hints: shown as tooltips, not on the buttons.
    SendMessageW(hwnd_, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_MIXEDBUTTONS);
  }
};

namespace {

int StandardIndex(ToolImage image, int stdBase, int viewBase) {
  switch (image) {
    case ToolImage::kOpen:
      return stdBase + STD_FILEOPEN;
    case ToolImage::kSave:
      return stdBase + STD_FILESAVE;
    case ToolImage::kClose:
      return stdBase + STD_DELETE;
    case ToolImage::kReload:
      return stdBase + STD_REDOW;
    case ToolImage::kProperties:
      return stdBase + STD_PROPERTIES;
    case ToolImage::kFind:
      return stdBase + STD_FIND;
    case ToolImage::kHelp:
      return stdBase + STD_HELP;
    case ToolImage::kUp:
      return viewBase + VIEW_PARENTFOLDER;
    case ToolImage::kDown:
      return viewBase + VIEW_NEWFOLDER;
    case ToolImage::kList:
      return viewBase + VIEW_LIST;
    case ToolImage::kDetails:
      return viewBase + VIEW_DETAILS;
    case ToolImage::kSortName:
      return viewBase + VIEW_SORTNAME;
    case ToolImage::kSortDate:
      return viewBase + VIEW_SORTDATE;
  }
  // Reached only for a value outside the enumeration, which then shows the first standard picture.
  return stdBase;
}

}  // namespace

ToolBar::ToolBar(Window& parent, const Rect& r) {
  host_ = std::make_unique<Host>(parent, r, *this);
  bar_ = std::make_unique<Bar>(*host_, Rect{0, 0, r.w, r.h});
  // Each set's pictures follow those already in the bar's image list.
  auto load = [this](WPARAM set) {
    auto* images = reinterpret_cast<HIMAGELIST>(SendMessageW(bar_->Handle(), TB_GETIMAGELIST, 0, 0));
    // With no image list yet, the first set starts at 0. The view set then starts at the count of
    // standard pictures already loaded, and kUp becomes that count plus VIEW_PARENTFOLDER.
    const int first = images ? ImageList_GetImageCount(images) : 0;
    SendMessageW(bar_->Handle(), TB_LOADIMAGES, set, reinterpret_cast<LPARAM>(HINST_COMMCTRL));
    return first;
  };
  stdImages_ = load(IDB_STD_SMALL_COLOR);
  viewImages_ = load(IDB_VIEW_SMALL_COLOR);
}

ToolBar::~ToolBar() {
  // The bar is a child of the host, so it is destroyed first, while the host it notifies still
  // exists.
  bar_.reset();
  host_.reset();
}

HWND ToolBar::Handle() const { return bar_->Handle(); }

void ToolBar::SetName(const std::string& name) { bar_->SetName(name); }

int ToolBar::AddButton(ToolImage image, const std::string& hint, std::function<void()> onClick) {
  // Commands start at 1, so the first button is command 1 and index 0; Clicked and HintOf undo the
  // offset.
  const int command = static_cast<int>(buttons_.size()) + 1;
  buttons_.push_back({command, Widen(hint), std::move(onClick)});
  TBBUTTON button{};
  button.iBitmap = StandardIndex(image, stdImages_, viewImages_);
  button.idCommand = command;
  button.fsState = TBSTATE_ENABLED;
  button.fsStyle = BTNS_BUTTON;
  button.iString = reinterpret_cast<INT_PTR>(buttons_.back().hint.c_str());
  SendMessageW(Handle(), TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button));
  return command - 1;
}

void ToolBar::AddSeparator() {
  TBBUTTON separator{};
  // For a separator, iBitmap is its width in pixels.
  separator.iBitmap = 8;
  separator.fsStyle = BTNS_SEP;
  SendMessageW(Handle(), TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&separator));
}

void ToolBar::SetHint(int button, const std::string& hint) {
  if (button < 0 || button >= static_cast<int>(buttons_.size())) return;
  auto& b = buttons_[static_cast<size_t>(button)];
  b.hint = Widen(hint);
  TBBUTTONINFOW info{};
  info.cbSize = sizeof info;
  info.dwMask = TBIF_TEXT;
  info.pszText = b.hint.data();
  // Without TBIF_BYINDEX the wParam is the command id, not the position, so separators do not
  // shift it.
  SendMessageW(Handle(), TB_SETBUTTONINFOW, b.command, reinterpret_cast<LPARAM>(&info));
}

void ToolBar::EnableButton(int button, bool enabled) {
  if (button < 0 || button >= static_cast<int>(buttons_.size())) return;
  SendMessageW(Handle(), TB_ENABLEBUTTON, buttons_[static_cast<size_t>(button)].command, MAKELONG(enabled, 0));
}

void ToolBar::Clicked(int command) {
  // Ids outside 1 to size, such as a stray command, are ignored.
  if (command < 1 || command > static_cast<int>(buttons_.size())) return;
  auto handler = buttons_[static_cast<size_t>(command - 1)].onClick;  // the handler may change the bar
  if (handler) handler();
}

const wchar_t* ToolBar::HintOf(int command) const {
  if (command < 1 || command > static_cast<int>(buttons_.size())) return L"";
  return buttons_[static_cast<size_t>(command - 1)].hint.c_str();
}

}  // namespace winui
