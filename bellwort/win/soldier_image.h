// The portrait picker "武將頭像列表" (TSoldierImage): 20 portraits a page; a
// click chooses one, a double click or "確定修改" takes it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bellwort/model/soldier_image.h"
#include "bellwort/win/context.h"
#include "winui/controls.h"

namespace bellwort::win {

class TSoldierImage : public winui::Window {
 public:
  // Shows the picker for the portrait number in `target` (EditFace); the
  // number taken, or nothing when it was closed without taking one.
  static std::optional<std::string> Choose(const Context& context, const std::string& target);

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  class Cell;
  TSoldierImage(const Context& context, const std::string& target);
  void ShowPage();
  void Take();

  const Context& ctx_;
  model::SoldierImagePicker picker_;
  std::vector<std::unique_ptr<Cell>> cells_;
  std::vector<std::unique_ptr<winui::Control>> controls_;
  winui::Edit* edit1_ = nullptr;
  winui::Label* label1_ = nullptr;
  std::optional<std::string> taken_;
};

}  // namespace bellwort::win
