/*
 * Describes the city page's boxes as one constant table over the save document's city fields, and
 * builds the city list rows from the same fields. Show and Confirm pass that table to the shared
 * page_rows helpers with the city index as the slot. The bulk functions either fill only form
 * boxes, leaving storage to a later confirmation, or write every city in the document at once.
 * AutoMayors rewrites governors and officer ranks together in a single pass per city.
 */
#include "quillmere/model/city_page.h"

#include <string>

#include "quillmere/model/page_rows.h"
#include "formats/save/names.h"
#include "formats/text/names.h"

namespace quillmere::model {

namespace {

using namespace page_rows;

constexpr Row kRows[] = {
    ComboRow("ComboBox_CityGroup", f::CityGroup, Map::kCorps, Source::kCorps, {}, {}, "军团"),
    editor::WithPickLabel(ComboRow("ComboBox_CityMayor", f::CityMayor, Map::kOfficer, Source::kOfficers, {}, {}, "太守"),
                          "Label_CityMayor"),
    ComboRow("ComboBox_CitySize", f::CitySize, Map::kValue, Source::kFixed, sn::kCitySizes, {}, "规模"),
    EditRow("Edit_CityMoney", f::CityMoney, "金钱"),
    EditRow("Edit_CityFood", f::CityFood, "兵粮"),
    EditRow("Edit_CityAgr", f::CityAgr, "农业"),
    EditRow("Edit_CityCom", f::CityCom, "商业"),
    EditRow("Edit_CityTec", f::CityTec, "技术"),
    EditRow("Edit_CityDef", f::CityDef, "防御"),
    EditRow("Edit_CityMaxDef", f::CityMaxDef, "防御上限"),
    EditRow("Edit_CityPol", f::CityPol, "治安"),
    EditRow("Edit_CityPop", f::CityPop, "人口(百)"),
    ComboRow("ComboBox_CityGui", f::CityGui, Map::kLastIsNone, Source::kFixed, sn::kCityGuides,
             sn::kCityGuideDelegated, "都市方针"),
    ComboRow("ComboBox_CityAim", f::CityAim, Map::kLastIsNone, Source::kCities, {}, sn::kNoneText, "目标都市"),
    EditRow("Edit_CityAAim", f::CityAAim, "农业目标"),
    EditRow("Edit_CityCAim", f::CityCAim, "商业目标"),
    EditRow("Edit_CityTAim", f::CityTAim, "技术目标"),
    EditRow("Edit_CityDAim", f::CityDAim, "防御目标"),
};
constexpr editor::PageTable kTable{kRows};

constexpr std::string_view kCaptions[] = {"编号", "城市", "规模", "军团", "太守", "人口"};
constexpr int kWidths[] = {40, 52, 40, 110, 64, 60};

// The boxes "内政全满" fills.
void FillBest(Form& form, const char* population) {
  form.choice["ComboBox_CitySize"] = static_cast<int>(sn::kCitySizes.size()) - 1;  // 巨
  for (const char* box : {"Edit_CityMoney", "Edit_CityFood"}) form.text[box] = "9999999";
  for (const char* box : {"Edit_CityAgr", "Edit_CityCom", "Edit_CityTec", "Edit_CityDef", "Edit_CityMaxDef"})
    form.text[box] = "9999";
  form.text["Edit_CityPol"] = "100";
  // The population comes from the caller: 9999 for the single-city form and 2000 for the
  // all-cities form.
  form.text["Edit_CityPop"] = population;
}

// The five abilities summed. AutoMayors uses the sum to break ties between officers of equal rank.
int AbilitySum(const SaveDocument& doc, size_t n) {
  return doc.PrsnTongshuai[n] + doc.PrsnWuli[n] + doc.PrsnZhili[n] + doc.PrsnZhengzhi[n] + doc.PrsnMeili[n];
}

}  // namespace

const editor::PageTable& CityPage::Table() { return kTable; }

std::vector<editor::ReportColumn> CityPage::Columns() { return editor::CommonColumns(kCaptions, kWidths, 1, 4); }

std::string CityPage::CorpsCell(const SaveDocument& doc, const PageLists& lists, int city) {
  return lists.corps.EntryOf(doc.CityGroup[static_cast<size_t>(city)]);
}

std::string CityPage::MayorCell(const SaveDocument& doc, const PageLists& lists, int city) {
  const int mayor = doc.CityMayor[static_cast<size_t>(city)];
  // Any index at or above kOfficerCount shows as --.
  return mayor < editor::kOfficerCount ? lists.names.Name(mayor) : "--";
}

editor::ReportRow CityPage::RowOf(const SaveDocument& doc, const PageLists& lists, int city) {
  const auto c = static_cast<size_t>(city);
  return {city,
          {std::to_string(city), std::string(formats::text::CityNames()[c]),
           std::string(sn::NameOr(sn::kCitySizes, doc.CitySize[c], "--")), CorpsCell(doc, lists, city),
           MayorCell(doc, lists, city), std::to_string(uint32_t{doc.CityPop[c]} * 100)}};
}

std::vector<editor::ReportRow> CityPage::Rows(const SaveDocument& doc, const PageLists& lists) {
  std::vector<editor::ReportRow> rows;
  for (int city = 0; city < static_cast<int>(save::kCityCount); ++city) rows.push_back(RowOf(doc, lists, city));
  return rows;
}

Form CityPage::Show(const SaveDocument& doc, int city, const PageLists& lists) {
  return ShowOne(kTable, doc, city, lists.Context());
}

editor::ConfirmResult CityPage::Confirm(SaveDocument& doc, int city, const Form& form, const Form& shown,
                                        const PageLists& lists) {
  return ConfirmOne(kTable, doc, city, form, shown, lists.Context());
}

// Fills only the form; the document changes when 确认修改 stores it.
void CityPage::BestCity(Form& form) { FillBest(form, "9999"); }

void CityPage::AllBestCities(SaveDocument& doc, Form& form) {
  // Writes every city in the document directly, with no confirmation step.
  doc.CitySize.fill(3);
  doc.CityMoney.fill(9999999);
  doc.CityFood.fill(9999999);
  for (auto* field : {&doc.CityAgr, &doc.CityCom, &doc.CityTec, &doc.CityDef, &doc.CityMaxDef}) field->fill(9999);
  doc.CityPol.fill(100);
  doc.CityPop.fill(1000);
  FillBest(form, "2000");
}

void CityPage::AutoMayors(SaveDocument& doc) {
  // Lower rank numbers are better. Ranks above kOrdinary (3) never compete, so kNoRank is worse
  // than any candidate.
  constexpr int kNoRank = 5;
  constexpr uint8_t kOrdinary = 3, kGovernor = 2;
  // A scenario scans only the historical officers; other layouts scan up to the first special
  // person.
  const size_t officers = doc.layout == save::Layout::Scenario ? save::kHistoricalCount : save::kFirstSpecialPerson;
  for (size_t c = 0; c < save::kCityCount; ++c) {
    int best = kNoRank, bestSum = 0;
    std::optional<size_t> candidate;
    for (size_t j = 0; j < officers; ++j) {
      const int rank = doc.PrsnDegree[j];
      // Only officers whose home city is c and whose rank is at most 3 compete.
      if (doc.PrsnHomeCity[j] != c || rank > kOrdinary) continue;
      const int sum = AbilitySum(doc, j);
      // A strictly better rank takes over the candidacy.
      if (rank < best) {
        // The previous candidate keeps its rank.
        candidate = j;
        best = rank;
        bestSum = sum;
      } else if (rank == best && sum > bestSum) {
        // With equal rank and a higher sum, the displaced candidate is set to ordinary.
        doc.PrsnDegree[*candidate] = kOrdinary;
        candidate = j;
        bestSum = sum;
      } else {
        // A worse rank, or an equal rank without a higher sum, drops this officer to ordinary. For
        // example, ranks 2 then 3 leave the second officer at 3.
        doc.PrsnDegree[j] = kOrdinary;
      }
    }
    // A city with no eligible officer gets kNone16 as governor.
    doc.CityMayor[c] = candidate ? static_cast<uint16_t>(*candidate) : save::kNone16;
    // An ordinary winner is promoted to governor; a better rank such as 1 or 2 is kept.
    if (candidate && doc.PrsnDegree[*candidate] == kOrdinary) doc.PrsnDegree[*candidate] = kGovernor;
  }
}

}  // namespace quillmere::model
