// A tool bar: a row of image buttons, each with its hint (shown as a tooltip,
// and kept as the button's text, which is how other programs, the test
// driver among them, read it).
//
//   ToolBar bar(window, {0, 0, 400, 28});
//   bar.AddButton(ToolImage::kOpen, "開啟檔案", [this] { Open(); });
//   bar.AddSeparator();
//   int bulk = bar.AddButton(ToolImage::kProperties, "", [this] { Bulk(); });
//   bar.SetHint(bulk, "設定軍團<曹操>所有武將最大");
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "winui/window.h"

namespace winui {

// Pictures from the system's standard small button images.
enum class ToolImage {
  kOpen,
  kSave,
  kClose,
  kReload,
  kProperties,
  kFind,
  kUp,
  kDown,
  kList,
  kDetails,
  kSortName,
  kSortDate,
  kHelp,
};

class ToolBar {
 public:
  ToolBar(Window& parent, const Rect& r);
  ~ToolBar();
  ToolBar(const ToolBar&) = delete;
  ToolBar& operator=(const ToolBar&) = delete;

  // The button's index among the buttons (separators not counted).
  int AddButton(ToolImage image, const std::string& hint, std::function<void()> onClick);
  void AddSeparator();
  void SetHint(int button, const std::string& hint);
  void EnableButton(int button, bool enabled);
  void SetName(const std::string& name);
  HWND Handle() const;

 private:
  class Host;
  class Bar;
  struct Button {
    int command;
    std::wstring hint;
    std::function<void()> onClick;
  };
  void Clicked(int command);
  const wchar_t* HintOf(int command) const;

  std::unique_ptr<Host> host_;
  std::unique_ptr<Bar> bar_;
  std::vector<Button> buttons_;
  int stdImages_ = 0;
  int viewImages_ = 0;
};

}  // namespace winui
