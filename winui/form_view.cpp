/*
 * Creates a page's value controls from its table rows and keeps them in three maps keyed by the
 * row's control name: edits, combos and checks. Show copies a Form into those maps and Read builds
 * one back from them. Labels, buttons and group boxes are owned separately in others_, and pick
 * captions are also indexed by name for PickLabel.
 */
#include "winui/form_view.h"

namespace winui {

namespace {

constexpr COLORREF kPickColour = RGB(128, 0, 128);
constexpr int kCaptionGap = 4;

}  // namespace

Control& FormView::Add(const editor::Row& row, const Rect& r, int captionWidth, DWORD editStyle) {
  const std::string name(row.control);
  // Check boxes are skipped because their caption is their own text.
  if (captionWidth > 0 && !row.caption.empty() && row.widget != editor::Widget::kCheck) {
    // The caption ends 4 pixels before the control and sits 3 pixels lower, 4 pixels shorter,
    // roughly centring it on the control.
    auto& label = AddLabel(std::string(row.caption), {r.x - captionWidth, r.y + 3, captionWidth - kCaptionGap, r.h - 4},
                           SS_RIGHT);
    if (!row.pickLabel.empty()) {
      label.SetTextColor(kPickColour);
      label.SetName(std::string(row.pickLabel));
      // Indexed under the row's control name, which is the name PickLabel is asked for.
      pickLabels_[name] = &label;
    }
  }
  Control* control = nullptr;
  switch (row.widget) {
    case editor::Widget::kEdit: {
      auto& slot = edits_[name];
      // Assigning into the map slot replaces, and so destroys, any earlier control made under the
      // same name.
      slot = std::make_unique<winui::Edit>(parent_, r, editStyle);
      control = slot.get();
      break;
    }
    case editor::Widget::kCombo: {
      auto& slot = combos_[name];
      slot = std::make_unique<ComboBox>(parent_, r);
      control = slot.get();
      break;
    }
    case editor::Widget::kCheck: {
      auto& slot = checks_[name];
      slot = std::make_unique<CheckBox>(parent_, std::string(row.caption), r);
      control = slot.get();
      break;
    }
  }
  control->SetName(name);
  return *control;
}

Label& FormView::AddLabel(const std::string& text, const Rect& r, DWORD style) {
  auto label = std::make_unique<Label>(parent_, text, r, style);
  auto& ref = *label;
  others_.push_back(std::move(label));
  return ref;
}

Button& FormView::AddButton(const std::string& text, const Rect& r, const std::string& name) {
  auto button = std::make_unique<Button>(parent_, text, r);
  if (!name.empty()) button->SetName(name);
  auto& ref = *button;
  others_.push_back(std::move(button));
  return ref;
}

GroupBox& FormView::AddGroup(const std::string& text, const Rect& r) {
  auto group = std::make_unique<GroupBox>(parent_, text, r);
  auto& ref = *group;
  others_.push_back(std::move(group));
  return ref;
}

Label* FormView::PickLabel(std::string_view name) {
  auto it = pickLabels_.find(std::string(name));
  return it == pickLabels_.end() ? nullptr : it->second;
}

void FormView::FillLists(const editor::ListContext& lists) {
  // Each combo looks up its row by its own name to find where its entries come from.
  for (auto& [name, combo] : combos_) combo->SetItems(editor::Entries(table_.Find(name), lists));
}

void FormView::Show(const editor::Form& form) {
  // The table check runs before any control changes, so a form it rejects leaves the page as it
  // was.
  table_.CheckKnows(form);
  for (const auto& [name, text] : form.text)
    if (auto it = edits_.find(name); it != edits_.end()) it->second->SetText(text);
  for (const auto& [name, entry] : form.choice)
    if (auto it = combos_.find(name); it != combos_.end()) it->second->Select(entry);
  for (const auto& [name, state] : form.check) {
    auto it = checks_.find(name);
    if (it == checks_.end()) continue;
    // A box becomes three-state only while it shows grey, so a later checked or unchecked value
    // turns it back into a two-state box.
    it->second->SetThreeState(state == editor::Tri::Grayed);
    it->second->SetState(state == editor::Tri::Checked  ? CheckState::Checked
                         : state == editor::Tri::Grayed ? CheckState::Grayed
                                                        : CheckState::Unchecked);
  }
}

editor::Form FormView::Read() const {
  editor::Form form;
  for (const auto& [name, edit] : edits_) form.text[name] = edit->Text();
  for (const auto& [name, combo] : combos_) form.choice[name] = combo->Selected();
  for (const auto& [name, check] : checks_) {
    const auto state = check->State();
    form.check[name] = state == CheckState::Checked  ? editor::Tri::Checked
                       : state == CheckState::Grayed ? editor::Tri::Grayed
                                                     : editor::Tri::Unchecked;
  }
  return form;
}

}  // namespace winui
