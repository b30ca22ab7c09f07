/*
 * Wraps a tab control as a strip of titled tabs. OnNotify passes each user change of tab to
 * onSelect. Select sets the tab quietly, since the control sends no TCN_SELCHANGE for it.
 */
#include "winui/tab_strip.h"

#include "winui/text.h"

namespace winui {

TabStrip::TabStrip(Window& parent, const Rect& r, const std::vector<std::string>& titles)
    : Control(parent, WC_TABCONTROLW, "", WS_CLIPSIBLINGS | WS_TABSTOP, 0, r) {
  for (size_t i = 0; i < titles.size(); ++i) {
    std::wstring text = Widen(titles[i]);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text.data();
    SendMessageW(hwnd_, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
  }
}

int TabStrip::Selected() const { return TabCtrl_GetCurSel(hwnd_); }

void TabStrip::Select(int index) { TabCtrl_SetCurSel(hwnd_, index); }

void TabStrip::SendToBack() {
  // HWND_BOTTOM puts the strip under its siblings, and WS_CLIPSIBLINGS keeps it from painting over
  // them.
  SetWindowPos(hwnd_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool TabStrip::OnNotify(NMHDR* hdr, LRESULT& result) {
  if (hdr->code != TCN_SELCHANGE) return false;
  if (onSelect) onSelect(Selected());
  result = 0;
  return true;
}

}  // namespace winui
