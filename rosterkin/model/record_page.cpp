/*
 * Defines the registered-officer form as a table of rows and moves values between that form and
 * one record of a TPersonFile. Table builds the rows once: the fixed leading rows, then one check
 * row per named skill bit. Show and Confirm hand the table to editor::ShowRecords and
 * ConfirmRecords, together with a reader or accessor over the file and a codec that shows Big5
 * name bytes as GBK and encodes typed GBK back to Big5. The reading has no field in the table, so
 * this file shows and stores it itself, as raw GBK. Confirm checks every changed text first, so a
 * refusal leaves the record untouched.
 */
#include "rosterkin/model/record_page.h"

#include <array>
#include <vector>

#include "formats/text/encoding.h"
#include "formats/text/field_text.h"
#include "formats/text/jislib.h"
#include "rosterkin/model/captions.h"

namespace rosterkin::model {

namespace {

namespace f = formats::tperson::fields;
namespace text = formats::text;
using editor::ComboRow;
using editor::EditRow;
using editor::Map;
using editor::Row;
using editor::Source;
using editor::Widget;

// The biography's box limit, which TypedLimit uses in place of the field size.
constexpr size_t kStoryLimit = 150;
// The reading's row is found by this control name, since it has no field.
constexpr std::string_view kReading = "Edit_Yin";

// A drop-down over a fixed list of captions, mapped with Map::kValue.
constexpr Row ListRow(std::string_view control, const formats::FieldDef& field, std::span<const std::string_view> names,
                      std::string_view caption) {
  return ComboRow(control, field, Map::kValue, Source::kFixed, names, {}, caption);
}
// A drop-down of the officer list, mapped with Map::kOfficer.
constexpr Row OfficerRow(std::string_view control, const formats::FieldDef& field, std::string_view caption) {
  return ComboRow(control, field, Map::kOfficer, Source::kOfficers, {}, {}, caption);
}

// The rows before the skills, in the order a confirmation stores them.
constexpr Row kLeadingRows[] = {
    ListRow("ComboBox_Gender", f::PrsnGender, captions::kGenders, "性别"),
    ListRow("ComboBox_Character", f::PrsnCharacter, captions::kCharacters, "性格"),
    ListRow("ComboBox_Drink", f::PrsnDrink, captions::kDrink, "饮酒"),
    ListRow("ComboBox_Care", f::PrsnCare, captions::kCare, "关心"),
    ListRow("ComboBox_Desire", f::PrsnDesire, captions::kDesire, "物欲"),
    ListRow("ComboBox_Qiyong", f::PrsnQiyong, captions::kQiyong, "启用"),
    ListRow("ComboBox_Yili", f::PrsnYili, captions::kYili, "义理"),
    ListRow("ComboBox_Han", f::PrsnHan, captions::kHan, "拥汉"),
    ListRow("ComboBox_Stratagem", f::PrsnStratagem, captions::kStratagems, "战略"),
    ListRow("ComboBox_Task", f::PrsnTask, captions::kTasks, "任务"),
    ListRow("ComboBox_Belief", f::TPrsnBelief, captions::kBeliefs, "信念"),
    ListRow("ComboBox_Type", f::TPrsnType, captions::kTypes, "类型"),
    EditRow("Edit_Face", f::PrsnFace, "头像"),
    EditRow("Edit_BornYear", f::PrsnBornYear, "出生"),
    EditRow("Edit_EnterYear", f::PrsnEnterYear, "登场"),
    EditRow("Edit_DeadYear", f::PrsnDeadYear, "死亡"),
    EditRow("Edit_Shengwang", f::PrsnShengwang, "声望"),
    EditRow("Edit_Tongshuai", f::PrsnTongshuai, "统率"),
    EditRow("Edit_Wuli", f::PrsnWuli, "武力"),
    EditRow("Edit_Zhili", f::PrsnZhili, "智力"),
    EditRow("Edit_Zhengzhi", f::PrsnZhengzhi, "政治"),
    EditRow("Edit_Meili", f::PrsnMeili, "魅力"),
    EditRow("Edit_Xiangxing", f::PrsnXiangxing, "势力相性"),
    EditRow("Edit_Touyuan", f::PrsnTouyuan, "个人相性"),
    OfficerRow("ComboBox_Father", f::PrsnFather, "父亲"),
    OfficerRow("ComboBox_Mother", f::PrsnMother, "母亲"),
    OfficerRow("ComboBox_Another", f::PrsnAnother, "配偶"),
    OfficerRow("ComboBox_Family", f::PrsnFamily, "家族"),
    OfficerRow("ComboBox_Brother", f::PrsnBrother, "义兄弟"),
    OfficerRow("ComboBox_Enemy", f::PrsnEnemy, "仇人"),
    OfficerRow("ComboBox_Xiangxing", f::TPrsnSame, "相同武将"),
    EditRow("Edit_Xing", f::PrsnXing, "姓"),
    EditRow("Edit_Ming", f::PrsnMing, "名"),
    EditRow("Edit_Zi", f::PrsnZi, "字"),
    EditRow("Memo_Story", f::PrsnStoryText, "列传"),
    // Stored as typed, in the interface's own code page: no conversion.
    editor::OwnRow(kReading, Widget::kEdit, "读音"),
};

// The boxes that BestAbilities sets to 99.
constexpr std::string_view kAbilityControls[] = {"Edit_Tongshuai", "Edit_Wuli", "Edit_Zhili", "Edit_Zhengzhi",
                                                 "Edit_Meili"};
// The boxes that Texts fills again for the Japanese-name buttons.
constexpr std::string_view kTextControls[] = {"Edit_Xing", "Edit_Ming", "Edit_Zi", "Memo_Story"};

// "CB_S" + byte + bit position (0 = 0x80).
struct SkillNames {
  std::array<std::array<std::string, 8>, formats::save::kSkillBytes> names;
  SkillNames() {
    for (size_t b = 0; b < names.size(); ++b)
      for (size_t j = 0; j < 8; ++j) names[b][j] = "CB_S" + std::to_string(b) + std::to_string(j);
  }
};

std::vector<Row> BuildRows() {
  // Static because each skill row refers to its control name stored here, so the names must
  // outlive the rows.
  static const SkillNames skills;
  std::vector<Row> rows(std::begin(kLeadingRows), std::end(kLeadingRows));
  for (size_t b = 0; b < formats::save::kSkillBytes; ++b)
    for (size_t j = 0; j < 8; ++j) {
      // Bits with an empty caption get no row: five full bytes and two bits of the last give 42
      // rows, the count kSkillBoxes states.
      if (captions::kSkills[b][j].empty()) continue;
      // Each skill row tests mask SkillMask(j) in byte b of PrsnSkills.
      rows.push_back(editor::BitRow(skills.names[b][j], f::PrsnSkills, static_cast<uint8_t>(b),
                                    formats::save::SkillMask(j), captions::kSkills[b][j]));
    }
  return rows;
}

bool IsSkillRow(const Row& row) { return row.field == &f::PrsnSkills; }

// Which officer the form shows, named as the officer lists name it.
std::string Caption(const editor::OfficerNames& names, int record) {
  // Record 0 is officer kFirstOfficer; the caption uses the numbered name from the officer lists.
  return "当前武将：" + names.Numbered(static_cast<int>(formats::tperson::kFirstOfficer) + record);
}

// What a refused text box says: the box, the text, and why.
std::string Refusal(std::string_view caption, const text::FieldText& result, const std::string& typed) {
  // Without a caption, as with the codec's refusal, the message starts at the text.
  const std::string box = caption.empty() ? std::string() : std::string(caption) + "：";
  switch (result.error) {
    case text::FieldTextError::kUnencodable:
      // Names the single character that could not be encoded, not the whole text.
      return box + "“" + result.character + "”无法保存到新武将档中，没有修改";
    case text::FieldTextError::kNoTraditionalForm:
      return box + "“" + typed + "”中有繁体中文（Big5）无法表示的字符，没有修改";
    case text::FieldTextError::kTooLong:
      // maxBytes / 2 counts two bytes per Chinese character, so a limit of 12 bytes reads as 6
      // characters.
      return box + "“" + typed + "”太长，最多 " + std::to_string(result.maxBytes) + " 个字节（" +
             std::to_string(result.maxBytes / 2) + " 个汉字），没有修改";
    case text::FieldTextError::kNone:
      break;
  }
  // kNone gives an empty message.
  return {};
}

text::FieldText EncodeName(const std::string& typed, size_t fieldSize) {
  // For a 12-byte name field the limit passed is 11 + 1 = 12; on success the bytes are padded with
  // zeros (or cut) to the full field size, so the whole field is overwritten.
  auto encoded = text::EncodeGbkTypedAsBig5(typed, TypedLimit(fieldSize) + 1);
  if (encoded) encoded.bytes.resize(fieldSize, 0);
  return encoded;
}

editor::TextCodec NameCodec() {
  editor::TextCodec codec;
  codec.show = [](std::span<const uint8_t> field) { return text::DecodeBig5AsGbk(field); };
  codec.encode = EncodeName;
  // This refusal names no box; RefusedText adds the caption for the same errors.
  codec.refusal = [](const text::FieldText& result, const std::string& typed) { return Refusal({}, result, typed); };
  return codec;
}

// The reading: the typed text's own GBK bytes.
text::FieldText EncodeReading(const std::string& typed) {
  // The limit comes from PrsnYin's size, in the same way as for names.
  return text::EncodeFieldText(text::Codepage::Gbk, typed, TypedLimit(f::PrsnYin.Elements()) + 1);
}

std::string ShowReading(const TPersonFile& file, int record) {
  return text::DecodeField(text::Codepage::Gbk, file.FieldBytes(f::PrsnYin, static_cast<size_t>(record)));
}

// Every changed text box that cannot be stored, checked before anything is:
// the first refusal, or nothing.
std::optional<std::string> RefusedText(const Form& form, const Form& shown) {
  for (const auto& row : RecordPage::Table().Rows()) {
    // The reading is checked as well, although it is not a text row.
    const bool reading = row.control == kReading;
    if (!row.IsText() && !reading) continue;
    const std::string typed = form.Text(row.control);
    // Unchanged boxes are skipped, so stored bytes that would not convert back are left alone.
    if (typed == shown.Text(row.control)) continue;
    const auto encoded = reading ? EncodeReading(typed) : EncodeName(typed, row.field->Elements());
    // The first refusal ends the check.
    if (!encoded) return Refusal(row.caption, encoded, typed);
  }
  return std::nullopt;
}

}  // namespace

int64_t TPersonReader::Get(const formats::FieldDef& field, int record, size_t element) const {
  return file_.Get(field, static_cast<size_t>(record), element);
}

void TPersonAccess::Set(const formats::FieldDef& field, int record, size_t element, int64_t value) {
  file_.Set(field, static_cast<size_t>(record), element, value);
}

bool TPersonReader::Holds(const formats::FieldDef&, int record) const {
  // The field is ignored: every record from 0 up to kRecordCount - 1 is held.
  return record >= 0 && static_cast<size_t>(record) < formats::tperson::kRecordCount;
}

// A 12-byte name field gives 11; only a field of PrsnStoryText's size gives 150.
size_t TypedLimit(size_t fieldSize) { return fieldSize == f::PrsnStoryText.Elements() ? kStoryLimit : fieldSize - 1; }

const editor::PageTable& RecordPage::Table() {
  // rows is declared first, so it is built before the table that refers to it and outlives it.
  static const std::vector<Row> rows = BuildRows();
  static const editor::PageTable table{rows};
  return table;
}

Form RecordPage::Cleared() {
  Form form;
  for (const auto& row : Table().Rows()) {
    const std::string name(row.control);
    switch (row.widget) {
      case Widget::kEdit:
        form.text[name] = "";
        break;
      case Widget::kCombo:
        // -1 means no entry is chosen.
        form.choice[name] = -1;
        break;
      case Widget::kCheck:
        form.check[name] = Tri::Unchecked;
        break;
    }
  }
  return form;
}

Form RecordPage::Show(const TPersonFile& file, int record, const editor::ListContext& lists) {
  Form form;
  // The editor functions take a span of records; here it holds one.
  const int records[] = {record};
  editor::ShowRecords(Table(), TPersonReader(file), records, lists, NameCodec(), form);
  // The reading has no field in the table, so its box is filled here from PrsnYin.
  form.text[std::string(kReading)] = ShowReading(file, record);
  form.caption = Caption(lists.names, record);
  return form;
}

Form RecordPage::Texts(const TPersonFile& file, int record, const editor::OfficerNames& names) {
  Form texts;
  texts.caption = Caption(names, record);
  const auto codec = NameCodec();
  for (auto control : kTextControls) {
    const Row& row = Table().Find(control);
    // Decoded with the same codec as Show, so the boxes get the same text that Show would give
    // them.
    texts.text[std::string(control)] = codec.show(file.FieldBytes(*row.field, static_cast<size_t>(record)));
  }
  return texts;
}

ConfirmResult RecordPage::Confirm(TPersonFile& file, int record, const Form& form, const Form& shown,
                                  const editor::ListContext& lists) {
  Table().CheckKnows(form);
  ConfirmResult result;
  // Every changed text is checked before ConfirmRecords stores anything, so a refusal leaves the
  // record as it was.
  if (auto refused = RefusedText(form, shown)) {
    result.error = *refused;
    return result;
  }
  TPersonAccess access(file);
  const int records[] = {record};
  // Handed to ConfirmRecords; it acts only on the reading's row, and only when that box changed.
  const auto storeReading = [&](const Row& row, ConfirmResult&) {
    if (row.control != kReading) return;
    const std::string typed = form.Text(kReading);
    if (typed == shown.Text(kReading)) return;
    const auto bytes = EncodeReading(typed).bytes;  // checked above
    // Only as many bytes as the encoding produced are written; the rest of PrsnYin keeps its old
    // bytes.
    for (size_t e = 0; e < bytes.size(); ++e) file.Set(f::PrsnYin, static_cast<size_t>(record), e, bytes[e]);
  };
  return editor::ConfirmRecords(Table(), access, records, form, shown, lists, NameCodec(), storeReading);
}

void RecordPage::AllSkills(Form& form) {
  // Ticks every skill row in the form only; the record changes only through Confirm.
  for (const auto& row : Table().Rows())
    if (IsSkillRow(row)) form.check[std::string(row.control)] = Tri::Checked;
}

void RecordPage::BestAbilities(Form& form) {
  for (auto control : kAbilityControls) form.text[std::string(control)] = "99";
}

void JisToBig5(TPersonFile& file, int record) {
  // Converted in place in the record's bytes: the three names and the biography, never PrsnYin.
  for (const auto* field : {&f::PrsnXing, &f::PrsnMing, &f::PrsnZi, &f::PrsnStoryText})
    text::JisToBig5Text(file.FieldBytes(*field, static_cast<size_t>(record)));
}

void AllJisToBig5(TPersonFile& file) {
  // Every record from 0 to kRecordCount - 1, one at a time.
  for (int record = 0; record < static_cast<int>(formats::tperson::kRecordCount); ++record) JisToBig5(file, record);
}

std::optional<int> PortraitToDraw(int64_t face, bool historicalOpen, bool appendedOpen) {
  constexpr int64_t kLastShown = 2049, kFirstAppended = 2000, kStandIn = 775;
  // Face 2050, a negative face, or any face while the historical archive is closed gives nothing.
  if (face < 0 || face > kLastShown || !historicalOpen) return std::nullopt;
  // Face 2010 with the appended archive closed gives 775; with it open, it gives 2010.
  if (face >= kFirstAppended && !appendedOpen) return kStandIn;
  return static_cast<int>(face);
}

}  // namespace rosterkin::model
