/*
 * Builds the force page in three groups: forces, with their colour, outcast city, money and food,
 * and a swap between two forces; the current force's diplomacy with the others; and corps. Each
 * list box writes its selection into the session's page state (CurForce, CurRelation, CurGroup),
 * and the matching Show method reads that state back to load a Form. The Forms shown are kept in
 * shownForce_ and shownCorps_, so each confirm gives the model both the edited and the shown
 * values. Read adds the colour box, which lives outside view_. Results are reported through the
 * workspace, which also announces changes to the other pages.
 */
#include "quillmere/win/force_page_view.h"

#include "quillmere/model/force_page.h"
#include "quillmere/win/list_refill.h"
#include "quillmere/win/page_layout.h"

namespace quillmere::win {

using editor::Form;
using model::ForcePage;

namespace {

// The colour box lives outside view_, so ShowForce and Read copy its choice under this name by
// hand.
constexpr const char* kColour = "ComboBox_ForceColor";
// The guide box's choice decides which entries the aim box offers.
constexpr const char* kGuide = "ComboBox_GroupGuide";
constexpr const char* kAim = "ComboBox_GroupAim";

// Copies the model's colour values into the vector that SetColours takes.
std::vector<uint32_t> ColourList() {
  const auto& colours = ForcePage::Colours();
  return {colours.begin(), colours.end()};
}

}  // namespace

ForcePageView::ForcePageView(winui::Panel& page, Workspace& workspace)
    : workspace_(workspace), view_(page, ForcePage::Table()) {
  BuildForceSide(page);
  BuildDiplomacy(page);
  BuildCorpsSide(page);
  ConnectPickLabels(view_, ForcePage::Table(), workspace_);
  AddHints(view_, {8, 420}, 872);
  Reload();
}

void ForcePageView::BuildForceSide(winui::Panel& page) {
  view_.AddGroup("势力", {4, 2, 410, 406});
  forces_ = std::make_unique<winui::ListBox>(page, winui::Rect{12, 22, 130, 300});
  forces_->SetName("ListBox_Force");
  forces_->onSelect = [this] {
    auto& pages = workspace_.session.Pages();
    pages.CurForce = forces_->Selected();
    // Choosing another force puts the diplomacy cursor back at its first entry.
    pages.CurRelation = 0;
    ShowForce();
  };
  int y = 22;
  // Five boxes stacked 28 pixels apart from y 22, so the loop leaves y at 22 + 5 × 28 = 162 for
  // the colour row.
  for (const char* box : {"ComboBox_ForceKing", "ComboBox_ForceDegree", "ComboBox_ForceName", "ComboBox_ForceHost",
                          "ComboBox_ForceOutCast"}) {
    view_.Add(box, {206, y, 196, 22}, 56);
    y += 28;
  }
  view_.AddLabel("颜色", {150, y + 3, 52, 18}, SS_RIGHT);
  colour_ = std::make_unique<winui::ColourComboBox>(page, winui::Rect{206, y, 110, 22}, 400);
  colour_->SetName(kColour);
  colour_->SetColours(ForcePage::ColourNames(), ColourList());
  view_.AddGroup("放浪", {150, 196, 256, 104});
  view_.Add("ComboBox_OutCastCity", {206, 216, 120, 22}, 52);
  view_.Add("Edit_OutCastMoney", {206, 244, 120, 22}, 52);
  view_.Add("Edit_OutCastFood", {206, 272, 120, 22}, 52);
  AddButtons(view_, {{"确认修改", "Btn_MConfirm6", [this] { ConfirmForce(); }},
                     {"撤销修改", "Btn_MCancel6", [this] {
                        // Cancel refills the lists before showing, and ShowForce then restores the
                        // selection from page state.
                        FillForceLists();
                        ShowForce();
                      }}},
             {150, 310}, 120);
  view_.Add("ComboBox_Force1", {12, 368, 120, 22});
  AddButtons(view_, {{"<--交换颜色-->", "Button1", [this] { Exchange(); }}}, {138, 365}, 128);
  view_.Add("ComboBox_Force2", {274, 368, 120, 22});
}

void ForcePageView::BuildDiplomacy(winui::Panel& page) {
  view_.AddGroup("外交", {420, 2, 224, 406});
  relations_ = std::make_unique<winui::ListBox>(page, winui::Rect{428, 22, 208, 264});
  relations_->SetName("ListBox_ForceRelation");
  relations_->onSelect = [this] {
    workspace_.session.Pages().CurRelation = relations_->Selected();
    ShowRelation();
  };
  view_.AddLabel("友好", {428, 297, 32, 18});
  view_.Add("Edit_ForceRelation", {462, 294, 70, 22});
  view_.Add("CB_Ally", {546, 294, 80, 22});
  AddButtons(view_, {{"修改", "Button_ForceRelation", [this] { SetRelation(); }},
                     {"友好全满", "Button_AllForceFriend",
                      [this] {
                        // The diplomacy list is refilled only when the model reports a change; the
                        // same holds for the alliance button below.
                        if (ForcePage::BestFriendships(workspace_.session.Doc(), workspace_.session.Pages(),
                                                       workspace_.forces))
                          FillRelations();
                      }}},
             {428, 326}, 100);
  AddButtons(view_, {{"全部同盟", "Button_AllForceAlly", [this] {
                        if (ForcePage::AllyWithAll(workspace_.session.Doc(), workspace_.session.Pages(),
                                                   workspace_.forces))
                          FillRelations();
                      }}},
             {428, 362}, 100);
}

void ForcePageView::BuildCorpsSide(winui::Panel& page) {
  view_.AddGroup("军团", {650, 2, 230, 406});
  corps_ = std::make_unique<winui::ListBox>(page, winui::Rect{658, 22, 214, 196});
  corps_->SetName("ListBox_Group");
  corps_->onSelect = [this] {
    workspace_.session.Pages().CurGroup = corps_->Selected();
    ShowCorps();
  };
  int y = 228;
  for (const char* box : {"ComboBox_GroupLeader", kGuide, kAim, "ComboBox_GroupForce"}) {
    view_.Add(box, {712, y, 160, 22}, 54);
    y += 28;
  }
  // A new guide rebuilds the aim list and clears the aim, because the old index would point into a
  // different list.
  static_cast<winui::ComboBox&>(view_.Combo(kGuide)).onSelect = [this] {
    view_.Combo(kAim).SetItems(ForcePage::AimEntries(view_.Combo(kGuide).Selected(), workspace_.forces));
    view_.Combo(kAim).Select(-1);
  };
  AddButtons(view_, {{"确认修改", "Btn_MConfirm8", [this] { ConfirmCorps(); }},
                     {"撤销修改", "Btn_MCancel8", [this] {
                        FillCorpsList();
                        ShowCorps();
                      }}},
             {658, 346}, 103);
}

void ForcePageView::Reload() {
  view_.FillLists(workspace_.Lists());
  RefreshLists();
}

// The lists are filled before Show, because Show selects entries by index in them.
void ForcePageView::RefreshLists() {
  FillForceLists();
  FillCorpsList();
  ShowForce();
  ShowCorps();
}

void ForcePageView::FillForceLists() {
  const auto& forces = workspace_.forces;
  forces_->SetItems(ForcePage::ForceEntries(forces));
  // Keeps a box's selection by index while it still fits the new list: selection 5 in a list that
  // is now 4 entries long becomes -1.
  auto keep = [](winui::ComboBox& box, const std::vector<std::string>& entries) {
    const int shown = box.Selected();
    box.SetItems(entries);
    box.Select(shown < box.Count() ? shown : -1);
  };
  keep(view_.Combo("ComboBox_ForceHost"), ForcePage::HostEntries(forces));
  keep(view_.Combo("ComboBox_Force1"), forces.names);
  keep(view_.Combo("ComboBox_Force2"), forces.names);
  keep(view_.Combo("ComboBox_GroupForce"), forces.names);
}

void ForcePageView::FillCorpsList() { corps_->SetItems(ForcePage::CorpsEntries(workspace_.corps)); }

void ForcePageView::FillRelations() {
  relations_->SetItems(ForcePage::RelationEntries(workspace_.session.Doc(), workspace_.session.Pages(),
                                                  workspace_.forces));
  // Rebuilding drops the selection, so the page's relation cursor is selected again.
  relations_->Select(workspace_.session.Pages().CurRelation);
}

void ForcePageView::ShowForce() {
  auto& pages = workspace_.session.Pages();
  forces_->Select(pages.CurForce);
  shownForce_ = ForcePage::ShowForce(workspace_.session.Doc(), pages, workspace_.Page());
  view_.Show(shownForce_);
  // The colour box is not part of view_, so its choice is taken from the shown Form here.
  colour_->Select(shownForce_.Choice(kColour));
  // The relations belong to the current force, so they are rebuilt each time a force is shown.
  FillRelations();
  ShowRelation();
}

void ForcePageView::ShowRelation() {
  view_.Show(ForcePage::ShowRelation(workspace_.session.Doc(), workspace_.session.Pages(), workspace_.forces));
}

void ForcePageView::ShowCorps() {
  auto& pages = workspace_.session.Pages();
  corps_->Select(pages.CurGroup);
  shownCorps_ = ForcePage::ShowCorps(workspace_.session.Doc(), pages, workspace_.Page());
  // The target list follows the policy shown, before the target is chosen in it.
  view_.Combo(kAim).SetItems(ForcePage::AimEntries(shownCorps_.Choice(kGuide), workspace_.forces));
  view_.Show(shownCorps_);
}

// view_.Read does not cover the colour box, so its selection is added under kColour and reaches
// the model like any other choice.
Form ForcePageView::Read() const {
  Form form = view_.Read();
  form.choice[kColour] = colour_->Selected();
  return form;
}

void ForcePageView::ConfirmForce() {
  auto& pages = workspace_.session.Pages();
  // The model may write an index into follow, which starts at -1; the callback passes it to
  // FollowForce together with workspace_.forces.
  int follow = -1;
  const auto result =
      ForcePage::ConfirmForce(workspace_.session.Doc(), pages, Read(), shownForce_, workspace_.Page(), &follow);
  // Only a real change is announced; the result is reported either way.
  if (result.changed)
    workspace_.Changed(kCorpsChanged | kFieldArmiesChanged | kOfficersChanged,
                       [&] { ForcePage::FollowForce(pages, workspace_.forces, follow); });
  workspace_.Report(result);
}

void ForcePageView::ConfirmCorps() {
  auto& pages = workspace_.session.Pages();
  int follow = -1;
  const auto result =
      ForcePage::ConfirmCorps(workspace_.session.Doc(), pages, Read(), shownCorps_, workspace_.Page(), &follow);
  if (result.changed)
    workspace_.Changed(kCorpsChanged | kOfficersChanged,
                       [&] { ForcePage::FollowCorps(pages, workspace_.corps, follow); });
  workspace_.Report(result);
}

void ForcePageView::Exchange() {
  const auto result = ForcePage::Exchange(workspace_.session.Doc(), Read(), workspace_.forces);
  if (result.changed) workspace_.Changed(kCorpsChanged);
  workspace_.Report(result);
}

void ForcePageView::SetRelation() {
  const auto result =
      ForcePage::SetRelation(workspace_.session.Doc(), workspace_.session.Pages(), Read(), workspace_.forces);
  // Only the diplomacy list is rebuilt; no other page is told.
  if (result.changed) FillRelations();
  workspace_.Report(result);
}

void ForcePageView::Renamed(const std::vector<int>& officers) {
  RenameInBoxes(view_, ForcePage::Table(), officers, workspace_.names);
  // Lists are rebuilt after the boxes. SetItems loses the selection, which is why the keep helper
  // reads it first, so the two list boxes are selected again from page state.
  FillForceLists();
  FillCorpsList();
  forces_->Select(workspace_.session.Pages().CurForce);
  corps_->Select(workspace_.session.Pages().CurGroup);
  FillRelations();
}

// combo names the box the pick belongs to; the officer index is used directly as its entry index.
void ForcePageView::ReceivePick(const std::string& combo, int officer) { view_.Combo(combo).Select(officer); }

}  // namespace quillmere::win
