// Page 2: every field of the officers chosen on the search page.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/form.h"
#include "quillmere/win/workspace.h"
#include "winui/form_view.h"

namespace quillmere::win {

class OfficerPageView {
 public:
  OfficerPageView(winui::Panel& page, Workspace& workspace);

  // Shows the selected officers (or the current one) from the document.
  void Show();
  void Confirm();
  // The combo boxes' entries after a load or a change of names and lists.
  void FillLists();
  void RenameInLists(const std::vector<int>& officers);
  // Corps or field armies changed: the corps and location boxes follow.
  void ListsChanged(const ListsBefore& before);
  void ReceivePick(const std::string& combo, int officer);

  // Choosing an officer in ComboBox_CurPrsn: the window makes that officer the
  // only selected row, then shows the page again.
  std::function<void(int officer)> onChooseOfficer;

  void RedrawFace();

 private:
  void BuildBoxes();
  void BuildButtons();
  void ChooseFace();
  void ConvertJapaneseNames(bool all);

  Workspace& workspace_;
  winui::FormView view_;
  editor::Form shown_;
  winui::GroupBox* group_ = nullptr;
  std::unique_ptr<winui::ImageBox> face_;
};

}  // namespace quillmere::win
