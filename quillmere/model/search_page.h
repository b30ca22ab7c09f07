// The officer search page: which officers the list shows, in which order, and
// what each of its 22 columns reads.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "formats/save/save_document.h"
#include "editor/lists.h"
#include "editor/officer_names.h"
#include "editor/page_table.h"
#include "quillmere/model/page_state.h"

namespace quillmere::model {

using editor::CorpsList;
using editor::OfficerNames;

struct SearchColumn {
  const char* caption;
  int width;
};
extern const std::array<SearchColumn, 22> kSearchColumns;

class SearchList {
 public:
  // The search boxes: the name, then the five abilities.
  static const editor::PageTable& Table();
  // "查找" with the boxes of `form`.
  static void Search(const formats::save::SaveDocument& doc, const OfficerNames& names, const editor::Form& form,
                     PageState& pages);

  // "查找": lists the officers whose name contains `name` (when not empty) and
  // whose abilities equal each ability box holding a number above 0.
  static void Search(const formats::save::SaveDocument& doc, const OfficerNames& names, const std::string& name,
                     const std::array<std::string, 5>& abilities, PageState& pages);

  // A column header was clicked: the sort column reverses, another one sorts in its own first direction.
  void ClickColumn(int column);
  int SortColumn() const { return column_; }
  bool Ascending() const { return ascending_; }

  // The listed officers in the current order.
  std::vector<int> Rows(const formats::save::SaveDocument& doc, const OfficerNames& names, const CorpsList& corps,
                        const PageState& pages) const;
  static std::vector<std::string> Cells(const formats::save::SaveDocument& doc, const OfficerNames& names,
                                        const CorpsList& corps, int officer);

 private:
  int column_ = 0;
  bool ascending_ = true;
};

}  // namespace quillmere::model
