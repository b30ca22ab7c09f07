// A report list view over rows the model made (editor/report_list.h): a
// column click sorts them the model's way, the selection is kept by record
// across sorts and refills, and only a selection the user makes is reported.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/report_list.h"
#include "winui/controls.h"

namespace winui {

class ReportListView {
 public:
  ReportListView(Window& parent, const Rect& r, std::vector<editor::ReportColumn> columns, const std::string& name);

  // Shows `rows` in the list's sort order; the selected record stays selected
  // if it is still among them.
  void SetRows(std::vector<editor::ReportRow> rows);
  // The cells of the row showing `row.record`, in place (the order stays).
  void UpdateRow(const editor::ReportRow& row);
  // Selects the row of `record` (none: -1) without reporting it.
  void SelectRecord(int record);
  // The record of the selected row; nothing when no row is selected.
  std::optional<int> SelectedRecord() const;

  // The user selected another row (or none: -1).
  std::function<void(int record)> onSelect;

  ListView& View() { return *list_; }

 private:
  void Show();
  std::optional<int> RowOf(int record) const;

  std::unique_ptr<ListView> list_;
  editor::ReportSort sort_;
  std::vector<editor::ReportRow> rows_;  // in the order shown
  int selected_ = -1;                    // the record last selected, by the user or the program
};

}  // namespace winui
