// What the pages' tables and their show and confirm steps are written with:
// the names of the row builders and field lists, and showing or confirming
// one record of Quillmere's document through a table.
#pragma once

#include "editor/form.h"
#include "editor/page_table.h"
#include "formats/save/names.h"
#include "formats/save/save_document.h"

namespace quillmere::model::page_rows {

namespace save = formats::save;
namespace sn = formats::save::names;
namespace f = formats::save::fields;
using editor::ComboRow;
using editor::EditRow;
using editor::Form;
using editor::Map;
using editor::OwnRow;
using editor::Row;
using editor::Source;
using editor::Widget;
using save::SaveDocument;

// The boxes of `table` for record `record`.
Form ShowOne(const editor::PageTable& table, const SaveDocument& doc, int record, const editor::ListContext& lists);
// Stores the boxes of `table` into record `record`; boxes left as `shown` store nothing.
editor::ConfirmResult ConfirmOne(const editor::PageTable& table, SaveDocument& doc, int record, const Form& form,
                                 const Form& shown, const editor::ListContext& lists);
// The same into `form`, for a page that shows several tables at once.
void ShowOneInto(const editor::PageTable& table, const SaveDocument& doc, int record,
                 const editor::ListContext& lists, Form& form);

}  // namespace quillmere::model::page_rows
