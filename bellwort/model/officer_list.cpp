#include "bellwort/model/officer_list.h"

#include "bellwort/model/city_page.h"
#include "bellwort/model/officer_rules.h"
#include "bellwort/model/texts.h"
#include "editor/form.h"

namespace bellwort::model {

namespace f = formats::save::fields;

bool OfficerColumnNumeric(int column) { return !(column <= kColStatus || column == kColRank); }

std::string StatusText(int status) {
  return status >= kRuler && status < kNoStatus ? std::string(kStatuses[static_cast<size_t>(status)])
                                                : std::string(kDashes);
}

namespace {

constexpr const formats::FieldDef* kAbilities[] = {&f::PrsnTongshuai, &f::PrsnWuli, &f::PrsnZhili, &f::PrsnZhengzhi,
                                                  &f::PrsnMeili};

uint32_t Of(const Workspace& ws, const formats::FieldDef& field, int n) {
  return ws.buffer.Get(field, static_cast<size_t>(n));
}

std::string Text(uint32_t value) { return std::to_string(value); }

// A special person's list row: his place is the low byte of his location.
std::string SpecialHome(const Workspace& ws, int n) {
  const auto at = ws.buffer.Locate(f::PrsnCurCity, static_cast<size_t>(n));
  return at ? PlaceName(static_cast<int>(ws.buffer.At(*at, 1))) : std::string(kDashes);
}

}  // namespace

std::vector<std::string> OfficerCells(const Workspace& ws, int n) {
  std::vector<std::string> cells(kOfficerColumns, std::string(kDashes));
  cells[kColNumber] = Padded(n, 3);
  cells[kColName] = ws.names.Name(n);
  if (n >= kFirstSpecialPerson) {
    cells[kColHome] = SpecialHome(ws, n);
    for (int c = kColTongshuai; c < kOfficerColumns; ++c)
      if (c != kColRank) cells[static_cast<size_t>(c)] = "0";
    return cells;
  }
  const auto group = static_cast<int>(Of(ws, f::PrsnGroup, n));
  if (IsCorps(group)) {
    const auto& corps = ws.corps.Entry(group);
    cells[kColForce] = ws.names.Name(corps.ruler);
    cells[kColCorps] = ws.names.Name(corps.leader);
  }
  cells[kColHome] = PlaceName(static_cast<int>(Of(ws, f::PrsnHomeCity, n)));
  const Status status = StatusOf(Of(ws, f::PrsnDegree, n), Of(ws, f::PrsnLive, n));
  cells[kColStatus] = StatusText(status);
  for (int a = 0; a < 5; ++a) cells[static_cast<size_t>(kColTongshuai + a)] = Text(Of(ws, *kAbilities[a], n));
  if (Serves(status)) cells[kColRank] = std::string(kRanks[static_cast<size_t>(RankOf(Of(ws, f::PrsnGongji, n)))]);
  cells[kColLoyalty] = Text(Of(ws, f::PrsnZhongcheng, n));
  const uint32_t born = Of(ws, f::PrsnBornYear, n);
  cells[kColBorn] = Text(born);
  cells[kColDead] = Text(Of(ws, f::PrsnDeadYear, n));
  cells[kColAge] = std::to_string(ws.StartYear() - static_cast<int>(born));
  return cells;
}

void BuildOfficerList(Workspace& ws) {
  auto& list = ws.officerList;
  list.Clear();
  for (int n = 0; n < kOfficerCount; ++n)
    if (ws.names.Listed(n)) list.rows.push_back({n, OfficerCells(ws, n)});
  list.SelectFirst();
}

void RefreshOfficerRow(Workspace& ws, int n, std::initializer_list<int> columns) {
  const int row = ws.officerList.RowOf(n);
  if (row < 0) return;
  const auto cells = OfficerCells(ws, n);
  auto& shown = ws.officerList.rows[static_cast<size_t>(row)].cells;
  for (int c : columns) shown[static_cast<size_t>(c)] = cells[static_cast<size_t>(c)];
}

ListAnswer SearchByNumber(const Workspace& ws, const std::string& input) {
  if (input.empty()) return {};
  const auto number = editor::ParseWholeNumber(input);
  if (!number) return {-1, editor::NotAnInteger(input)};
  if (*number < 0 || *number >= kOfficerCount) return {-1, "不合法武將編號 ( " + input + " )"};
  const int row = ws.officerList.RowOf(static_cast<int>(*number));
  if (row < 0) return {-1, "找不到武將編號 ( " + input + " )"};
  return {row, {}};
}

ListAnswer SearchByName(const Workspace& ws, const std::string& input) {
  if (input.empty()) return {};
  const auto& rows = ws.officerList.rows;
  for (size_t r = 0; r < rows.size(); ++r)
    if (StartsWith(rows[r].cells[kColName], input)) return {static_cast<int>(r), {}};
  return {-1, "找不到武將 <" + input + ">"};
}

std::string ActivateOfficers(Workspace& ws, std::string_view status) {
  const bool dead = status == kStatuses[kDead];
  const int city = ws.cityList.SelectedRecord();
  const int start = ws.StartYear();
  int count = 0;
  for (auto& row : ws.officerList.rows) {
    const int n = row.record;
    if (n >= kFirstSpecialPerson || row.cells[kColStatus] != status) continue;
    const auto at = static_cast<size_t>(n);
    ws.buffer.Set(f::PrsnDegree, at, 0, kFree);
    ws.buffer.Set(f::PrsnLive, at, 0, 2);
    const long long age = std::strtoll(row.cells[kColAge].c_str(), nullptr, 10);
    if (age < 18 || age >= 80) ws.buffer.Set(f::PrsnBornYear, at, 0, start - 18);
    ws.buffer.Set(f::PrsnDeadYear, at, 0, start + 88);
    if (dead && city >= 0) {
      ws.buffer.Set(f::PrsnHomeCity, at, 0, city);
      ws.buffer.Set(f::PrsnCurCity, at, 0, city);
    }
    const auto cells = OfficerCells(ws, n);
    row.cells[kColStatus] = std::string(kStatuses[kFree]);
    if (dead) row.cells[kColHome] = cells[kColHome];
    row.cells[kColBorn] = cells[kColBorn];
    row.cells[kColDead] = cells[kColDead];
    row.cells[kColAge] = cells[kColAge];
    ++count;
  }
  ws.places.Build(ws.buffer);
  RefreshCityCounts(ws);
  if (dead) return "已設定死亡武將(" + std::to_string(count) + ")個, 到城市<" + CityName(city) + ">";
  return "已設定" + std::string(status) + "武將(" + std::to_string(count) + ")個為在野>";
}

std::string SetLifespans(Workspace& ws, const std::string& input) {
  if (input.empty()) return {};
  const auto years = editor::ParseWholeNumber(input);
  if (!years || *years < 1 || *years > 1000) return "不合法輸入歲數 ( " + input + " )";
  int count = 0;
  for (auto& row : ws.officerList.rows) {
    const int n = row.record;
    if (n >= kFirstSpecialPerson) continue;
    const auto at = static_cast<size_t>(n);
    ws.buffer.Set(f::PrsnDeadYear, at, 0, ws.buffer.Get(f::PrsnBornYear, at) + *years);
    row.cells[kColDead] = std::to_string(ws.buffer.Get(f::PrsnDeadYear, at));
    ++count;
  }
  return "已設定所有武將(" + std::to_string(count) + ")歲數";
}

}  // namespace bellwort::model
