// The forces page: the corps directory's counts, a corps' policy and target,
// a corps of no force, and the bulk buttons' reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "bellwort/model/city_page.h"
#include "bellwort/model/officer_rules.h"
#include "bellwort/model/corps_page.h"
#include "bellwort/model/texts.h"
#include "fixture.h"

namespace bellwort::test {
namespace {

namespace f = formats::save::fields;
using model::CorpsPage;

// Reads a field of one record through the workspace's buffer.
uint32_t Get(const model::Workspace& ws, const formats::FieldDef& field, int record) {
  return ws.buffer.Get(field, static_cast<size_t>(record));
}

// Offsets at which two images differ.
std::vector<size_t> Differences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  // Compares only the common length; a difference in size alone yields nothing.
  std::vector<size_t> at;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i]) at.push_back(i);
  return at;
}

// Forces 0..11 each get a main corps (order 1) in the slot of their number; slots 12..19 hold sub
// corps (order 2) of force slot % 12, 20 corps in all. The host box lists the 12 forces plus
// kNone, the plain force box only the 12, and the city's corps box the 20 corps plus kNone.
TEST(CorpsDirectoryTest, TwelveMainCorpsOfTwentyUsedGiveTheBoxesTheirItems) {
  SaveBytes save;
  for (int force = 0; force < 12; ++force) {
    save.UseForce(force);
    save.Corps(force, force, 1, 100 + force);
  }
  for (int slot = 12; slot < 20; ++slot) save.Corps(slot, slot % 12, 2, 100 + slot);
  auto ws = Loaded(save);
  EXPECT_EQ(ws->corps.ForceCount(), 12);  // the status panel's "勢力(12)個"
  EXPECT_EQ(ws->corpsList.rows.size(), 20u);
  const auto hosts = CorpsPage::Items("ComboKingKing2", *ws);
  ASSERT_EQ(hosts.size(), 13u);
  EXPECT_EQ(hosts.back(), model::kNone);
  EXPECT_EQ(CorpsPage::Items("ComboKingKing", *ws).size(), 12u);
  const auto corps = model::CityPage::Items("ComboCityKing2", *ws);
  ASSERT_EQ(corps.size(), 21u);
  EXPECT_EQ(corps.back(), model::kNone);
}

// Policies 0..3 and 6 have targets (0, 1 and 3 with "無" last); 5 (領土發展) has none.
TEST(CorpsPageTest, APolicysTargetKeepsItsByteUnlessChosenAndNoneIsFF) {
  // policy and aim are written to corps 0's bytes at +5 and +6; after edit changes the shown form,
  // guide and aimAfter are the bytes expected there after Store.
  struct Case {
    const char* what;
    uint32_t policy, aim;
    std::function<void(const model::Workspace&, editor::Form&)> edit;
    uint32_t guide, aimAfter;
  };
  const auto untouched = [](const model::Workspace&, editor::Form&) {};
  const auto toDevelop = [](const model::Workspace&, editor::Form& form) { form.choice["ComboAgency"] = 5; };
  const auto chooseNone = [](const model::Workspace& ws, editor::Form& form) {
    // The last target item is 無.
    form.choice["ComboAgencyTarget"] = static_cast<int>(CorpsPage::TargetItems(ws, 0).size()) - 1;
  };
  const auto newPolicy = [](const model::Workspace& ws, editor::Form& form) {
    form.choice["ComboAgency"] = 2;
    // PolicyChosen runs as it would when the box changes; with no target then picked, the stored
    // target is 0xFF.
    CorpsPage::PolicyChosen(ws, form);
  };
  const auto secondTarget = [](const model::Workspace&, editor::Form& form) { form.choice["ComboAgencyTarget"] = 1; };
  const Case cases[] = {
      {"地方攻略, no target, untouched", 0, 0xFF, untouched, 0, 0xFF},
      {"洲攻略, no target, untouched", 1, 0xFF, untouched, 1, 0xFF},
      {"都市攻略, no target, untouched", 2, 0xFF, untouched, 2, 0xFF},
      {"勢力攻略, no target, untouched", 3, 0xFF, untouched, 3, 0xFF},
      {"放浪待起, no target, untouched", 6, 0xFF, untouched, 6, 0xFF},
      {"都市攻略, city 49, untouched", 2, 49, untouched, 2, 49},
      {"都市攻略 to 領土發展 keeps the target", 2, 7, toDevelop, 5, 7},
      {"地方攻略 to 領土發展 keeps none", 0, 0xFF, toDevelop, 5, 0xFF},
      {"無 chosen", 0, 2, chooseNone, 0, 0xFF},
      {"a new policy with nothing chosen", 0, 2, newPolicy, 2, 0xFF},
      {"a target chosen", 6, 0xFF, secondTarget, 6, 1},
  };
  // Each case starts from a fresh save: forces 0 and 1, each with a main corps led by officer 10
  // or 11.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SaveBytes save;
    save.UseForce(0);
    save.UseForce(1);
    save.Corps(0, 0, 1, 10);
    save.Corps(1, 1, 1, 11);
    save.U8(Group(0) + 5, c.policy);
    save.U8(Group(0) + 6, c.aim);
    auto ws = Loaded(save);
    // The form as shown is kept and passed to Store together with the edited copy.
    const auto shown = CorpsPage::Show(*ws, 0).form;
    auto form = shown;
    c.edit(*ws, form);
    ASSERT_TRUE(CorpsPage::Store(*ws, 0, form, shown).ok());
    const SaveBytes after(ws->buffer.FileBytes());
    EXPECT_EQ(after.Get8(Group(0) + 5), c.guide);
    EXPECT_EQ(after.Get8(Group(0) + 6), c.aimAfter);
  }
}

// Corps 5 names force 60, which has no record; corps 7 belongs to force 4,
// which has no main corps and so no place in the force boxes, and force 3's
// overlord is force 4.
TEST(CorpsPageTest, ACorpsOfNoForceOrOfAForceWithoutPlaceKeepsItsForceBytes) {
  SaveBytes save;
  save.UseForce(3);
  save.UseForce(4);
  save.Corps(0, 3, 1, 10);
  save.Corps(5, 60, 2, 11);
  save.Corps(7, 4, 2, 12);
  save.U8(Force(3) + 4, 4);
  auto ws = Loaded(save);

  model::BuildFriendList(*ws, 0);  // a diplomacy list of force 3, edited, then corps 5 stored
  CorpsPage::SetFriendship(*ws, 0, 77);
  const auto noForce = CorpsPage::Show(*ws, 5);
  EXPECT_FALSE(noForce.hasForce);
  EXPECT_EQ(noForce.form.Choice("ComboKingKing"), -1);
  EXPECT_EQ(noForce.form.Choice("ComboKingColor"), -1);
  auto form = noForce.form;
  form.choice["ComboKingKing"] = 0;
  form.choice["ComboKingColor"] = 3;
  form.choice["ComboKingTitle"] = 0;
  form.choice["ComboCountryName"] = 0;
  form.choice["ComboKingKing2"] = 0;
  form.check["CheckKing2"] = editor::Tri::Checked;
  form.choice["ComboAgency"] = 5;
  CorpsPage::Store(*ws, 5, form, noForce.form);
  // Every changed byte must lie in corps 5's own 11-byte record, from Group(5) up to but not
  // including Group(6).
  for (size_t at : Differences(ws->buffer.FileBytes(), save.bytes)) {
    EXPECT_GE(at, Group(5));
    EXPECT_LT(at, Group(6));
  }
  // The force byte stays 60 although a force was chosen in the form.
  EXPECT_EQ(SaveBytes(ws->buffer.FileBytes()).Get8(Group(5) + 1), 60u);

  // Nothing chosen in the force boxes stores nothing.
  model::BuildFriendList(*ws, 0);
  // Storing the unchanged forms of corps 7 and corps 0 must leave the image byte for byte as it
  // was.
  const auto before = ws->buffer.FileBytes();
  const auto sub = CorpsPage::Show(*ws, 7).form;
  EXPECT_EQ(sub.Choice("ComboKingKing"), -1);
  CorpsPage::Store(*ws, 7, sub, sub);
  const auto main = CorpsPage::Show(*ws, 0).form;
  EXPECT_EQ(main.Choice("ComboKingKing2"), -1);
  CorpsPage::Store(*ws, 0, main, main);
  EXPECT_EQ(ws->buffer.FileBytes(), before);
}

// Force 0 has main corps 0 led by officer 10 and sub corps 1 led by 12; officers 10 (ruler) and 11
// serve corps 0, 12 serves corps 1. Loyalty 77 for all three makes any change visible.
struct CorpsOfficersFixture {
  SaveBytes save;
  CorpsOfficersFixture() {
    save.UseForce(0);
    save.Corps(0, 0, 1, 10);
    save.Corps(1, 0, 2, 12);
    save.Serve(10, 0, 0, model::kRuler);
    save.Serve(11, 0, 0, model::kOrdinary);
    save.Serve(12, 1, 0, model::kOrdinary);
    for (int n : {10, 11, 12}) save.U8(Officer(n) + 32, 77);  // loyalty
  }
};

TEST(CorpsPageTest, CorpsOfficersMaxAndMinReachOnlyTheCorpsAndMinKeepsDeath) {
  for (const bool best : {true, false}) {
    SCOPED_TRACE(best ? "max" : "min");
    CorpsOfficersFixture fx;
    auto ws = Loaded(fx.save);
    // Max sets the ruler's abilities to 240 and another officer's to 200, min sets both to 10;
    // officer 12, in corps 1, keeps the zero the image gave it. Max raises the death year to 1000
    // while min keeps the constructor's 240.
    const auto message = CorpsPage::CorpsOfficers(*ws, 0, best);
    EXPECT_NE(message.find(best ? "共有武將(2)個設定最大" : "共有武將(2)個設定最小"), std::string::npos) << message;
    for (const auto* ability : {&f::PrsnTongshuai, &f::PrsnWuli, &f::PrsnZhili, &f::PrsnZhengzhi, &f::PrsnMeili}) {
      EXPECT_EQ(Get(*ws, *ability, 10), best ? 240u : 10u);  // the ruler
      EXPECT_EQ(Get(*ws, *ability, 11), best ? 200u : 10u);  // a 一般
      EXPECT_EQ(Get(*ws, *ability, 12), 0u);                 // another corps
    }
    EXPECT_EQ(Get(*ws, f::PrsnDeadYear, 11), best ? 1000u : 240u);
    EXPECT_EQ(Get(*ws, f::PrsnZhongcheng, 11), best ? 250u : 0u);
    EXPECT_EQ(Get(*ws, f::PrsnZhongcheng, 12), 77u);
  }
}

// CoKing8 / CoKing9 say "所有武將忠誠最大/最小": loyalty, and nothing else.
TEST(CorpsPageTest, CorpsLoyaltyWritesOnlyTheLoyaltyOfTheCorpsOfficers) {
  for (const bool best : {true, false}) {
    SCOPED_TRACE(best ? "max" : "min");
    CorpsOfficersFixture fx;
    auto ws = Loaded(fx.save);
    const auto message = CorpsPage::CorpsLoyalty(*ws, 0, best);
    EXPECT_NE(message.find(best ? "共有武將(2)個忠誠最大" : "共有武將(2)個忠誠最小"), std::string::npos) << message;
    // Exactly two bytes may change: the loyalty byte at +32 of officers 10 and 11.
    const auto changed = Differences(ws->buffer.FileBytes(), fx.save.bytes);
    EXPECT_EQ(changed, (std::vector<size_t>{Officer(10) + 32, Officer(11) + 32}));
    EXPECT_EQ(Get(*ws, f::PrsnZhongcheng, 11), best ? 250u : 0u);
  }
}

// Two forces whose rulers share a name, and two forces without a main corps
// (their corps all read "無" as their force).
TEST(CorpsPageTest, TheWholeForceIsItsCorpsByForceNumber) {
  SaveBytes save;
  for (int force : {1, 2, 3, 5}) save.UseForce(force);
  // Leaders 700 and 701 lie in the 285-byte record range, share a name and rule forces 1 and 2;
  // forces 3 and 5 hold only corps of order 2 or 3, so no main corps.
  const int leaders[] = {700, 102, 701, 103, 104, 105};
  const int forces[] = {1, 1, 2, 3, 3, 5};
  const int orders[] = {1, 2, 1, 2, 3, 2};
  save.Name(700, "Liu", "Bei");
  save.Name(701, "Liu", "Bei");
  for (int corps = 0; corps < 6; ++corps) {
    save.Corps(corps, forces[corps], orders[corps], leaders[corps]);
    save.Serve(leaders[corps], corps, corps, model::kOrdinary);
    // Each corps' leader serves it from the city of the same number, and that city's +2 byte names
    // the corps.
    save.U8(City(corps) + 2, static_cast<uint32_t>(corps));
  }
  struct Case {
    int slot;
    std::vector<int> reached;  // corps (= city) numbers
    const char* officers;
  };
  // Slot 0 reaches force 1's corps 0 and 1 but not corps 2, whose ruler has the same name; slot 3
  // reaches force 3's corps 3 and 4; slot 5 reaches only itself.
  const Case cases[] = {{0, {0, 1}, "共有 2 個武將已設定最大"}, {3, {3, 4}, "共有 2 個武將已設定最大"},
                        {5, {5}, "共有 1 個武將已設定最大"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    auto ws = Loaded(save);
    const auto message = CorpsPage::WholeForce(*ws, c.slot, true);
    EXPECT_NE(message.find(c.officers), std::string::npos) << message;
    EXPECT_NE(message.find("共有城市 (" + std::to_string(c.reached.size()) + ") 個已設定最大"), std::string::npos)
        << message;
    for (int corps = 0; corps < 6; ++corps) {
      const bool reached = std::find(c.reached.begin(), c.reached.end(), corps) != c.reached.end();
      const int officer = ws->corps.Entry(corps).leader;
      // Reached leaders get leadership 200 and reached cities money 9999990; everything else keeps
      // the zero the image started with.
      EXPECT_EQ(Get(*ws, f::PrsnTongshuai, officer), reached ? 200u : 0u) << "corps " << corps;
      EXPECT_EQ(Get(*ws, f::CityMoney, corps), reached ? 9999990u : 0u) << "city " << corps;
    }
  }
}

}  // namespace
}  // namespace bellwort::test
