/*
 * Drives a page from its row table. Entries builds a combo box's list; EntryFor and ValueFor
 * translate between a field value and a list position under the row's Map. ShowRecords fills a
 * Form with what the chosen records share, and ConfirmRecords writes a Form back. Confirming
 * compares each box with the Form as shown, so untouched boxes write nothing, and it returns after
 * the first row that leaves an error. Corps and location positions rely on the ListContext lists
 * matching those Entries used.
 */
#include "editor/page_table.h"

#include <algorithm>
#include <stdexcept>

#include "formats/save/names.h"
#include "formats/text/names.h"

namespace editor {

namespace {

namespace save = formats::save;

// Entries of the lists that do not depend on the document.
int FixedEntryCount(const Row& row) {
  // The corps, location and page-filled lists return 0 here; their maps count from the ListContext
  // instead.
  const int extra = row.extra.empty() ? 0 : 1;
  switch (row.source) {
    case Source::kFixed:
      return static_cast<int>(row.names.size()) + extra;
    case Source::kNoneThenFixed:
      // Counts the leading "无"; kNoneThenFixed never gets the extra entry.
      return static_cast<int>(row.names.size()) + 1;
    case Source::kCities:
      return static_cast<int>(save::kCityCount) + extra;
    case Source::kOfficers:
      return kOfficerCount + 1;
    case Source::kOfficersNoNone:
      return kOfficerCount;
    case Source::kCorps:
    case Source::kLocations:
    case Source::kPageFills:
      break;
  }
  return 0;
}

// One-byte fields use 0xFF for none; wider ones use 0xFFFF.
int64_t NoneValue(const FieldDef& field) { return field.width == 1 ? 0xFF : 0xFFFF; }

// What all `records` share, or nothing.
template <typename Fn>
auto Common(std::span<const int> records, Fn valueOf) -> std::optional<decltype(valueOf(0))> {
  // No records means nothing shared, so the box shows empty.
  if (records.empty()) return std::nullopt;
  auto first = valueOf(records.front());
  for (int n : records)
    if (!(valueOf(n) == first)) return std::nullopt;
  return first;
}

Tri CommonBit(std::span<const int> records, auto bitOf) {
  bool any = false, all = true;
  for (int n : records) {
    const bool on = bitOf(n);
    any = any || on;
    all = all && on;
  }
  // Example: bits on, off, on give any but not all, so Grayed. No records give all but not any, so
  // Unchecked.
  return all && any ? Tri::Checked : any ? Tri::Grayed : Tri::Unchecked;
}

std::vector<uint8_t> FieldBytes(const RecordReader& access, const FieldDef& field, int record) {
  std::vector<uint8_t> bytes(field.Elements());
  for (size_t e = 0; e < bytes.size(); ++e) bytes[e] = static_cast<uint8_t>(access.Get(field, record, e));
  return bytes;
}

void StoreText(const Row& row, RecordAccess& access, std::span<const int> records, const Form& form,
               const Form& shown, const TextCodec& text, ConfirmResult& result, std::vector<int>* textChanged) {
  const std::string typed = form.Text(row.control);
  // Text equal to what was shown writes nothing, so records whose texts differed (shown empty)
  // keep theirs.
  if (typed == shown.Text(row.control)) return;
  const auto encoded = text.encode(typed, row.field->Elements());
  // A refused encoding sets the error and writes to no record.
  if (!encoded) {
    result.error = text.refusal(encoded, typed);
    return;
  }
  for (int n : records) {
    if (!access.Holds(*row.field, n)) continue;
    // Writes only the encoded bytes' count of elements.
    for (size_t e = 0; e < encoded.bytes.size(); ++e) access.Set(*row.field, n, e, encoded.bytes[e]);
    // Each record is listed once, however many text rows change it.
    if (textChanged && std::find(textChanged->begin(), textChanged->end(), n) == textChanged->end())
      textChanged->push_back(n);
  }
}

}  // namespace

const Row& PageTable::Find(std::string_view control) const {
  for (const auto& row : rows_)
    if (row.control == control) return row;
  throw std::logic_error("no control " + std::string(control) + " on this page");
}

bool PageTable::Has(std::string_view control) const {
  return std::any_of(rows_.begin(), rows_.end(), [&](const Row& r) { return r.control == control; });
}

void PageTable::CheckKnows(const Form& form) const {
  // Find throws on the first unknown name, checking edit boxes, then combo boxes, then check
  // boxes.
  for (const auto& [name, _] : form.text) Find(name);
  for (const auto& [name, _] : form.choice) Find(name);
  for (const auto& [name, _] : form.check) Find(name);
}

std::vector<std::string> Entries(const Row& row, const ListContext& lists) {
  std::vector<std::string> items;
  auto addNames = [&](auto&& names) {
    for (const auto& name : names) items.emplace_back(name);
  };
  switch (row.source) {
    case Source::kFixed:
      addNames(row.names);
      break;
    case Source::kNoneThenFixed:
      items.emplace_back(kNoneText);
      addNames(row.names);
      // Returns before the extra entry is added.
      return items;
    case Source::kCities:
      addNames(formats::text::CityNames());
      break;
    case Source::kOfficers:
      // Copies the shared prebuilt list.
      return lists.names.NumberedListWithNone();
    case Source::kOfficersNoNone:
      return lists.names.NumberedList();
    case Source::kCorps:
      items.emplace_back(kNoneText);
      addNames(lists.corps.entries);
      return items;
    case Source::kLocations:
      addNames(formats::text::CityNames());
      for (int k : lists.armies.leaders) items.push_back(std::to_string(k) + "." + lists.names.Name(k) + "队");
      // The unknown entry comes after the cities and armies, the order EntryFor and ValueFor count
      // in.
      items.emplace_back(save::names::kUnknownText);
      return items;
    case Source::kPageFills:
      return items;
  }
  // Only kFixed and kCities lists reach this line.
  if (!row.extra.empty()) items.emplace_back(row.extra);
  return items;
}

int EntryFor(const Row& row, int64_t value, const ListContext& lists) {
  const int entries = FixedEntryCount(row);
  switch (row.map) {
    case Map::kValue:
      // Example: with 5 entries, value 7 gives -1, so the box shows nothing.
      return value >= 0 && value < entries ? static_cast<int>(value) : -1;
    case Map::kClamp:
    case Map::kLastIsNone:
      // Example: 0xFF with 5 entries clamps to entry 4, the none entry; negative values show as
      // entry 0.
      return static_cast<int>(std::clamp<int64_t>(value, 0, entries - 1));
    case Map::kNonZero:
      return value == 0 ? 0 : 1;
    case Map::kOfficer:
      if (value >= 0 && value < kOfficerCount) return static_cast<int>(value);
      // Out-of-range values, none included, show "无" only on lists that end with it.
      return row.source == Source::kOfficers ? kNoOfficerEntry : -1;
    case Map::kTroopType:
      return value >= 0 && value < save::kTroopTypeCount ? static_cast<int>(value) + 1 : 0;
    case Map::kNoneFirst:
      // entries - 1 is the number of names after the leading none; larger values fall to entry 0.
      return value >= 0 && value < entries - 1 ? static_cast<int>(value) + 1 : 0;
    case Map::kCorps:
      // A slot not in the list gives -1, so adding 1 turns it into entry 0, none.
      return lists.corps.PositionOf(static_cast<int>(value)) + 1;
    case Map::kLocation: {
      const int cities = static_cast<int>(save::kCityCount);
      const int unknown = cities + static_cast<int>(lists.armies.leaders.size());
      const auto place = save::DecodeLocation(static_cast<uint16_t>(value));
      if (place.kind == save::LocationKind::City) return place.number;
      if (place.kind == save::LocationKind::Unknown) return unknown;
      const int position = lists.armies.PositionOf(place.number);
      // A field army missing from the current list shows as unknown.
      return position < 0 ? unknown : cities + position;
    }
  }
  return -1;
}

std::optional<int64_t> ValueFor(const Row& row, int entry, const ListContext& lists) {
  switch (row.map) {
    case Map::kValue:
    case Map::kClamp:
      return entry;
    case Map::kLastIsNone:
      // Picking the last entry stores the field's none, not the entry number.
      return entry == FixedEntryCount(row) - 1 ? NoneValue(*row.field) : entry;
    case Map::kNonZero:
      return entry == 0 ? 0 : 1;
    case Map::kOfficer:
      // Any entry from kNoOfficerEntry up stores kNone16.
      return entry >= kNoOfficerEntry ? save::kNone16 : entry;
    case Map::kTroopType:
      return entry == 0 ? save::kNone8 : entry - 1;
    case Map::kNoneFirst:
      return entry == 0 ? NoneValue(*row.field) : entry - 1;
    case Map::kCorps:
      if (entry == 0) return save::kNone8;
      // Entry p + 1 stores the slot at list position p. Positions past the list store nothing.
      if (entry - 1 < static_cast<int>(lists.corps.slots.size())) return lists.corps.slots[static_cast<size_t>(entry - 1)];
      return std::nullopt;
    case Map::kLocation: {
      const int cities = static_cast<int>(save::kCityCount);
      if (entry < cities) return save::CityLocation(static_cast<uint16_t>(entry));
      const int army = entry - cities;
      if (army < static_cast<int>(lists.armies.leaders.size()))
        return save::FieldArmyLocation(static_cast<uint16_t>(lists.armies.leaders[static_cast<size_t>(army)]));
      return std::nullopt;  // "未知" leaves the location as it is
    }
  }
  return std::nullopt;
}

void ShowRecords(const PageTable& table, const RecordReader& access, std::span<const int> records,
                 const ListContext& lists, const TextCodec& text, Form& form) {
  for (const auto& row : table.Rows()) {
    // Rows without a field are filled by the page itself.
    if (!row.field) continue;
    const FieldDef& field = *row.field;
    switch (row.widget) {
      case Widget::kEdit: {
        if (row.IsText()) {
          // If any record lacks the text field, the box shows empty.
          const bool allHold = std::all_of(records.begin(), records.end(), [&](int n) { return access.Holds(field, n); });
          auto shown = allHold ? Common(records, [&](int n) { return text.show(FieldBytes(access, field, n)); })
                               : std::nullopt;
          form.text[std::string(row.control)] = shown.value_or("");
          break;
        }
        auto value = Common(records, [&](int n) { return access.Get(field, n, row.element); });
        form.text[std::string(row.control)] = value ? std::to_string(*value) : "";
        break;
      }
      case Widget::kCombo: {
        // Compares entries rather than values, so different values under one shared entry still
        // show it.
        auto entry = Common(records, [&](int n) { return EntryFor(row, access.Get(field, n, row.element), lists); });
        form.choice[std::string(row.control)] = entry.value_or(-1);
        break;
      }
      case Widget::kCheck:
        form.check[std::string(row.control)] =
            CommonBit(records, [&](int n) { return (access.Get(field, n, row.element) & row.bit) != 0; });
        break;
    }
  }
}

ConfirmResult ConfirmRecords(const PageTable& table, RecordAccess& access, std::span<const int> records,
                             const Form& form, const Form& shown, const ListContext& lists, const TextCodec& text,
                             const OwnStep& ownStep, std::vector<int>* textChanged) {
  ConfirmResult result;
  for (const auto& row : table.Rows()) {
    if (!row.field) {
      // Rows without a field go to the page's own step, if it has one.
      if (ownStep) ownStep(row, result);
    } else if (row.IsText()) {
      StoreText(row, access, records, form, shown, text, result, textChanged);
    } else if (row.widget == Widget::kEdit) {
      // An empty box gives nothing. A non-number sets the error, and the check below stops at this
      // row.
      if (auto value = form.Number(row.control, result))
        for (int n : records) access.Set(*row.field, n, row.element, *value);
    } else if (row.widget == Widget::kCombo) {
      // An entry left as it was shown stores nothing: stored again it would
      // turn values the list shows under a shared entry (a rank of 9 shown
      // as 其它) into that entry's own value.
      const int entry = form.Choice(row.control);
      if (entry < 0 || entry == shown.Choice(row.control)) continue;
      // An entry that stores nothing, such as "未知", leaves every record as it was.
      if (auto value = ValueFor(row, entry, lists))
        for (int n : records) access.Set(*row.field, n, row.element, *value);
    } else {
      // A grey box keeps each record's own bit.
      const Tri state = form.Check(row.control);
      if (state == Tri::Grayed) continue;
      for (int n : records) {
        const int64_t old = access.Get(*row.field, n, row.element);
        // Example: old 0x05 with bit 0x04 unchecked gives 0x01; with bit 0x02 checked it gives
        // 0x07.
        access.Set(*row.field, n, row.element, state == Tri::Checked ? old | row.bit : old & ~int64_t{row.bit});
      }
    }
    // Rows already stored stay stored; later rows are not reached.
    if (!result.ok()) return result;
  }
  return result;
}

}  // namespace editor
