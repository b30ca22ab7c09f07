// The area page ("地域"): the 69 areas and one area's boxes.
#pragma once

#include <memory>

#include "bellwort/model/area_page.h"
#include "bellwort/win/context.h"
#include "bellwort/win/list_mirror.h"
#include "bellwort/win/page_view.h"
#include "winui/form_view.h"

namespace bellwort::win {

class AreaView final : public PageView {
 public:
  AreaView(winui::Panel& page, Context& context);
  void Reload() override;
  void Refresh() override;
  void Store() override;

 private:
  void ShowArea();

  Context& ctx_;
  winui::FormView view_;
  std::unique_ptr<ListMirror> areas_;
  std::unique_ptr<winui::ImageBox> image_;
  winui::Button* fill_ = nullptr;
  model::AreaView shown_;
  int area_ = -1;
};

}  // namespace bellwort::win
