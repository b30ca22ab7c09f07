#include "quillmere/model/search_page.h"

#include <algorithm>

#include "formats/save/names.h"
#include "formats/text/names.h"
#include "editor/form.h"
#include "editor/list_order.h"

namespace quillmere::model {

namespace {

namespace sn = formats::save::names;
using formats::save::SaveDocument;

enum class Order { Number, Text };
struct ColumnRule {
  Order order;
  bool ascendingFirst;
};

// How each column sorts: numbers (the shown number or a code) or text, and its first direction.
constexpr ColumnRule kRules[22] = {
    {Order::Number, true},  {Order::Text, true},    {Order::Text, false},   {Order::Number, false},
    {Order::Number, false}, {Order::Number, false}, {Order::Number, false}, {Order::Number, false},
    {Order::Number, false}, {Order::Number, false}, {Order::Number, false}, {Order::Number, false},
    {Order::Number, false}, {Order::Number, false}, {Order::Number, true},  {Order::Text, false},
    {Order::Number, true},  {Order::Number, true},  {Order::Text, false},   {Order::Number, false},
    {Order::Number, false}, {Order::Number, false}};

int AbilitySum(const SaveDocument& doc, int n) {
  return doc.PrsnTongshuai[n] + doc.PrsnWuli[n] + doc.PrsnZhili[n] + doc.PrsnZhengzhi[n] + doc.PrsnMeili[n];
}

std::string RankText(const SaveDocument& doc, int n) {
  int rank = doc.PrsnDegree[n];
  if (rank >= 5) return std::string(sn::kOtherText);
  if (editor::IsSpecialPerson(n)) return "特殊";
  return std::string(sn::kOfficerDegrees[static_cast<size_t>(rank)]);
}

std::string LiveText(int live) {
  return live < static_cast<int>(sn::kLiveStates.size()) ? std::string(sn::kLiveStates[static_cast<size_t>(live)])
                                                         : std::string(sn::kLiveOther);
}

// The number a number column sorts by.
int64_t SortNumber(const SaveDocument& doc, int column, int n) {
  switch (column) {
    case 0:
      return n;
    case 3:
      return doc.PrsnTongshuai[n];
    case 4:
      return doc.PrsnWuli[n];
    case 5:
      return doc.PrsnZhili[n];
    case 6:
      return doc.PrsnZhengzhi[n];
    case 7:
      return doc.PrsnMeili[n];
    case 8:
      return AbilitySum(doc, n);
    case 9:
      return doc.PrsnXiangxing[n];
    case 10:
      return doc.PrsnTouyuan[n];
    case 11:
      return doc.PrsnFriend[n];
    case 12:
      return doc.PrsnShengwang[n];
    case 13:
      return doc.PrsnZhongcheng[n];
    case 14:
      return doc.PrsnDegree[n];
    case 16:
      return doc.PrsnHomeCity[n];
    case 17:
      return doc.PrsnFamily[n];
    case 19:
      return doc.PrsnBornYear[n];
    case 20:
      return doc.PrsnEnterYear[n];
    case 21:
      return doc.PrsnDeadYear[n];
  }
  return 0;
}

constexpr editor::Row kSearchBoxes[] = {
    editor::OwnRow("Edit_SName", editor::Widget::kEdit, "姓名"),
    editor::OwnRow("Edit_STongshuai", editor::Widget::kEdit, "统率"),
    editor::OwnRow("Edit_SWuli", editor::Widget::kEdit, "武力"),
    editor::OwnRow("Edit_SZhili", editor::Widget::kEdit, "智力"),
    editor::OwnRow("Edit_SZhengzhi", editor::Widget::kEdit, "政治"),
    editor::OwnRow("Edit_SMeili", editor::Widget::kEdit, "魅力"),
};
constexpr editor::PageTable kSearchTable{kSearchBoxes};

}  // namespace

const editor::PageTable& SearchList::Table() { return kSearchTable; }

void SearchList::Search(const SaveDocument& doc, const OfficerNames& names, const editor::Form& form,
                        PageState& pages) {
  kSearchTable.CheckKnows(form);
  std::array<std::string, 5> abilities;
  for (size_t a = 0; a < abilities.size(); ++a) abilities[a] = form.Text(kSearchBoxes[a + 1].control);
  Search(doc, names, form.Text(kSearchBoxes[0].control), abilities, pages);
}

const std::array<SearchColumn, 22> kSearchColumns = {{
    {"编号", 40}, {"姓名", 64},   {"性别", 40},   {"统率", 40},   {"武力", 40}, {"智力", 40},
    {"政治", 40}, {"魅力", 40},   {"五维", 40},   {"相性", 40},   {"投缘", 40}, {"亲密", 40},
    {"声望", 48}, {"忠诚", 40},   {"身份", 40},   {"军团", 100},  {"城市", 48}, {"家族", 64},
    {"生死", 52}, {"出生年", 52}, {"登场年", 52}, {"死亡年", 52},
}};

void SearchList::Search(const SaveDocument& doc, const OfficerNames& names, const std::string& name,
                        const std::array<std::string, 5>& abilities, PageState& pages) {
  static constexpr std::array fields{&SaveDocument::PrsnTongshuai, &SaveDocument::PrsnWuli, &SaveDocument::PrsnZhili,
                                     &SaveDocument::PrsnZhengzhi, &SaveDocument::PrsnMeili};
  for (int n = 0; n < editor::kOfficerCount; ++n) {
    bool pass = name.empty() || names.Name(n).find(name) != std::string::npos;
    for (int a = 0; a < 5 && pass; ++a) {
      auto wanted = editor::ParseWholeNumber(abilities[static_cast<size_t>(a)]);
      if (wanted && *wanted > 0) pass = (doc.*fields[static_cast<size_t>(a)])[static_cast<size_t>(n)] == *wanted;
    }
    pages.PrsnListed[static_cast<size_t>(n)] = pass;
  }
}

void SearchList::ClickColumn(int column) {
  if (column < 0 || column >= 22) return;
  if (column == column_) {
    ascending_ = !ascending_;
  } else {
    column_ = column;
    ascending_ = kRules[column].ascendingFirst;
  }
}

std::vector<std::string> SearchList::Cells(const SaveDocument& doc, const OfficerNames& names, const CorpsList& corps,
                                           int n) {
  auto num = [](int64_t v) { return std::to_string(v); };
  auto cities = formats::text::CityNames();
  int home = doc.PrsnHomeCity[n];
  std::string corpsText = editor::IsSpecialPerson(n) ? "--" : corps.EntryOf(doc.PrsnGroup[n]);
  return {num(n),
          names.Name(n),
          std::string(sn::NameOr(sn::kGenders, doc.PrsnGender[n], "")),
          num(doc.PrsnTongshuai[n]),
          num(doc.PrsnWuli[n]),
          num(doc.PrsnZhili[n]),
          num(doc.PrsnZhengzhi[n]),
          num(doc.PrsnMeili[n]),
          num(AbilitySum(doc, n)),
          num(doc.PrsnXiangxing[n]),
          num(doc.PrsnTouyuan[n]),
          num(doc.PrsnFriend[n]),
          num(doc.PrsnShengwang[n]),
          num(doc.PrsnZhongcheng[n]),
          RankText(doc, n),
          corpsText,
          home < static_cast<int>(cities.size()) ? std::string(cities[static_cast<size_t>(home)]) : "--",
          names.Name(doc.PrsnFamily[n]),
          LiveText(doc.PrsnLive[n]),
          num(doc.PrsnBornYear[n]),
          num(doc.PrsnEnterYear[n]),
          num(doc.PrsnDeadYear[n])};
}

std::vector<int> SearchList::Rows(const SaveDocument& doc, const OfficerNames& names, const CorpsList& corps,
                                  const PageState& pages) const {
  std::vector<int> rows;
  for (int n = 0; n < editor::kOfficerCount; ++n)
    if (pages.PrsnListed[static_cast<size_t>(n)]) rows.push_back(n);
  // Equal keys stay in number order.
  if (kRules[column_].order == Order::Number)
    editor::StableSortBy(rows, ascending_, [&](int n) { return SortNumber(doc, column_, n); });
  else
    editor::StableSortBy(rows, ascending_, [&](int n) {
      return editor::TextSortKey(Cells(doc, names, corps, n)[static_cast<size_t>(column_)]);
    });
  return rows;
}

}  // namespace quillmere::model
