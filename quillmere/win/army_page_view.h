// Page 6: garrisons, field armies and their units, and the reinforcements.
#pragma once

#include <memory>
#include <random>
#include <vector>

#include "editor/form.h"
#include "quillmere/win/workspace.h"
#include "winui/form_view.h"
#include "winui/report_list_view.h"

namespace quillmere::win {

class ArmyPageView {
 public:
  ArmyPageView(winui::Panel& page, Workspace& workspace);

  void Reload();
  // The three lists again from the document; the boxes stay.
  void RefreshLists();
  void RefreshCities();
  void Show();
  // "部队修改-->" on the city page: this city's garrison.
  void ChooseCity(int city);
  void Renamed(const std::vector<int>& officers);
  void ReceivePick(int officer);

 private:
  void BuildLists(winui::Panel& page);
  void BuildBoxes();
  void BuildButtons();
  void RefreshUnits();
  void UpdateButtons();
  void Confirm();
  void UnitsChanged(unsigned more = 0);

  Workspace& workspace_;
  winui::FormView view_;
  std::unique_ptr<winui::ReportListView> cities_, armies_, units_;
  std::vector<winui::Button*> unitButtons_, armyButtons_, cityButtons_;
  editor::Form shown_;
  std::mt19937 random_{std::random_device{}()};
};

}  // namespace quillmere::win
