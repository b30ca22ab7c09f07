// The forces and corps page: the force list with the force's boxes and its
// diplomacy, the colour exchange, and the corps list with the corps' boxes.
// Positions (`CurForce`, `CurRelation`, `CurGroup`) are list positions; the
// force list and the corps list end with "新建" (a corps only while a slot is free).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/form.h"
#include "editor/page_table.h"
#include "formats/save/save_document.h"
#include "quillmere/model/lists.h"
#include "quillmere/model/page_state.h"

namespace quillmere::model {

inline constexpr const char* kNewEntry = "新建";
inline constexpr const char* kColourInUse = "此颜色已经有人使用";
inline constexpr const char* kColourInUseCaption = "请换一种颜色";
inline constexpr const char* kNewForceNeedsColour = "建立新势力，需选择一种颜色";
inline constexpr const char* kNewForceNeedsRuler = "建立新势力，需选择一位君主";
inline constexpr const char* kNoFreeCorps = "五十个军团都已使用，没有空余的军团";
inline constexpr const char* kChooseTwoForces = "请选择两个势力";
inline constexpr const char* kExchangeCaption = "交换势力";
inline constexpr const char* kCannotDelete = "不能删除";
inline constexpr const char* kCannotDeleteCaption = "删除第一军团请直接删除势力";
inline constexpr const char* kNewCorpsNeedsLeader = "建立新军团，需选择军团长";
inline constexpr const char* kNewCorpsNeedsForce = "建立新军团，需选择所属势力";
inline constexpr const char* kFirstCorpsStays = "第一军团由君主率领，不能移到其他势力";

class ForcePage {
 public:
  // Every box of the page (the lists are the window's own).
  static const editor::PageTable& Table();

  // The colour box: "--", then "00" .. "49", and their colours as 0xRRGGBB.
  static std::vector<std::string> ColourNames();
  static const std::array<uint32_t, 51>& Colours();

  // ListBox_Force: the forces, then "新建".
  static std::vector<std::string> ForceEntries(const ForceList& forces);
  // ComboBox_ForceHost: "无", then the forces.
  static std::vector<std::string> HostEntries(const ForceList& forces);
  // ListBox_ForceRelation for the current force; empty on "新建".
  static std::vector<std::string> RelationEntries(const formats::save::SaveDocument& doc, const PageState& pages,
                                                  const ForceList& forces);
  // ListBox_Group: the corps, then "新建" while a corps slot is free.
  static std::vector<std::string> CorpsEntries(const editor::CorpsList& corps);
  // ComboBox_GroupAim for the policy entry shown (0 "无", g + 1 policy g).
  static std::vector<std::string> AimEntries(int guideEntry, const ForceList& forces);

  // The force boxes for `CurForce`.
  static editor::Form ShowForce(const formats::save::SaveDocument& doc, const PageState& pages,
                                const PageLists& lists);
  // "确认修改" of the force: creates, deletes, changes the ruler, recolours
  // and stores the boxes. `pages.CurForce` follows the force to its slot's
  // position once the window has rebuilt the lists (see FollowForce).
  static ActionResult ConfirmForce(formats::save::SaveDocument& doc, PageState& pages, const editor::Form& form,
                                   const editor::Form& shown, const PageLists& lists, int* followSlot);
  // "<--交换颜色-->" with the forces of ComboBox_Force1 and ComboBox_Force2.
  static ActionResult Exchange(formats::save::SaveDocument& doc, const editor::Form& form, const ForceList& forces);

  // The relation boxes for `CurRelation`.
  static editor::Form ShowRelation(const formats::save::SaveDocument& doc, const PageState& pages,
                                   const ForceList& forces);
  // "修改": the friendship (one way) and the alliance (both ways).
  static ActionResult SetRelation(formats::save::SaveDocument& doc, const PageState& pages, const editor::Form& form,
                                  const ForceList& forces);
  // "友好全满", "全部同盟": nothing on "新建".
  static bool BestFriendships(formats::save::SaveDocument& doc, const PageState& pages, const ForceList& forces);
  static bool AllyWithAll(formats::save::SaveDocument& doc, const PageState& pages, const ForceList& forces);

  // The corps boxes for `CurGroup`.
  static editor::Form ShowCorps(const formats::save::SaveDocument& doc, const PageState& pages,
                                const PageLists& lists);
  // "确认修改" of the corps. `followSlot` receives the corps slot to show next (-1: keep the position).
  static ActionResult ConfirmCorps(formats::save::SaveDocument& doc, const PageState& pages,
                                   const editor::Form& form, const editor::Form& shown, const PageLists& lists,
                                   int* followSlot);

  // The force at list position `CurForce`; -1 on "新建".
  static int CurrentForce(const PageState& pages, const ForceList& forces);
  // The corps at list position `CurGroup`; -1 on "新建".
  static int CurrentCorps(const PageState& pages, const editor::CorpsList& corps);
  // After the lists were rebuilt: the positions point at `slot` (when it is
  // in use), or stay within the lists.
  static void FollowForce(PageState& pages, const ForceList& forces, int slot);
  static void FollowCorps(PageState& pages, const editor::CorpsList& corps, int slot);
};

}  // namespace quillmere::model
