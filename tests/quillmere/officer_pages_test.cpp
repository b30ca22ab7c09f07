/*
 * Drives the player, search and officer pages against a blank save in memory, and checks what each
 * show displays and each confirm writes. The fixture derives officer names, the corps list and the
 * field armies from the document; Rebuild must run again after a test changes corps or field-army
 * fields, or the lists keep the old state. Officer tests mark officers in the page state's
 * selection, show a form, edit a copy and confirm it against the form as shown. A box left as
 * shown keeps each selected officer's own value, even when several officers are selected.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

#include "formats/save/save_document.h"
#include "quillmere/model/officer_page.h"
#include "quillmere/model/player_page.h"
#include "quillmere/model/search_page.h"

namespace quillmere::model {
namespace {

using editor::CorpsList;
using editor::FieldArmies;
using editor::OfficerNames;
using formats::save::SaveDocument;

// A document in memory: every officer ordinary, no corps, no field armies.
class OfficerPagesTest : public ::testing::Test {
 protected:
  // 0xFF in every GroupForce leaves no corps, and -1 in every OutCastLeader leaves no field army.
  // The start date is what the player page counts ElapsedTime from.
  void SetUp() override {
    doc_ = std::make_unique<SaveDocument>();
    doc_->kind = formats::save::FileKind::Save;
    doc_->GroupForce.fill(0xFF);
    doc_->OutCastLeader.fill(-1);
    doc_->PrsnFamily.fill(0xFFFF);
    doc_->StartYear = 184, doc_->StartMonth = 1, doc_->StartDay = 1;
    pages_.Reset();
    Rebuild();
  }

  // Refreshes the names first, because the corps list is built from them.
  void Rebuild() {
    names_.Refresh(*doc_);
    corps_ = CorpsList::Build(*doc_, names_);
    armies_ = FieldArmies::Build(*doc_);
  }
  OfficerContext Context() const { return {names_, corps_, armies_}; }

  // Clears the selection before marking officers, so earlier selections never carry over.
  void Select(std::initializer_list<int> officers) {
    pages_.PrsnSelected.reset();
    for (int n : officers) pages_.PrsnSelected.set(static_cast<size_t>(n));
  }
  Form Show() { return OfficerPage::Show(*doc_, pages_, Context()); }
  // When renamed is given, it collects the officers whose names the confirm stored.
  ConfirmResult Confirm(const Form& form, const Form& shown, std::vector<int>* renamed = nullptr) {
    return OfficerPage::Confirm(*doc_, pages_, form, shown, Context(), renamed);
  }

  std::unique_ptr<SaveDocument> doc_;
  PageState pages_;
  OfficerNames names_;
  CorpsList corps_;
  FieldArmies armies_;
};

TEST_F(OfficerPagesTest, PlayerPageStoresTheDateAndReportsABadOne) {
  // 8 * 395 elapsed units from the 184-1-1 start are expected to read as 185-2-6.
  doc_->ElapsedTime = 8 * 395;
  Form form = PlayerPage::Show(*doc_, pages_, names_);
  EXPECT_EQ(form.Text("Edit_Year"), "185");
  EXPECT_EQ(form.Text("Edit_Month"), "2");
  EXPECT_EQ(form.Text("Edit_Day"), "6");

  // Month 0 is invalid. The confirm still succeeds and reports kInvalidDate, keeping the old
  // elapsed time while storing the other fields.
  form.text["Edit_Month"] = "0";
  form.text["Edit_Money"] = "1234";
  auto result = PlayerPage::Confirm(*doc_, pages_, form);
  EXPECT_TRUE(result.ok());
  EXPECT_EQ(result.messages, std::vector<std::string>{kInvalidDate});
  EXPECT_EQ(doc_->ElapsedTime, 8u * 395);  // the date is kept ...
  EXPECT_EQ(doc_->PlayerMoney, 1234u);     // ... the rest is stored

  // BackToStart puts the start date into the form, so the next confirm stores an elapsed time of
  // 0.
  PlayerPage::BackToStart(*doc_, form);
  ASSERT_TRUE(PlayerPage::Confirm(*doc_, pages_, form).ok());
  EXPECT_EQ(doc_->ElapsedTime, 0u);
}

TEST_F(OfficerPagesTest, PlayerPageFillUpAndTheSpyOption) {
  Form form = PlayerPage::Show(*doc_, pages_, names_);
  // FillUp fills only the form; nothing reaches the document until the confirm.
  PlayerPage::FillUp(form);
  ASSERT_TRUE(PlayerPage::Confirm(*doc_, pages_, form).ok());
  EXPECT_EQ(doc_->PlayerMoney, 888888u);
  EXPECT_EQ(doc_->PlayerExp[12], 9999);
  EXPECT_EQ(doc_->PlayerDebate[2], 99u);
  EXPECT_TRUE(pages_.SpyOption);
}

TEST_F(OfficerPagesTest, SearchByAbilityAndName) {
  doc_->PrsnWuli[3] = 100;
  doc_->PrsnWuli[97] = 100;
  doc_->PrsnWuli[98] = 99;
  // The second criterion is a lower bound on 武力: 100 matches officers 3 and 97 but not 98 at 99,
  // and 0 matches everyone.
  SearchList::Search(*doc_, names_, "", {"", "100", "", "", ""}, pages_);
  EXPECT_EQ(pages_.PrsnListed.count(), 2u);
  EXPECT_TRUE(pages_.PrsnListed[3] && pages_.PrsnListed[97]);

  SearchList::Search(*doc_, names_, "", {"", "0", "", "", ""}, pages_);
  EXPECT_TRUE(pages_.PrsnListed.all());

  // A name fragment matches every officer whose name contains it, ten here.
  SearchList::Search(*doc_, names_, "诸葛", {"", "", "", "", ""}, pages_);
  EXPECT_EQ(pages_.PrsnListed.count(), 10u);  // 诸葛恪 ... 诸葛亮
}

TEST_F(OfficerPagesTest, SortColumnsHaveTheirOwnFirstDirection) {
  SearchList list;
  doc_->PrsnWuli[5] = 90;
  doc_->PrsnWuli[6] = 95;
  SearchList::Search(*doc_, names_, "", {"", "", "", "", ""}, pages_);
  // Rows depend on the list's current column and direction, so each call re-sorts.
  auto rows = [&] { return list.Rows(*doc_, names_, corps_, pages_); };
  EXPECT_EQ(rows().front(), 0);  // number order at first
  list.ClickColumn(4);           // 武力: descending first
  EXPECT_EQ(rows()[0], 6);
  EXPECT_EQ(rows()[1], 5);
  list.ClickColumn(4);  // again: reversed
  EXPECT_EQ(rows().back(), 6);
  list.ClickColumn(0);  // 编号: ascending first
  EXPECT_TRUE(list.Ascending());
  EXPECT_EQ(rows().front(), 0);
  // Name order follows GBK byte order, which puts common characters in pinyin order.
  list.ClickColumn(1);  // 姓名: text, ascending in the GBK order (pinyin for common characters)
  auto byName = rows();
  auto at = [&](int n) { return std::find(byName.begin(), byName.end(), n) - byName.begin(); };
  EXPECT_LT(at(0), at(335));    // 阿会喃 before 曹操
  EXPECT_LT(at(335), at(459));  // 曹操 before 田丰
}

TEST_F(OfficerPagesTest, SpecialPersonsReadSpecialAndNoCorps) {
  doc_->GroupForce[0] = 0;
  doc_->GroupOrder[0] = 1;
  doc_->GroupLeader[0] = 335;  // 曹操
  // Officer 760 is in corps 0 with degree 2, yet is listed as 特殊 with no corps.
  doc_->PrsnGroup[760] = 0;
  doc_->PrsnDegree[760] = 2;
  doc_->PrsnGroup[335] = 0;
  Rebuild();
  auto special = SearchList::Cells(*doc_, names_, corps_, 760);
  EXPECT_EQ(special[14], "特殊");
  EXPECT_EQ(special[15], "--");
  auto ruler = SearchList::Cells(*doc_, names_, corps_, 335);
  EXPECT_EQ(ruler[1], "曹操");
  // A ruler's corps cell shows the corps entry, which starts with the force's name and the corps
  // order.
  EXPECT_EQ(ruler[15], "曹操=1=");
  // Degree 7 has no name of its own and reads 其它.
  doc_->PrsnDegree[761] = 7;
  EXPECT_EQ(SearchList::Cells(*doc_, names_, corps_, 761)[14], "其它");
}

TEST_F(OfficerPagesTest, SeveralOfficersShowOnlyWhatTheyShare) {
  doc_->PrsnZhongcheng[10] = 80;
  doc_->PrsnZhongcheng[11] = 80;
  doc_->PrsnZhongcheng[12] = 90;
  doc_->PrsnWuli[10] = doc_->PrsnWuli[11] = doc_->PrsnWuli[12] = 70;
  Select({10, 11, 12});
  Form shown = Show();
  // The caption names the first selected officer and the number selected.
  EXPECT_EQ(shown.caption, "当前武将：10.袁胤等共3人");
  // 忠诚 differs across the three officers, so its box is empty; 武力 is the same, so it shows the
  // shared value.
  EXPECT_EQ(shown.Text("Edit_MZhongcheng"), "");
  EXPECT_EQ(shown.Text("Edit_MWuli"), "70");

  ASSERT_TRUE(Confirm(shown, shown).ok());  // an empty box keeps each officer's value
  EXPECT_EQ(doc_->PrsnZhongcheng[12], 90);

  Form typed = shown;
  typed.text["Edit_MZhongcheng"] = "100";
  // A typed value is stored for every selected officer and no one else.
  ASSERT_TRUE(Confirm(typed, shown).ok());
  for (int n : {10, 11, 12}) EXPECT_EQ(doc_->PrsnZhongcheng[n], 100) << n;
  EXPECT_EQ(doc_->PrsnZhongcheng[13], 0);
}

TEST_F(OfficerPagesTest, AGreySkillKeepsEachOfficersOwnBit) {
  doc_->PrsnSkills[20][0] = 0x80;  // 突击
  Select({20, 21});
  Form shown = Show();
  // Only officer 20 has the skill, so the box is grey. Leaving it grey keeps each officer's own
  // bit.
  EXPECT_EQ(shown.Check("CB_S00"), Tri::Grayed);
  EXPECT_EQ(shown.Check("CB_S01"), Tri::Unchecked);
  ASSERT_TRUE(Confirm(shown, shown).ok());
  EXPECT_EQ(doc_->PrsnSkills[20][0], 0x80);
  EXPECT_EQ(doc_->PrsnSkills[21][0], 0x00);

  Form checked = shown;
  checked.check["CB_S00"] = Tri::Checked;
  ASSERT_TRUE(Confirm(checked, shown).ok());
  EXPECT_EQ(doc_->PrsnSkills[21][0], 0x80);

  Form cleared = shown;
  cleared.check["CB_S00"] = Tri::Unchecked;
  // Bits that no box shows are kept through a confirm that clears a shown bit in the same byte.
  doc_->PrsnSkills[20][5] = 0x40;  // an unused bit that no box shows survives
  ASSERT_TRUE(Confirm(cleared, shown).ok());
  EXPECT_EQ(doc_->PrsnSkills[20][0], 0x00);
  EXPECT_EQ(doc_->PrsnSkills[20][5], 0x40);
}

TEST_F(OfficerPagesTest, ConfirmWithNothingSelectedChangesNobody) {
  pages_.CurPrsn = 42;
  Select({});
  Form shown = Show();
  // With nothing selected the form still shows the current officer, but a confirm writes to no
  // one.
  EXPECT_EQ(shown.Choice("ComboBox_CurPrsn"), 42);
  Form typed = shown;
  typed.text["Edit_MWuli"] = "99";
  ASSERT_TRUE(Confirm(typed, shown).ok());
  EXPECT_EQ(doc_->PrsnWuli[42], 0);
}

// Boxes are stored in order, and a conversion error stops there. Earlier boxes stay stored and
// later ones are skipped.
TEST_F(OfficerPagesTest, AConversionErrorStopsAtTheFaultyBox) {
  Select({30});
  Form form = Show();
  form.text["Edit_MFace"] = "1234";       // stored before the faulty box
  form.text["Edit_MBornYear"] = "12a";    // faulty
  form.text["Edit_MWuli"] = "77";         // after it: not stored
  // 300 does not fit the field and is cut to 300 − 256 = 44.
  form.text["Edit_MZhongcheng"] = "300";  // would be cut to 44
  auto result = Confirm(form, Show());
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(*result.error, "'12a' is not a valid integer value");
  EXPECT_EQ(doc_->PrsnFace[30], 1234);
  EXPECT_EQ(doc_->PrsnWuli[30], 0);

  form.text["Edit_MBornYear"] = "160";
  ASSERT_TRUE(Confirm(form, Show()).ok());
  EXPECT_EQ(doc_->PrsnZhongcheng[30], 44);  // cut to the field's width
}

TEST_F(OfficerPagesTest, CombosMapNoneAndTheLastEntry) {
  doc_->PrsnLive[40] = 0xFF;
  doc_->PrsnDegree[40] = 9;
  // 0xFFFF for the father shows as 832, the "无" at the end of the officer list.
  doc_->PrsnFather[40] = 0xFFFF;
  doc_->PrsnArmyKind[40] = 0xFF;
  Select({40});
  Form shown = Show();
  EXPECT_EQ(shown.Choice("ComboBox_MLive"), 4);      // 不登场
  EXPECT_EQ(shown.Choice("ComboBox_MDegree"), 5);    // 其它
  EXPECT_EQ(shown.Choice("ComboBox_Father"), 832);   // 无
  EXPECT_EQ(shown.Choice("ComboBox_Bingzhong"), 0);  // 无
  EXPECT_EQ(shown.Choice("ComboBox_MGroup"), 0);     // 无
  EXPECT_EQ(shown.Choice("ComboBox_HomeCity"), 0);   // 襄平

  Form form = shown;
  form.choice["ComboBox_Father"] = 335;
  form.choice["ComboBox_Bingzhong"] = 4;  // 骑兵
  form.choice["ComboBox_MLive"] = 2;
  ASSERT_TRUE(Confirm(form, shown).ok());
  EXPECT_EQ(doc_->PrsnFather[40], 335);
  // Troop-type entry 4 is stored as 3, one below the entry, because entry 0 is "无".
  EXPECT_EQ(doc_->PrsnArmyKind[40], 3);
  EXPECT_EQ(doc_->PrsnLive[40], 2);
  // Degree 9 is shown under 其它 and is rewritten only when that box is changed.
  EXPECT_EQ(doc_->PrsnDegree[40], 9);  // shown as 其它 but not touched: kept

  form = Show();
  form.choice["ComboBox_MDegree"] = 3;
  // 不登场 (entry 4) is stored as 0xFF.
  form.choice["ComboBox_MLive"] = 4;  // 不登场 stores none
  ASSERT_TRUE(Confirm(form, Show()).ok());
  EXPECT_EQ(doc_->PrsnDegree[40], 3);
  EXPECT_EQ(doc_->PrsnLive[40], 0xFF);
}

TEST_F(OfficerPagesTest, ValuesShownUnderASharedEntrySurviveAConfirm) {
  // Several stored values share one entry. Confirming the shown entry must not replace 7 or 5 with
  // the entry's own value.
  doc_->PrsnYili[41] = 7;      // shows as 很高 like 4
  doc_->PrsnDengyong[41] = 5;  // shows as 不可 like 1
  Select({41});
  Form shown = Show();
  EXPECT_EQ(shown.Choice("ComboBox_MYili"), 4);
  EXPECT_EQ(shown.Choice("ComboBox_MDengyong"), 1);
  ASSERT_TRUE(Confirm(shown, shown).ok());
  EXPECT_EQ(doc_->PrsnYili[41], 7);
  EXPECT_EQ(doc_->PrsnDengyong[41], 5);
}

TEST_F(OfficerPagesTest, LocationListHoldsTheFieldArmies) {
  doc_->OutCastLeader[335] = 335;
  // Field armies are listed only for leaders whose OutCastLeader names themselves, so 500 is left
  // out.
  doc_->OutCastLeader[500] = 7;  // led by someone else: not a field army of its own
  // A location of 50 + officer points at that officer's field army; 335's army is entry 50, right
  // after the 50 cities.
  doc_->PrsnCurCity[50] = 50 + 335;
  Rebuild();
  auto items = editor::Entries(OfficerPage::Table().Find("ComboBox_CurCity"), Context());
  // 50 cities, one field army and "未知".
  ASSERT_EQ(items.size(), 52u);
  EXPECT_EQ(items[50], "335.曹操队");
  EXPECT_EQ(items[51], "未知");
  Select({50});
  Form shown = Show();
  EXPECT_EQ(shown.Choice("ComboBox_CurCity"), 50);
  Form form = shown;
  // 未知 keeps the stored location, even one that points at a field army.
  form.choice["ComboBox_CurCity"] = 51;  // 未知 keeps the location
  ASSERT_TRUE(Confirm(form, shown).ok());
  EXPECT_EQ(doc_->PrsnCurCity[50], 50 + 335);
  form.choice["ComboBox_CurCity"] = 13;  // 许昌
  ASSERT_TRUE(Confirm(form, shown).ok());
  EXPECT_EQ(doc_->PrsnCurCity[50], 13);
}

// Only officers from 650 on have stored names; their rows start at index 0 for officer 650.
TEST_F(OfficerPagesTest, NamesAreStoredOnlyForNewOfficersAndOnlyWhenChanged) {
  Select({12});
  Form shown = Show();
  EXPECT_EQ(shown.Text("Edit_Xing"), "");
  Form form = shown;
  form.text["Edit_Xing"] = "举";
  std::vector<int> renamed;
  ASSERT_TRUE(Confirm(form, shown, &renamed).ok());
  // A historical officer's name is never stored, and he is not reported as renamed.
  EXPECT_TRUE(renamed.empty());  // officer 12 is historical: nothing changes

  Select({650});
  shown = Show();
  form = shown;
  form.text["Edit_Xing"] = "举";
  ASSERT_TRUE(Confirm(form, shown, &renamed).ok());
  EXPECT_EQ(renamed, std::vector<int>{650});
  // The typed name is stored as Big5 bytes and ended by a zero.
  EXPECT_EQ(doc_->PrsnXing[0][0], 0xC1);  // Big5 C1 7C
  EXPECT_EQ(doc_->PrsnXing[0][1], 0x7C);
  EXPECT_EQ(doc_->PrsnXing[0][2], 0x00);
  Rebuild();
  EXPECT_EQ(names_.Name(650), "举");
  EXPECT_EQ(Show().Text("Edit_Xing"), "举");
}

TEST_F(OfficerPagesTest, ANameThatDoesNotFitIsRefusedAndChangesNothing) {
  // Officer 651's stored name and style name must survive every refused name.
  doc_->PrsnMing[1] = {0xC1, 0x7C, 0, 0, 0};
  doc_->PrsnZi[1] = {'A', 'B', 0, 0, 0};
  Select({651});
  Form shown = Show();
  // Each typed name is refused because it does not fit the stored name.
  for (const char* typed : {"诸葛孔明", "abcde", "😀"}) {
    Form form = shown;
    form.text["Edit_Ming"] = typed;
    form.text["Edit_MWuli"] = "88";
    auto result = Confirm(form, shown);
    EXPECT_FALSE(result.ok()) << typed;
    EXPECT_EQ(doc_->PrsnMing[1][0], 0xC1) << typed;
    EXPECT_EQ(doc_->PrsnZi[1][0], 'A') << typed;  // the next field is untouched
    // A refused name changes nothing: neither its own field, nor the next one, nor other boxes of
    // the same form.
    EXPECT_EQ(doc_->PrsnWuli[651], 0) << typed;
  }
}

TEST_F(OfficerPagesTest, BulkButtonsReachTheDocumentAtOnce) {
  Form form = Show();
  // LongLife and BestFriends write to the document at once, for every officer, as well as filling
  // the form.
  OfficerPage::LongLife(*doc_, form);
  OfficerPage::BestFriends(*doc_, form);
  EXPECT_EQ(form.Text("Edit_MDeadYear"), "9999");
  for (int n : {0, 759, 760, 831}) {
    EXPECT_EQ(doc_->PrsnDeadYear[n], 9999);
    EXPECT_EQ(doc_->PrsnFriend[n], 255);
  }
  // AllSkills and BestAbilities only fill the form.
  OfficerPage::AllSkills(form);
  OfficerPage::BestAbilities(form);
  EXPECT_EQ(form.Check("CB_S57"), Tri::Checked);
  EXPECT_EQ(form.Check("CB_SB1"), Tri::Unchecked);  // weapons are not skills
  EXPECT_EQ(form.Text("Edit_MMeili"), "99");
}

TEST_F(OfficerPagesTest, JapaneseNamesOfTheSelectedOrAllNewOfficers) {
  doc_->PrsnXing[0] = {0x9D, 0xA8, 0, 0, 0};  // Shift-JIS 举
  doc_->PrsnXing[1] = {0x9D, 0xA8, 0, 0, 0};
  // The reading field is never converted, whichever officers are chosen.
  doc_->PrsnYin[0] = {0x9D, 0xA8};  // the reading is never converted
  Select({650});
  // With false, only the selected new officers are converted and reported. With true, all 110 new
  // officers are converted.
  EXPECT_EQ(OfficerPage::JisToBig5(*doc_, pages_, false), std::vector<int>{650});
  EXPECT_EQ(doc_->PrsnXing[0][0], 0xC1);
  EXPECT_EQ(doc_->PrsnXing[1][0], 0x9D);
  EXPECT_EQ(doc_->PrsnYin[0][0], 0x9D);
  EXPECT_EQ(OfficerPage::JisToBig5(*doc_, pages_, true).size(), 110u);
  EXPECT_EQ(doc_->PrsnXing[1][0], 0xC1);
}

TEST(OfficerNamesTest, NewOfficersBeforeAndAfterALoad) {
  OfficerNames names;
  // Before any load, new officers are named 新1 onward. After a refresh from a blank document,
  // officer 650 reads 新0.
  EXPECT_EQ(names.Name(650), "新1");
  EXPECT_EQ(names.Name(759), "新110");
  auto doc = std::make_unique<SaveDocument>();
  names.Refresh(*doc);
  EXPECT_EQ(names.Name(650), "新0");
  EXPECT_EQ(names.Numbered(12), "12.袁熙");
  EXPECT_EQ(names.Name(760), "灵帝");
  // Both lists have 833 entries. The numbered list ends with "无", the entry 832 that the father
  // box uses for none.
  EXPECT_EQ(names.NumberedListWithNone().size(), 833u);
  EXPECT_EQ(names.NumberedListWithNone().back(), "无");
  EXPECT_EQ(names.PlainList().size(), 833u);
}

}  // namespace
}  // namespace quillmere::model
