// The area page ("地域"): the 69 forts and passes (places 50..118), one area's
// facility, corps and defence, and giving every unheld area a facility.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bellwort/model/workspace.h"
#include "editor/form.h"
#include "editor/page_table.h"

namespace bellwort::model {

inline constexpr std::string_view kAreaColumnTitles[] = {"編號", "地域名稱", "設施", "勢力軍團", "防禦", "最大防禦"};
bool AreaColumnNumeric(int column);

// Rows stand for areas 0..68; their first column is the place number.
std::vector<std::string> AreaCells(const Workspace& ws, int area);
void BuildAreaList(Workspace& ws);
void RefreshAreaRow(Workspace& ws, int area);

struct AreaView {
  editor::Form form;
  int leader = -1;           // Image4: the holding corps' leader; -1: none
  std::string fillCaption;   // CoArea4
};

class AreaPage {
 public:
  static const editor::PageTable& Table();
  static std::vector<std::string> Items(std::string_view control, const Workspace& ws);
  static AreaView Show(const Workspace& ws, int area);
  static editor::ConfirmResult Store(Workspace& ws, int area, const editor::Form& form, const editor::Form& shown);
  // "全部最大" / "全部最小": the two defence boxes.
  static void FillDefence(editor::Form& form, bool best);
  // CoArea4's caption for the facility chosen in the box.
  static std::string FillCaption(const editor::Form& form);
  // CoArea4: every area held by no corps gets the chosen facility. The
  // message, or nothing when the box shows "無".
  static std::string FillUnheld(Workspace& ws, const editor::Form& form);
};

}  // namespace bellwort::model
