// A game in memory for the page tests: every slot free, nobody anywhere, and
// helpers that put forces, corps, cities and field armies into it the way the
// game keeps them. The lists are rebuilt on request, as the window does after
// every change.
#pragma once

#include <memory>
#include <vector>

#include "editor/lists.h"
#include "editor/officer_names.h"
#include "formats/save/save_document.h"
#include "quillmere/model/lists.h"
#include "quillmere/model/page_state.h"

namespace quillmere::model::testing {

namespace save = formats::save;

class Game {
 public:
  Game() : doc_(std::make_unique<save::SaveDocument>()) {
    auto& d = *doc_;
    d.kind = save::FileKind::Save;
    d.layout = save::Layout::Short;
    d.image.assign(save::kShortSaveSize, 0);
    d.ForceUsed.fill(save::kNone8);
    d.ForceHost.fill(save::kNone8);
    d.ForceDegree.fill(save::kNone8);
    d.ForceName.fill(save::kNone8);
    d.GroupForce.fill(save::kNone8);
    d.GroupOrder.fill(save::kNone8);
    d.GroupGuide.fill(save::kNone8);
    d.GroupAim.fill(save::kNone8);
    d.GroupLeader.fill(save::kNone16);
    d.CityGroup.fill(save::kNone8);
    d.CityMayor.fill(save::kNone16);
    d.FortGroup.fill(save::kNone8);
    d.PrsnGroup.fill(save::kNone8);
    d.PrsnDegree.fill(4);
    d.ArmyOwner.fill(-1);
    d.ArmyKind.fill(save::kNone8);
    d.OutCastLeader.fill(-1);
    d.OutCastCity.fill(save::kNone8);
    d.ItemOwner.fill(save::kNone16);
    pages.Reset();
    Rebuild();
  }

  save::SaveDocument& Doc() { return *doc_; }

  // A force in `slot` whose first corps `corps` is led by `ruler`.
  void AddForce(int slot, int ruler, int corps) {
    auto& d = *doc_;
    d.ForceUsed[At(slot)] = 0;
    d.ForceId[At(slot)] = static_cast<uint8_t>(slot);
    d.ForceOutCast[At(slot)] = 0;
    AddCorps(corps, slot, 1, ruler);
  }
  void AddCorps(int corps, int force, int order, int leader) {
    auto& d = *doc_;
    d.GroupForce[At(corps)] = static_cast<uint8_t>(force);
    d.GroupOrder[At(corps)] = static_cast<uint8_t>(order);
    d.GroupLeader[At(corps)] = static_cast<uint16_t>(leader);
    d.PrsnGroup[At(leader)] = static_cast<uint8_t>(corps);
    d.PrsnDegree[At(leader)] = order == 1 ? 0 : 1;
  }
  void Serve(int officer, int corps, int rank = 3) {
    doc_->PrsnGroup[At(officer)] = static_cast<uint8_t>(corps);
    doc_->PrsnDegree[At(officer)] = static_cast<uint8_t>(rank);
  }
  void FieldArmy(int leader) { doc_->OutCastLeader[At(leader)] = static_cast<int16_t>(leader); }

  void Rebuild() {
    names.Refresh(*doc_);
    corps = editor::CorpsList::Build(*doc_, names);
    armies = editor::FieldArmies::Build(*doc_);
    forces = ForceList::Build(*doc_, names);
  }
  PageLists Lists() const { return {names, corps, armies, forces}; }
  // The bytes a store would write: equal renders mean nothing the file keeps changed.
  std::vector<uint8_t> Render() const { return save::RenderDocument(*doc_); }

  PageState pages;
  editor::OfficerNames names;
  editor::CorpsList corps;
  editor::FieldArmies armies;
  ForceList forces;

 private:
  static size_t At(int n) { return static_cast<size_t>(n); }
  std::unique_ptr<save::SaveDocument> doc_;
};

}  // namespace quillmere::model::testing
