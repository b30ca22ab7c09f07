// The form of one registered officer: every field of its record, shown from
// the file and confirmed back into it ("确认修改"), the shortcuts that fill
// boxes, the Japanese-name conversions and which portrait the form draws.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "editor/form.h"
#include "editor/page_table.h"
#include "formats/tperson/tperson.h"

namespace rosterkin::model {

using editor::ConfirmResult;
using editor::Form;
using editor::Tri;
using formats::tperson::TPersonFile;

// Records of the file as a page reaches them: record i is officer 650 + i.
class TPersonReader final : public editor::RecordReader {
 public:
  explicit TPersonReader(const TPersonFile& file) : file_(file) {}
  int64_t Get(const formats::FieldDef& field, int record, size_t element) const override;
  bool Holds(const formats::FieldDef&, int record) const override;

 private:
  const TPersonFile& file_;
};

class TPersonAccess final : public editor::RecordAccess {
 public:
  explicit TPersonAccess(TPersonFile& file) : file_(file) {}
  int64_t Get(const formats::FieldDef& field, int record, size_t element) const override {
    return TPersonReader(file_).Get(field, record, element);
  }
  bool Holds(const formats::FieldDef& field, int record) const override {
    return TPersonReader(file_).Holds(field, record);
  }
  void Set(const formats::FieldDef& field, int record, size_t element, int64_t value) override;

 private:
  TPersonFile& file_;
};

class RecordPage {
 public:
  // Every control of the form, in the order "确认修改" stores them: the
  // drop-down lists, the number boxes, the officer lists, the names and the
  // biography, the reading, the skills.
  static const editor::PageTable& Table();

  // Every box empty, no list entry chosen, no skill ticked: the form before
  // any record is shown.
  static Form Cleared();
  // Record `record`; the form's caption names the officer as the officer lists do.
  static Form Show(const TPersonFile& file, int record, const editor::ListContext& lists);

  // "确认修改": `form` into record `record`. `shown` is the form as shown: the
  // names, the biography and the reading are stored only where their boxes
  // changed, so bytes that would not survive conversion to GBK and back stay
  // as they are. Text that cannot be stored is refused with a message naming
  // its box before anything is stored; a number box that holds no number
  // stops the confirmation there, with the boxes before it stored.
  static ConfirmResult Confirm(TPersonFile& file, int record, const Form& form, const Form& shown,
                               const editor::ListContext& lists);

  // "全部技能" and "能力全满": boxes only, nothing is stored.
  static void AllSkills(Form& form);
  static void BestAbilities(Form& form);

  // The texts of `record` as the form shows them, and its caption; the
  // Japanese-name buttons put these into their boxes.
  static Form Texts(const TPersonFile& file, int record, const editor::OfficerNames& names);
};

// The Japanese edition's names and biography of `record`, or of every
// record, turned from Shift-JIS into Big5 in the file. The reading stays.
void JisToBig5(TPersonFile& file, int record);
void AllJisToBig5(TPersonFile& file);

// The most a box stores of a text field of `fieldSize` bytes: the names all
// but their terminator, the biography 150 bytes.
size_t TypedLimit(size_t fieldSize);

// The portrait the form draws for face number `face`, or nothing when the
// portrait is hidden: faces up to 2049 while the historical archive is open,
// those from 2000 from the appended archive, or face 775 when that is missing.
std::optional<int> PortraitToDraw(int64_t face, bool historicalOpen, bool appendedOpen);

}  // namespace rosterkin::model
