// Page 0: the player's officer, money, experience, records and the game date.
#pragma once

#include <memory>

#include "quillmere/win/editor.h"
#include "quillmere/win/form_view.h"

namespace quillmere {

class PlayerPageView {
 public:
  PlayerPageView(winui::Panel& page, Editor& editor);
  void Show();       // "撤销修改" and after a load
  void Confirm();    // "确认修改"
  void FillNames();  // the officer list after names changed
  void ReceivePick(int officer);

  void RedrawFace();

 private:
  Editor& editor_;
  FormView view_;
  winui::GroupBox* group_ = nullptr;
  std::unique_ptr<winui::ImageBox> face_;
};

}  // namespace quillmere
