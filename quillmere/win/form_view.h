// The controls of a page, by the names the page's model uses: creates them,
// shows a Form in them and reads a Form back.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/form.h"
#include "winui/controls.h"

namespace quillmere {

class FormView {
 public:
  explicit FormView(winui::Window& parent) : parent_(parent) {}

  winui::Edit& AddEdit(const std::string& name, const winui::Rect& r);
  winui::ComboBox& AddCombo(const std::string& name, const winui::Rect& r);
  winui::CheckBox& AddCheck(const std::string& name, const std::string& text, const winui::Rect& r);
  winui::Label& AddLabel(const std::string& text, const winui::Rect& r, DWORD style = 0);
  winui::Button& AddButton(const std::string& text, const winui::Rect& r, const std::string& name = "");
  winui::GroupBox& AddGroup(const std::string& text, const winui::Rect& r);
  // A caption and its box on one row, the caption right-aligned before the box.
  winui::Edit& AddLabeledEdit(const std::string& name, const std::string& caption, int x, int y, int labelWidth,
                              int boxWidth);
  winui::ComboBox& AddLabeledCombo(const std::string& name, const std::string& caption, int x, int y, int labelWidth,
                                   int boxWidth);

  winui::Edit& Edit(const std::string& name) { return *edits_.at(name); }
  winui::ComboBox& Combo(const std::string& name) { return *combos_.at(name); }
  winui::CheckBox& Check(const std::string& name) { return *checks_.at(name); }

  // Shows every control the form names; a grey check box becomes three-state.
  void Show(const Form& form);
  // Every control's current value.
  Form Read() const;

 private:
  winui::Window& parent_;
  std::map<std::string, std::unique_ptr<winui::Edit>> edits_;
  std::map<std::string, std::unique_ptr<winui::ComboBox>> combos_;
  std::map<std::string, std::unique_ptr<winui::CheckBox>> checks_;
  std::vector<std::unique_ptr<winui::Control>> others_;
};

}  // namespace quillmere
