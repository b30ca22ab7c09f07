/*
 * Exercises the record page, which turns one 260-byte officer record into a Form and writes an
 * edited Form back. Each test builds an Image fixture byte by byte. The Edit helper shows a
 * record, applies a change to a copy of the form, and confirms it against the form as shown.
 * Results are then checked field by field or by the exact set of changed byte offsets. Covered
 * here: the control table, every control kind, width cutting, text encodings, refusals, skill
 * bits, the Shift-JIS to Big5 conversion and which portrait is drawn.
 */
#include "rosterkin/model/record_page.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "editor/lists.h"
#include "editor/officer_names.h"
#include "rosterkin/fixture.h"

namespace rosterkin::model {
namespace {

using test::Image;

// Holds empty name, corps and field-army lists. Officer lists therefore carry their default
// entries, such as "650.新1" for record 0.
class RecordPageTest : public ::testing::Test {
 protected:
  // Builds a fresh context each call from the three members, which RecordPage uses for its choice
  // lists.
  editor::ListContext Lists() const { return {names_, corps_, armies_}; }
  Form Show(const TPersonFile& file, int record) const { return RecordPage::Show(file, record, Lists()); }
  // Shows `record`, lets `edit` change the form, confirms it.
  ConfirmResult Edit(TPersonFile& file, int record, const std::function<void(Form&)>& edit) const {
    const Form shown = Show(file, record);
    Form form = shown;
    edit(form);
    return RecordPage::Confirm(file, record, form, shown, Lists());
  }

  editor::OfficerNames names_;
  editor::CorpsList corps_;
  editor::FieldArmies armies_;
};

// Offsets in the file of the bytes that differ between two images.
std::vector<size_t> Changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  // Walks only a's length, so b must be at least as long. Equal-length file images are what every
  // caller passes.
  std::vector<size_t> changed;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) changed.push_back(i);
  return changed;
}

// Fixes the control table. It must have 42 check boxes, the listed captions, fixed entries for the
// small lists, and 833 officer entries ending in "无".
TEST_F(RecordPageTest, TheTableHasEveryControlWithRosterkinsCaptions) {
  const auto& table = RecordPage::Table();
  int skills = 0;
  // The comparison adds 1 for each check box and 0 otherwise.
  for (const auto& row : table.Rows()) skills += row.widget == editor::Widget::kCheck;
  EXPECT_EQ(skills, 42);
  struct Case {
    const char* control;
    const char* caption;
  };
  for (const Case c : {Case{"CB_S10", "足止"}, Case{"CB_S37", "受返"}, Case{"CB_S04", "修改"}, Case{"CB_S56", "仙人"},
                       Case{"CB_S57", "医者"}, Case{"Edit_Xiangxing", "势力相性"}, Case{"ComboBox_Xiangxing", "相同武将"}})
    EXPECT_EQ(table.Find(c.control).caption, c.caption) << c.control;
  EXPECT_FALSE(table.Has("CB_S50"));  // byte 5's other bits have no box
  const auto entries = editor::Entries(table.Find("ComboBox_Character"), Lists());
  EXPECT_EQ(entries, (std::vector<std::string>{"小心", "冷静", "刚胆", "猪突"}));
  EXPECT_EQ(editor::Entries(table.Find("ComboBox_Qiyong"), Lists()).back(), "随意");
  EXPECT_EQ(editor::Entries(table.Find("ComboBox_Drink"), Lists()), (std::vector<std::string>{"苦手", "普通", "得意"}));
  const auto officers = editor::Entries(table.Find("ComboBox_Father"), Lists());
  // 832 numbered officers, 0 through 831, plus "无" as entry 832.
  ASSERT_EQ(officers.size(), 833u);
  EXPECT_EQ(officers[0], "0.阿会喃");
  EXPECT_EQ(officers[650], "650.新1");
  EXPECT_EQ(officers[832], "无");
  // Every control the form can name.
  EXPECT_NO_THROW(table.CheckKnows(RecordPage::Cleared()));
}

// Fills record 3 with a value for each kind of control, including values past their list, and
// checks what the form shows.
TEST_F(RecordPageTest, ShowFillsEveryKindOfControlFromTheRecord) {
  Image image;
  // Face 2005, father 300, mother 0xFFFF, another 900 and the like-officer 655, then the five
  // abilities in order.
  image.U16(3, 0, 2005).U16(3, 2, 300).U16(3, 4, 0xFFFF).U16(3, 6, 900).U16(3, 64, 655).Abilities(3, 95, 99, 80, 70, 60);
  image.U8(3, 35, 1).U8(3, 36, 3).U8(3, 42, 7).U8(3, 70, 4).U8(3, 71, 0xFF).U8(3, 40, 120);
  // Offset 47 is skill byte 0 and offset 52 is skill byte 5. 0x81 sets the bits CB_S00 and CB_S07
  // show, and 0x02 sets the one CB_S56 shows.
  image.U8(3, 47, 0x81).U8(3, 52, 0x02);
  image.Xing(3, test::kLi).Ming(3, test::kJu).Zi(3, {}).Yin(3, {'r', 'i'}).Story(3, test::kGan);
  const Form form = Show(image.File(), 3);
  EXPECT_EQ(form.Text("Edit_Face"), "2005");
  EXPECT_EQ(form.Text("Edit_Wuli"), "99");
  EXPECT_EQ(form.Text("Edit_Xiangxing"), "120");
  EXPECT_EQ(form.Choice("ComboBox_Gender"), 1);
  EXPECT_EQ(form.Choice("ComboBox_Character"), 3);
  EXPECT_EQ(form.Choice("ComboBox_Qiyong"), -1);  // 7 is beyond the list: nothing chosen
  EXPECT_EQ(form.Choice("ComboBox_Belief"), 4);
  EXPECT_EQ(form.Choice("ComboBox_Type"), -1);  // no type
  EXPECT_EQ(form.Choice("ComboBox_Father"), 300);
  EXPECT_EQ(form.Choice("ComboBox_Mother"), 832);   // "无"
  EXPECT_EQ(form.Choice("ComboBox_Another"), 832);  // above 831 shows "无" too
  EXPECT_EQ(form.Choice("ComboBox_Xiangxing"), 655);
  EXPECT_EQ(form.Check("CB_S00"), Tri::Checked);
  EXPECT_EQ(form.Check("CB_S07"), Tri::Checked);
  EXPECT_EQ(form.Check("CB_S01"), Tri::Unchecked);
  EXPECT_EQ(form.Check("CB_S56"), Tri::Checked);
  EXPECT_EQ(form.Check("CB_S57"), Tri::Unchecked);
  EXPECT_EQ(form.Text("Edit_Xing"), "李");
  EXPECT_EQ(form.Text("Edit_Ming"), "举");  // Big5 舉 through the code table
  EXPECT_EQ(form.Text("Edit_Zi"), "");
  EXPECT_EQ(form.Text("Edit_Yin"), "ri");
  EXPECT_EQ(form.Text("Memo_Story"), "干");
  // names_ is empty, so record 3 is named by the default list: officer 650 + 3 = 653, "新4".
  EXPECT_EQ(form.caption, "当前武将：653.新4");  // the officer lists' name, before they are refreshed
}

// A typed number is stored modulo the field's width. For example, 70000 - 65536 = 4464 = 0x1170,
// stored low byte first. 300 - 256 = 44 in one byte. " 260 " is read as 260 = 0x0104. -1 becomes
// 0xFF.
TEST_F(RecordPageTest, NumbersAreStoredCutToTheFieldsWidth) {
  struct Case {
    const char* control;
    const char* typed;
    size_t offset;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"Edit_Tongshuai", "70000", 22, {0x70, 0x11}},  // 4464 in two bytes
      {"Edit_Xiangxing", "300", 40, {44}},            // one byte
      {"Edit_Face", "2003", 0, {0xD3, 0x07}},
      {"Edit_DeadYear", " 260 ", 18, {0x04, 0x01}},
      {"Edit_Touyuan", "-1", 41, {0xFF}},
  };
  for (const auto& c : cases) {
    const Image image;
    TPersonFile file = image.File();
    ASSERT_TRUE(Edit(file, 0, [&](Form& form) { form.text[c.control] = c.typed; }).ok()) << c.control;
    // Lists only the bytes whose new value differs from the fixture's, because Changed reports
    // differences and not writes.
    std::vector<size_t> expected;
    for (size_t i = 0; i < c.bytes.size(); ++i) {
      EXPECT_EQ(file.Bytes()[Image::At(0, c.offset + i)], c.bytes[i]) << c.control;
      if (image.Byte(0, c.offset + i) != c.bytes[i]) expected.push_back(Image::At(0, c.offset + i));
    }
    EXPECT_EQ(Changed(image.bytes, file.Bytes()), expected) << c.control;
  }
}

// Holds values that would change if they went through the form and back. Confirming without edits
// must still leave every byte as it was.
TEST_F(RecordPageTest, ConfirmingAnUntouchedFormChangesNoByte) {
  Image image;
  // Names whose trip to GBK and back would change them, a reading no code page shows
  // as it is, a value beyond its list and an officer beyond the lists.
  image.Xing(5, test::kGan).Ming(5, {0xC4, 0xD1}).Zi(5, {0xB8, 0xCC}).Story(5, test::kGan);
  image.Yin(5, {0x83, 0x8A, 0x83, 0x5A, 0x83, 0x43, 0x80}).U8(5, 42, 9).U16(5, 2, 900).U8(5, 52, 0xFF);
  TPersonFile file = image.File();
  // The edit does nothing, so the form confirmed is the form shown.
  ASSERT_TRUE(Edit(file, 5, [](Form&) {}).ok());
  EXPECT_EQ(file.Bytes(), image.bytes);
}

// Typed text goes through GBK to Big5. Each field is padded with zeros to its width, here five
// bytes for the names.
TEST_F(RecordPageTest, TypedNamesAreStoredInBig5) {
  TPersonFile file = Image().File();
  ASSERT_TRUE(Edit(file, 2, [](Form& form) {
                form.text["Edit_Xing"] = "举";
                form.text["Edit_Ming"] = "张飞";
                form.text["Memo_Story"] = "一二三";
              }).ok());
  const auto xing = file.FieldBytes(formats::tperson::fields::PrsnXing, 2);
  EXPECT_EQ(std::vector<uint8_t>(xing.begin(), xing.end()), (std::vector<uint8_t>{0xC1, 0x7C, 0, 0, 0}));
  const auto ming = file.FieldBytes(formats::tperson::fields::PrsnMing, 2);
  EXPECT_EQ(std::vector<uint8_t>(ming.begin(), ming.end()), (std::vector<uint8_t>{0xB1, 0x69, 0xAD, 0xB8, 0}));
  EXPECT_EQ(Show(file, 2).Text("Memo_Story"), "一二三");
}

// Each bad text case must be refused with an error that starts with the box's caption and "：". The
// file must be left byte for byte as before, even though a valid ability and a valid type were
// edited in the same form.
TEST_F(RecordPageTest, TextThatCannotBeStoredIsRefusedNamingItsBoxAndChangesNothing) {
  struct Case {
    const char* control;
    std::string typed;
    const char* caption;
  };
  const Case cases[] = {
      {"Edit_Xing", "诸葛亮", "姓"},                      // six bytes
      {"Edit_Ming", "a\xF0\x9F\x98\x80", "名"},           // no GBK code
      {"Edit_Zi", "abcde", "字"},
      {"Memo_Story", std::string(76, 'x') + std::string(37, 'y') + "一二三四五六七八九十一二三四五六七八九", "列传"},  // 151 bytes
      {"Edit_Yin", "abcdefghijk", "读音"},               // eleven bytes
      {"Edit_Yin", "\xF0\x9F\x98\x80", "读音"},
  };
  for (const auto& c : cases) {
    const Image image;
    TPersonFile file = image.File();
    const auto result = Edit(file, 1, [&](Form& form) {
      form.text["Edit_Wuli"] = "77";   // a good box before the text
      form.choice["ComboBox_Type"] = 2;
      form.text[c.control] = c.typed;
    });
    ASSERT_FALSE(result.ok()) << c.control;
    // rfind with position 0 returns 0 only when the error starts with the given prefix.
    EXPECT_EQ(result.error->rfind(std::string(c.caption) + "：", 0), 0u) << *result.error;
    EXPECT_EQ(file.Bytes(), image.bytes) << c.control;
  }
  // The longest biography that fits: 150 bytes.
  TPersonFile file = Image().File();
  // The story field is 153 bytes, but confirmation accepts at most 150. The case above is 76 + 37
  // + 19 × 2 = 151 bytes and is refused.
  EXPECT_TRUE(Edit(file, 1, [](Form& form) { form.text["Memo_Story"] = std::string(150, 'z'); }).ok());
  EXPECT_EQ(file.Get(formats::tperson::fields::PrsnStoryText, 1, 149), 'z');
  EXPECT_EQ(file.Get(formats::tperson::fields::PrsnStoryText, 1, 150), 0);
}

// Unlike bad text, a bad number stops the confirmation partway. Writes done before it stay. Type
// (lists come first) and Tongshuai, at offset 22, are written. The name, the later ability and the
// skill box are not.
TEST_F(RecordPageTest, ABoxThatHoldsNoNumberStopsTheConfirmationThere) {
  const Image image;
  TPersonFile file = image.File();
  const auto result = Edit(file, 4, [](Form& form) {
    form.choice["ComboBox_Type"] = 3;  // the lists come before the number boxes
    form.text["Edit_Tongshuai"] = "50";
    form.text["Edit_Wuli"] = "9x";
    form.text["Edit_Zhili"] = "60";
    form.text["Edit_Xing"] = "李";
    form.check["CB_S00"] = Tri::Checked;
  });
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(*result.error, "'9x' is not a valid integer value");
  // Only offset 71 (the type) and offset 22 (the first ability) changed. Type 3 and the value 50
  // both differ from the fixture's starting bytes.
  EXPECT_EQ(Changed(image.bytes, file.Bytes()), (std::vector<size_t>{Image::At(4, 22), Image::At(4, 71)}));
}

// In skill byte 5, CB_S56 owns bit 1 and CB_S57 owns bit 0, and the other six bits keep what the
// file held. For example, 0xA4 with both boxes on becomes 0xA7, and 0xFF with both off becomes
// 0xFC.
TEST_F(RecordPageTest, SkillBitsWithoutABoxKeepTheirValue) {
  struct Case {
    uint8_t byte5;
    bool xianren, yizhe;
    uint8_t stored;
  };
  const Case cases[] = {{0xFF, false, true, 0xFD}, {0xFF, false, false, 0xFC}, {0xA4, true, true, 0xA7},
                        {0x00, true, false, 0x02}};
  for (const auto& c : cases) {
    Image image;
    image.U8(6, 52, c.byte5);
    TPersonFile file = image.File();
    ASSERT_TRUE(Edit(file, 6, [&](Form& form) {
                  form.check["CB_S56"] = c.xianren ? Tri::Checked : Tri::Unchecked;
                  form.check["CB_S57"] = c.yizhe ? Tri::Checked : Tri::Unchecked;
                }).ok());
    EXPECT_EQ(file.Get(formats::tperson::fields::PrsnSkills, 6, 5), c.stored) << int{c.byte5};
  }
}

// A plain list stores the index of its entry. An officer list stores the index too, except that
// entry 832, "无", is stored as 0xFFFF.
TEST_F(RecordPageTest, ListsStoreTheirEntryAndOfficerListsStoreNoneAsFFFF) {
  Image image;
  image.U8(8, 36, 1).U16(8, 2, 12).U16(8, 4, 900).U8(8, 71, 0xFF);
  TPersonFile file = image.File();
  ASSERT_TRUE(Edit(file, 8, [](Form& form) {
                form.choice["ComboBox_Character"] = 3;
                form.choice["ComboBox_Father"] = 832;  // "无"
                form.choice["ComboBox_Mother"] = 760;
                form.choice["ComboBox_Type"] = 5;
              }).ok());
  namespace f = formats::tperson::fields;
  EXPECT_EQ(file.Get(f::PrsnCharacter, 8), 3);
  EXPECT_EQ(file.Get(f::PrsnFather, 8), 0xFFFF);
  EXPECT_EQ(file.Get(f::PrsnMother, 8), 760);
  EXPECT_EQ(file.Get(f::TPrsnType, 8), 5);
}

// The reading box bypasses Big5. Its typed text is stored as GBK bytes, padded with zeros to 11
// bytes.
TEST_F(RecordPageTest, TheReadingIsStoredAsTypedWithoutConversion) {
  TPersonFile file = Image().File();
  ASSERT_TRUE(Edit(file, 0, [](Form& form) { form.text["Edit_Yin"] = "举 ri"; }).ok());
  const auto yin = file.FieldBytes(formats::tperson::fields::PrsnYin, 0);
  // GBK 举 is BE D9; the Big5 form would be C1 7C.
  EXPECT_EQ(std::vector<uint8_t>(yin.begin(), yin.end()),
            (std::vector<uint8_t>{0xBE, 0xD9, ' ', 'r', 'i', 0, 0, 0, 0, 0, 0}));
}

// AllSkills checks every one of the 42 skill boxes. BestAbilities puts "99" in only the five
// ability boxes and leaves other boxes, such as Shengwang, empty.
TEST_F(RecordPageTest, ShortcutsFillBoxesOnly) {
  Form form = RecordPage::Cleared();
  RecordPage::AllSkills(form);
  RecordPage::BestAbilities(form);
  int checked = 0;
  for (const auto& [name, state] : form.check) checked += state == Tri::Checked;
  EXPECT_EQ(checked, 42);
  for (const char* box : {"Edit_Tongshuai", "Edit_Wuli", "Edit_Zhili", "Edit_Zhengzhi", "Edit_Meili"})
    EXPECT_EQ(form.Text(box), "99") << box;
  EXPECT_EQ(form.Text("Edit_Shengwang"), "");
}

// JisToBig5 converts the surname, given name, courtesy name and story of one record. It never
// converts the reading. AllJisToBig5 does the same for every record. A record already in Big5 must
// come out unchanged.
TEST_F(RecordPageTest, JapaneseNamesBecomeBig5ForOneRecordOrAll) {
  Image image;
  image.Xing(0, test::kJuSjis).Story(0, test::kJuSjis).Yin(0, test::kJuSjis);
  image.Xing(1, test::kJuSjis);
  // A Big5 record: 李 and 舉 are codes the Shift-JIS column does not have.
  image.Xing(2, test::kLi).Ming(2, test::kJu).Zi(2, test::kJing);
  TPersonFile file = image.File();
  JisToBig5(file, 0);
  namespace f = formats::tperson::fields;
  EXPECT_EQ(file.Get(f::PrsnXing, 0, 0), 0xC1);
  EXPECT_EQ(file.Get(f::PrsnXing, 0, 1), 0x7C);
  EXPECT_EQ(file.Get(f::PrsnStoryText, 0, 0), 0xC1);
  EXPECT_EQ(file.Get(f::PrsnYin, 0, 0), 0x9D);  // the reading is never converted
  EXPECT_EQ(file.Get(f::PrsnXing, 1, 0), 0x9D);  // another record is not
  EXPECT_EQ(RecordPage::Texts(file, 0, names_).Text("Edit_Xing"), "举");
  // The caption still comes from the empty names_ list, so record 0 is "650.新1".
  EXPECT_EQ(RecordPage::Texts(file, 0, names_).caption, "当前武将：650.新1");

  AllJisToBig5(file);
  EXPECT_EQ(file.Get(f::PrsnXing, 1, 0), 0xC1);
  // Only record 0's surname and story and record 1's surname differ. Record 0's reading and all of
  // record 2 keep their bytes.
  Image expected = image;
  expected.Xing(0, test::kJu).Story(0, test::kJu).Xing(1, test::kJu);
  EXPECT_EQ(file.Bytes(), expected.bytes);
}

// Each case gives a face number, the historical and appended flags, and the portrait expected. No
// value means no portrait is drawn, as for faces 2050 and above or when the historical flag is
// off.
TEST(PortraitTest, WhichPortraitTheFormDraws) {
  struct Case {
    int64_t face;
    bool historical, appended;
    std::optional<int> drawn;
  };
  const Case cases[] = {
      {0, true, true, 0},          {1593, true, false, 1593},     {2000, true, true, 2000},
      {2049, true, true, 2049},    {2050, true, true, std::nullopt}, {65535, true, true, std::nullopt},
      {2010, true, false, 775},    {100, false, true, std::nullopt}, {2001, false, true, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PortraitToDraw(c.face, c.historical, c.appended), c.drawn)
        << c.face << " " << c.historical << c.appended;
}

}  // namespace
}  // namespace rosterkin::model
