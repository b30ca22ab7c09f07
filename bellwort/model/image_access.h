// The pages' tables over SaveBuffer: records are whatever the table's fields
// number (officers, corps, cities ...), fields reach the image through their
// descriptions.
#pragma once

#include <vector>

#include "editor/page_table.h"
#include "formats/save/traditional_image.h"

namespace bellwort::model {

using formats::save::TraditionalImage;

// Over a writable image, or (the const constructor) one that is only shown:
// writes through a reader are dropped.
class ImageAccess : public editor::RecordAccess {
 public:
  explicit ImageAccess(TraditionalImage& image) : image_(image), writable_(&image) {}
  explicit ImageAccess(const TraditionalImage& image) : image_(image) {}
  int64_t Get(const formats::FieldDef& field, int record, size_t element) const override;
  void Set(const formats::FieldDef& field, int record, size_t element, int64_t value) override;
  bool Holds(const formats::FieldDef& field, int record) const override;

 protected:
  const TraditionalImage& image_;
  TraditionalImage* writable_ = nullptr;
};

// The officer page: a special person shows and keeps only the few fields the
// page gives him; his troops and intimacy are shown, and only the intimacy is
// stored.
class OfficerAccess final : public ImageAccess {
 public:
  using ImageAccess::ImageAccess;
  int64_t Get(const formats::FieldDef& field, int record, size_t element) const override;
  void Set(const formats::FieldDef& field, int record, size_t element, int64_t value) override;
  bool Holds(const formats::FieldDef& field, int record) const override;

 private:
  static bool Shown(const formats::FieldDef& field, int record);
  static bool Stored(const formats::FieldDef& field, int record);
};

// What the shared page engine needs besides the records: Bellwort fills its
// boxes itself and edits no text, so these are empty.
const editor::ListContext& NoLists();
const editor::TextCodec& NoText();

}  // namespace bellwort::model
