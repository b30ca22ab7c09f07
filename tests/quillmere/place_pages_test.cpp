// The item, city and fort pages: their lists, their boxes, the bulk buttons
// and the automatic choice of governors.
#include <gtest/gtest.h>

#include "game.h"
#include "quillmere/model/city_page.h"
#include "quillmere/model/fort_page.h"
#include "quillmere/model/item_page.h"

namespace quillmere::model {
namespace {

namespace save = formats::save;
using editor::Form;
using testing::Game;

// Returns the cells of the first row whose record matches, or an empty vector if no row has it.
std::vector<std::string> CellsOf(const std::vector<editor::ReportRow>& rows, int record) {
  for (const auto& row : rows)
    if (row.record == record) return row.cells;
  return {};
}

// ---------------------------------------------------------------------------
// Items.

TEST(ItemPage, HandingOverAKindGivesExactlyThoseItems) {
  // ItemSort cycles 0, 1, 2, so items 0, 3, 6 and so on are kind 0 and go to owner 5. Item 1 is
  // kind 1 and keeps owner 7. Every other item stays 0xFFFF.
  Game game;
  auto& d = game.Doc();
  for (size_t i = 0; i < save::kItemCount; ++i) d.ItemSort[i] = static_cast<uint8_t>(i % 3);
  d.ItemOwner[1] = 7;
  Form form = ItemPage::Show(d, 0, game.Lists().Context());
  form.choice["ComboBox_ItemOwner"] = 5;
  form.choice["ComboBox_ItemSort"] = 0;  // 名马
  ASSERT_TRUE(ItemPage::Give(d, ItemPage::HandOver::kThisKind, form).ok());
  for (size_t i = 0; i < save::kItemCount; ++i)
    EXPECT_EQ(d.ItemOwner[i], i % 3 == 0 ? 5 : i == 1 ? 7 : 0xFFFF) << i;
}

// Ownerless items go only to a real officer. The no-officer entry brings a notice, and -1 is
// refused. With officer 12, items owned by 900 or by no one move, while item 2 stays with 30.
TEST(ItemPage, OwnerlessItemsGoOnlyToAnOfficer) {
  Game game;
  auto& d = game.Doc();
  d.ItemOwner[2] = 30;
  d.ItemOwner[3] = 900;  // no officer: counts as ownerless
  Form form;
  form.choice["ComboBox_ItemOwner"] = editor::kNoOfficerEntry;
  // The render taken here is compared after the two refused calls, which shows that neither wrote
  // anything.
  const auto before = game.Render();
  const std::vector<Notice> chooseAnOfficer{Notice{kChooseAnOfficer, ""}};
  EXPECT_EQ(ItemPage::Give(d, ItemPage::HandOver::kOwnerless, form).notices, chooseAnOfficer);
  form.choice["ComboBox_ItemOwner"] = -1;
  EXPECT_FALSE(ItemPage::Give(d, ItemPage::HandOver::kAll, form).ok());
  EXPECT_EQ(game.Render(), before);

  form.choice["ComboBox_ItemOwner"] = 12;
  ASSERT_TRUE(ItemPage::Give(d, ItemPage::HandOver::kOwnerless, form).ok());
  EXPECT_EQ(d.ItemOwner[2], 30);  // taken from nobody
  EXPECT_EQ(d.ItemOwner[3], 12);
  EXPECT_EQ(d.ItemOwner[199], 12);
  form.choice["ComboBox_ItemOwner"] = editor::kNoOfficerEntry;
  ASSERT_TRUE(ItemPage::Give(d, ItemPage::HandOver::kAll, form).ok());
  // kAll with the no-officer entry clears every owner, including item 2, which kOwnerless had left
  // alone.
  EXPECT_EQ(d.ItemOwner[2], 0xFFFF);
}

// Confirm converts the boxes in order and stops at the first one that fails. Image and sort before
// the empty Add box are stored; value and owner after it are not.
TEST(ItemPage, EveryNumberBoxIsConvertedAndAnEmptyOneStopsTheConfirmation) {
  Game game;
  auto& d = game.Doc();
  d.ItemOwner[4] = 0xFFFF;
  const auto lists = game.Lists();
  const Form shown = ItemPage::Show(d, 4, lists.Context());
  // A stored owner of 0xFFFF shows as the no-officer entry in the box and as "--" in list column
  // 3.
  EXPECT_EQ(shown.Choice("ComboBox_ItemOwner"), editor::kNoOfficerEntry);
  EXPECT_EQ(CellsOf(ItemPage::Rows(d, game.names), 4)[3], "--");

  Form form = shown;
  form.text["Edit_ItemImage"] = "77";
  form.choice["ComboBox_ItemSort"] = 10;  // 弓
  form.text["Edit_ItemAdd"] = "";
  form.text["Edit_ItemValue"] = "60";
  form.choice["ComboBox_ItemOwner"] = 335;
  // shown is the form as first displayed; Confirm is given it alongside the edited form.
  const auto result = ItemPage::Confirm(d, 4, form, shown, lists.Context());
  EXPECT_EQ(result.error, editor::NotAnInteger(""));
  EXPECT_EQ(d.ItemImage[4], 77);  // stored before the empty box
  EXPECT_EQ(d.ItemSort[4], 10);
  EXPECT_EQ(d.ItemValue[4], 0);   // not after it
  EXPECT_EQ(d.ItemOwner[4], 0xFFFF);

  form.text["Edit_ItemAdd"] = "3";
  // With Add filled, every box is stored, including value 60 and owner 335.
  ASSERT_TRUE(ItemPage::Confirm(d, 4, form, shown, lists.Context()).ok());
  EXPECT_EQ(d.ItemValue[4], 60);
  EXPECT_EQ(CellsOf(ItemPage::Rows(d, game.names), 4),
            (std::vector<std::string>{"4", "大宛马", "弓", "曹操", "3", "60"}));
}

// ---------------------------------------------------------------------------
// Cities.

TEST(CityPage, PopulationIsInHundredsInTheListAndAsStoredInTheBox) {
  // CityPop 123 appears as 123 × 100 = "12300" in list column 5, but as the stored "123" in the
  // box.
  Game game;
  game.Doc().CityPop[5] = 123;
  EXPECT_EQ(CityPage::RowOf(game.Doc(), game.Lists(), 5).cells[5], "12300");
  EXPECT_EQ(CityPage::Show(game.Doc(), 5, game.Lists()).Text("Edit_CityPop"), "123");
}

// AllBestCities writes every city and also the form. Cities store pop 1000, but the form's box
// gets "2000", so confirming city 7 stores 2000 there while city 6 keeps 1000.
TEST(CityPage, AllCitiesAtTheirBestThenConfirmingTheCurrentOne) {
  Game game;
  auto& d = game.Doc();
  const Form shown = CityPage::Show(d, 7, game.Lists());
  Form form = shown;
  CityPage::AllBestCities(d, form);
  for (size_t c = 0; c < save::kCityCount; ++c) {
    EXPECT_EQ(d.CityPop[c], 1000) << c;
    EXPECT_EQ(d.CitySize[c], 3) << c;
    EXPECT_EQ(d.CityMoney[c], 9999999u) << c;
    EXPECT_EQ(d.CityMaxDef[c], 9999) << c;
    EXPECT_EQ(d.CityPol[c], 100) << c;
  }
  EXPECT_EQ(form.Text("Edit_CityPop"), "2000");
  ASSERT_TRUE(CityPage::Confirm(d, 7, form, shown, game.Lists()).ok());
  EXPECT_EQ(d.CityPop[7], 2000);
  EXPECT_EQ(d.CityPop[6], 1000);
}

// Confirm stores choices through their lists. Gui 7 and aim 60 show as choices 3 and 50 and, left
// unchanged, keep their stored values. Group choice 1 becomes 4. AAim 70000 wraps to 70000 − 65536
// = 4464.
TEST(CityPage, ConfirmStoresTheBoxesThroughTheirLists) {
  Game game;
  game.AddForce(0, 335, 4);
  game.Rebuild();
  auto& d = game.Doc();
  d.CityGui[9] = 7;      // above 2: shows 委任
  d.CityAim[9] = 60;     // above 49: shows 无
  const Form shown = CityPage::Show(d, 9, game.Lists());
  EXPECT_EQ(shown.Choice("ComboBox_CityGui"), 3);
  EXPECT_EQ(shown.Choice("ComboBox_CityAim"), 50);
  EXPECT_EQ(shown.Choice("ComboBox_CityGroup"), 0);
  Form form = shown;
  // BestCity fills the form only; the values reach the document through Confirm.
  CityPage::BestCity(form);
  form.choice["ComboBox_CityGroup"] = 1;  // the corps at list position 0
  form.choice["ComboBox_CityMayor"] = 335;
  form.text["Edit_CityAAim"] = "70000";  // cut to 16 bits
  ASSERT_TRUE(CityPage::Confirm(d, 9, form, shown, game.Lists()).ok());
  EXPECT_EQ(d.CityGroup[9], 4);
  EXPECT_EQ(d.CityMayor[9], 335);
  EXPECT_EQ(d.CitySize[9], 3);
  EXPECT_EQ(d.CityPop[9], 9999);
  EXPECT_EQ(d.CityFood[9], 9999999u);
  EXPECT_EQ(d.CityGui[9], 7);   // left as shown: kept
  EXPECT_EQ(d.CityAim[9], 60);
  EXPECT_EQ(d.CityAAim[9], 70000 - 65536);
  // The stored pop of 9999 appears in the list as 999900, by the same ×100 rule.
  EXPECT_EQ(CityPage::RowOf(d, game.Lists(), 9).cells,
            (std::vector<std::string>{"9", "下坯", "巨", "曹操=1=", "曹操", "999900"}));
}

// AutoMayors ranks the officers at home in each city. City 3 keeps officer 20, who has rank 0.
// City 4 picks 60 (70 over 60), and city 5 picks the first of a tie. Cities 6 and 7 end with no
// mayor (0xFFFF).
TEST(CityPage, AutomaticGovernorsRankTheCandidatesAsTheyAreMet) {
  Game game;
  auto& d = game.Doc();
  // Every officer's home is first set to 49, so only the officers set below are at home in cities
  // 3 to 7.
  d.PrsnHomeCity.fill(49);
  auto officer = [&](size_t n, uint8_t home, uint8_t rank, uint16_t ability) {
    d.PrsnHomeCity[n] = home;
    d.PrsnDegree[n] = rank;
    d.PrsnTongshuai[n] = ability;
  };
  // City 3: a 太守 met before the ruler keeps its rank; a 都督 met after him becomes 一般.
  officer(10, 3, 2, 90);
  officer(20, 3, 0, 50);
  officer(30, 3, 1, 99);
  officer(40, 3, 4, 99);  // 在野: not a candidate
  // City 4: two 一般 officers; the stronger becomes 太守, the weaker stays 一般.
  officer(50, 4, 3, 60);
  officer(60, 4, 3, 70);
  // City 5: equal sums: the first stays the candidate.
  officer(70, 5, 3, 80);
  officer(80, 5, 3, 80);
  d.CityMayor[6] = 123;  // nobody at home in city 6
  officer(770, 7, 0, 99);  // special persons are never considered
  CityPage::AutoMayors(d);

  // In city 3, officer 30 (rank 1) comes after the rank-0 officer 20 and drops to rank 3. Officer
  // 10 (rank 2) came before and keeps its rank.
  EXPECT_EQ(d.CityMayor[3], 20);
  EXPECT_EQ(d.PrsnDegree[20], 0);
  EXPECT_EQ(d.PrsnDegree[10], 2);
  EXPECT_EQ(d.PrsnDegree[30], 3);
  EXPECT_EQ(d.PrsnDegree[40], 4);
  EXPECT_EQ(d.CityMayor[4], 60);
  EXPECT_EQ(d.PrsnDegree[60], 2);
  EXPECT_EQ(d.PrsnDegree[50], 3);
  EXPECT_EQ(d.CityMayor[5], 70);
  EXPECT_EQ(d.PrsnDegree[70], 2);
  EXPECT_EQ(d.PrsnDegree[80], 3);
  // City 6 had mayor 123, but with nobody at home there the mayor is cleared, not left as it was.
  EXPECT_EQ(d.CityMayor[6], 0xFFFF);
  EXPECT_EQ(d.CityMayor[7], 0xFFFF);
}

// Under the Scenario layout, officer 700 is not a candidate, so city 2 gets no mayor. Under Short,
// the same officer becomes its mayor.
TEST(CityPage, AScenarioOffersItsHistoricalOfficersOnly) {
  Game game;
  auto& d = game.Doc();
  d.layout = save::Layout::Scenario;
  d.PrsnHomeCity.fill(49);
  d.PrsnHomeCity[700] = 2;
  d.PrsnDegree[700] = 3;
  CityPage::AutoMayors(d);
  EXPECT_EQ(d.CityMayor[2], 0xFFFF);
  d.layout = save::Layout::Short;
  CityPage::AutoMayors(d);
  EXPECT_EQ(d.CityMayor[2], 700);
}

// ---------------------------------------------------------------------------
// Forts.

TEST(FortPage, BestThenConfirmAndTheFacilityList) {
  // FortSort 9 is out of range, so it shows as choice 0 and as "--" in the list. After Best,
  // defence and max defence become 5000. Choice 0 left as shown keeps 9.
  Game game;
  game.AddForce(0, 335, 2);
  game.Rebuild();
  auto& d = game.Doc();
  d.FortSort[11] = 9;  // beyond the facilities: "无" in the box, "--" in the list
  d.FortGroup[11] = 2;
  const Form shown = FortPage::Show(d, 11, game.Lists());
  EXPECT_EQ(shown.Choice("ComboBox_FortSort"), 0);
  EXPECT_EQ(FortPage::RowOf(d, game.Lists(), 11).cells,
            (std::vector<std::string>{"11", "广陵", "--", "曹操=1=", "0", "0"}));
  Form form = shown;
  FortPage::Best(form);
  ASSERT_TRUE(FortPage::Confirm(d, 11, form, shown, game.Lists()).ok());
  EXPECT_EQ(d.FortDef[11], 5000);
  EXPECT_EQ(d.FortMaxDef[11], 5000);
  EXPECT_EQ(d.FortSort[11], 9);  // "无" left as shown keeps the value
  form.choice["ComboBox_FortSort"] = 3;  // 城塞
  form.choice["ComboBox_FortGroup"] = 0;
  ASSERT_TRUE(FortPage::Confirm(d, 11, form, shown, game.Lists()).ok());
  // Choice 3 is stored as 2, so box positions sit one above the stored values, with position 0 as
  // the empty entry.
  EXPECT_EQ(d.FortSort[11], 2);
  // Group choice 0 is stored as 0xFF.
  EXPECT_EQ(d.FortGroup[11], 0xFF);
}

}  // namespace
}  // namespace quillmere::model
