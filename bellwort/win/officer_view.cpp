/*
 * Runs the officer page: a ListMirror over ctx_.ws.officerList sits above a FormView whose boxes
 * follow OfficerPage::Table(), with a portrait, group boxes and buttons. A list selection leads to
 * ShowOfficer, which takes the form and its flags from OfficerPage::Show, shows them and then sets
 * which controls are usable. Buttons that only change boxes go through FillBoxes and leave the
 * workspace alone until Store. Store and the activation and lifespan operations change ctx_.ws and
 * then call ctx_.refreshPages, so every built page follows the change.
 */
#include "bellwort/win/officer_view.h"

#include "bellwort/model/officer_list.h"
#include "bellwort/model/texts.h"
#include "bellwort/win/soldier_image.h"

namespace bellwort::win {

namespace {

using model::OfficerPage;

// Normal and enlarged list. The enlarged one reaches y 472, over every group (they end at 320 +
// 150 = 470), while the button row at y 478 stays clear.
constexpr winui::Rect kListNormal{4, 4, 936, 176};
constexpr winui::Rect kListBig{4, 4, 936, 468};
constexpr int kRowH = 22;
// Pixel width of each list column, in column order.
constexpr int kWidths[] = {40, 72, 64, 64, 64, 52, 40, 40, 40, 40, 40, 60, 44, 52, 52, 44};

// Boxes a special person does not have.
constexpr const char* kServingBoxes[] = {"ComboType", "ComboTitle", "EditM1", "EditM2", "EditM3", "EditM4",
                                         "EditM5",    "EditA1",     "EditA2", "EditA3", "EditA4", "ComboBrother",
                                         "ComboEmemy", "EditDead",  "ComboSoldier1", "EditSoldier1", "EditSoldier2",
                                         "EditSoldier3"};

}  // namespace

// Clicking a column sorts the model's list, then mirrors it and shows the selection again. Every
// combo in the table gets its items once here; Reload refills the ones that depend on the loaded
// save.
OfficerView::OfficerView(winui::Panel& page, Context& context)
    : ctx_(context), page_(page), view_(page, OfficerPage::Table()) {
  list_ = std::make_unique<ListMirror>(page, kListNormal, "AllSoldierList", ctx_.ws.officerList,
                                       model::kOfficerColumnTitles, kWidths);
  list_->onSelect = [this] { ShowOfficer(); };
  list_->onColumnClick = [this](int column) {
    model::SortByClick(ctx_.ws.officerList, ctx_.ws.sort, column, model::OfficerColumnNumeric);
    list_->Sync();
    ShowOfficer();
  };
  list_->onDoubleClick = [this] { ToggleSize(false); };
  BuildBoxes();
  BuildButtons();
  for (const auto& row : OfficerPage::Table().Rows())
    if (row.widget == editor::Widget::kCombo) view_.Combo(row.control).SetItems(OfficerPage::Items(row.control, ctx_.ws));
}

void OfficerView::Place(const char* control, int x, int y, int w, int caption) {
  // Every box has the same row height, kRowH.
  view_.Add(control, {x, y, w, kRowH}, caption);
}

void OfficerView::BuildBoxes() {
  // Who he is and where he stands.
  Place("EditID", 40, 186, 40, 36);
  Place("EditName1", 124, 186, 50, 40);
  Place("EditName2", 176, 186, 70, 0);
  Place("ComboSoldier3", 288, 186, 50, 40);
  Place("ComboType", 382, 186, 76, 40);
  Place("ComboTitle", 502, 186, 76, 40);
  Place("ComboKing", 622, 186, 100, 40);
  Place("ComboSoldierCity", 40, 212, 104, 36);
  Place("ComboSoldierHome", 212, 212, 104, 64);
  Place("ComboLocat", 384, 212, 100, 64);
  Place("EditWorkYear", 560, 212, 44, 74);
  Place("EditBirth", 656, 212, 44, 50);
  Place("EditDead", 752, 212, 44, 50);
  Place("EditLife", 834, 212, 36, 34);
  // Family.
  Place("ComboFamily", 40, 238, 120, 36);
  Place("ComboFather", 202, 238, 120, 40);
  Place("ComboMonther", 364, 238, 120, 40);
  Place("ComboWife", 526, 238, 120, 40);
  Place("ComboBrother", 40, 264, 120, 36);
  Place("ComboEmemy", 202, 264, 120, 40);
  // Merit and abilities.
  Place("EditA1", 364, 264, 56, 40);
  Place("EditA2", 462, 264, 56, 40);
  Place("EditA3", 560, 264, 40, 40);
  Place("EditA4", 642, 264, 40, 40);
  Place("EditA5", 724, 264, 40, 40);
  for (int a = 0; a < 5; ++a)
    Place(("EditM" + std::to_string(a + 1)).c_str(), 40 + 82 * a, 290, 40, 40 - (a == 0 ? 4 : 0));
  Place("EditFace", 516, 290, 50, 64);
  // These boxes only display values and cannot be typed into.
  for (const char* box : {"EditID", "EditName1", "EditName2", "EditLife", "EditFace"})
    view_.EditBox(box).SetReadOnly(true);
  view_.Combo("ComboKing").Enable(false);
  image_ = std::make_unique<winui::ImageBox>(page_, winui::Rect{876, 186, 64, 80});
  image_->SetName("Image1");

  // Skills: eight to a row, bit order.
  serving_.push_back(&view_.AddGroup("技能", {4, 320, 470, 150}));
  const auto& skills = OfficerPage::SkillBoxes();
  for (size_t k = 0; k < skills.size(); ++k)
    serving_.push_back(&view_.Add(skills[k], {12 + static_cast<int>(k % 8) * 57, 338 + static_cast<int>(k / 8) * 21, 56, 20}));

  // The new officers' personality.
  personality_.push_back(&view_.AddGroup("個性", {480, 320, 220, 150}));
  const char* personality[] = {"ComboKing1", "ComboKing2", "ComboKing3", "ComboKing4", "ComboKing5", "ComboKing6"};
  for (int i = 0; i < 6; ++i) {
    // Captions of their own, so that they hide with their boxes.
    const winui::Rect r{524 + (i % 2) * 104, 342 + (i / 2) * 32, 64, kRowH};
    const auto caption = OfficerPage::Table().Find(personality[i]).caption;
    personality_.push_back(&view_.AddLabel(std::string(caption), {r.x - 40, r.y + 3, 36, r.h - 4}, SS_RIGHT));
    personality_.push_back(&view_.Add(personality[i], r));
  }

  // Private troops.
  serving_.push_back(&view_.AddGroup("私兵", {706, 320, 234, 150}));
  Place("ComboSoldier1", 750, 340, 84, 40);
  Place("EditSoldier1", 876, 340, 56, 40);
  Place("EditSoldier2", 750, 366, 48, 40);
  Place("EditSoldier3", 840, 366, 48, 40);
  const auto& weapons = OfficerPage::WeaponBoxes();
  for (size_t w = 0; w < weapons.size(); ++w)
    serving_.push_back(&view_.Add(weapons[w], {714 + static_cast<int>(w % 4) * 56, 392 + static_cast<int>(w / 4) * 20, 54, 20}));
  for (const char* box : kServingBoxes) {
    const auto& row = OfficerPage::Table().Find(box);
    // The table's widget type chooses between Combo and EditBox, since each accessor serves only
    // its own kind.
    serving_.push_back(row.widget == editor::Widget::kCombo ? static_cast<winui::Control*>(&view_.Combo(box))
                                                           : static_cast<winui::Control*>(&view_.EditBox(box)));
  }

  // Picking a rank or a home refills the dependent boxes through the model. HomeChosen also
  // receives shown_.
  view_.Combo("ComboTitle").onSelect = [this] { FillBoxes(OfficerPage::RankChosen); };
  view_.Combo("ComboSoldierHome").onSelect = [this] {
    FillBoxes([this](editor::Form& form) { OfficerPage::HomeChosen(form, shown_); });
  };
}

void OfficerView::BuildButtons() {
  // The helper returns the button, so the troop buttons can be collected into serving_.
  auto button = [&](const char* text, const char* name, winui::Rect r, std::function<void()> onClick) {
    auto& b = view_.AddButton(text, r, name);
    b.onClick = std::move(onClick);
    return &b;
  };
  serving_.push_back(button("全部最大", "CoSoldier3", {712, 438, 70, 24},
                            [this] { FillBoxes([this](editor::Form& f) { OfficerPage::SetTroops(f, officer_, true); }); }));
  serving_.push_back(button("全部最小", "CoSoldier4", {786, 438, 70, 24},
                            [this] { FillBoxes([this](editor::Form& f) { OfficerPage::SetTroops(f, officer_, false); }); }));
  serving_.push_back(button("儲存私兵", "CoSoldier5", {860, 438, 74, 24}, [this] {
    // Troops are stored against the form as last shown, and only this officer is shown again;
    // other pages are not refreshed.
    const auto result = OfficerPage::StoreTroops(ctx_.ws, officer_, view_.Read(), shown_.form);
    if (result.error) ctx_.message(*result.error);
    ShowOfficer();
  }));
  button("更換圖像", "CoSoldier6", {572, 289, 80, 24}, [this] { ChoosePortrait(); });
  button("全部技能最大", "CoSoldier1", {4, 478, 100, 24},
         [this] { FillBoxes([](editor::Form& f) { OfficerPage::SetAllSkills(f, true); }); });
  button("全部技能最小", "CoSolider2", {108, 478, 100, 24},
         [this] { FillBoxes([](editor::Form& f) { OfficerPage::SetAllSkills(f, false); }); });
  button("全部最大", "CoSoldier7", {212, 478, 84, 24},
         [this] { FillBoxes([this](editor::Form& f) { OfficerPage::SetAbilities(f, officer_, true); }); });
  button("全部最小", "CoSoldier8", {300, 478, 84, 24},
         [this] { FillBoxes([this](editor::Form& f) { OfficerPage::SetAbilities(f, officer_, false); }); });
  button("設定未登場為在野", "CoSolider11", {388, 478, 134, 24}, [this] { Activate("未登場"); });
  button("設定未發現為在野", "CoSolider10", {526, 478, 134, 24}, [this] { Activate("未發現"); });
  button("編號找尋", "CoSearchSoldierNo", {664, 478, 84, 24}, [this] { Search(true); });
  button("名稱找尋", "CoSearchSoldierName", {752, 478, 84, 24}, [this] { Search(false); });
  sizeButton_ = button("放大列表", "CoSoldier12", {840, 478, 96, 24}, [this] { ToggleSize(!big_); });
}

void OfficerView::Reload() {
  // These combos list officers or forces of the loaded save, so they change with each load.
  for (const char* combo : {"ComboFamily", "ComboFather", "ComboMonther", "ComboWife", "ComboBrother", "ComboEmemy",
                            "ComboKing"})
    view_.Combo(combo).SetItems(OfficerPage::Items(combo, ctx_.ws));
  list_->Sync();
  ShowOfficer();
}

void OfficerView::Refresh() {
  list_->Sync();
  ShowOfficer();
}

void OfficerView::ShowOfficer() {
  // officer_ is -1 when nothing is selected, which Store and ChoosePortrait check.
  officer_ = ctx_.ws.officerList.SelectedRecord();
  shown_ = OfficerPage::Show(ctx_.ws, officer_);
  view_.Show(shown_.form);
  ApplyKind();
  ctx_.DrawPortrait(*image_, shown_.portrait);
}

void OfficerView::ApplyKind() {
  // While the list is enlarged, every box is hidden. Showing the personality controls now would
  // bring them back over the list, and ToggleSize(false) calls this again anyway.
  if (big_) return;
  // With no officer selected, the serving controls stay enabled.
  const bool serving = shown_.serving || officer_ < 0;
  for (auto* control : serving_) control->Enable(serving);
  for (auto* control : personality_) control->Show(shown_.newOfficer);
  view_.Combo("ComboSoldierCity").Enable(shown_.cityEnabled);
  view_.Combo("ComboLocat").Enable(shown_.placeEnabled);
}

// Works on the boxes only: it reads the form, lets the model change it and shows it again, leaving
// ctx_.ws untouched.
void OfficerView::FillBoxes(const std::function<void(editor::Form&)>& fill) {
  auto form = view_.Read();
  fill(form);
  view_.Show(form);
}

void OfficerView::Store() {
  if (officer_ < 0) return;
  // The model gets the form as read now together with the form as last shown. An error is
  // reported, and the pages are refreshed in either case.
  const auto stored = OfficerPage::Store(ctx_.ws, officer_, view_.Read(), shown_.form);
  if (stored.result.error) ctx_.message(*stored.result.error);
  ctx_.refreshPages();
}

void OfficerView::Activate(const char* status) {
  ctx_.message(model::ActivateOfficers(ctx_.ws, status));
  ctx_.refreshPages();
}

void OfficerView::SetLifespans() {
  const auto input = ctx_.Ask("設定所有武將歲數", "輸入歲數(1-1000)");
  if (!input) return;
  const auto message = model::SetLifespans(ctx_.ws, *input);
  // Pages are refreshed before the message box, so they already show the new ages.
  ctx_.refreshPages();
  ctx_.message(message);
}

void OfficerView::Search(bool byNumber) {
  const auto input = byNumber ? ctx_.Ask("武將編號找尋", "輸入武將編號(0-831)") : ctx_.Ask("武將編號找尋名稱", "輸入武將名稱");
  if (!input) return;
  const auto answer = byNumber ? model::SearchByNumber(ctx_.ws, *input) : model::SearchByName(ctx_.ws, *input);
  // A negative row leaves the selection as it was. The model's message is shown either way.
  if (answer.row >= 0) {
    ctx_.ws.officerList.Select(answer.row);
    list_->Sync();
    ShowOfficer();
  }
  ctx_.message(answer.message);
}

void OfficerView::ChoosePortrait() {
  if (officer_ < 0) return;
  auto chosen = TSoldierImage::Choose(ctx_, view_.EditBox("EditFace").Text());
  if (!chosen) return;
  view_.EditBox("EditFace").SetText(*chosen);
  const auto portrait = editor::ParseWholeNumber(*chosen);
  // A face text that is not a whole number draws portrait -1. The workspace is not changed here.
  ctx_.DrawPortrait(*image_, portrait ? static_cast<int>(*portrait) : -1);
}

void OfficerView::ToggleSize(bool big) {
  big_ = big;
  list_->View().Move(big ? kListBig : kListNormal);
  sizeButton_->SetText(big ? "縮小列表" : "放大列表");
  // The big list covers the boxes: they are hidden meanwhile.
  for (HWND child = GetWindow(page_.Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (child == list_->View().Handle() || child == sizeButton_->Handle()) continue;
    ShowWindow(child, big ? SW_HIDE : SW_SHOW);
  }
  if (!big) {
    // Growing back showed every child, so ApplyKind hides the personality controls and disables
    // the serving ones again, and the portrait is redrawn.
    ApplyKind();
    ctx_.DrawPortrait(*image_, shown_.portrait);
  }
}

}  // namespace bellwort::win
