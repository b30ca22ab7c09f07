// The controls of a page, made from the page's table: each row's control is
// created under its name (the name the model and the test driver use), with
// its caption beside it; a Form shows in them and is read back from them.
// Controls that are not values (buttons, group boxes, labels) are added as
// the page needs them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/form.h"
#include "editor/page_table.h"
#include "winui/controls.h"

namespace winui {

class FormView {
 public:
  FormView(Window& parent, const editor::PageTable& table) : parent_(parent), table_(table) {}

  // The control of `row` at `r`; its caption, if any, right-aligned in the
  // `captionWidth` pixels before it (check boxes carry their own). An edit box
  // takes `editStyle` too (ES_MULTILINE for a memo).
  Control& Add(const editor::Row& row, const Rect& r, int captionWidth = 0, DWORD editStyle = 0);
  Control& Add(std::string_view control, const Rect& r, int captionWidth = 0, DWORD editStyle = 0) {
    return Add(table_.Find(control), r, captionWidth, editStyle);
  }

  Label& AddLabel(const std::string& text, const Rect& r, DWORD style = 0);
  Button& AddButton(const std::string& text, const Rect& r, const std::string& name = "");
  GroupBox& AddGroup(const std::string& text, const Rect& r);

  Edit& EditBox(std::string_view name) { return *edits_.at(std::string(name)); }
  ComboBox& Combo(std::string_view name) { return *combos_.at(std::string(name)); }
  CheckBox& Check(std::string_view name) { return *checks_.at(std::string(name)); }
  // The purple caption of a row that picks an officer.
  Label* PickLabel(std::string_view name);

  // Fills every combo box from its row's source (the window's lists).
  void FillLists(const editor::ListContext& lists);

  // Shows every control the form names; a grey check box becomes three-state.
  // A name the page's table does not know is a programming error (throws).
  void Show(const editor::Form& form);
  // Every control's current value.
  editor::Form Read() const;

 private:
  Window& parent_;
  const editor::PageTable& table_;
  std::map<std::string, std::unique_ptr<Edit>> edits_;
  std::map<std::string, std::unique_ptr<ComboBox>> combos_;
  std::map<std::string, std::unique_ptr<CheckBox>> checks_;
  std::map<std::string, Label*> pickLabels_;
  std::vector<std::unique_ptr<Control>> others_;
};

}  // namespace winui
