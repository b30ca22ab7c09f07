// Page 2: every field of the officers chosen on the search page.
#pragma once

#include <memory>

#include "editor/form.h"
#include "quillmere/win/editor.h"
#include "quillmere/win/form_view.h"

namespace quillmere {

class OfficerPageView {
 public:
  OfficerPageView(winui::Panel& page, Editor& editor);

  // Shows the selected officers (or the current one) from the document.
  void Show();
  void Confirm();
  // The combo boxes' entries after a load or a change of names and lists.
  void FillLists();
  void RenameInLists(const std::vector<int>& officers);
  void ReceivePick(const std::string& combo, int officer);

  // Choosing an officer in ComboBox_CurPrsn: the window makes that officer the
  // only selected row, then shows the page again.
  std::function<void(int officer)> onChooseOfficer;

  void RedrawFace();

 private:
  void BuildCombos();
  void BuildEdits();
  void BuildSkills();
  void BuildTroops();
  void BuildButtons();
  void ChooseFace();
  void ConvertJapaneseNames(bool all);

  Editor& editor_;
  FormView view_;
  Form shown_;
  winui::GroupBox* group_ = nullptr;
  std::unique_ptr<winui::ImageBox> face_;
};

}  // namespace quillmere
