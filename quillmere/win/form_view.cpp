/*
 * Keeps a page's controls in three maps keyed by name, one for each kind of value, plus a vector
 * for labels, buttons and group boxes that carry no value. Show and Read translate between those
 * controls and a Form: text for edit boxes, entry indices for combo boxes and a three-way state
 * for check boxes. Only controls in the maps take part, so nothing in others_ is ever shown or
 * read.
 */
#include "quillmere/win/form_view.h"

namespace quillmere {

namespace {
// Height of a labelled row. The caption is 4 pixels shorter and 3 lower, so for y 100 it spans 103
// to 121 beside a box spanning 100 to 122.
constexpr int kRowHeight = 22;
}

winui::Edit& FormView::AddEdit(const std::string& name, const winui::Rect& r) {
  // A name already in use replaces and destroys the earlier control, so each map holds one control
  // per name.
  auto& slot = edits_[name];
  slot = std::make_unique<winui::Edit>(parent_, r);
  slot->SetName(name);
  return *slot;
}

winui::ComboBox& FormView::AddCombo(const std::string& name, const winui::Rect& r) {
  auto& slot = combos_[name];
  slot = std::make_unique<winui::ComboBox>(parent_, r);
  slot->SetName(name);
  return *slot;
}

winui::CheckBox& FormView::AddCheck(const std::string& name, const std::string& text, const winui::Rect& r) {
  auto& slot = checks_[name];
  slot = std::make_unique<winui::CheckBox>(parent_, text, r);
  slot->SetName(name);
  return *slot;
}

winui::Label& FormView::AddLabel(const std::string& text, const winui::Rect& r, DWORD style) {
  auto label = std::make_unique<winui::Label>(parent_, text, r, style);
  auto& ref = *label;
  others_.push_back(std::move(label));
  return ref;
}

winui::Button& FormView::AddButton(const std::string& text, const winui::Rect& r, const std::string& name) {
  auto button = std::make_unique<winui::Button>(parent_, text, r);
  // With an empty name, SetName is not called.
  if (!name.empty()) button->SetName(name);
  auto& ref = *button;
  others_.push_back(std::move(button));
  return ref;
}

winui::GroupBox& FormView::AddGroup(const std::string& text, const winui::Rect& r) {
  auto group = std::make_unique<winui::GroupBox>(parent_, text, r);
  auto& ref = *group;
  others_.push_back(std::move(group));
  return ref;
}

winui::Edit& FormView::AddLabeledEdit(const std::string& name, const std::string& caption, int x, int y, int labelWidth,
                                      int boxWidth) {
  AddLabel(caption, {x, y + 3, labelWidth - 4, kRowHeight - 4}, SS_RIGHT);
  return AddEdit(name, {x + labelWidth, y, boxWidth, kRowHeight});
}

winui::ComboBox& FormView::AddLabeledCombo(const std::string& name, const std::string& caption, int x, int y,
                                           int labelWidth, int boxWidth) {
  AddLabel(caption, {x, y + 3, labelWidth - 4, kRowHeight - 4}, SS_RIGHT);
  return AddCombo(name, {x + labelWidth, y, boxWidth, kRowHeight});
}

void FormView::Show(const Form& form) {
  // Form entries with no matching control are ignored, and controls the Form does not name keep
  // their value.
  for (const auto& [name, text] : form.text)
    if (auto it = edits_.find(name); it != edits_.end()) it->second->SetText(text);
  for (const auto& [name, entry] : form.choice)
    if (auto it = combos_.find(name); it != combos_.end()) it->second->Select(entry);
  for (const auto& [name, state] : form.check) {
    auto it = checks_.find(name);
    if (it == checks_.end()) continue;
    // A box is three-state only while it shows grey; showing checked or unchecked turns
    // three-state off again.
    it->second->SetThreeState(state == Tri::Grayed);
    it->second->SetState(state == Tri::Checked  ? winui::CheckState::Checked
                         : state == Tri::Grayed ? winui::CheckState::Grayed
                                                : winui::CheckState::Unchecked);
  }
}

Form FormView::Read() const {
  Form form;
  for (const auto& [name, edit] : edits_) form.text[name] = edit->Text();
  for (const auto& [name, combo] : combos_) form.choice[name] = combo->Selected();
  for (const auto& [name, check] : checks_) {
    auto state = check->State();
    // Any state other than checked or grey reads back as unchecked.
    form.check[name] = state == winui::CheckState::Checked  ? Tri::Checked
                       : state == winui::CheckState::Grayed ? Tri::Grayed
                                                            : Tri::Unchecked;
  }
  return form;
}

}  // namespace quillmere
