/*
 * Tests officer editing against a synthetic save and two demo saves: status, rank and portrait
 * rules, the officer page's show-and-store round trip, the officer list's names, ages, searches
 * and bulk actions, list sorting and the soldier image picker. Most tests build a SaveBytes
 * fixture, load it into a Workspace with Loaded, change boxes through Edit, and then read the
 * stored file bytes back at fixed offsets from Officer(n). Storing compares the edited form
 * against the form as shown, so boxes left alone keep their bytes. The demo test stores every
 * officer unchanged and expects the file to come back byte for byte.
 */
#include <gtest/gtest.h>

#include "bellwort/model/city_page.h"
#include "bellwort/model/officer_list.h"
#include "bellwort/model/officer_page.h"
#include "bellwort/model/officer_rules.h"
#include "bellwort/model/soldier_image.h"
#include "fixture.h"
#include "scratch_dir.h"

namespace bellwort::test {
namespace {

using model::OfficerPage;
using model::Workspace;

// Returns the whole file image as the buffer now holds it, so each check sees every byte a store
// wrote.
std::vector<uint8_t> Bytes(const Workspace& ws) { return ws.buffer.FileBytes(); }

// Shows officer n, lets `edit` change the form, and stores it.
model::OfficerStored Edit(Workspace& ws, int n, const std::function<void(editor::Form&)>& edit) {
  const auto shown = OfficerPage::Show(ws, n).form;
  auto form = shown;
  edit(form);
  return OfficerPage::Store(ws, n, form, shown);
}

TEST(OfficerRulesTest, StatusComesFromPositionAndLifeState) {
  struct Case {
    uint32_t p, s;
    model::Status status;
  };
  // Each case is a position byte, a life-state byte and the status StatusOf must give: e.g.
  // position 0xFF with life state 0, 2 or 3 gives kNotYet, kNoStatus or kDead, while position 0
  // with state 0 gives kRuler.
  const Case cases[] = {{2, 1, model::kUnfound}, {0xFF, 0, model::kNotYet}, {0xFF, 2, model::kNoStatus},
                        {5, 2, model::kNoStatus}, {0xFF, 3, model::kDead},   {3, 2, model::kOrdinary},
                        {0, 0, model::kRuler},    {4, 1, model::kUnfound}};
  for (const auto& c : cases) EXPECT_EQ(model::StatusOf(c.p, c.s), c.status) << c.p << "," << c.s;
}

TEST(OfficerRulesTest, RanksChangeAtTheirMeritEdges) {
  // Each pair is a merit and its expected rank; each edge is tested from both sides, so 50000 is
  // rank 0 and 49999 is rank 1, down to 999 and 0 at rank 8.
  const std::pair<uint32_t, int> cases[] = {{60000, 0}, {50000, 0}, {49999, 1}, {30000, 1}, {29999, 2},
                                            {20000, 2}, {19999, 3}, {15000, 3}, {14999, 4}, {10000, 4},
                                            {9999, 5},  {6000, 5},  {5999, 6},  {3000, 6},  {2999, 7},
                                            {1000, 7},  {999, 8},   {0, 8}};
  for (const auto& [merit, rank] : cases) EXPECT_EQ(model::RankOf(merit), rank) << merit;
  EXPECT_EQ(model::MeritOfRank(0), 50000);
  EXPECT_EQ(model::MeritOfRank(7), 1000);
  // Ranks 8 and 9 both need no merit, so MeritOfRank returns 0 for each of them.
  EXPECT_EQ(model::MeritOfRank(8), 0);  // 九品官
  EXPECT_EQ(model::MeritOfRank(9), 0);  // 無
}

TEST(OfficerRulesTest, FaceCodesWithoutAPortraitShowNone) {
  // Face codes below the first gap map to the same portrait number; past a gap they map lower: 131
  // is portrait 130, and by 884 the two numbers differ by 53.
  EXPECT_EQ(model::PortraitOfFaceCode(129), 129);
  EXPECT_EQ(model::PortraitOfFaceCode(130), model::kNoPortrait);  // a left-out face number
  EXPECT_EQ(model::PortraitOfFaceCode(131), 130);
  EXPECT_EQ(model::PortraitOfFaceCode(884), 831);
  EXPECT_EQ(model::PortraitOfFaceCode(885), model::kNoPortrait);
  EXPECT_EQ(model::PortraitOfFaceCode(900), model::kNoPortrait);
  // FaceCodeOfPortrait is the inverse for portraits that exist; 832 is past the last portrait,
  // 831, so it has no face code.
  EXPECT_EQ(model::FaceCodeOfPortrait(130), 131);
  EXPECT_EQ(model::FaceCodeOfPortrait(831), 884);
  EXPECT_EQ(model::FaceCodeOfPortrait(832), std::nullopt);
}

TEST(OfficerPageTest, NumbersKeepTheirLowOrderBytes) {
  SaveBytes save;
  auto ws = Loaded(save);
  // 300 is 0x12C and 70000 is 0x11170; the one-byte box at +38 keeps only 0x2C, and the two-byte
  // merit at +33 keeps 0x1170, written low byte first as 0x70 then 0x11.
  Edit(*ws, 100, [](editor::Form& f) {
    f.text["EditM2"] = "300";
    f.text["EditA1"] = "70000";
  });
  const auto bytes = Bytes(*ws);
  EXPECT_EQ(bytes[Officer(100) + 38], 0x2C);
  EXPECT_EQ(bytes[Officer(100) + 33], 0x70);
  EXPECT_EQ(bytes[Officer(100) + 34], 0x11);
  EXPECT_EQ(bytes[Officer(100) + 35], 0x00);  // fame, the next field, untouched
}

TEST(OfficerPageTest, StoringAStatusWritesPositionAndLifeState) {
  struct Case {
    model::Status status;
    uint8_t p, s;
  };
  // Each status maps to the position byte (+19) and life-state byte (+18) it must write; kGovernor
  // writes position 2 because the officer serves in a city of corps 0, which corps 0 has in the
  // fixture.
  const Case cases[] = {{model::kUnfound, 4, 1}, {model::kDead, 0xFF, 3}, {model::kNoStatus, 3, 2},
                        {model::kNotYet, 0xFF, 0}, {model::kGovernor, 2, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    SaveBytes save;
    save.Corps(0, 0, 1, 10);
    save.U8(City(5) + 2, 0);
    // Sets up officer 100 in corps 0 and city 5. City 5's owner byte is set to corps 0 above, so
    // the home city agrees with the corps he serves.
    save.Serve(100, 0, 5, 3);  // 一般 in a city of corps 0
    auto ws = Loaded(save);
    Edit(*ws, 100, [&](editor::Form& f) { f.choice["ComboType"] = c.status; });
    EXPECT_EQ(Bytes(*ws)[Officer(100) + 19], c.p);
    EXPECT_EQ(Bytes(*ws)[Officer(100) + 18], c.s);
  }
}

TEST(OfficerPageTest, AnOfficerServesTheCorpsHoldingHisHome) {
  SaveBytes save;
  save.Corps(7, 3, 1, 20);
  save.U8(City(12) + 2, 7);  // city 12 is corps 7's; city 13 nobody's
  save.Corps(2, 1, 1, 30);
  save.U8(City(5) + 2, 2);
  save.Serve(100, 2, 5, 3);
  {
    auto ws = Loaded(save);
    // City 13 has no owner, so moving him there makes him unaffiliated (position 4). The list
    // row's status cell is refreshed too, not only the byte.
    Edit(*ws, 100, [](editor::Form& f) { f.choice["ComboSoldierHome"] = 13; });
    EXPECT_EQ(Bytes(*ws)[Officer(100) + 19], 4);  // 在野
    EXPECT_EQ(Bytes(*ws)[Officer(100) + 5], 13);
    EXPECT_EQ(ws->officerList.rows[static_cast<size_t>(ws->officerList.RowOf(100))].cells[model::kColStatus], "在野");
  }
  {
    auto ws = Loaded(save);
    // City 12 belongs to corps 7, so his corps byte (+2) follows the new home and his position
    // stays 3.
    Edit(*ws, 100, [](editor::Form& f) { f.choice["ComboSoldierHome"] = 12; });
    EXPECT_EQ(Bytes(*ws)[Officer(100) + 2], 7);
    EXPECT_EQ(Bytes(*ws)[Officer(100) + 19], 3);
  }
}

TEST(OfficerPageTest, ABoxThatIsNoNumberStopsTheStoreThere) {
  SaveBytes save;
  auto ws = Loaded(save);
  // Boxes are stored in a fixed order: birth comes before merit and is written, and the first box
  // that fails to parse ends the store, so EditM1 after it never reaches byte +37.
  const auto result = Edit(*ws, 100, [](editor::Form& f) {
    f.text["EditBirth"] = "175";  // before the merit box
    f.text["EditA1"] = "abc";
    f.text["EditM1"] = "90";  // after it
  });
  EXPECT_EQ(result.result.error, "'abc' is not a valid integer value");
  EXPECT_EQ(SaveBytes{Bytes(*ws)}.Get16(Officer(100) + 13), 175u);
  EXPECT_EQ(Bytes(*ws)[Officer(100) + 37], 0);
}

TEST(OfficerPageTest, RelativesThatAreNobodyShowNoneAndStayUnlessChanged) {
  SaveBytes save;
  // A clan head equal to the officer himself and a father number beyond the officer range both
  // show as the none item, while mother 5 shows as herself.
  save.U16(Officer(100) + 20, 100);  // heads his own clan
  save.U16(Officer(100) + 22, 900);  // a father numbered beyond every officer
  save.U16(Officer(100) + 24, 5);
  auto ws = Loaded(save);
  const auto view = OfficerPage::Show(*ws, 100);
  EXPECT_EQ(view.form.Choice("ComboFamily"), model::kNoOfficerItem);
  EXPECT_EQ(view.form.Choice("ComboFather"), model::kNoOfficerItem);
  EXPECT_EQ(view.form.Choice("ComboMonther"), 5);
  const auto before = Bytes(*ws);
  // An unchanged store keeps the odd stored values; only a box actually changed to none writes
  // 0xFFFF, and the untouched father keeps 900.
  Edit(*ws, 100, [](editor::Form&) {});
  EXPECT_EQ(Bytes(*ws), before);
  Edit(*ws, 100, [](editor::Form& f) { f.choice["ComboMonther"] = model::kNoOfficerItem; });
  EXPECT_EQ(SaveBytes{Bytes(*ws)}.Get16(Officer(100) + 24), 0xFFFFu);
  EXPECT_EQ(SaveBytes{Bytes(*ws)}.Get16(Officer(100) + 22), 900u);
}

TEST(OfficerPageTest, ASpecialPersonKeepsOnlyHisOwnFields) {
  SaveBytes save;
  // Special persons keep their face code at +7, one byte earlier than the +8 used for officer 100
  // below; code 131 shows as portrait 130.
  save.U16(Officer(770) + 7, 131);  // face code of portrait 130
  auto ws = Loaded(save);
  const auto view = OfficerPage::Show(*ws, 770);
  EXPECT_FALSE(view.serving);
  EXPECT_EQ(view.portrait, 130);
  EXPECT_EQ(view.form.Text("EditM1"), "0");
  const auto before = Bytes(*ws);
  // Some of these boxes have no field in a special person's record. After the store, only three
  // bytes may differ: +9, the birth at +12 and the entry for 770 in the kFriend table. The test
  // puts those three back and expects the rest of the file to be unchanged.
  Edit(*ws, 770, [](editor::Form& f) {
    f.text["EditM1"] = "99";  // the boxes special persons do not have
    f.text["EditA3"] = "99";
    f.text["EditSoldier1"] = "5000";
    f.choice["ComboSoldier3"] = 1;
    f.text["EditBirth"] = "170";
    f.text["EditA5"] = "77";
  });
  auto after = Bytes(*ws);
  EXPECT_EQ(after[Officer(770) + 9], 1);
  EXPECT_EQ(SaveBytes{after}.Get16(Officer(770) + 12), 170u);
  EXPECT_EQ(after[kFriend + 770], 77);
  after[Officer(770) + 9] = before[Officer(770) + 9];
  after[Officer(770) + 12] = before[Officer(770) + 12];
  after[kFriend + 770] = before[kFriend + 770];
  EXPECT_EQ(after, before);
}

TEST(OfficerPageTest, APortraitChosenIsStoredAsItsFaceCode) {
  SaveBytes save;
  // Face code 130 has no portrait, so the page shows -1 and the box reads 65535; storing it
  // unchanged must keep 130 rather than write 65535 back.
  save.U16(Officer(100) + 8, 130);  // no portrait
  auto ws = Loaded(save);
  const auto view = OfficerPage::Show(*ws, 100);
  EXPECT_EQ(view.portrait, -1);
  EXPECT_EQ(view.form.Text("EditFace"), "65535");
  Edit(*ws, 100, [](editor::Form&) {});
  EXPECT_EQ(SaveBytes{Bytes(*ws)}.Get16(Officer(100) + 8), 130u);
  // Typing portrait 130 stores its face code, 131, through FaceCodeOfPortrait.
  Edit(*ws, 100, [](editor::Form& f) { f.text["EditFace"] = "130"; });
  EXPECT_EQ(SaveBytes{Bytes(*ws)}.Get16(Officer(100) + 8), 131u);
}

TEST(OfficerPageTest, NewOfficersKeepTheirPersonalityInTheirOwnBytes) {
  SaveBytes save;
  save.Name(650, "Li", "Jing");
  // Officer 650 keeps this choice at +96, while historical officer 100 keeps it at +50; each shows
  // the value from his own byte.
  save.U8(Officer(650) + 96, 2);
  save.U8(Officer(100) + 50, 3);  // a historical officer's employment preference
  auto ws = Loaded(save);
  EXPECT_EQ(OfficerPage::Show(*ws, 650).form.Choice("ComboKing1"), 2);
  EXPECT_EQ(OfficerPage::Show(*ws, 100).form.Choice("ComboKing1"), 3);
  Edit(*ws, 650, [](editor::Form& f) {
    // The last item, 無, is written as 0xFF. ComboKing2 for this officer lands at +95.
    f.choice["ComboKing1"] = 6;  // 無
    f.choice["ComboKing2"] = 1;
  });
  EXPECT_EQ(Bytes(*ws)[Officer(650) + 96], 0xFF);
  EXPECT_EQ(Bytes(*ws)[Officer(650) + 95], 1);
}

TEST(OfficerListTest, NamesComeFromTheSaveForNewOfficers) {
  SaveBytes save;
  save.Name(650, "Li", "Jing");
  // Officer 650 has a full name and is listed; 651 has no name and 652 has an empty first part, so
  // neither gets a list row. Both still get an item in the officer choice lists.
  save.Name(652, "", "Nobody");
  auto ws = Loaded(save);
  EXPECT_GE(ws->officerList.RowOf(650), 0);
  EXPECT_LT(ws->officerList.RowOf(651), 0);
  EXPECT_LT(ws->officerList.RowOf(652), 0);
  // Items read "number.name". An unlisted officer's item uses the fallback text after his number,
  // and the list with a none choice ends in 無.
  EXPECT_EQ(ws->names.OfficerItems()[650], "650.LiJing");
  EXPECT_EQ(ws->names.OfficerItems()[652], "652.號武將");
  EXPECT_EQ(ws->names.OfficerItemsWithNone().back(), "無");
}

TEST(OfficerListTest, AgesAreCountedFromTheStartYear) {
  SaveBytes save;
  // Only kStartYear counts toward ages: 210 minus officer 5's birth year of 180 gives 30, and the
  // 150 at offset 18 plays no part.
  save.U16(18, 150);  // the other year in the header
  save.U16(kStartYear, 210);
  auto ws = Loaded(save);
  EXPECT_EQ(ws->officerList.rows[static_cast<size_t>(ws->officerList.RowOf(5))].cells[model::kColAge], "30");
}

TEST(OfficerListTest, SearchesSayWhatTheyDidNotFind) {
  SaveBytes save;
  auto ws = Loaded(save);
  struct Case {
    std::string input;
    int row;
    std::string message;
  };
  // An empty box finds nothing and says nothing. 832 and -1 are outside the officer numbers. 655
  // is a number in range that the list does not show. Text that is not a number gives the parser's
  // message.
  const Case byNumber[] = {{"", -1, ""},
                           {"12", ws->officerList.RowOf(12), ""},
                           {"832", -1, "不合法武將編號 ( 832 )"},
                           {"-1", -1, "不合法武將編號 ( -1 )"},
                           {"655", -1, "找不到武將編號 ( 655 )"},
                           {"x1", -1, "'x1' is not a valid integer value"}};
  for (const auto& c : byNumber) {
    const auto found = model::SearchByNumber(*ws, c.input);
    EXPECT_EQ(found.row, c.row) << c.input;
    EXPECT_EQ(found.message, c.message) << c.input;
  }
  // A name search returns the first row containing the text in the list's current row order, not
  // in officer-number order.
  EXPECT_EQ(model::SearchByName(*ws, "曹").row, ws->officerList.RowOf(319));  // 曹宇, the first 曹 in number order
  EXPECT_EQ(model::SearchByName(*ws, "曹操").row, ws->officerList.RowOf(335));
  EXPECT_EQ(model::SearchByName(*ws, "某").message, "找不到武將 <某>");
  // In the list's current order.
  model::SortByClick(ws->officerList, ws->sort, model::kColNumber, model::OfficerColumnNumeric);
  model::SortByClick(ws->officerList, ws->sort, model::kColNumber, model::OfficerColumnNumeric);
  EXPECT_EQ(model::SearchByName(*ws, "曹").row, ws->officerList.RowOf(343));  // 曹熊, the last in number order
}

TEST(OfficerListTest, ActivatingMakesOfficersFreeAndOfAge) {
  SaveBytes save;
  for (int n : {100, 101}) {
    save.U8(Officer(n) + 19, 0xFF);
    save.U8(Officer(n) + 18, 0);  // 未登場
  }
  // Officer 100 would be 10 in year 200. Activation raises him to 18 by moving his birth to 182
  // (200 - 18). Officer 101, already 20, keeps a birth of 180.
  save.U16(Officer(100) + 13, 190);  // aged 10 in 200
  save.U8(Officer(102) + 19, 0xFF);
  save.U8(Officer(102) + 18, 3);  // 死亡
  save.U8(Officer(770) + 14, 0);
  auto ws = Loaded(save);
  // Only the two officers that have not yet appeared are counted; dead officer 102 is left for the
  // second call, and the message reports the count of 2.
  EXPECT_EQ(model::ActivateOfficers(*ws, "未登場"), "已設定未登場武將(2)個為在野>");
  SaveBytes after{Bytes(*ws)};
  EXPECT_EQ(after.Get8(Officer(100) + 19), 4u);
  EXPECT_EQ(after.Get8(Officer(100) + 18), 2u);
  EXPECT_EQ(after.Get16(Officer(100) + 13), 182u);
  EXPECT_EQ(after.Get16(Officer(100) + 15), 288u);
  EXPECT_EQ(after.Get16(Officer(101) + 13), 180u);  // aged 20: his birth stays
  EXPECT_EQ(ws->officerList.rows[static_cast<size_t>(ws->officerList.RowOf(100))].cells[model::kColAge], "18");
  // Dead officers are placed in the city selected in the city list. Here that is city 9, so +5 and
  // the two-byte +3 become 9, and the city row's free-officer count shows 1.
  ws->cityList.Select(ws->cityList.RowOf(9));
  EXPECT_EQ(model::ActivateOfficers(*ws, "死亡"), "已設定死亡武將(1)個, 到城市<下邳>");
  after = SaveBytes{Bytes(*ws)};
  EXPECT_EQ(after.Get8(Officer(102) + 5), 9u);
  EXPECT_EQ(after.Get16(Officer(102) + 3), 9u);
  EXPECT_EQ(ws->cityList.rows[9].cells[model::kCityColFree], "1");
}

TEST(OfficerListTest, LifespansNeedANumberFromOneToAThousand) {
  SaveBytes save;
  auto ws = Loaded(save);
  const auto before = Bytes(*ws);
  // An empty box does nothing and returns no message. 0, 1001 and text are refused with the input
  // echoed. Only 1 to 1000 is accepted.
  EXPECT_EQ(model::SetLifespans(*ws, ""), "");
  EXPECT_EQ(model::SetLifespans(*ws, "0"), "不合法輸入歲數 ( 0 )");
  EXPECT_EQ(model::SetLifespans(*ws, "1001"), "不合法輸入歲數 ( 1001 )");
  EXPECT_EQ(model::SetLifespans(*ws, "abc"), "不合法輸入歲數 ( abc )");
  // All 650 regular officers get the lifespan; records 760 up to 832, the special persons, are
  // then checked to be byte for byte as before.
  EXPECT_EQ(model::SetLifespans(*ws, "70"), "已設定所有武將(650)歲數");
  EXPECT_EQ(SaveBytes{Bytes(*ws)}.Get16(Officer(7) + 15), 250u);
  // Special persons have no death year: their records stay as they were.
  const auto after = Bytes(*ws);
  EXPECT_TRUE(std::equal(after.begin() + Officer(760), after.begin() + Officer(832), before.begin() + Officer(760)));
}

TEST(ListSortTest, OneStateForEveryListAndColumnsByTheirKind) {
  model::ListModel list;
  // Three rows whose second cell sorts differently as numbers (9 < 10 < 100) and as text ("10" <
  // "100" < "9").
  for (const auto& [record, cells] : std::vector<std::pair<int, std::vector<std::string>>>{
           {0, {"000", "9"}}, {1, {"001", "10"}}, {2, {"002", "100"}}})
    list.rows.push_back({record, cells});
  model::SortState state;
  auto order = [&] {
    std::vector<int> records;
    for (const auto& r : list.rows) records.push_back(r.record);
    return records;
  };
  // The first click on a column sorts ascending and the second descending. The third click on the
  // same column flips back to ascending, here with text comparison.
  model::SortByClick(list, state, 1, [](int) { return true; });
  EXPECT_EQ(order(), (std::vector<int>{0, 1, 2}));
  model::SortByClick(list, state, 1, [](int) { return true; });
  EXPECT_EQ(order(), (std::vector<int>{2, 1, 0}));
  model::SortByClick(list, state, 1, [](int) { return false; });  // as text: "10" < "100" < "9"
  EXPECT_EQ(order(), (std::vector<int>{1, 2, 0}));
  // Another list clicked on the same column continues the same state.
  model::ListModel other = list;
  model::SortByClick(other, state, 1, [](int) { return false; });
  EXPECT_TRUE(state.descending);
  EXPECT_EQ(other.selected, 0);
}

TEST(SoldierImagePickerTest, PagesGoRoundTheEightHundredAndThirtyTwoPortraits) {
  // Pages hold 20 portraits starting at a multiple of 20. An unparsable or out-of-range current
  // value such as 65535 opens at page 0.
  model::SoldierImagePicker none("65535");
  EXPECT_EQ(none.First(), 0);
  model::SoldierImagePicker picker("5");
  EXPECT_EQ(picker.First(), 0);
  // Going back from page 0 wraps to the last page, 820. It has only 12 portraits, 820 to 831, so
  // cell 12 is empty and Next wraps back to 0.
  picker.Previous();
  EXPECT_EQ(picker.First(), 820);
  EXPECT_EQ(picker.Label(), "顯示 820 至 832 號圖像");
  EXPECT_EQ(picker.CellPortrait(11), 831);
  EXPECT_EQ(picker.CellPortrait(12), std::nullopt);
  picker.Next();
  EXPECT_EQ(picker.First(), 0);
  EXPECT_EQ(picker.Label(), "顯示 0 至 20 號圖像");
  // 447 opens the page starting at 440; choosing cell 3 gives portrait 443, returned as text for
  // the box.
  model::SoldierImagePicker middle("447");
  EXPECT_EQ(middle.First(), 440);
  middle.Choose(3);
  EXPECT_EQ(middle.Chosen(), "443");
}

TEST(DemoSaveTest, EveryOfficerStoredUntouchedKeepsTheFileAndReadsNothingOutside) {
  test_support::ScratchDir dir("bellwort_demo");
  for (const char* name : {"Save003.s10", "Save005.s10"}) {
    SCOPED_TRACE(name);
    const auto file = DemoSave(dir.Path().string(), name);
    model::Workspace ws;
    ASSERT_EQ(ws.buffer.Take(file), formats::save::TakeError::kNone);
    ws.Rebuild();
    // Every officer, including the special persons, is shown and stored unchanged through both the
    // officer form and the troops form, on the same workspace in turn.
    for (int n = 0; n < model::kOfficerCount; ++n) {
      const auto shown = OfficerPage::Show(ws, n).form;
      OfficerPage::Store(ws, n, shown, shown);
      OfficerPage::StoreTroops(ws, n, shown, shown);
    }
    // The file must be unchanged, and the buffer's stray-access count must stay 0, so no show or
    // store touched bytes outside the fields it knows.
    EXPECT_EQ(ws.buffer.FileBytes(), file);
    EXPECT_EQ(ws.buffer.StrayAccesses(), 0u);
  }
}

}  // namespace
}  // namespace bellwort::test
