// The right side of the window: every field of the current registered
// officer, its portrait, the buttons that confirm, undo and fill the form,
// and the Japanese-name conversions.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "editor/form.h"
#include "rosterkin/win/workspace.h"
#include "winui/form_view.h"

namespace rosterkin::win {

class RecordView {
 public:
  RecordView(winui::Window& parent, Workspace& workspace);

  // Shows the current record, or a cleared form when there is none.
  void Show();
  // The officer lists' entries after a read.
  void FillLists();
  // The portrait again (another install folder).
  void RedrawFace();

  // Records whose names or abilities changed in the file: the window updates the list.
  std::function<void(const std::vector<int>& records)> onRecordsChanged;

 private:
  void BuildBoxes();
  void BuildButtons();
  void Confirm();
  void ConvertCurrent();
  void ConvertAll();
  // The officer lists' entries for `records` after their names changed.
  void Rename(const std::vector<int>& records);
  // The text boxes of the current record from the file, as shown from now on.
  void ShowTexts();
  bool HasCurrent();
  void DrawFace(std::optional<int> face);
  void ChooseFace();

  Workspace& workspace_;
  winui::FormView view_;
  editor::Form shown_;
  std::unique_ptr<winui::ImageBox> face_;    // Image_Face
  std::unique_ptr<winui::ImageBox> noFace_;  // Image_NoFace, where the portrait is hidden
  winui::Label* current_ = nullptr;          // which officer the form shows
};

}  // namespace rosterkin::win
