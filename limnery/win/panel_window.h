// The historical portrait panel (TfrmPanel): three rows, one per historical
// archive (large, small, tiny), each with its read-only file name and the
// buttons "新建", "打开", "保存", "另存为" and "关闭"; "保存所有" and
// "关闭所有" act on all rows. Closing the panel only hides it.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "limnery/model/portrait_editor.h"
#include "winui/controls.h"
#include "winui/window.h"

namespace limnery::win {

class TfrmMain;

class TfrmPanel : public winui::Window {
 public:
  explicit TfrmPanel(TfrmMain& main);
  // Shows the rows' file names.
  void Refresh();
  void PlaceBelowOwner();

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void Run(const std::function<void()>& command);

  TfrmMain& main_;
  std::array<std::unique_ptr<winui::Edit>, model::kRows> names_;  // edtLFileName, edtSFileName, edtTFileName
  std::vector<std::unique_ptr<winui::Control>> controls_;
};

}  // namespace limnery::win
