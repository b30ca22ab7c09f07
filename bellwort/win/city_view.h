// The city page ("城市"): the city list, the city's boxes, its garrison list
// and boxes, and the buttons that move officers into the city.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "bellwort/model/city_page.h"
#include "bellwort/win/context.h"
#include "bellwort/win/list_mirror.h"
#include "bellwort/win/page_view.h"
#include "winui/form_view.h"

namespace bellwort::win {

class CityView final : public PageView {
 public:
  CityView(winui::Panel& page, Context& context);
  void Reload() override;
  void Refresh() override;
  void Store() override;

  // CoCity7: the officer page activates the dead into this city.
  std::function<void()> onActivateDead;

 private:
  void ShowCity();
  void ShowGarrison();
  void Operate(std::string (*operation)(model::Workspace&, int));

  Context& ctx_;
  winui::FormView view_;
  winui::FormView garrison_;
  std::unique_ptr<ListMirror> cities_;
  std::unique_ptr<ListMirror> units_;
  std::unique_ptr<winui::ImageBox> image_;
  std::array<winui::Button*, 5> officerButtons_{};
  model::CityView shown_;
  editor::Form shownGarrison_;
  int city_ = -1;
};

}  // namespace bellwort::win
