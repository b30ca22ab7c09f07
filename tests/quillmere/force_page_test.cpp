// The forces and corps page: creating, recolouring, exchanging and deleting
// forces and corps, diplomacy, and the refusals that leave the game as it was.
#include "quillmere/model/force_page.h"

#include <gtest/gtest.h>

#include "formats/bytes.h"
#include "game.h"

namespace quillmere::model {
namespace {

namespace save = formats::save;
using editor::Form;
using editor::kNoOfficerEntry;
using testing::Game;

// Officer numbers used as rulers; the first test shows that a force is listed under its ruler's
// name, so these two names appear as force names throughout.
constexpr int kCaoCao = 335, kYuanShao = 17;

// Builds the one-notice vector that a refusal's notices are compared against.
std::vector<Notice> One(const char* text, const char* caption) { return {Notice{text, caption}}; }

// Each helper passes the game's document, page state and lists to the static ForcePage calls. The
// page state stores list positions, not slots, so tests pick forces and corps through PositionOf.
class ForcePageTest : public ::testing::Test {
 protected:
  save::SaveDocument& Doc() { return game_.Doc(); }
  Form ShowForce() { return ForcePage::ShowForce(Doc(), game_.pages, game_.Lists()); }
  Form ShowCorps() { return ForcePage::ShowCorps(Doc(), game_.pages, game_.Lists()); }
  // Confirms and then does what the window does: rebuild the lists, follow the force.
  ActionResult ConfirmForce(const Form& form, const Form& shown) {
    // ConfirmForce may set follow to the slot the page should show next. Rebuild runs before
    // FollowForce so that slot is looked up in a list that already holds a new or recoloured
    // force.
    int follow = -1;
    auto result = ForcePage::ConfirmForce(Doc(), game_.pages, form, shown, game_.Lists(), &follow);
    game_.Rebuild();
    ForcePage::FollowForce(game_.pages, game_.forces, follow);
    return result;
  }
  ActionResult ConfirmCorps(const Form& form, const Form& shown) {
    int follow = -1;
    // The same order as for forces: the corps list is rebuilt first, then the page moves to the
    // corps that ConfirmCorps named.
    auto result = ForcePage::ConfirmCorps(Doc(), game_.pages, form, shown, game_.Lists(), &follow);
    game_.Rebuild();
    ForcePage::FollowCorps(game_.pages, game_.corps, follow);
    return result;
  }
  void ChooseForce(int slot) { game_.pages.CurForce = game_.forces.PositionOf(slot); }
  // The position one past the last force is the "新建" entry, as the first test checks with
  // ForceEntries.
  void ChooseNewForce() { game_.pages.CurForce = game_.forces.Count(); }
  void ChooseCorps(int slot) { game_.pages.CurGroup = game_.corps.PositionOf(slot); }

  Game game_;
};

TEST_F(ForcePageTest, ForcesAreTheUsedSlotsAndReadTheirRowsFromTheFile) {
  // Bytes at the offsets of the short layout: slots 0 and 2 used, slot 1 free.
  constexpr size_t kForces = 1024, kForceStride = 66, kCorps = 4324, kCorpsStride = 11;
  // A zeroed image of the short save size. Only the bytes set below differ from zero, so the
  // loader sees only what this test writes.
  std::vector<uint8_t> bytes(save::kShortSaveSize, 0);
  // The byte at offset 6 of each force row is set to 0 for slots 0 and 2 and to 0xFF for the rest.
  // This matches ForceUsed, where 0 means in use.
  for (size_t s = 0; s < save::kForceCount; ++s) bytes[kForces + s * kForceStride + 6] = s == 0 || s == 2 ? 0 : 0xFF;
  // Every corps row first gets 0xFF as its force, so no corps exists until the lambda writes one.
  for (size_t g = 0; g < save::kGroupCount; ++g) bytes[kCorps + g * kCorpsStride + 1] = 0xFF;
  // Writes one corps row: its force, order 1 (a force's first corps) and a little-endian 16-bit
  // leader.
  auto corps = [&](size_t g, uint8_t force, uint16_t leader) {
    bytes[kCorps + g * kCorpsStride + 1] = force;
    bytes[kCorps + g * kCorpsStride + 2] = 1;
    formats::StoreLE<uint16_t>(&bytes[kCorps + g * kCorpsStride + 3], leader);
  };
  corps(0, 0, kCaoCao);
  corps(1, 2, kYuanShao);
  bytes[kForces + 2 * kForceStride + 15 + 0] = 77;  // slot 2's friendship towards slot 0
  // The byte at offset 15+2 is slot 2's friendship towards itself. It shows up as "袁绍(5)" below.
  bytes[kForces + 2 * kForceStride + 15 + 2] = 5;
  ASSERT_TRUE(save::LoadDocumentFromBytes(Doc(), bytes, save::FileKind::Save));
  game_.Rebuild();

  // Free slot 1 is skipped, so the list holds two forces, each named after the leader of its first
  // corps.
  EXPECT_EQ(game_.forces.names, (std::vector<std::string>{"曹操", "袁绍"}));
  EXPECT_EQ(ForcePage::ForceEntries(game_.forces).back(), kNewEntry);
  // Position 1 in the list is slot 2, because slot 1 is free.
  game_.pages.CurForce = 1;
  const Form shown = ShowForce();
  // Colour entries are offset by one: entry n+1 names slot n, so slot 2 shows "02". Entry 0 means
  // no colour.
  EXPECT_EQ(ForcePage::ColourNames()[static_cast<size_t>(shown.Choice("ComboBox_ForceColor"))], "02");
  // One entry per force, each giving the current force's friendship towards it. Slot 2's row gives
  // 77 towards slot 0 and 5 towards itself.
  EXPECT_EQ(ForcePage::RelationEntries(Doc(), game_.pages, game_.forces),
            (std::vector<std::string>{"曹操(77)", "袁绍(5)"}));
}

TEST_F(ForcePageTest, ANewForceTakesItsColourSlotAndTheFirstFreeCorps) {
  game_.AddForce(0, kCaoCao, 0);
  // Corps 0 and 1 are taken, so corps 2 is the first free one the new force must take.
  game_.AddCorps(1, 0, 2, 40);
  game_.Rebuild();
  ChooseNewForce();
  const Form shown = ShowForce();
  Form form = shown;
  // The ruler box's entry equals the officer number here, as the stored GroupLeader of 100 shows.
  form.choice["ComboBox_ForceKing"] = 100;
  form.choice["ComboBox_ForceColor"] = 8;  // "07"
  // Entry 2 is stored as ForceDegree 1, as checked below.
  form.choice["ComboBox_ForceDegree"] = 2;  // 王
  ASSERT_TRUE(ConfirmForce(form, shown).ok());

  auto& d = Doc();
  // Colour entry 8 puts the force in slot 7. Its id equals its slot, and it starts with no
  // overlord.
  EXPECT_EQ(d.ForceUsed[7], 0);
  EXPECT_EQ(d.ForceId[7], 7);
  EXPECT_EQ(d.ForceDegree[7], 1);
  EXPECT_EQ(d.ForceHost[7], 0xFF);
  // The new force's corps is the first free one (2), with order 1 and no policy. Its ruler joins
  // it as 君主.
  EXPECT_EQ(d.GroupForce[2], 7);
  EXPECT_EQ(d.GroupOrder[2], 1);
  EXPECT_EQ(d.GroupLeader[2], 100);
  EXPECT_EQ(d.GroupGuide[2], 0xFF);
  EXPECT_EQ(d.PrsnGroup[100], 2);
  EXPECT_EQ(d.PrsnDegree[100], 0);  // 君主
  EXPECT_EQ(game_.pages.CurForce, game_.forces.PositionOf(7));  // the page shows the new force
  EXPECT_EQ(d.OutCastLeader[100], -1);  // settled: no field-army record
}

TEST_F(ForcePageTest, RefusalsLeaveTheGameAsItWas) {
  struct Case {
    const char* what;
    bool newForce;
    int king, colour;
    Notice expected;
  } cases[] = {
      {"a colour a corps uses", true, 100, 6, {kColourInUse, kColourInUseCaption}},
      {"a colour a force without corps uses", true, 100, 7, {kColourInUse, kColourInUseCaption}},
      {"recolouring onto a used colour", false, -1, 7, {kColourInUse, kColourInUseCaption}},
      {"no colour", true, 100, 0, {kNewForceNeedsColour, ""}},
      {"no ruler", true, -1, 9, {kNewForceNeedsRuler, ""}},
      {"ruler 无", true, kNoOfficerEntry, 9, {kNewForceNeedsRuler, ""}},
  };
  game_.AddForce(0, kCaoCao, 0);
  // Colour entry 6 (slot 5) is in use only through this corps, and entry 7 (slot 6) only through
  // ForceUsed. Both must be refused.
  game_.AddCorps(3, 5, 2, 41);       // a corps naming slot 5, whose force record is free
  Doc().ForceUsed[6] = 0;            // a force without any corps
  game_.Rebuild();
  for (const auto& c : cases) {
    if (c.newForce)
      ChooseNewForce();
    else
      ChooseForce(0);
    const Form shown = ShowForce();
    Form form = shown;
    form.choice["ComboBox_ForceKing"] = c.king;
    form.choice["ComboBox_ForceColor"] = c.colour;
    // Comparing rendered bytes before and after checks that a refusal leaves every stored field as
    // it was, not only the fields the test looks at.
    const auto before = game_.Render();
    const auto result = ConfirmForce(form, shown);
    // A refusal reports exactly one notice, and the confirm still returns with the notices rather
    // than an error.
    EXPECT_EQ(result.notices, std::vector<Notice>{c.expected}) << c.what;
    EXPECT_EQ(game_.Render(), before) << c.what;
  }
}

TEST_F(ForcePageTest, WithoutAFreeCorpsSlotNoForceIsCreated) {
  // Forces 0..49, each with corps g led by officer g, fill every corps slot.
  for (int g = 0; g < 50; ++g) game_.AddForce(g, g, g);
  Doc().ForceUsed[49] = 0xFF;  // a free colour, but every corps slot is taken
  // Corps 49 is handed to force 0 as a second corps, so slot 49 is free as a colour while no corps
  // slot is free.
  Doc().GroupForce[49] = 0;
  Doc().GroupOrder[49] = 2;
  game_.Rebuild();
  ChooseNewForce();
  const Form shown = ShowForce();
  Form form = shown;
  form.choice["ComboBox_ForceKing"] = 100;
  form.choice["ComboBox_ForceColor"] = 50;  // "49"
  const auto before = game_.Render();
  // The missing corps slot is reported even though colour and ruler are both valid, and nothing is
  // written.
  EXPECT_EQ(ConfirmForce(form, shown).notices, One(kNoFreeCorps, ""));
  EXPECT_EQ(game_.Render(), before);
}

// An exchange swaps the two forces' attributes and their corps. Each force's row moves with it,
// and inside the moved rows the columns for the two forces swap too. Rows of other forces keep
// their columns.
TEST_F(ForcePageTest, ExchangingSwapsTheTwoForcesAndLeavesTheOthersViews) {
  game_.AddForce(3, 10, 0);
  game_.AddForce(8, 20, 1);
  game_.AddForce(10, 30, 2);
  auto& d = Doc();
  d.ForceDegree[3] = 1;
  d.ForceDegree[8] = 6;
  d.ForceName[3] = 0;
  d.ForceName[8] = 2;
  // Distinct values in each of the four cells show where each one ends up: force 3's new row is
  // old row 8 with the 3 and 8 columns swapped.
  d.ForceRelation[3][8] = 11;
  d.ForceRelation[8][3] = 22;
  d.ForceRelation[3][3] = 33;
  d.ForceRelation[8][8] = 44;
  d.ForceRelation[10][3] = 55;
  d.ForceRelation[10][8] = 66;
  save::SetAlly(d.ForceAlly[3], 8, true);
  save::SetAlly(d.ForceAlly[8], 3, true);
  save::SetAlly(d.ForceAlly[3], 3, true);
  save::SetAlly(d.ForceAlly[10], 3, true);
  game_.Rebuild();
  Form form;
  // Both boxes take list positions, not slots.
  form.choice["ComboBox_Force1"] = game_.forces.PositionOf(3);
  form.choice["ComboBox_Force2"] = game_.forces.PositionOf(8);
  ASSERT_TRUE(ForcePage::Exchange(d, form, game_.forces).ok());

  EXPECT_EQ(d.ForceDegree[3], 6);
  EXPECT_EQ(d.ForceDegree[8], 1);
  EXPECT_EQ(d.ForceName[3], 2);
  // The corps follow the swap: corps 0 (force 3's) now names 8, and force 10's corps is left
  // alone.
  EXPECT_EQ(d.GroupForce[0], 8);
  EXPECT_EQ(d.GroupForce[1], 3);
  EXPECT_EQ(d.GroupForce[2], 10);
  // Each force's view of itself and of the other went with it.
  EXPECT_EQ(d.ForceRelation[3][3], 44);
  EXPECT_EQ(d.ForceRelation[3][8], 22);
  EXPECT_EQ(d.ForceRelation[8][8], 33);
  EXPECT_EQ(d.ForceRelation[8][3], 11);
  EXPECT_TRUE(save::IsAlly(d.ForceAlly[3], 8) && save::IsAlly(d.ForceAlly[8], 3));
  // Old ally bits: row 3 held {3,8}, row 8 held {3}. After the swap, row 8 holds {8,3} and row 3
  // holds only {8}.
  EXPECT_TRUE(save::IsAlly(d.ForceAlly[8], 8) && !save::IsAlly(d.ForceAlly[3], 3));
  // A third force's views stay where they were.
  EXPECT_EQ(d.ForceRelation[10][3], 55);
  EXPECT_EQ(d.ForceRelation[10][8], 66);
  EXPECT_TRUE(save::IsAlly(d.ForceAlly[10], 3) && !save::IsAlly(d.ForceAlly[10], 8));
}

TEST_F(ForcePageTest, ExchangeNeedsTwoDifferentForces) {
  game_.AddForce(3, 10, 0);
  game_.AddForce(8, 20, 1);
  game_.Rebuild();
  // Both kinds of refusal are tried: one of the two boxes empty (-1), or the same force chosen
  // twice.
  for (auto [first, second] : {std::pair{-1, 1}, std::pair{0, -1}, std::pair{1, 1}}) {
    Form form;
    form.choice["ComboBox_Force1"] = first;
    form.choice["ComboBox_Force2"] = second;
    const auto before = game_.Render();
    EXPECT_EQ(ForcePage::Exchange(Doc(), form, game_.forces).notices,
              One(kChooseTwoForces, kExchangeCaption));
    EXPECT_EQ(game_.Render(), before);
  }
}

TEST_F(ForcePageTest, RecolouringMovesTheForceAndTheListFollowsIt) {
  game_.AddForce(3, 10, 0);
  game_.AddForce(8, 20, 1);
  game_.Rebuild();
  ChooseForce(3);
  const Form shown = ShowForce();
  Form form = shown;
  // Entry 13 names slot 12, because colour entries are one above their slot.
  form.choice["ComboBox_ForceColor"] = 13;  // "12"
  ASSERT_TRUE(ConfirmForce(form, shown).ok());
  // A recolour moves the force record from slot 3 to slot 12, and its corps follow it.
  EXPECT_EQ(Doc().ForceUsed[3], 0xFF);
  EXPECT_EQ(Doc().ForceUsed[12], 0);
  EXPECT_EQ(Doc().GroupForce[0], 12);
  // FollowForce moved the page to the force's new slot.
  EXPECT_EQ(ForcePage::CurrentForce(game_.pages, game_.forces), 12);
}

TEST_F(ForcePageTest, AllAlliesSetsEveryBitOnBothSidesAndAllFriendsEveryFriendship) {
  game_.AddForce(4, 10, 0);
  game_.Rebuild();
  ChooseForce(4);
  // AllyWithAll sets the current force's row for every slot, and its bit in every other row.
  ASSERT_TRUE(ForcePage::AllyWithAll(Doc(), game_.pages, game_.forces));
  for (size_t n = 0; n < save::kForceCount; ++n) {
    EXPECT_TRUE(save::IsAlly(Doc().ForceAlly[4], n)) << n;  // its own bit too
    EXPECT_TRUE(save::IsAlly(Doc().ForceAlly[n], 4)) << n;  // free slots too
  }
  // Only bits 48 and 49 are set in byte 6.
  EXPECT_EQ(Doc().ForceAlly[4][6], 0x03);  // bits 50..55 are no force
  ASSERT_TRUE(ForcePage::BestFriendships(Doc(), game_.pages, game_.forces));
  // BestFriendships writes 255 into every cell of the current force's row, free slots included.
  for (size_t n = 0; n < save::kForceCount; ++n) EXPECT_EQ(Doc().ForceRelation[4][n], 255);
  const auto entries = ForcePage::RelationEntries(Doc(), game_.pages, game_.forces);
  // The only force's entry shows its friendship to itself and the 同盟 marker, because its own ally
  // bit is set.
  EXPECT_EQ(entries, std::vector<std::string>{std::string(game_.names.Name(10)) + "(255)=同盟="});

  // On "新建" there is no force to act for.
  ChooseNewForce();
  const auto before = game_.Render();
  // Both calls return false on "新建" and write nothing.
  EXPECT_FALSE(ForcePage::AllyWithAll(Doc(), game_.pages, game_.forces));
  EXPECT_FALSE(ForcePage::BestFriendships(Doc(), game_.pages, game_.forces));
  EXPECT_EQ(game_.Render(), before);
}

TEST_F(ForcePageTest, ARelationIsSetOneWayAndAnAllianceBothWays) {
  game_.AddForce(1, 10, 0);
  game_.AddForce(5, 20, 1);
  game_.Rebuild();
  ChooseForce(1);
  // CurRelation is the list position of the force the relation is towards.
  game_.pages.CurRelation = game_.forces.PositionOf(5);
  Form form = ForcePage::ShowRelation(Doc(), game_.pages, game_.forces);
  // The text is cut to one byte: 300 − 256 = 44.
  form.text["Edit_ForceRelation"] = "300";  // cut to the byte: 44
  form.check["CB_Ally"] = editor::Tri::Checked;
  ASSERT_TRUE(ForcePage::SetRelation(Doc(), game_.pages, form, game_.forces).ok());
  // The number is stored only in the current force's row; the other direction stays 0.
  EXPECT_EQ(Doc().ForceRelation[1][5], 44);
  EXPECT_EQ(Doc().ForceRelation[5][1], 0);
  // The alliance is written into both forces' rows.
  EXPECT_TRUE(save::IsAlly(Doc().ForceAlly[1], 5) && save::IsAlly(Doc().ForceAlly[5], 1));
  form.text["Edit_ForceRelation"] = "x";
  // Text that is not an integer returns an error rather than a notice.
  EXPECT_EQ(ForcePage::SetRelation(Doc(), game_.pages, form, game_.forces).error, editor::NotAnInteger("x"));
  // An empty box keeps the stored friendship, while the unchecked box clears the alliance on both
  // sides.
  form.text["Edit_ForceRelation"] = "";
  form.check["CB_Ally"] = editor::Tri::Unchecked;
  ASSERT_TRUE(ForcePage::SetRelation(Doc(), game_.pages, form, game_.forces).ok());
  EXPECT_EQ(Doc().ForceRelation[1][5], 44);
  EXPECT_FALSE(save::IsAlly(Doc().ForceAlly[1], 5) || save::IsAlly(Doc().ForceAlly[5], 1));
}

TEST_F(ForcePageTest, ANewRulerTakesTheFirstCorpsWhateverTheOldRulersCorpsNumberSays) {
  game_.AddForce(0, kCaoCao, 0);
  game_.AddForce(1, kYuanShao, 7);
  // Officer 335's corps number points at force 1's corps 7. The new ruler must still take corps 0,
  // the force's order-1 corps.
  Doc().PrsnGroup[kCaoCao] = 7;  // a corps number that is not his
  game_.Rebuild();
  ChooseForce(0);
  const Form shown = ShowForce();
  Form form = shown;
  form.choice["ComboBox_ForceKing"] = 100;
  ASSERT_TRUE(ConfirmForce(form, shown).ok());
  EXPECT_EQ(Doc().GroupLeader[0], 100);
  // Yuan Shao keeps corps 7.
  EXPECT_EQ(Doc().GroupLeader[7], kYuanShao);
  // The old ruler stays in his corps as an ordinary officer.
  EXPECT_EQ(Doc().PrsnDegree[kCaoCao], 3);  // 一般
  EXPECT_EQ(Doc().PrsnGroup[100], 0);
  EXPECT_EQ(Doc().PrsnDegree[100], 0);
}

TEST_F(ForcePageTest, SettlingClearsTheFieldArmyOnlyOfAForceThatWandered) {
  // Each case starts from a force in slot 2 whose ruler 400 leads a field army in city 12. Only
  // turning a wandering force into a settled one clears that field army.
  struct Case {
    const char* what;
    uint8_t wandering;
    int chosen;  // 0 "否", 1 "是"
    int16_t leaderAfter;
    uint8_t cityAfter;
  } cases[] = {
      {"a wandering force settles", 1, 0, -1, 0xFF},
      {"a settled ruler leading a field army", 0, 0, 400, 12},
      {"a settled force starts wandering", 0, 1, 400, 12},
  };
  for (const auto& c : cases) {
    // A separate game per case, so no case sees the writes of another.
    Game game;
    game.AddForce(2, 400, 0);
    game.Doc().ForceOutCast[2] = c.wandering;
    game.FieldArmy(400);
    game.Doc().OutCastCity[400] = 12;
    game.Rebuild();
    game.pages.CurForce = 0;
    const Form shown = ForcePage::ShowForce(game.Doc(), game.pages, game.Lists());
    // City 12 is shown as entry 13: the location entries are one above the city number.
    EXPECT_EQ(shown.Choice("ComboBox_OutCastCity"), 13) << c.what;
    Form form = shown;
    form.choice["ComboBox_ForceOutCast"] = c.chosen;
    int follow = -1;
    ASSERT_TRUE(ForcePage::ConfirmForce(game.Doc(), game.pages, form, shown, game.Lists(), &follow).ok()) << c.what;
    EXPECT_EQ(game.Doc().ForceOutCast[2], c.chosen) << c.what;
    EXPECT_EQ(game.Doc().OutCastLeader[400], c.leaderAfter) << c.what;
    EXPECT_EQ(game.Doc().OutCastCity[400], c.cityAfter) << c.what;
  }
}

TEST_F(ForcePageTest, AnOverlordInAFreeSlotShowsNoneAndStaysAsItWas) {
  game_.AddForce(0, kCaoCao, 0);
  game_.AddForce(2, kYuanShao, 1);
  // Slot 1 is free, so the host box cannot name it and shows "无".
  Doc().ForceHost[0] = 1;  // a free slot: its neighbour must not stand in for it
  game_.Rebuild();
  ChooseForce(0);
  const Form shown = ShowForce();
  EXPECT_EQ(shown.Choice("ComboBox_ForceHost"), 0);  // "无"
  // Confirming the form exactly as shown leaves the unlisted overlord stored.
  ASSERT_TRUE(ConfirmForce(shown, shown).ok());
  EXPECT_EQ(Doc().ForceHost[0], 1);
  Form form = shown;
  // Host entries are one above list positions, with entry 0 being "无".
  form.choice["ComboBox_ForceHost"] = 1 + game_.forces.PositionOf(2);
  ASSERT_TRUE(ConfirmForce(form, shown).ok());
  EXPECT_EQ(Doc().ForceHost[0], 2);
}

TEST_F(ForcePageTest, DeletingAForceFreesEverythingItHeld) {
  // Force 0 holds corps 0 and 4, cities 5 and 6, fort 8, a field army, officers in both corps, and
  // the service of force 2 as its overlord.
  game_.AddForce(0, kCaoCao, 0);
  game_.AddCorps(4, 0, 2, 41);
  game_.AddForce(2, kYuanShao, 1);
  auto& d = Doc();
  d.ForceOutCast[0] = 1;
  game_.FieldArmy(kCaoCao);
  d.OutCastCity[kCaoCao] = 3;
  d.ForceHost[2] = 0;  // serves the force that goes
  d.CityGroup[5] = 0;
  d.CityGroup[6] = 4;
  d.FortGroup[8] = 4;
  game_.Serve(50, 4);
  game_.Rebuild();
  ChooseForce(0);
  const Form shown = ShowForce();
  Form form = shown;
  // Choosing no ruler for an existing force deletes it.
  form.choice["ComboBox_ForceKing"] = kNoOfficerEntry;
  ASSERT_TRUE(ConfirmForce(form, shown).ok());

  EXPECT_EQ(d.ForceUsed[0], 0xFF);
  EXPECT_EQ(d.ForceOutCast[0], 0);
  EXPECT_EQ(d.GroupForce[0], 0xFF);
  EXPECT_EQ(d.GroupForce[4], 0xFF);
  EXPECT_EQ(d.OutCastLeader[kCaoCao], -1);
  EXPECT_EQ(d.OutCastCity[kCaoCao], 0xFF);
  // Every city and fort of either corps is freed, and each of the force's officers is left with no
  // corps and degree 4.
  for (int city : {5, 6}) EXPECT_EQ(d.CityGroup[static_cast<size_t>(city)], 0xFF);
  EXPECT_EQ(d.FortGroup[8], 0xFF);
  for (int officer : {kCaoCao, 41, 50}) {
    EXPECT_EQ(d.PrsnGroup[static_cast<size_t>(officer)], 0xFF) << officer;
    EXPECT_EQ(d.PrsnDegree[static_cast<size_t>(officer)], 4) << officer;  // 在野
  }
  // A force that served the deleted one is left with no overlord.
  EXPECT_EQ(d.ForceHost[2], 0xFF);
  EXPECT_EQ(game_.forces.names, std::vector<std::string>{"袁绍"});
}

TEST_F(ForcePageTest, DeletingASecondCorpsHandsItsHoldingsToTheFirst) {
  game_.AddForce(0, kCaoCao, 0);
  game_.AddCorps(1, 0, 2, kYuanShao);
  auto& d = Doc();
  // Corps 1 holds city 5 and fort 3, and officer 40 serves in it. All of these go to corps 0 when
  // it is deleted.
  d.CityGroup[5] = 1;
  d.CityGroup[6] = 0;
  d.FortGroup[3] = 1;
  game_.Serve(40, 1);
  game_.Rebuild();
  ChooseCorps(1);
  const Form shown = ShowCorps();
  Form form = shown;
  form.choice["ComboBox_GroupLeader"] = kNoOfficerEntry;
  form.choice["ComboBox_GroupGuide"] = 4;  // ignored: the slot is freed
  ASSERT_TRUE(ConfirmCorps(form, shown).ok());
  EXPECT_EQ(d.CityGroup[5], 0);
  EXPECT_EQ(d.CityGroup[6], 0);
  EXPECT_EQ(d.FortGroup[3], 0);
  EXPECT_EQ(d.PrsnGroup[40], 0);
  EXPECT_EQ(d.PrsnGroup[kYuanShao], 0);
  // The second corps' former leader moves into the first corps as 太守.
  EXPECT_EQ(d.PrsnDegree[kYuanShao], 2);  // 太守
  // The freed corps slot has no force, no policy and no leader, whatever policy the form chose.
  EXPECT_EQ(d.GroupForce[1], 0xFF);
  EXPECT_EQ(d.GroupGuide[1], 0xFF);
  EXPECT_EQ(d.GroupLeader[1], 0xFFFF);

  // The first corps: refused, nothing changes.
  ChooseCorps(0);
  const Form first = ShowCorps();
  form = first;
  // No leader on the order-1 corps would delete it, which is refused.
  form.choice["ComboBox_GroupLeader"] = kNoOfficerEntry;
  const auto before = game_.Render();
  EXPECT_EQ(ConfirmCorps(form, first).notices, One(kCannotDelete, kCannotDeleteCaption));
  EXPECT_EQ(game_.Render(), before);
}

TEST_F(ForcePageTest, NewCorpsNeedALeaderAndAForce) {
  game_.AddForce(0, kCaoCao, 0);
  game_.AddCorps(1, 0, 2, 40);
  game_.AddForce(3, kYuanShao, 2);
  game_.Rebuild();
  // The position just past the last corps is "新建".
  game_.pages.CurGroup = static_cast<int>(game_.corps.slots.size());  // "新建"
  const Form shown = ShowCorps();
  struct Case {
    int leader, force;
    const char* expected;
  } refusals[] = {{-1, 0, kNewCorpsNeedsLeader}, {kNoOfficerEntry, 0, kNewCorpsNeedsLeader}, {50, -1, kNewCorpsNeedsForce}};
  for (const auto& c : refusals) {
    Form form = shown;
    form.choice["ComboBox_GroupLeader"] = c.leader;
    form.choice["ComboBox_GroupForce"] = c.force;
    const auto before = game_.Render();
    EXPECT_EQ(ConfirmCorps(form, shown).notices, One(c.expected, "")) << c.leader;
    EXPECT_EQ(game_.Render(), before);
  }
  Form form = shown;
  form.choice["ComboBox_GroupLeader"] = 50;
  form.choice["ComboBox_GroupForce"] = game_.forces.PositionOf(0);
  form.choice["ComboBox_GroupGuide"] = 5;  // 领土守备
  ASSERT_TRUE(ConfirmCorps(form, shown).ok());
  // Slot 3 is the first free corps. Force 0 already has orders 1 and 2, so the new corps gets
  // order 3.
  EXPECT_EQ(Doc().GroupForce[3], 0);
  EXPECT_EQ(Doc().GroupOrder[3], 3);
  EXPECT_EQ(Doc().GroupLeader[3], 50);
  // Policy entry 5 is stored as 4, and the target starts as none.
  EXPECT_EQ(Doc().GroupGuide[3], 4);
  EXPECT_EQ(Doc().GroupAim[3], 0xFF);
  // A new corps' leader becomes 都督 and joins it.
  EXPECT_EQ(Doc().PrsnDegree[50], 1);  // 都督
  EXPECT_EQ(Doc().PrsnGroup[50], 3);
  EXPECT_EQ(ForcePage::CurrentCorps(game_.pages, game_.corps), 3);
}

TEST_F(ForcePageTest, AFirstCorpsStaysWithItsForceAndASecondMovesToTheEnd) {
  game_.AddForce(0, kCaoCao, 0);
  game_.AddCorps(1, 0, 2, 40);
  game_.AddForce(3, kYuanShao, 2);
  game_.AddCorps(4, 3, 2, 41);
  game_.Rebuild();
  ChooseCorps(0);
  Form shown = ShowCorps();
  Form form = shown;
  form.choice["ComboBox_GroupForce"] = game_.forces.PositionOf(3);
  const auto before = game_.Render();
  // An order-1 corps cannot change force; the move is refused unchanged.
  EXPECT_EQ(ConfirmCorps(form, shown).notices, One(kFirstCorpsStays, ""));
  EXPECT_EQ(game_.Render(), before);

  ChooseCorps(1);
  shown = ShowCorps();
  form = shown;
  form.choice["ComboBox_GroupForce"] = game_.forces.PositionOf(3);
  ASSERT_TRUE(ConfirmCorps(form, shown).ok());
  EXPECT_EQ(Doc().GroupForce[1], 3);
  // A second corps moved to force 3 goes after that force's corps of orders 1 and 2, so it gets
  // order 3.
  EXPECT_EQ(Doc().GroupOrder[1], 3);
  EXPECT_EQ(game_.corps.EntryOf(1), "袁绍=3=" + game_.names.Name(40));
}

TEST_F(ForcePageTest, TheTargetFollowsThePolicyAndOnlyTheTargetHasAValueForNoEntry) {
  game_.AddForce(0, kCaoCao, 0);
  game_.AddForce(2, kYuanShao, 1);
  auto& d = Doc();
  d.GroupGuide[0] = 3;  // 势力攻略: the forces of the list
  d.GroupAim[0] = 1;
  game_.Rebuild();
  ChooseCorps(0);
  const Form shown = ShowCorps();
  // Stored policy 3 shows as entry 4, and with it the target list becomes the forces.
  EXPECT_EQ(shown.Choice("ComboBox_GroupGuide"), 4);
  EXPECT_EQ(ForcePage::AimEntries(4, game_.forces), game_.forces.names);
  // The stored target 1 is slot 2, which is at position 1 in the force list.
  EXPECT_EQ(shown.Choice("ComboBox_GroupAim"), 1);
  EXPECT_EQ(ForcePage::AimEntries(1, game_.forces).size(), 6u);   // the regions
  EXPECT_EQ(ForcePage::AimEntries(2, game_.forces).size(), 17u);  // the provinces
  EXPECT_EQ(ForcePage::AimEntries(7, game_.forces).size(), 50u);  // 放浪再起: the cities
  // Policy entry 8 has no targets.
  EXPECT_TRUE(ForcePage::AimEntries(8, game_.forces).empty());

  // No leader, force or policy chosen: those stay; the target without a choice is none.
  Form form = shown;
  form.choice["ComboBox_GroupLeader"] = -1;
  form.choice["ComboBox_GroupForce"] = -1;
  form.choice["ComboBox_GroupGuide"] = -1;
  // With nothing chosen, the target is stored as none (0xFF), while leader, force and policy keep
  // their stored values.
  form.choice["ComboBox_GroupAim"] = -1;
  ASSERT_TRUE(ConfirmCorps(form, shown).ok());
  EXPECT_EQ(d.GroupLeader[0], kCaoCao);
  EXPECT_EQ(d.GroupForce[0], 0);
  EXPECT_EQ(d.GroupGuide[0], 3);
  EXPECT_EQ(d.GroupAim[0], 0xFF);
}

}  // namespace
}  // namespace quillmere::model
