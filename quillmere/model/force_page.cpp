/*
 * Runs the force page, which has three editors: a force, the relation between two forces, and a
 * corps, each with a Show and a Confirm over the save document. List positions map to document
 * slots through ForceList and CorpsList (SlotAt, PositionOf). The confirm functions report through
 * followSlot the slot the list should select next, since creating, recolouring or deleting moves
 * records. Most boxes are page-owned and stored by hand; only a force's degree, name and wandering
 * combos and the corps' guide go through ConfirmOne. A force's money, food and wandering city live
 * in the field-army record of its ruler.
 */
#include "quillmere/model/force_page.h"

#include <algorithm>
#include <cstdio>

#include "quillmere/model/page_rows.h"
#include "formats/save/names.h"
#include "formats/text/names.h"
#include "quillmere/model/forces.h"

namespace quillmere::model {

namespace {

using namespace page_rows;

// The wandering combo: entry 0 is no and entry 1 is yes. StoreWandering reads it as 1 for
// wandering and 0 for settled.
constexpr std::array<std::string_view, 2> kOutCastStates = {"否", "是"};

constexpr std::string_view kKing = "ComboBox_ForceKing", kHost = "ComboBox_ForceHost",
                           kOutCast = "ComboBox_ForceOutCast", kColour = "ComboBox_ForceColor",
                           kOutCastCity = "ComboBox_OutCastCity", kMoney = "Edit_OutCastMoney",
                           kFood = "Edit_OutCastFood", kRelation = "Edit_ForceRelation", kAlly = "CB_Ally",
                           kForce1 = "ComboBox_Force1", kForce2 = "ComboBox_Force2", kLeader = "ComboBox_GroupLeader",
                           kGuide = "ComboBox_GroupGuide", kAim = "ComboBox_GroupAim", kGroupForce = "ComboBox_GroupForce";

// "未知", then the 50 cities: the city of a wandering force.
const std::vector<std::string_view>& OutCastCityNames() {
  // Entry 0 is 未知, so city c is entry c + 1. ShowForce and StoreWandering both apply this offset.
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> list{sn::kUnknownText};
    for (auto city : formats::text::CityNames()) list.push_back(city);
    return list;
  }();
  return names;
}

Row WithNames(Row row, std::span<const std::string_view> names) {
  row.names = names;
  return row;
}

// OwnRow rows have no document field, so the confirm functions store them by hand. ForceFieldRows
// and GuideRow pick out the stored rows by control name.
std::vector<Row> BuildRows() {
  return {
      editor::WithPickLabel(OwnRow(kKing, Widget::kCombo, "君主", Source::kOfficers), "Label_ForceKing"),
      ComboRow("ComboBox_ForceDegree", f::ForceDegree, Map::kNoneFirst, Source::kNoneThenFixed, sn::kForceDegrees,
               {}, "官位"),
      ComboRow("ComboBox_ForceName", f::ForceName, Map::kNoneFirst, Source::kNoneThenFixed, sn::kCountryNames, {},
               "国号"),
      OwnRow(kHost, Widget::kCombo, "从属于", Source::kPageFills),
      ComboRow(kOutCast, f::ForceOutCast, Map::kValue, Source::kFixed, kOutCastStates, {}, "放浪"),
      OwnRow(kColour, Widget::kCombo, "颜色", Source::kPageFills),
      WithNames(OwnRow(kOutCastCity, Widget::kCombo, "城市"), OutCastCityNames()),
      OwnRow(kMoney, Widget::kEdit, "金"),
      OwnRow(kFood, Widget::kEdit, "粮"),
      OwnRow(kRelation, Widget::kEdit),
      OwnRow(kAlly, Widget::kCheck, "同盟"),
      OwnRow(kForce1, Widget::kCombo, {}, Source::kPageFills),
      OwnRow(kForce2, Widget::kCombo, {}, Source::kPageFills),
      editor::WithPickLabel(OwnRow(kLeader, Widget::kCombo, "军团长", Source::kOfficers), "Label_GroupLeader"),
      ComboRow(kGuide, f::GroupGuide, Map::kNoneFirst, Source::kNoneThenFixed, sn::kGroupGuides, {}, "方针"),
      OwnRow(kAim, Widget::kCombo, "目标", Source::kPageFills),
      OwnRow(kGroupForce, Widget::kCombo, "所属", Source::kPageFills),
  };
}

// The rows a force confirmation stores through the table, into the force's slot.
const editor::PageTable& ForceFieldRows() {
  // Rows are looked up by name, so their order in BuildRows does not matter here.
  static const Row rows[] = {ForcePage::Table().Find("ComboBox_ForceDegree"),
                             ForcePage::Table().Find("ComboBox_ForceName"), ForcePage::Table().Find(kOutCast)};
  static const editor::PageTable table{rows};
  return table;
}

const editor::PageTable& GuideRow() {
  static const Row rows[] = {ForcePage::Table().Find(kGuide)};
  static const editor::PageTable table{rows};
  return table;
}

size_t At(int n) { return static_cast<size_t>(n); }

// A box the user changed from what it showed.
bool Changed(const Form& form, const Form& shown, std::string_view control) {
  // Compares only choice values, so it is used for combo boxes.
  return form.Choice(control) != shown.Choice(control);
}

// The overlord chosen in the host box as a slot: 0xFF for "无", nothing when
// the box has no entry or was left as shown.
std::optional<uint8_t> ChosenHost(const Form& form, const Form& shown, const ForceList& forces) {
  const int entry = form.Choice(kHost);
  if (entry < 0 || !Changed(form, shown, kHost)) return std::nullopt;
  // Entry 0 is 无; entry n is the force at list position n-1.
  if (entry == 0) return save::kNone8;
  const int slot = forces.SlotAt(entry - 1);
  // A position past the list yields no slot, so no host is stored.
  if (slot < 0) return std::nullopt;
  return static_cast<uint8_t>(slot);
}

// The wandering boxes, into the field-army record of ruler `ruler`.
void StoreWandering(SaveDocument& doc, int ruler, bool wasWandering, const Form& form, const Form& shown,
                    ActionResult& result) {
  // Every field here is indexed by the ruler's record, not by the force slot.
  const size_t k = At(ruler);
  const int state = form.Choice(kOutCast);
  // A wandering force's ruler leads his own record.
  if (state == 1) {
    doc.OutCastLeader[k] = static_cast<int16_t>(ruler);
  } else if (state == 0 && wasWandering) {
    // Settling clears the record a wandering force kept; a ruler leading a
    // field army of a settled force keeps his.
    doc.OutCastLeader[k] = -1;
    doc.OutCastCity[k] = save::kNone8;
  }
  const int city = form.Choice(kOutCastCity);
  // City entry 0 (未知) or an unchanged box leaves OutCastCity alone; otherwise entry 5 stores city
  // 4.
  if (city > 0 && Changed(form, shown, kOutCastCity)) doc.OutCastCity[k] = static_cast<uint8_t>(city - 1);
  editor::ConfirmResult numbers;
  if (auto money = form.Number(kMoney, numbers)) doc.OutCastMoney[k] = static_cast<uint32_t>(*money);
  // A money box that fails to parse skips food; either failure becomes result.error.
  if (numbers.ok())
    if (auto food = form.Number(kFood, numbers)) doc.OutCastFood[k] = static_cast<uint32_t>(*food);
  result.error = numbers.error;
}

int Ruler(const SaveDocument& doc, int force) {
  // A ruler outside the officer range counts as none (-1).
  const int ruler = editor::RulerOf(doc, force);
  return forces::IsOfficer(ruler) ? ruler : -1;
}

}  // namespace

const editor::PageTable& ForcePage::Table() {
  static const std::vector<Row> rows = BuildRows();
  static const editor::PageTable table{rows};
  return table;
}

std::vector<std::string> ForcePage::ColourNames() {
  // Entry 0 is --, and entry n is slot n-1 as two digits, for example 00 for slot 0. ShowForce
  // picks entry force + 1.
  std::vector<std::string> names{"--"};
  for (int slot = 0; slot < static_cast<int>(save::kForceCount); ++slot) {
    char name[4];
    std::snprintf(name, sizeof name, "%02d", slot);
    names.emplace_back(name);
  }
  return names;
}

const std::array<uint32_t, 51>& ForcePage::Colours() {
  static constexpr std::array<uint32_t, 51> kColours = {
      0xFAFAFA, 0x2929E6, 0x397800, 0xD00128, 0xF7F700, 0xE888EF, 0x686868, 0xB07888, 0x58C7EE, 0x190148, 0xE04801,
      0xBFA7E6, 0xD0D009, 0x976700, 0xC0A868, 0x70014F, 0xC7DF96, 0x3F3FA6, 0x511900, 0xC0F788, 0xC80998, 0xFF0182,
      0x803901, 0xB0E7D7, 0x9898E7, 0x7068E6, 0x989060, 0xE8E8C8, 0x7850B0, 0xC86901, 0xF0B890, 0x697159, 0xF87941,
      0xF9AD00, 0x4C4B2D, 0x00A67C, 0xFF7C93, 0x5070A9, 0xEAE97F, 0xE1C99B, 0x2A8BEA, 0x000091, 0x7CF9FB, 0x5FBE62,
      0x000030, 0xD19147, 0x004F00, 0xFF0000, 0x659A9E, 0x7CA100, 0x36FF96};
  return kColours;
}

std::vector<std::string> ForcePage::ForceEntries(const ForceList& forces) {
  // 新建 is appended last, so list position Count() means a new force.
  auto entries = forces.names;
  entries.emplace_back(kNewEntry);
  return entries;
}

std::vector<std::string> ForcePage::HostEntries(const ForceList& forces) {
  // 无 comes first, then the forces, so entry n+1 is position n, as ChosenHost reads it.
  std::vector<std::string> entries{editor::kNoneText};
  entries.insert(entries.end(), forces.names.begin(), forces.names.end());
  return entries;
}

std::vector<std::string> ForcePage::RelationEntries(const SaveDocument& doc, const PageState& pages,
                                                    const ForceList& forces) {
  std::vector<std::string> entries;
  const int force = CurrentForce(pages, forces);
  if (force < 0) return entries;
  // Lists every force, including the current one, as name(friendship), adding =同盟= when allied.
  // The positions match CurRelation.
  for (int p = 0; p < forces.Count(); ++p) {
    const int other = forces.SlotAt(p);
    std::string entry = forces.names[At(p)] + "(" + std::to_string(doc.ForceRelation[At(force)][At(other)]) + ")";
    if (save::IsAlly(doc.ForceAlly[At(force)], At(other))) entry += "=同盟=";
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::vector<std::string> ForcePage::CorpsEntries(const editor::CorpsList& corps) {
  auto entries = corps.entries;
  // 新建 is offered only while fewer than kGroupCount corps exist.
  if (corps.slots.size() < save::kGroupCount) entries.emplace_back(kNewEntry);
  return entries;
}

std::vector<std::string> ForcePage::AimEntries(int guideEntry, const ForceList& forces) {
  auto list = [](std::span<const std::string_view> names) { return std::vector<std::string>(names.begin(), names.end()); };
  // The -1 skips the guide box's first entry. Guides with no case have no targets; for example,
  // entry 5 gives an empty list.
  switch (guideEntry - 1) {
    case 0:  // 地方攻略
      return list(formats::text::Regions());
    case 1:  // 州攻略
      return list(formats::text::Provinces());
    case 2:  // 都市功略
    case 6:  // 放浪再起
      return list(formats::text::CityNames());
    case 3:  // 势力攻略
      return forces.names;
    default:
      return {};
  }
}

int ForcePage::CurrentForce(const PageState& pages, const ForceList& forces) {
  // A negative result means the 新建 row or nothing, and callers treat it as no force.
  return forces.SlotAt(pages.CurForce);
}

int ForcePage::CurrentCorps(const PageState& pages, const editor::CorpsList& corps) {
  // An out-of-range position, including the 新建 row, gives -1.
  return pages.CurGroup >= 0 && pages.CurGroup < static_cast<int>(corps.slots.size())
             ? corps.slots[At(pages.CurGroup)]
             : -1;
}

void ForcePage::FollowForce(PageState& pages, const ForceList& forces, int slot) {
  // Follows the slot to its new position when it is listed; otherwise the old position is kept but
  // clamped. For example, 5 in a list of 3 forces becomes 3, the 新建 row.
  if (const int position = forces.PositionOf(slot); position >= 0) pages.CurForce = position;
  pages.CurForce = std::clamp(pages.CurForce, 0, forces.Count());  // the last is "新建"
  // The relation list has no 新建 row, hence Count() - 1, falling to 0 on an empty list.
  pages.CurRelation = std::clamp(pages.CurRelation, 0, std::max(forces.Count() - 1, 0));
}

void ForcePage::FollowCorps(PageState& pages, const editor::CorpsList& corps, int slot) {
  if (const int position = corps.PositionOf(slot); position >= 0) pages.CurGroup = position;
  // The last entry is 新建 only when CorpsEntries appends it.
  const int last = static_cast<int>(CorpsEntries(corps).size()) - 1;
  pages.CurGroup = std::clamp(pages.CurGroup, 0, std::max(last, 0));
}

Form ForcePage::ShowForce(const SaveDocument& doc, const PageState& pages, const PageLists& lists) {
  Form form;
  const int force = CurrentForce(pages, lists.forces);
  if (force < 0) {
    // "新建": nothing chosen yet; a force without a ruler has no field-army record to show.
    form.choice[std::string(kKing)] = -1;
    for (auto box : {"ComboBox_ForceDegree", "ComboBox_ForceName"}) form.choice[box] = 0;
    for (auto box : {kHost, kOutCast, kOutCastCity, kColour}) form.choice[std::string(box)] = 0;
    form.text[std::string(kMoney)] = form.text[std::string(kFood)] = "";
    return form;
  }
  ShowOneInto(ForceFieldRows(), doc, force, lists.Context(), form);
  // The entry is the overlord's list position + 1, with 无 at entry 0.
  form.choice[std::string(kHost)] = lists.forces.PositionOf(doc.ForceHost[At(force)]) + 1;
  // A force's colour is its slot. Choosing another colour therefore moves the force, which
  // ConfirmForce does with ExchangeSlots.
  form.choice[std::string(kColour)] = force + 1;
  const int ruler = Ruler(doc, force);
  form.choice[std::string(kKing)] = ruler;
  if (ruler < 0) {
    form.choice[std::string(kOutCastCity)] = -1;
    form.text[std::string(kMoney)] = form.text[std::string(kFood)] = "";
    return form;
  }
  const size_t k = At(ruler);
  // City c shows as entry c+1, and a city out of range shows as 未知.
  form.choice[std::string(kOutCastCity)] = doc.OutCastCity[k] < save::kCityCount ? doc.OutCastCity[k] + 1 : 0;
  form.text[std::string(kMoney)] = std::to_string(doc.OutCastMoney[k]);
  form.text[std::string(kFood)] = std::to_string(doc.OutCastFood[k]);
  return form;
}

ActionResult ForcePage::ConfirmForce(SaveDocument& doc, PageState& pages, const Form& form, const Form& shown,
                                     const PageLists& lists, int* followSlot) {
  const ForceList& forces = lists.forces;
  const int current = CurrentForce(pages, forces);
  const int colour = form.Choice(kColour) - 1;  // -1 for "--" and for no choice
  const int king = form.Choice(kKing);
  // The ruler counts as chosen only when the box has an entry and was changed.
  const bool kingChosen = king >= 0 && Changed(form, shown, kKing);
  *followSlot = current;
  // The overlord as the list showed it, before any force moves.
  const auto host = ChosenHost(form, shown, forces);

  // Refused when the colour belongs to another force; keeping the force's own colour passes.
  if (colour >= 0 && colour != current && forces::ColourInUse(doc, colour))
    return ActionResult::Refused(kColourInUse, kColourInUseCaption);
  ActionResult result;
  int slot = current;
  // A new force needs a colour, an officer as ruler and a free corps, and it takes the slot of its
  // colour.
  if (current < 0) {
    if (colour < 0) return ActionResult::Refused(kNewForceNeedsColour);
    if (!forces::IsOfficer(king)) return ActionResult::Refused(kNewForceNeedsRuler);
    const int corps = forces::FreeCorps(doc);
    if (corps < 0) return ActionResult::Refused(kNoFreeCorps);
    forces::CreateForce(doc, colour, king, corps);
    slot = colour;
  } else {
    // Choosing the no-officer entry deletes the force and stops, leaving followSlot at the old
    // slot.
    if (kingChosen && king == editor::kNoOfficerEntry) {
      forces::DeleteForce(doc, current);
      result.changed = true;
      return result;
    }
    // A ruler change that SetRuler cannot make is reported as no free corps.
    if (kingChosen && king != Ruler(doc, current) && !forces::SetRuler(doc, current, king))
      return ActionResult::Refused(kNoFreeCorps);
    // A new colour swaps this force with whatever occupies that slot, and the steps below work on
    // the new slot.
    if (colour >= 0 && colour != current) {
      forces::ExchangeSlots(doc, colour, current);
      slot = colour;
    }
  }
  result.changed = true;
  *followSlot = slot;

  // Read before ConfirmOne stores the new wandering state, so StoreWandering sees the state the
  // force had before.
  const bool wasWandering = doc.ForceOutCast[At(slot)] == 1;
  const auto stored = ConfirmOne(ForceFieldRows(), doc, slot, form, shown, lists.Context());
  // A chosen host equal to the force's old slot is rewritten to its new slot, since the exchange
  // moved it there.
  if (host) doc.ForceHost[At(slot)] = *host == current && slot != current ? static_cast<uint8_t>(slot) : *host;
  // Only a force whose ruler is an officer has a field-army record to store into.
  if (const int ruler = Ruler(doc, slot); ruler >= 0) StoreWandering(doc, ruler, wasWandering, form, shown, result);
  // An error from the table replaces any error StoreWandering set.
  if (!stored.ok()) result.error = stored.error;
  return result;
}

ActionResult ForcePage::Exchange(SaveDocument& doc, const Form& form, const ForceList& forces) {
  // Both boxes hold force positions; a missing or identical choice is refused.
  const int a = forces.SlotAt(form.Choice(kForce1)), b = forces.SlotAt(form.Choice(kForce2));
  if (a < 0 || b < 0 || a == b) return ActionResult::Refused(kChooseTwoForces, kExchangeCaption);
  forces::ExchangeSlots(doc, a, b);
  ActionResult result;
  result.changed = true;
  return result;
}

Form ForcePage::ShowRelation(const SaveDocument& doc, const PageState& pages, const ForceList& forces) {
  Form form;
  const int force = CurrentForce(pages, forces), other = forces.SlotAt(pages.CurRelation);
  // With no force or no other force chosen, the boxes are blank and unchecked.
  if (force < 0 || other < 0) {
    form.text[std::string(kRelation)] = "";
    form.check[std::string(kAlly)] = editor::Tri::Unchecked;
    return form;
  }
  form.text[std::string(kRelation)] = std::to_string(doc.ForceRelation[At(force)][At(other)]);
  form.check[std::string(kAlly)] =
      save::IsAlly(doc.ForceAlly[At(force)], At(other)) ? editor::Tri::Checked : editor::Tri::Unchecked;
  return form;
}

ActionResult ForcePage::SetRelation(SaveDocument& doc, const PageState& pages, const Form& form,
                                    const ForceList& forces) {
  ActionResult result;
  const int force = CurrentForce(pages, forces), other = forces.SlotAt(pages.CurRelation);
  // With nothing chosen, this returns with no change and no error.
  if (force < 0 || other < 0) return result;
  editor::ConfirmResult number;
  const auto friendship = form.Number(kRelation, number);
  if (!number.ok()) {
    result.error = number.error;
    return result;
  }
  // When Number gives no value, the friendship is left as is, but the alliance is still set from
  // the check box.
  if (friendship) forces::SetFriendship(doc, force, other, static_cast<uint8_t>(*friendship));
  forces::SetAlliance(doc, force, other, form.Check(kAlly) == editor::Tri::Checked);
  result.changed = true;
  return result;
}

bool ForcePage::BestFriendships(SaveDocument& doc, const PageState& pages, const ForceList& forces) {
  const int force = CurrentForce(pages, forces);
  if (force < 0) return false;
  forces::BestFriendships(doc, force);
  return true;
}

bool ForcePage::AllyWithAll(SaveDocument& doc, const PageState& pages, const ForceList& forces) {
  const int force = CurrentForce(pages, forces);
  if (force < 0) return false;
  forces::AllyWithAll(doc, force);
  return true;
}

Form ForcePage::ShowCorps(const SaveDocument& doc, const PageState& pages, const PageLists& lists) {
  Form form;
  const int corps = CurrentCorps(pages, lists.corps);
  if (corps < 0) {
    form.choice[std::string(kGroupForce)] = form.choice[std::string(kLeader)] = -1;
    form.choice[std::string(kGuide)] = 0;
    form.choice[std::string(kAim)] = -1;
    return form;
  }
  const size_t g = At(corps);
  form.choice[std::string(kGroupForce)] = lists.forces.PositionOf(doc.GroupForce[g]);
  // A leader outside the officer range shows as the no-officer entry.
  form.choice[std::string(kLeader)] =
      forces::IsOfficer(doc.GroupLeader[g]) ? doc.GroupLeader[g] : editor::kNoOfficerEntry;
  ShowOneInto(GuideRow(), doc, corps, lists.Context(), form);
  // The target list depends on the guide just shown; a stored target past its end shows as nothing
  // (-1).
  const auto aims = AimEntries(form.Choice(kGuide), lists.forces);
  form.choice[std::string(kAim)] = doc.GroupAim[g] < aims.size() ? doc.GroupAim[g] : -1;
  return form;
}

ActionResult ForcePage::ConfirmCorps(SaveDocument& doc, const PageState& pages, const Form& form,
                                     const Form& shown, const PageLists& lists, int* followSlot) {
  int corps = CurrentCorps(pages, lists.corps);
  const bool isNew = corps < 0;
  *followSlot = corps;
  const int leader = form.Choice(kLeader);
  const bool leaderChosen = leader >= 0 && Changed(form, shown, kLeader);
  const int force = lists.forces.SlotAt(form.Choice(kGroupForce));
  ActionResult result;
  // Choosing the no-officer entry for an existing corps deletes it, and followSlot -1 clears the
  // selection.
  if (corps >= 0 && leaderChosen && leader == editor::kNoOfficerEntry) {
    // Deleting, or refusing to, ends the confirmation.
    if (!forces::DeleteCorps(doc, corps)) return ActionResult::Refused(kCannotDelete, kCannotDeleteCaption);
    result.changed = true;
    *followSlot = -1;
    return result;
  }
  if (isNew) {
    // A new corps is refused, in this order, without a leader, without a force, or without a free
    // corps.
    if (!forces::IsOfficer(leader)) return ActionResult::Refused(kNewCorpsNeedsLeader);
    if (force < 0) return ActionResult::Refused(kNewCorpsNeedsForce);
    corps = forces::FreeCorps(doc);
    if (corps < 0) return ActionResult::Refused(kNoFreeCorps);
    forces::CreateCorps(doc, corps, force, leader);
  } else {
    const size_t g = At(corps);
    const bool moving = force >= 0 && force != doc.GroupForce[g];
    // A corps whose GroupOrder is 1 may not move to another force.
    if (moving && doc.GroupOrder[g] == 1) return ActionResult::Refused(kFirstCorpsStays);
    // The leader is set before any move, on the corps' current force.
    if (leaderChosen && leader != doc.GroupLeader[g]) forces::SetLeader(doc, corps, leader);
    if (moving) forces::MoveCorps(doc, corps, force);
  }
  result.changed = true;
  *followSlot = corps;
  // The policy, then its target; a target list without a choice stores none.
  ConfirmOne(GuideRow(), doc, corps, form, isNew ? Form{} : shown, lists.Context());
  // A new corps always stores its guide and target: the guide through an empty shown form, and the
  // target through isNew here. A -1 target stores kNone8; otherwise the entry position is stored,
  // for example 2 for the third entry.
  if (isNew || Changed(form, shown, kGuide) || Changed(form, shown, kAim)) {
    const int aim = form.Choice(kAim);
    doc.GroupAim[At(corps)] = aim < 0 ? save::kNone8 : static_cast<uint8_t>(aim);
  }
  return result;
}

}  // namespace quillmere::model
