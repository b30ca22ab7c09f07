/*
 * Tests the table-driven page engine. Each Row binds a control name to a field and to a way of
 * mapping combo entries to values, and PageTable finds a row by its control. ShowRecords reads one
 * or more records through a RecordAccess into a Form. ConfirmRecords writes back only the boxes
 * that carry a value, compares them with the form as shown, and stops at the first box it cannot
 * take. A map-backed access keeps the engine apart from any file layout, and the last test traces
 * each Map kind through EntryFor, ValueFor and Entries.
 */
#include "editor/page_table.h"

#include <gtest/gtest.h>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "formats/save/layout.h"
#include "formats/save/names.h"

namespace editor {
namespace {

namespace f = formats::save::fields;
namespace sn = formats::save::names;

// Records in a map, so the engine is tested apart from any file format.
// Record 3 alone has the text field, as only new officers have names.
class MapAccess final : public RecordAccess {
 public:
  // Keyed by field id, record and element; anything never set reads as 0.
  std::map<std::tuple<uint16_t, int, size_t>, int64_t> values;
  int64_t Get(const FieldDef& field, int record, size_t element) const override {
    auto it = values.find({field.id, record, element});
    return it == values.end() ? 0 : it->second;
  }
  void Set(const FieldDef& field, int record, size_t element, int64_t value) override {
    values[{field.id, record, element}] = value;
  }
  // Text fields exist only in record 3; every other field exists in every record.
  bool Holds(const FieldDef& field, int record) const override { return field.kind != formats::FieldKind::Text || record == 3; }
};

// Confirmation visits the rows in this order; Own_Box has no field, so the engine leaves it for
// the page to fill.
constexpr Row kRows[] = {
    EditRow("Edit_Name", f::PrsnXing, "姓"),
    EditRow("Edit_Wuli", f::PrsnWuli, "武力"),
    ComboRow("Combo_Yili", f::PrsnYili, Map::kClamp, Source::kFixed, sn::kYili),
    ComboRow("Combo_Degree", f::PrsnDegree, Map::kLastIsNone, Source::kFixed, sn::kOfficerDegrees, sn::kOtherText),
    EditRow("Edit_Zhili", f::PrsnZhili, "智力"),
    BitRow("CB_A", f::PrsnSkills, 1, 0x40, "内讧"),
    OwnRow("Own_Box", Widget::kEdit),
};
constexpr PageTable kTable{kRows};

// show drops zero bytes, encode writes Big5 within the field size, and refusal builds the message
// checked later as "refused Liang".
TextCodec PlainCodec() {
  TextCodec codec;
  codec.show = [](std::span<const uint8_t> bytes) {
    std::string s;
    for (uint8_t b : bytes)
      if (b) s += static_cast<char>(b);
    return s;
  };
  codec.encode = [](const std::string& typed, size_t size) {
    return formats::text::EncodeFieldText(formats::text::Codepage::Big5, typed, size);
  };
  codec.refusal = [](const formats::text::FieldText&, const std::string& typed) { return "refused " + typed; };
  return codec;
}

class PageTableTest : public ::testing::Test {
 protected:
  ListContext Lists() const { return {names_, corps_, armies_}; }
  Form Show(std::vector<int> records) {
    Form form;
    ShowRecords(kTable, access_, records, Lists(), PlainCodec(), form);
    return form;
  }
  ConfirmResult Confirm(std::vector<int> records, const Form& form, const Form& shown, std::vector<int>* changed = nullptr) {
    // Hands on the optional list that collects the records whose text was written.
    return ConfirmRecords(kTable, access_, records, form, shown, Lists(), PlainCodec(), {}, changed);
  }
  int64_t Value(const FieldDef& field, int record, size_t element = 0) const {
    return access_.Get(field, record, element);
  }

  MapAccess access_;
  OfficerNames names_;
  CorpsList corps_;
  FieldArmies armies_;
};

TEST_F(PageTableTest, AnUnknownControlIsAnError) {
  EXPECT_EQ(kTable.Find("Edit_Wuli").field, &f::PrsnWuli);
  EXPECT_THROW(kTable.Find("Edit_Wuli2"), std::logic_error);
  Form form;
  form.text["Edit_Wuli"] = "1";
  EXPECT_NO_THROW(kTable.CheckKnows(form));
  form.check["CB_B"] = Tri::Checked;
  // A form naming a control no row has makes CheckKnows throw.
  EXPECT_THROW(kTable.CheckKnows(form), std::logic_error);
}

// Records 1 and 2 share Wuli 80 but differ in Zhili (10 and 11) and in the skill bit; Yili 9 and 4
// both map to entry 4, so the combo shows 4.
TEST_F(PageTableTest, SeveralRecordsShowWhatTheyShare) {
  access_.Set(f::PrsnWuli, 1, 0, 80);
  access_.Set(f::PrsnWuli, 2, 0, 80);
  access_.Set(f::PrsnZhili, 1, 0, 10);
  access_.Set(f::PrsnZhili, 2, 0, 11);
  access_.Set(f::PrsnYili, 1, 0, 9);  // beyond the list: shown as its last entry
  access_.Set(f::PrsnYili, 2, 0, 4);
  access_.Set(f::PrsnSkills, 1, 1, 0x40);
  const Form form = Show({1, 2});
  EXPECT_EQ(form.Text("Edit_Wuli"), "80");
  EXPECT_EQ(form.Text("Edit_Zhili"), "");
  EXPECT_EQ(form.Choice("Combo_Yili"), 4);
  // Bit 0x40 is set in record 1 only, so the box is grey.
  EXPECT_EQ(form.Check("CB_A"), Tri::Grayed);
  EXPECT_EQ(form.Text("Edit_Name"), "");  // record 1 has no name
  EXPECT_FALSE(form.text.count("Own_Box"));
  EXPECT_NO_THROW(kTable.CheckKnows(form));
}

TEST_F(PageTableTest, ConfirmStoresOnlyWhatCarriesAValue) {
  access_.Set(f::PrsnWuli, 1, 0, 50);
  access_.Set(f::PrsnYili, 1, 0, 9);
  access_.Set(f::PrsnSkills, 1, 1, 0x41);
  access_.Set(f::PrsnSkills, 2, 1, 0x01);
  const Form shown = Show({1, 2});
  Form form = shown;
  form.text["Edit_Wuli"] = "";   // empty: stores nothing
  form.text["Edit_Zhili"] = "300";
  ASSERT_TRUE(Confirm({1, 2}, form, shown).ok());
  EXPECT_EQ(Value(f::PrsnWuli, 1), 50);
  EXPECT_EQ(Value(f::PrsnZhili, 2), 300);  // cut by the access to what it holds, not here
  EXPECT_EQ(Value(f::PrsnYili, 1), 9);     // left on the entry it showed: 9 is not turned into 4
  EXPECT_EQ(Value(f::PrsnSkills, 1, 1), 0x41);  // a grey box keeps each record's bit
  EXPECT_EQ(Value(f::PrsnSkills, 2, 1), 0x01);
  // Checking sets 0x40 in each record, so record 2's 0x01 becomes 0x41; unchecking later clears
  // it, turning record 1's 0x41 into 0x01.
  form.check["CB_A"] = Tri::Checked;
  form.choice["Combo_Degree"] = 5;  // the last entry: none
  ASSERT_TRUE(Confirm({1, 2}, form, shown).ok());
  EXPECT_EQ(Value(f::PrsnSkills, 2, 1), 0x41);
  EXPECT_EQ(Value(f::PrsnDegree, 1), 0xFF);
  form.check["CB_A"] = Tri::Unchecked;
  ASSERT_TRUE(Confirm({1, 2}, form, shown).ok());
  EXPECT_EQ(Value(f::PrsnSkills, 1, 1), 0x01);
}

// Boxes are confirmed in table order: Wuli and Yili before Zhili are stored, CB_A after it is not.
TEST_F(PageTableTest, TheFirstBoxThatIsNoNumberStopsTheConfirmation) {
  const Form shown = Show({1});
  Form form = shown;
  form.text["Edit_Wuli"] = "70";
  form.choice["Combo_Yili"] = 2;
  form.text["Edit_Zhili"] = "7x";
  form.check["CB_A"] = Tri::Checked;
  const auto result = Confirm({1}, form, shown);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(*result.error, "'7x' is not a valid integer value");
  EXPECT_EQ(Value(f::PrsnWuli, 1), 70);  // stored before the faulty box
  EXPECT_EQ(Value(f::PrsnYili, 1), 2);
  EXPECT_EQ(Value(f::PrsnSkills, 1, 1), 0);  // not after it
}

TEST_F(PageTableTest, TextGoesOnlyWhereTheFieldIsAndOnlyWhenChanged) {
  // Shown from record 3 but confirmed for records 1 and 3.
  const Form shown = Show({3});
  Form form = shown;
  std::vector<int> changed;
  ASSERT_TRUE(Confirm({1, 3}, form, shown, &changed).ok());
  // With the name as shown, nothing is written and no record is reported.
  EXPECT_TRUE(changed.empty());
  form.text["Edit_Name"] = "Li";
  ASSERT_TRUE(Confirm({1, 3}, form, shown, &changed).ok());
  // Only record 3 holds the name field, so only it is written and reported.
  EXPECT_EQ(changed, std::vector<int>{3});
  EXPECT_EQ(Value(f::PrsnXing, 3, 0), 'L');
  // The bytes after "Li" are zero through element 4.
  EXPECT_EQ(Value(f::PrsnXing, 3, 4), 0);
  EXPECT_EQ(Value(f::PrsnXing, 1, 0), 0);
  // Too long for 4 bytes and a NUL: refused, and nothing after it is stored.
  form.text["Edit_Name"] = "Liang";
  form.text["Edit_Wuli"] = "5";
  const auto result = Confirm({3}, form, shown);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(*result.error, "refused Liang");
  EXPECT_EQ(Value(f::PrsnXing, 3, 0), 'L');
  // Wuli follows the name in table order, so it is not stored.
  EXPECT_EQ(Value(f::PrsnWuli, 3), 0);
}

// Each way of mapping entries to values, both directions.
TEST(PageMaps, EntriesAndValues) {
  OfficerNames names;
  CorpsList corps;
  // Corps slots 4 and 9 appear as entries 1 and 2, after the none entry at 0.
  corps.slots = {4, 9};
  corps.entries = {"a", "b"};
  FieldArmies armies;
  // The field army of leader 302, listed at entry 50 after the 50 cities.
  armies.leaders = {302};
  const ListContext lists{names, corps, armies};
  const Row clamp = ComboRow("c", f::PrsnYili, Map::kClamp, Source::kFixed, sn::kYili);
  const Row value = ComboRow("v", f::PrsnGender, Map::kValue, Source::kFixed, sn::kGenders);
  const Row none = ComboRow("n", f::PrsnHomeCity, Map::kLastIsNone, Source::kCities, {}, sn::kUnknownText);
  const Row nonZero = ComboRow("z", f::PrsnDead, Map::kNonZero, Source::kFixed, sn::kDeadFlag);
  const Row officer = ComboRow("o", f::PrsnFather, Map::kOfficer, Source::kOfficers);
  const Row player = ComboRow("p", f::PlayerPrsn, Map::kOfficer, Source::kOfficersNoNone);
  const Row troop = ComboRow("t", f::PrsnArmyKind, Map::kTroopType, Source::kNoneThenFixed, sn::kTroopTypes);
  const Row group = ComboRow("g", f::PrsnGroup, Map::kCorps, Source::kCorps);
  const Row place = ComboRow("l", f::PrsnCurCity, Map::kLocation, Source::kLocations);
  const Row facility = ComboRow("s", f::FortSort, Map::kNoneFirst, Source::kNoneThenFixed, sn::kFortSorts);
  const Row own = OwnRow("own", Widget::kCombo, {}, Source::kPageFills);
  struct Case {
    const Row& row;
    int64_t value;
    int entry;
    std::optional<int64_t> stored;  // what the entry stores
  };
  // kClamp turns 200 into the last entry 4; kValue has no entry for 7; kLastIsNone puts 0xFF at
  // entry 50; kNonZero shows 5 as entry 1 and stores 1; kTroopType shifts types one place behind
  // none, so 13 is entry 14; kLocation maps 50 + 302 to army entry 50 and both 50 + 5 and 900 to
  // the unknown entry 51, which stores nothing; kNoneFirst sends 5, past the five facilities, to
  // none.
  const Case cases[] = {
      {clamp, 2, 2, 2},         {clamp, 200, 4, 4},         {value, 1, 1, 1},
      {value, 7, -1, {}},       {none, 12, 12, 12},         {none, 0xFF, 50, 0xFF},
      {nonZero, 5, 1, 1},       {officer, 831, 831, 831},   {officer, 0xFFFF, 832, 0xFFFF},
      {player, 0xFFFF, -1, {}}, {troop, 0xFF, 0, 0xFF},     {troop, 13, 14, 13},
      {group, 9, 2, 9},         {group, 0xFF, 0, 0xFF},     {place, 7, 7, 7},
      {place, 50 + 302, 50, 50 + 302}, {place, 50 + 5, 51, {}}, {place, 900, 51, {}},
      {facility, 4, 5, 4},      {facility, 5, 0, 0xFF},     {facility, 0xFF, 0, 0xFF},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EntryFor(c.row, c.value, lists), c.entry) << c.row.control << " " << c.value;
    // ValueFor is checked only where the value has an entry.
    if (c.entry >= 0) {
      EXPECT_EQ(ValueFor(c.row, c.entry, lists), c.stored) << c.row.control << " " << c.value;
    }
  }
  EXPECT_EQ(Entries(none, lists).size(), 51u);
  // 832 officers plus a none entry; the player list has no none, so 0xFFFF has no entry there.
  EXPECT_EQ(Entries(officer, lists).size(), 833u);
  EXPECT_EQ(Entries(player, lists).size(), 832u);
  EXPECT_EQ(Entries(troop, lists).front(), "无");
  EXPECT_EQ(Entries(place, lists)[50], "302." + names.Name(302) + "队");
  EXPECT_EQ(Entries(place, lists).back(), "未知");
  EXPECT_EQ(Entries(facility, lists).size(), 6u);
  // A kPageFills combo gets no entries from the engine.
  EXPECT_TRUE(Entries(own, lists).empty());
}

}  // namespace
}  // namespace editor
