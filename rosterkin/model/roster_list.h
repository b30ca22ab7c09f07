// The list of registered officers (ListView_SelPrsn): which records it shows
// after a search, in which order, what each row reads, and the names the
// officer lists give the registered officers.
#pragma once

#include <array>
#include <bitset>
#include <string>
#include <vector>

#include "editor/form.h"
#include "editor/list_order.h"
#include "editor/officer_names.h"
#include "editor/page_table.h"
#include "formats/tperson/tperson.h"

namespace rosterkin::model {

using formats::tperson::TPersonFile;

struct ListColumn {
  const char* caption;
  int width;
};
inline constexpr std::array<ListColumn, 7> kListColumns = {
    {{"编号", 40}, {"姓名", 80}, {"统率", 45}, {"武力", 45}, {"智力", 45}, {"政治", 45}, {"魅力", 45}}};

// What stands for a record without names: "新武将" and its number from 1.
std::string UnnamedOfficer(int record);
// A row's name: surname, given name, a space and the courtesy name.
std::string ListName(const TPersonFile& file, int record);
// An officer list's name: surname and given name.
std::string OfficerListName(const TPersonFile& file, int record);

// Every registered officer's name in the officer lists, or one officer's.
void RefreshOfficerNames(editor::OfficerNames& names, const TPersonFile& file);
void RefreshOfficerName(editor::OfficerNames& names, const TPersonFile& file, int record);

class RosterList {
 public:
  // The five search boxes (统, 武, 智, 政, 魅).
  static const editor::PageTable& SearchTable();

  // After a read: every record is shown.
  void ShowAll() { shown_.set(); }
  // "查找": the records whose abilities equal every box holding a number
  // above 0. A box that holds no number is reported and the list stays.
  editor::ConfirmResult Search(const TPersonFile& file, const editor::Form& boxes);
  bool Shown(int record) const;

  // A column header was clicked.
  void ClickColumn(int column);
  const editor::ColumnSort& Sort() const { return sort_; }

  // The shown records in the list's order.
  std::vector<int> Rows(const TPersonFile& file) const;
  static std::vector<std::string> Cells(const TPersonFile& file, int record);

 private:
  std::bitset<formats::tperson::kRecordCount> shown_{std::bitset<formats::tperson::kRecordCount>().set()};
  editor::ColumnSort sort_;
};

}  // namespace rosterkin::model
