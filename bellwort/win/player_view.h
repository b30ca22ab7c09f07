// The player page ("玩家"): the date, the controlled officer, money,
// experience and records, and the two one-click operations.
#pragma once

#include <memory>

#include "bellwort/model/player_page.h"
#include "bellwort/win/context.h"
#include "bellwort/win/page_view.h"
#include "winui/form_view.h"

namespace bellwort::win {

class PlayerView final : public PageView {
 public:
  PlayerView(winui::Panel& page, Context& context);
  void Reload() override;
  void Refresh() override;
  void Store() override;

 private:
  Context& ctx_;
  winui::FormView view_;
  std::unique_ptr<winui::ImageBox> image_;
  winui::Label* info_ = nullptr;
  editor::Form shown_;
};

}  // namespace bellwort::win
