// The unit page ("部隊"): the field armies, one army's boxes, its troop units
// and one troop unit's boxes.
#pragma once

#include <memory>

#include "bellwort/model/unit_page.h"
#include "bellwort/win/context.h"
#include "bellwort/win/list_mirror.h"
#include "bellwort/win/page_view.h"
#include "winui/form_view.h"

namespace bellwort::win {

class UnitView final : public PageView {
 public:
  UnitView(winui::Panel& page, Context& context);
  void Reload() override;
  void Refresh() override;
  void Store() override;

 private:
  void ShowUnit();
  void ShowTroop();

  Context& ctx_;
  winui::FormView view_;
  winui::FormView troop_;
  std::unique_ptr<ListMirror> units_;
  std::unique_ptr<ListMirror> troops_;
  std::unique_ptr<winui::ImageBox> unitImage_, troopImage_;
  winui::Label* count_ = nullptr;
  editor::Form shownUnit_, shownTroop_;
  int unit_ = -1;
};

}  // namespace bellwort::win
