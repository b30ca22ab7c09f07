// The item page ("寶物"): the 200 items and one item's boxes with their sliders.
#pragma once

#include <memory>

#include "bellwort/model/item_page.h"
#include "bellwort/win/context.h"
#include "bellwort/win/list_mirror.h"
#include "bellwort/win/page_view.h"
#include "winui/form_view.h"
#include "winui/track_bar.h"

namespace bellwort::win {

class ItemView final : public PageView {
 public:
  ItemView(winui::Panel& page, Context& context);
  void Reload() override;
  void Refresh() override;
  void Store() override;

 private:
  void ShowItem();
  void FollowBoxes();
  void Give(bool all);

  Context& ctx_;
  winui::FormView view_;
  std::unique_ptr<ListMirror> items_;
  std::unique_ptr<winui::TrackBar> bonus_, image_;
  editor::Form shown_;
  int item_ = -1;
};

}  // namespace bellwort::win
