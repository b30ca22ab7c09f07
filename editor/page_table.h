// A page as a table: one row per named control, saying which field it shows,
// how a combo box's entries stand for the field's values, where its entries
// come from and what caption the window puts beside it. The page's model
// shows and confirms records by walking its table, and the window creates and
// binds its controls from the same table, so a control name is written once.
//
// Showing several records at once shows what they share: an edit box is empty
// and a combo box shows nothing where they differ, a check box is grey where
// some have the bit. Confirming stores every row in table order into every
// record: an empty edit box, a combo box left on the entry it showed and a grey
// check box store nothing; the first box that is not a number stops the
// confirmation there.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editor/form.h"
#include "editor/lists.h"
#include "editor/officer_names.h"
#include "formats/save/layout.h"
#include "formats/text/field_text.h"

namespace editor {

using formats::FieldDef;

enum class Widget : uint8_t { kEdit, kCombo, kCheck };

// How a combo box's entries stand for a field's values.
enum class Map : uint8_t {
  kValue,       // entry = value; values beyond the list show nothing
  kClamp,       // entry = value; larger values show as the last entry
  kLastIsNone,  // entry = value; the last entry is none (0xFF / 0xFFFF) and shows every larger value
  kNonZero,     // entry 0 = 0, entry 1 = anything else (stored as 1)
  kOfficer,     // entry = officer number; entry 832 (the list's "无", if it has one) is none
  kTroopType,   // entry 0 = none, entry t + 1 = troop type t
  kCorps,       // entry 0 = none, entry p + 1 = the corps at list position p
  kLocation,    // the cities, the field armies, then "未知" (which stores nothing)
  kNoneFirst,   // entry 0 = none (0xFF / 0xFFFF) and every value beyond the list, entry t + 1 = value t
};

// Where a combo box's entries come from.
enum class Source : uint8_t {
  kFixed,          // the row's `names`, then its `extra` entry if it has one
  kNoneThenFixed,  // "无", then the row's `names`
  kCities,         // the 50 cities, then the row's `extra` entry if it has one
  kOfficers,       // the 832 numbered officer names, then "无"
  kOfficersNoNone, // the 832 numbered officer names
  kCorps,          // "无", then the corps list
  kLocations,      // the cities, the field armies ("12.袁熙队"), then "未知"
  kPageFills,      // the page fills the entries itself (lists of its own, such as the forces)
};

struct Row {
  std::string_view control;                // the control's name
  Widget widget = Widget::kEdit;
  const FieldDef* field = nullptr;         // none: the page handles the control itself
  uint8_t element = 0;                     // which element of an array field
  uint8_t bit = 0;                         // check boxes over a byte set: the bit's mask in `element`
  Map map = Map::kValue;
  Source source = Source::kFixed;
  std::span<const std::string_view> names;  // for kFixed and kNoneThenFixed
  std::string_view extra;                  // one more entry after the names or cities ("其它", "未知")
  std::string_view caption;                // the text beside the control, or a check box's own
  std::string_view pickLabel;              // a purple caption that picks an officer on the search page
  uint8_t place = 0;                       // where the window puts it among the page's boxes of its kind

  constexpr bool IsText() const { return field && field->kind == formats::FieldKind::Text; }
};

// Rows, for the tables of the pages.
constexpr Row EditRow(std::string_view control, const FieldDef& field, std::string_view caption = {},
                      uint8_t element = 0) {
  Row row;
  row.control = control;
  row.field = &field;
  row.element = element;
  row.caption = caption;
  return row;
}
constexpr Row ComboRow(std::string_view control, const FieldDef& field, Map map, Source source,
                       std::span<const std::string_view> names = {}, std::string_view extra = {},
                       std::string_view caption = {}) {
  Row row = EditRow(control, field, caption);
  row.widget = Widget::kCombo;
  row.map = map;
  row.source = source;
  row.names = names;
  row.extra = extra;
  return row;
}
constexpr Row BitRow(std::string_view control, const FieldDef& field, uint8_t element, uint8_t bit,
                     std::string_view caption) {
  Row row = EditRow(control, field, caption, element);
  row.widget = Widget::kCheck;
  row.bit = bit;
  return row;
}
// A control the page handles itself (a date box, a navigation list, "全选").
constexpr Row OwnRow(std::string_view control, Widget widget, std::string_view caption = {},
                     Source source = Source::kFixed) {
  Row row;
  row.control = control;
  row.widget = widget;
  row.source = source;
  row.caption = caption;
  return row;
}
constexpr Row WithPickLabel(Row row, std::string_view label) {
  row.pickLabel = label;
  return row;
}
constexpr Row Placed(Row row, uint8_t place) {
  row.place = place;
  return row;
}

class PageTable {
 public:
  constexpr explicit PageTable(std::span<const Row> rows) : rows_(rows) {}
  std::span<const Row> Rows() const { return rows_; }
  // The row of `control`; a name the table does not know is a programming
  // error and throws std::logic_error.
  const Row& Find(std::string_view control) const;
  bool Has(std::string_view control) const;
  // Every control a Form may name on this page; throws std::logic_error for
  // the first name the table does not know.
  void CheckKnows(const Form& form) const;

 private:
  std::span<const Row> rows_;
};

// The lists that some entries come from.
struct ListContext {
  const OfficerNames& names;
  const CorpsList& corps;
  const FieldArmies& armies;
};

// The records a page shows, in whatever form the program holds its document.
class RecordReader {
 public:
  virtual ~RecordReader() = default;
  virtual int64_t Get(const FieldDef& field, int record, size_t element) const = 0;
  // Whether `record` has the field at all (only new officers have names).
  virtual bool Holds(const FieldDef& field, int record) const = 0;
};

class RecordAccess : public RecordReader {
 public:
  // Stores `value` cut to what the document holds of the field.
  virtual void Set(const FieldDef& field, int record, size_t element, int64_t value) = 0;
};

// How a program shows text fields and turns typed text into their bytes.
struct TextCodec {
  std::function<std::string(std::span<const uint8_t> field)> show;
  std::function<formats::text::FieldText(const std::string& typed, size_t fieldSize)> encode;
  // The message for typed text that could not be stored.
  std::function<std::string(const formats::text::FieldText& result, const std::string& typed)> refusal;
};

// The entries of a combo box row.
std::vector<std::string> Entries(const Row& row, const ListContext& lists);
// The entry that shows `value`; -1 for none.
int EntryFor(const Row& row, int64_t value, const ListContext& lists);
// The value entry `entry` stores; nothing when it stores nothing.
std::optional<int64_t> ValueFor(const Row& row, int entry, const ListContext& lists);

// Fills `form` with what `records` share, for every row with a field.
void ShowRecords(const PageTable& table, const RecordReader& access, std::span<const int> records,
                 const ListContext& lists, const TextCodec& text, Form& form);

// A step the page takes itself, for a row without a field, in table order. It
// may set `result.error` to stop the confirmation.
using OwnStep = std::function<void(const Row& row, ConfirmResult& result)>;

// Stores `form` into every record, row by row in table order. `shown` is the
// form as it was shown: text and combo boxes left as shown store nothing.
// Records whose text fields changed are added to `textChanged`.
ConfirmResult ConfirmRecords(const PageTable& table, RecordAccess& access, std::span<const int> records,
                             const Form& form, const Form& shown, const ListContext& lists, const TextCodec& text,
                             const OwnStep& ownStep = {}, std::vector<int>* textChanged = nullptr);

}  // namespace editor
