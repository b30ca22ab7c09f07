// Page 5: forces with their diplomacy and colours, and corps.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/form.h"
#include "quillmere/win/workspace.h"
#include "winui/colour_combo.h"
#include "winui/form_view.h"

namespace quillmere::win {

class ForcePageView {
 public:
  ForcePageView(winui::Panel& page, Workspace& workspace);

  // Every list from the document, then the current force and corps.
  void Reload();
  // The lists of forces and corps after a change elsewhere; the boxes stay.
  void RefreshLists();
  void Renamed(const std::vector<int>& officers);
  void ReceivePick(const std::string& combo, int officer);

 private:
  void BuildForceSide(winui::Panel& page);
  void BuildDiplomacy(winui::Panel& page);
  void BuildCorpsSide(winui::Panel& page);
  void FillForceLists();
  void FillCorpsList();
  void FillRelations();
  void ShowForce();
  void ShowRelation();
  void ShowCorps();
  editor::Form Read() const;
  void ConfirmForce();
  void ConfirmCorps();
  void Exchange();
  void SetRelation();

  Workspace& workspace_;
  winui::FormView view_;
  std::unique_ptr<winui::ListBox> forces_, relations_, corps_;
  std::unique_ptr<winui::ColourComboBox> colour_;
  editor::Form shownForce_, shownCorps_;
};

}  // namespace quillmere::win
