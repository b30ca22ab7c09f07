#include "bellwort/model/image_access.h"

#include <algorithm>
#include <string_view>

#include "bellwort/model/names.h"

namespace bellwort::model {

namespace f = formats::save::fields;

int64_t ImageAccess::Get(const formats::FieldDef& field, int record, size_t element) const {
  return record < 0 ? 0 : image_.Get(field, static_cast<size_t>(record), element);
}

void ImageAccess::Set(const formats::FieldDef& field, int record, size_t element, int64_t value) {
  if (record >= 0 && writable_) writable_->Set(field, static_cast<size_t>(record), element, value);
}

bool ImageAccess::Holds(const formats::FieldDef& field, int record) const {
  return record >= 0 && image_.Holds(field, static_cast<size_t>(record));
}

namespace {

bool Named(const formats::FieldDef& field, std::initializer_list<const formats::FieldDef*> list) {
  return std::any_of(list.begin(), list.end(), [&](const formats::FieldDef* d) { return d->name == field.name; });
}

// The fields of a special person's record that the page edits.
bool SpecialField(const formats::FieldDef& field) {
  return Named(field, {&f::PrsnCurCity, &f::PrsnHomeCity, &f::PrsnFace, &f::PrsnGender, &f::PrsnEnterYear,
                       &f::PrsnBornYear, &f::PrsnFamily, &f::PrsnFather, &f::PrsnMother, &f::PrsnAnother});
}

bool TroopField(const formats::FieldDef& field) {
  return Named(field, {&f::PrsnArmyKind, &f::PrsnArmyCount, &f::PrsnArmyExp, &f::PrsnArmyMorale, &f::PrsnArmyWeapons});
}

}  // namespace

bool OfficerAccess::Shown(const formats::FieldDef& field, int record) {
  if (record < kFirstSpecialPerson) return true;
  return SpecialField(field) || TroopField(field) || field.name == f::PrsnFriend.name;
}

bool OfficerAccess::Stored(const formats::FieldDef& field, int record) {
  if (record < kFirstSpecialPerson) return true;
  return SpecialField(field) || field.name == f::PrsnFriend.name;
}

int64_t OfficerAccess::Get(const formats::FieldDef& field, int record, size_t element) const {
  return Shown(field, record) ? ImageAccess::Get(field, record, element) : 0;
}

void OfficerAccess::Set(const formats::FieldDef& field, int record, size_t element, int64_t value) {
  if (Stored(field, record)) ImageAccess::Set(field, record, element, value);
}

bool OfficerAccess::Holds(const formats::FieldDef& field, int record) const {
  return Shown(field, record) && ImageAccess::Holds(field, record);
}

const editor::ListContext& NoLists() {
  static const editor::OfficerNames names(editor::Script::kTraditional);
  static const editor::CorpsList corps;
  static const editor::FieldArmies armies;
  static const editor::ListContext lists{names, corps, armies};
  return lists;
}

const editor::TextCodec& NoText() {
  static const editor::TextCodec codec = [] {
    editor::TextCodec c;
    c.show = [](std::span<const uint8_t>) { return std::string(); };
    c.encode = [](const std::string&, size_t size) {
      formats::text::FieldText t;
      t.bytes.assign(size, 0);
      return t;
    };
    c.refusal = [](const formats::text::FieldText&, const std::string&) { return std::string(); };
    return c;
  }();
  return codec;
}

}  // namespace bellwort::model
