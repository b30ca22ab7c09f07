// Portraits on Quillmere's pages and the face picker (TfrmPic).
//
// Usage, with a quillmere::Portraits held by the main window (see
// quillmere/model/portraits.h; Open it at start-up and on a folder change):
//
//   DrawFace(*Image_Face, portraits_.Archives(), face);  // the portrait, or the no-face picture
//   DrawNoFace(*Image_NoFace);
//   int index = ShowFacePicker(hwnd_, portraits_);       // -1 when cancelled
//   if (index >= 0) Edit_MFace->SetText(std::to_string(formats::grp::FaceNumber(index)));
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "quillmere/model/portraits.h"
#include "winui/controls.h"
#include "winui/window.h"

namespace quillmere {

winui::IndexedImage ToIndexedImage(const IndexedBitmap& bitmap);

// Draws face number `face` into `box`; true when its portrait was found,
// false when the no-face picture was drawn instead.
bool DrawFace(winui::ImageBox& box, const FaceArchives& archives, int face);
void DrawNoFace(winui::ImageBox& box);

// The picker: a borderless window with a page of 21 portraits and their
// numbers; clicking one chooses it and closes the window.
class TfrmPic : public winui::Window {
 public:
  TfrmPic(HWND owner, Portraits& portraits);
  // The chosen image index, -1 when nothing was chosen.
  int Result() const { return result_; }

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  class HighlightLabel;

  void BuildSlots();
  void BuildButtons();
  winui::Button& AddButton(const std::string& caption, const winui::Rect& r, std::function<void()> onClick);
  void ShowPage();
  void ShowSlot(int slot);
  void UpdateButtons();
  void Highlight(int slot);
  void HideHighlight();
  void Navigate(void (FacePicker::*step)());
  void GoClick();
  void ApplyClick();
  void ImageClick(int slot);
  void EnterPressed();
  void Close();

  const FaceArchives& archives_;
  FacePicker& picker_;
  int result_ = -1;
  int highlighted_ = -1;

  std::unique_ptr<HighlightLabel> Label23;                // the green frame behind the portrait under the mouse
  std::vector<std::unique_ptr<winui::ImageBox>> images_;  // Image1 .. Image21
  std::vector<std::unique_ptr<winui::Label>> numbers_;    // Label1 .. Label21
  std::unique_ptr<winui::ImageBox> imgEgg;
  std::vector<std::unique_ptr<winui::Control>> controls_;  // buttons and captions
  winui::Button* newOfficersButton_ = nullptr;
  winui::Button* appendedButton_ = nullptr;
  std::unique_ptr<winui::Edit> Edit1;  // "转到"
  std::unique_ptr<winui::Edit> Edit2;  // "头像最大编号"
};

// Shows the picker modally over `owner`; the chosen image index or -1.
int ShowFacePicker(HWND owner, Portraits& portraits);

}  // namespace quillmere
