// Pages over Quillmere's per-field arrays: records are document indices
// (officer numbers, city numbers ...), fields reach the arrays through their
// descriptions.
#pragma once

#include "editor/page_table.h"
#include "formats/save/fields.h"
#include "formats/save/save_document.h"

namespace editor {

class SaveDocumentAccess final : public RecordAccess {
 public:
  explicit SaveDocumentAccess(formats::save::SaveDocument& doc) : doc_(doc) {}
  int64_t Get(const FieldDef& field, int record, size_t element) const override {
    return formats::save::GetValue(doc_, field, static_cast<size_t>(record), element);
  }
  void Set(const FieldDef& field, int record, size_t element, int64_t value) override {
    formats::save::SetHeldValue(doc_, field, static_cast<size_t>(record), element, value);
  }
  bool Holds(const FieldDef& field, int record) const override {
    return record >= 0 && formats::save::InDocument(field, static_cast<size_t>(record));
  }

 private:
  formats::save::SaveDocument& doc_;
};

// Reading only.
class SaveDocumentReader final : public RecordReader {
 public:
  explicit SaveDocumentReader(const formats::save::SaveDocument& doc) : doc_(doc) {}
  int64_t Get(const FieldDef& field, int record, size_t element) const override {
    return formats::save::GetValue(doc_, field, static_cast<size_t>(record), element);
  }
  bool Holds(const FieldDef& field, int record) const override {
    return record >= 0 && formats::save::InDocument(field, static_cast<size_t>(record));
  }

 private:
  const formats::save::SaveDocument& doc_;
};

// Simplified-Chinese editors: names are Big5 in the file and GBK on screen,
// converted through the three-way code table.
TextCodec SimplifiedNameCodec();

}  // namespace editor
