// Portraits on the save editors' pages and the face picker (TfrmPic).
//
// Usage, with an editor::Portraits held by the main window (see
// editor/portraits.h; Open it at start-up and on a folder change):
//
//   DrawFace(*Image_Face, portraits_.Archives(), face);  // the portrait, or the no-face picture
//   DrawNoFace(*Image_NoFace);
//   int index = ShowFacePicker(hwnd_, portraits_, "Quillmere");  // -1 when cancelled
//   if (index >= 0) Edit_MFace->SetText(std::to_string(formats::grp::FaceNumber(index)));
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/portraits.h"
#include "winui/controls.h"
#include "winui/window.h"

namespace winui {

IndexedImage ToIndexedImage(const editor::IndexedBitmap& bitmap);

// Draws face number `face` into `box`; true when its portrait was found,
// false when the no-face picture was drawn instead.
bool DrawFace(ImageBox& box, const editor::FaceArchives& archives, int face);
void DrawNoFace(ImageBox& box);

// The picker: a borderless window with a page of 21 portraits and their
// numbers; clicking one chooses it and closes the window.
class TfrmPic : public Window {
 public:
  // `program` titles the picker's message boxes.
  TfrmPic(HWND owner, editor::Portraits& portraits, std::string program);
  // The chosen image index, -1 when nothing was chosen.
  int Result() const { return result_; }

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  class HighlightLabel;

  void BuildSlots();
  void BuildButtons();
  Button& AddButton(const std::string& caption, const Rect& r, std::function<void()> onClick);
  void ShowPage();
  void ShowSlot(int slot);
  void UpdateButtons();
  void Highlight(int slot);
  void HideHighlight();
  void Navigate(void (editor::FacePicker::*step)());
  void GoClick();
  void ApplyClick();
  void ImageClick(int slot);
  void EnterPressed();
  void Close();

  const editor::FaceArchives& archives_;
  editor::FacePicker& picker_;
  std::string program_;
  int result_ = -1;
  int highlighted_ = -1;

  std::unique_ptr<HighlightLabel> Label23;                // the green frame behind the portrait under the mouse
  std::vector<std::unique_ptr<ImageBox>> images_;  // Image1 .. Image21
  std::vector<std::unique_ptr<Label>> numbers_;    // Label1 .. Label21
  std::unique_ptr<ImageBox> imgEgg;
  std::vector<std::unique_ptr<Control>> controls_;  // buttons and captions
  Button* newOfficersButton_ = nullptr;
  Button* appendedButton_ = nullptr;
  std::unique_ptr<Edit> Edit1;  // "转到"
  std::unique_ptr<Edit> Edit2;  // "头像最大编号"
};

// Shows the picker modally over `owner`; the chosen image index or -1.
int ShowFacePicker(HWND owner, editor::Portraits& portraits, const std::string& program);

}  // namespace winui
