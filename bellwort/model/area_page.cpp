/*
 * Backs the area page: it builds the list of areas from the save buffer, fills one area's form,
 * and writes an edited form back. The editor engine's ShowRecords and ConfirmRecords handle the
 * plain rows. The facility box and the corps box are own rows handled here. The corps box indexes
 * the corps directory's used slots, plus one item past them for none. After each write the
 * affected list rows are rebuilt from the buffer.
 */
#include "bellwort/model/area_page.h"

#include "bellwort/model/boxes.h"
#include "bellwort/model/image_access.h"
#include "bellwort/model/texts.h"

namespace bellwort::model {

namespace {

namespace f = formats::save::fields;
using editor::ConfirmResult;
using editor::EditRow;
using editor::Form;
using editor::OwnRow;
using editor::Row;
using editor::Widget;

// In the order a store writes them.
constexpr Row kRows[] = {
    OwnRow("ComboAreaKing2", Widget::kCombo, "所屬軍團"),
    ChoiceRow("ComboAreaItem", "設施", kFacilities),
    EditRow("EditArea1", f::FortDef, "防禦"),
    EditRow("EditArea2", f::FortMaxDef, "最大防禦"),
};
// The facility box is the only plain choice box here; it edits each area's FortSort.
constexpr ChoiceBox kChoices[] = {{"ComboAreaItem", &f::FortSort}};
// Index of the last facility item, the none entry; real facilities are 0..kNoFacility-1.
constexpr int kNoFacility = static_cast<int>(kFacilities.size()) - 1;

uint32_t Of(const Workspace& ws, const formats::FieldDef& field, int area) {
  return ws.buffer.Get(field, static_cast<size_t>(area));
}

std::string FacilityText(uint32_t facility) {
  // A kNone8 byte shows dashes; a value from kNoFacility up that is not kNone8 shows an empty
  // cell.
  if (facility == formats::save::kNone8) return std::string(kDashes);
  return facility < static_cast<uint32_t>(kNoFacility) ? std::string(kFacilities[facility]) : std::string();
}

// A corps byte outside the corps slots counts as held by no corps and gives -1.
int CorpsOfArea(const Workspace& ws, int area) {
  const int corps = static_cast<int>(Of(ws, f::FortGroup, area));
  return IsCorps(corps) ? corps : -1;
}

bool IsArea(int area) { return area >= 0 && area < kAreaCount; }

}  // namespace

bool AreaColumnNumeric(int column) { return column == 5; }

std::vector<std::string> AreaCells(const Workspace& ws, int area) {
  const int corps = CorpsOfArea(ws, area);
  // The first two cells use the place number, which counts areas after the cities: area 0 is place
  // kCityCount.
  return {Padded(kCityCount + area, 3),
          PlaceName(kCityCount + area),
          FacilityText(Of(ws, f::FortSort, area)),
          corps < 0 ? std::string(kDashes) : ws.names.Name(ws.corps.Entry(corps).leader),
          std::to_string(Of(ws, f::FortDef, area)),
          std::to_string(Of(ws, f::FortMaxDef, area))};
}

void BuildAreaList(Workspace& ws) {
  ws.areaList.Clear();
  for (int a = 0; a < kAreaCount; ++a) ws.areaList.rows.push_back({a, AreaCells(ws, a)});
  ws.areaList.SelectFirst();
}

void RefreshAreaRow(Workspace& ws, int area) {
  const int row = ws.areaList.RowOf(area);
  // An area with no row in the list is left alone.
  if (row >= 0) ws.areaList.rows[static_cast<size_t>(row)].cells = AreaCells(ws, area);
}

const editor::PageTable& AreaPage::Table() {
  static const editor::PageTable table{kRows};
  return table;
}

std::vector<std::string> AreaPage::Items(std::string_view control, const Workspace& ws) {
  const auto& row = Table().Find(control);
  // The facility box offers its fixed names; the corps box lists each used corps' leader, then
  // none.
  if (!row.names.empty()) return {row.names.begin(), row.names.end()};
  if (control == "ComboAreaKing2") return ws.corps.CorpsItems(ws.names);
  return {};
}

std::string AreaPage::FillCaption(const Form& form) {
  const int facility = form.Choice("ComboAreaItem");
  // A box with no valid choice puts an empty name inside the caption.
  const std::string name = facility >= 0 && facility <= kNoFacility ? std::string(kFacilities[static_cast<size_t>(facility)]) : "";
  return "設定沒有設施地域為<" + name + ">";
}

AreaView AreaPage::Show(const Workspace& ws, int area) {
  AreaView v;
  if (!IsArea(area)) return v;
  const ImageAccess access(ws.buffer);
  // The engine fills the plain rows for this one record; ShowChoices then sets the facility box
  // from FortSort.
  editor::ShowRecords(Table(), access, std::span<const int>(&area, 1), NoLists(), NoText(), v.form);
  ShowChoices(Table(), kChoices, access, area, v.form);
  const int corps = CorpsOfArea(ws, area);
  const int position = ws.corps.ListPositionOf(corps);
  // With no holding corps, selects the item just past the used slots, which is the none item that
  // CorpsItems appends.
  v.form.choice["ComboAreaKing2"] = position < 0 ? static_cast<int>(ws.corps.UsedSlots().size()) : position;
  const int leader = corps < 0 ? -1 : ws.corps.Entry(corps).leader;
  v.leader = IsOfficer(leader) ? leader : -1;
  v.fillCaption = FillCaption(v.form);
  return v;
}

ConfirmResult AreaPage::Store(Workspace& ws, int area, const Form& form, const Form& shown) {
  if (!IsArea(area)) return {};
  ImageAccess access(ws.buffer);
  // Runs for each own row in table order; StoreChoice ignores rows that are not choice boxes, so
  // only the facility box writes there.
  const auto ownStep = [&](const Row& row, ConfirmResult&) {
    StoreChoice(row, kChoices, access, area, form, shown);
    if (row.control != "ComboAreaKing2") return;
    const int item = form.Choice("ComboAreaKing2");
    // Nothing is written for no selection or an unchanged box. The item past the used slots stores
    // kNone8: with 3 used slots, item 3 writes kNone8 and item 1 writes used[1].
    if (item < 0 || item == shown.Choice("ComboAreaKing2")) return;
    const auto& used = ws.corps.UsedSlots();
    ws.buffer.Set(f::FortGroup, static_cast<size_t>(area), 0,
                  item < static_cast<int>(used.size()) ? used[static_cast<size_t>(item)] : formats::save::kNone8);
  };
  auto result =
      editor::ConfirmRecords(Table(), access, std::span<const int>(&area, 1), form, shown, NoLists(), NoText(), ownStep);
  // Rebuilds the row from the buffer so its facility, corps and defence cells show what was just
  // written.
  RefreshAreaRow(ws, area);
  return result;
}

void AreaPage::FillDefence(Form& form, bool best) {
  // Only fills the form; nothing reaches the buffer until Store.
  form.text["EditArea1"] = best ? "8000" : "0";
  form.text["EditArea2"] = best ? "8000" : "0";
}

std::string AreaPage::FillUnheld(Workspace& ws, const Form& form) {
  const int facility = form.Choice("ComboAreaItem");
  // Rejects no selection and the none item, and gives no message for them.
  if (facility < 0 || facility >= kNoFacility) return {};
  int count = 0;
  for (int a = 0; a < kAreaCount; ++a) {
    // Only areas whose FortGroup byte is exactly kNone8 count as unheld; the others keep their
    // facility.
    if (Of(ws, f::FortGroup, a) != formats::save::kNone8) continue;
    ws.buffer.Set(f::FortSort, static_cast<size_t>(a), 0, facility);
    RefreshAreaRow(ws, a);
    ++count;
  }
  return "已有地域(" + std::to_string(count) + ")個\n" + "設定為 <" +
         std::string(kFacilities[static_cast<size_t>(facility)]) + ">";
}

}  // namespace bellwort::model
