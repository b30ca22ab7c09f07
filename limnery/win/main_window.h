// Limnery's main window (TfrmMain): the thumbnail grid of one image kind per
// tab on the left, the editing area of one face on the right. Every command
// goes to the model and the window then shows what the model holds.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "limnery/model/portrait_editor.h"
#include "winui/controls.h"
#include "winui/frame.h"
#include "winui/picture_box.h"
#include "winui/progress_bar.h"
#include "winui/scroll_bar.h"
#include "winui/tab_strip.h"

namespace limnery::win {

class TfrmPanel;

class TfrmMain : public winui::FrameWindow {
 public:
  TfrmMain();
  ~TfrmMain() override;

  model::PortraitEditor& Editor() { return editor_; }
  // Opens the command line's file as Open would (before the window is shown).
  void OpenAtStart(const std::string& path);
  // Shows everything the model holds: grid, editing area, menus, caption, panel.
  void Refresh();

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  class WindowUi;
  struct Cell {
    std::unique_ptr<winui::PictureBox> image;  // ImageN
    std::unique_ptr<winui::Label> shape;       // ShapeN
    std::unique_ptr<winui::Label> label;       // LabelN
  };

  void BuildMenu();
  void BuildGrid();
  void BuildEditingArea();
  void FitClientArea(int width, int height);
  void PlaceCells();
  void ShowGrid();
  void ShowArea();
  void ShowFrame();
  void ShowMenus();
  void RunCommand(void (model::PortraitEditor::*command)());
  void CellPopup(int n);
  void ImagePopup(int kind);
  void SetMode(model::Mode mode);
  void ToggleFixedBorder();
  void ShowAbout();

  std::unique_ptr<WindowUi> ui_;
  model::PortraitEditor editor_;
  std::unique_ptr<TfrmPanel> panel_;

  std::unique_ptr<winui::TabStrip> TabControl1;
  std::array<Cell, model::kCells> cells_;
  std::unique_ptr<winui::ScrollBar> ScrollBar1;
  std::array<std::unique_ptr<winui::PictureBox>, formats::grp::kImageKindCount> editImages_;  // EImage1..EImage5
  std::vector<std::unique_ptr<winui::Label>> captions_;
  std::unique_ptr<winui::Button> Button1, Button2, Button3, Button4;
  std::unique_ptr<winui::Label> hint_;
  std::unique_ptr<winui::ProgressBar> progress_;
  bool fixedBorder_ = true;
  int placedKind_ = -1;  // the kind the cells are laid out for
};

}  // namespace limnery::win
