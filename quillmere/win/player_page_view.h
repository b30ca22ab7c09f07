// Page 0: the player's officer, money, experience, records and the game date.
#pragma once

#include <memory>

#include "quillmere/win/workspace.h"
#include "winui/form_view.h"

namespace quillmere::win {

class PlayerPageView {
 public:
  PlayerPageView(winui::Panel& page, Workspace& workspace);
  void Show();       // "撤销修改" and after a load
  void Confirm();    // "确认修改"
  void FillNames();  // the officer list after names changed
  void ReceivePick(int officer);

  void RedrawFace();

 private:
  void BuildBoxes();
  void BuildButtons();

  Workspace& workspace_;
  winui::FormView view_;
  winui::GroupBox* group_ = nullptr;
  std::unique_ptr<winui::ImageBox> face_;
};

}  // namespace quillmere::win
