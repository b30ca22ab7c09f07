// The item page ("寶物"): the 200 treasures, one item's owner, bonus, value,
// kind and picture, and giving every (or every ownerless) item to one officer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bellwort/model/workspace.h"
#include "editor/form.h"
#include "editor/page_table.h"

namespace bellwort::model {

inline constexpr std::string_view kItemColumnTitles[] = {"編號", "寶物名稱", "寶物種類", "附加能力", "價值", "所屬武將"};
bool ItemColumnNumeric(int column);
// The sliders' ranges.
inline constexpr int kMaxItemBonus = 15;
inline constexpr int kMaxItemImage = 200;

std::vector<std::string> ItemCells(const Workspace& ws, int item);
void BuildItemList(Workspace& ws);

class ItemPage {
 public:
  static const editor::PageTable& Table();
  static std::vector<std::string> Items(std::string_view control, const Workspace& ws);
  static editor::Form Show(const Workspace& ws, int item);
  static editor::ConfirmResult Store(Workspace& ws, int item, const editor::Form& form, const editor::Form& shown);
  // "最大": the bonus and value boxes.
  static void FillBest(editor::Form& form);
  // "所有寶物屬於他" (`all`) and "無人寶物屬於他": the owner box's officer
  // becomes their owner; the list is rebuilt. False when the box shows nobody.
  static bool GiveItems(Workspace& ws, const editor::Form& form, bool all);
};

}  // namespace bellwort::model
