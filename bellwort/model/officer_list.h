// The officer list (`AllSoldierList`) and the operations on all its officers:
// searching by number or name, activating officers of a status, setting every
// lifespan.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "bellwort/model/workspace.h"

namespace bellwort::model {

enum OfficerColumn : int {
  kColNumber = 0,
  kColName = 1,
  kColForce = 2,
  kColCorps = 3,
  kColHome = 4,
  kColStatus = 5,
  kColTongshuai = 6,  // .. kColMeili = 10
  kColRank = 11,
  kColLoyalty = 12,
  kColBorn = 13,
  kColDead = 14,
  kColAge = 15,
  kOfficerColumns = 16,
};
inline constexpr std::string_view kOfficerColumnTitles[] = {
    "號", "武將姓名", "勢力", "軍團", "所屬城市", "身份", "統率", "武力",
    "智力", "政治", "魅力", "階級", "忠誠", "出生年", "死亡年", "年齡"};
bool OfficerColumnNumeric(int column);

// Officer n's status text on the list: "------" for "無".
std::string StatusText(int status);

std::vector<std::string> OfficerCells(const Workspace& ws, int n);
// One row per officer with a surname, in number order; the first selected.
void BuildOfficerList(Workspace& ws);
// Recomputes the given columns of officer n's row, if he has one.
void RefreshOfficerRow(Workspace& ws, int n, std::initializer_list<int> columns);

struct ListAnswer {
  int row = -1;         // the row to select and show; -1: none
  std::string message;  // to show; empty: nothing to say
};
// "編號找尋" and "名稱找尋" with the text typed into their input boxes.
ListAnswer SearchByNumber(const Workspace& ws, const std::string& input);
ListAnswer SearchByName(const Workspace& ws, const std::string& input);

// Every listed officer below 760 whose status column reads `status` ("死亡",
// "未登場" or "未發現") becomes free (在野), aged 18..79 by the start year and
// living 88 years past it; the dead also move to the city selected in the city
// list. Returns the message.
std::string ActivateOfficers(Workspace& ws, std::string_view status);

// "設定所有武將歲數": every listed officer below 760 dies `input` years after
// his birth. A message, or nothing for an empty input.
std::string SetLifespans(Workspace& ws, const std::string& input);

}  // namespace bellwort::model
