// The officer page ("武將"): the officer list above, the chosen officer's
// boxes below, and the page's buttons.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bellwort/model/officer_page.h"
#include "bellwort/win/context.h"
#include "bellwort/win/list_mirror.h"
#include "bellwort/win/page_view.h"
#include "winui/form_view.h"

namespace bellwort::win {

class OfficerView final : public PageView {
 public:
  OfficerView(winui::Panel& page, Context& context);

  // After a load: the boxes' items and the list.
  void Reload() override;
  // The list as the model holds it, and the selected officer shown again.
  void Refresh() override;
  // "寫入修改" on this page.
  void Store() override;
  // The tool button "設定所有武將歲數".
  void SetLifespans();
  // Activation for the city page's "設定死亡武將到城市".
  void Activate(const char* status);

 private:
  void BuildBoxes();
  void BuildButtons();
  void Place(const char* control, int x, int y, int w, int caption);
  void ShowOfficer();
  void ApplyKind();
  void ToggleSize(bool big);
  void Search(bool byNumber);
  void ChoosePortrait();
  void FillBoxes(const std::function<void(editor::Form&)>& fill);

  Context& ctx_;
  winui::Panel& page_;
  winui::FormView view_;
  std::unique_ptr<ListMirror> list_;
  std::unique_ptr<winui::ImageBox> image_;
  winui::Button* sizeButton_ = nullptr;
  std::vector<winui::Control*> serving_;      // hidden or disabled for special persons
  std::vector<winui::Control*> personality_;  // shown for new officers only
  int officer_ = -1;
  model::OfficerView shown_;
  bool big_ = false;
};

}  // namespace bellwort::win
