// The forces page ("勢力"): the corps list, the corps' and its force's boxes,
// the diplomacy list with its slider, and the bulk buttons.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "bellwort/model/corps_page.h"
#include "bellwort/win/context.h"
#include "bellwort/win/list_mirror.h"
#include "bellwort/win/page_view.h"
#include "winui/colour_swatch.h"
#include "winui/form_view.h"
#include "winui/track_bar.h"

namespace bellwort::win {

class CorpsPageView final : public PageView {
 public:
  CorpsPageView(winui::Panel& page, Context& context);
  void Reload() override;
  void Refresh() override;
  void Store() override;

  // A bulk button (or its tool button) for the selected corps.
  void Bulk(model::CorpsButton button);
  const std::array<std::string, model::kCorpsButtons>& Captions() const { return shown_.captions; }
  // The corps shown changed: the tool buttons take the new captions as hints.
  std::function<void()> onCaptions;

 private:
  void ShowCorps();
  void ShowFriend();
  void FillTargets(const std::vector<std::string>& items, bool enabled);

  Context& ctx_;
  winui::FormView view_;
  std::unique_ptr<ListMirror> corps_;
  std::unique_ptr<ListMirror> friends_;
  std::unique_ptr<winui::ColourSwatch> swatch_;
  std::unique_ptr<winui::ImageBox> image_;
  std::unique_ptr<winui::TrackBar> track_;
  winui::Label* word_ = nullptr;
  winui::Label* between_ = nullptr;
  std::array<winui::Button*, model::kCorpsButtons> buttons_{};
  model::CorpsView shown_;
  int slot_ = -1;
};

}  // namespace bellwort::win
