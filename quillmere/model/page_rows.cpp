/*
 * Wraps the generic record display and confirmation for pages that edit one record at a time. Each
 * call passes a one-element record list and the simplified name codec.
 */
#include "quillmere/model/page_rows.h"

#include "editor/save_access.h"

namespace quillmere::model::page_rows {

void ShowOneInto(const editor::PageTable& table, const SaveDocument& doc, int record,
                 const editor::ListContext& lists, Form& form) {
  // ShowRecords takes a list of records; this array holds just the one record.
  const int records[] = {record};
  editor::ShowRecords(table, editor::SaveDocumentReader(doc), records, lists, editor::SimplifiedNameCodec(), form);
}

Form ShowOne(const editor::PageTable& table, const SaveDocument& doc, int record, const editor::ListContext& lists) {
  Form form;
  ShowOneInto(table, doc, record, lists, form);
  return form;
}

editor::ConfirmResult ConfirmOne(const editor::PageTable& table, SaveDocument& doc, int record, const Form& form,
                                 const Form& shown, const editor::ListContext& lists) {
  // The access object wraps doc for writing, and ConfirmRecords stores through it.
  editor::SaveDocumentAccess access(doc);
  const int records[] = {record};
  return editor::ConfirmRecords(table, access, records, form, shown, lists, editor::SimplifiedNameCodec());
}

}  // namespace quillmere::model::page_rows
