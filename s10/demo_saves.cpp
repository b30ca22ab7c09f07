// The demo saves: one game state at the start of 184, written as a short
// save, a long save and a scenario through SaveDocument. Everything is
// computed from fixed tables and a fixed-seed generator, so every run writes
// the same bytes.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formats/bytes.h"
#include "formats/fileio.h"
#include "formats/save/save_document.h"
#include "formats/text/encoding.h"
#include "s10/cli.h"
#include "s10/demo.h"

namespace s10cli::demo {
namespace {

namespace save = formats::save;
using save::SaveDocument;

// A small linear congruential generator: the same numbers on every platform.
class Numbers {
 public:
  explicit Numbers(uint32_t seed) : state_(seed) {}
  uint32_t Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 8;
  }
  uint32_t Between(uint32_t low, uint32_t high) { return low + Next() % (high - low + 1); }

 private:
  uint32_t state_;
};

// City numbers in the game's order.
enum City : uint8_t {
  kPingyuan = 5,
  kBeihai = 6,
  kXiaopei = 10,
  kPuyang = 11,
  kChenliu = 12,
  kXuchang = 13,
  kHenei = 15,
  kLuoyang = 16,
  kShouchun = 17,
  kChangan = 19,
  kTianshui = 20,
  kJiangxia = 36,
  kChangsha = 39,
};

// A force: its slot (also its colour), ruler, title, country name, cities and
// officers. The officer numbers are ours; only their roles matter.
struct DemoForce {
  uint8_t slot;
  uint16_t ruler;
  uint8_t degree;
  uint8_t country;
  std::vector<uint8_t> cities;     // the first is where the ruler sits
  std::vector<uint16_t> officers;  // the first ones govern the other cities
  uint16_t secondCorpsLeader;      // 0xFFFF: one corps only
};

const std::vector<DemoForce>& Forces() {
  static const std::vector<DemoForce> forces = {
      {0, 400, 5, 0, {kChenliu, kPuyang, kXuchang}, {401, 402, 403, 404, 405, 406}, save::kNone16},  // 曹操
      {1, 300, 7, 2, {kPingyuan, kBeihai}, {301, 302, 303, 304}, save::kNone16},                     // 刘备
      {2, 500, 7, 1, {kChangsha, kJiangxia}, {501, 502, 503, 504, 505}, save::kNone16},              // 孙坚
      {3, 200, 6, 6, {kLuoyang, kChangan, kTianshui}, {201, 202, 203, 204, 205, 206, 207}, 201},     // 董卓
  };
  return forces;
}

constexpr uint16_t kPlayer = 300;
constexpr uint16_t kFieldArmyLeader = 302;  // on the march from 平原 to 小沛
constexpr uint16_t kSecondFieldArmy = 503;
constexpr uint16_t kRulerInTheField = 500;  // 孙坚 leads his own field army

// Every record empty: no force, no corps, no troops, nobody anywhere.
void ClearGame(SaveDocument& d) {
  d.ForceId.fill(save::kNone8);
  d.ForceDegree.fill(save::kNone8);
  d.ForceName.fill(save::kNone8);
  d.ForceHost.fill(save::kNone8);
  d.ForceUsed.fill(save::kNone8);
  d.GroupForce.fill(save::kNone8);
  d.GroupGuide.fill(save::kNone8);
  d.GroupAim.fill(save::kNone8);
  d.GroupLeader.fill(save::kNone16);
  d.PrsnArmyKind.fill(save::kNone8);
  d.ArmyOwner.fill(-1);
  d.ArmyKind.fill(save::kNone8);
  d.CityGroup.fill(save::kNone8);
  d.CityGui.fill(save::kNone8);
  d.CityMayor.fill(save::kNone16);
  d.CityAim.fill(save::kNone16);
  d.FortGroup.fill(save::kNone8);
  d.PrsnGroup.fill(save::kNone8);
  for (auto* relation : {&d.PrsnFamily, &d.PrsnFather, &d.PrsnMother, &d.PrsnAnother, &d.PrsnBrother, &d.PrsnEnemy})
    relation->fill(save::kNone16);
  d.OutCastLeader.fill(-1);
  d.OutCastCity.fill(save::kNone8);
  d.ItemOwner.fill(save::kNone16);
}

void FillCities(SaveDocument& d, Numbers& n) {
  for (size_t c = 0; c < save::kCityCount; ++c) {
    d.CitySize[c] = static_cast<uint8_t>(n.Between(0, 3));
    d.CityPop[c] = static_cast<uint16_t>(n.Between(800, 6000));
    d.CityMoney[c] = n.Between(500, 5000);
    d.CityFood[c] = n.Between(5000, 60000);
    d.CityAgr[c] = static_cast<uint16_t>(n.Between(100, 900));
    d.CityCom[c] = static_cast<uint16_t>(n.Between(100, 900));
    d.CityTec[c] = static_cast<uint16_t>(n.Between(50, 600));
    d.CityMaxDef[c] = static_cast<uint16_t>(n.Between(300, 1500));
    d.CityDef[c] = static_cast<uint16_t>(d.CityMaxDef[c] - n.Between(0, 200));
    d.CityPol[c] = static_cast<uint8_t>(n.Between(40, 100));
    d.CityGui[c] = 1;  // 内政向上
    d.CityAAim[c] = static_cast<uint16_t>(d.CityAgr[c] + 100);
    d.CityCAim[c] = static_cast<uint16_t>(d.CityCom[c] + 100);
    d.CityTAim[c] = static_cast<uint16_t>(d.CityTec[c] + 50);
    d.CityDAim[c] = d.CityMaxDef[c];
  }
  for (size_t f = 0; f < save::kFortCount; ++f) {
    d.FortSort[f] = static_cast<uint8_t>(f % 5);
    d.FortMaxDef[f] = static_cast<uint16_t>(n.Between(200, 1200));
    d.FortDef[f] = d.FortMaxDef[f];
  }
}

// Historical officers: abilities, traits and skills; most are still free.
void FillOfficers(SaveDocument& d, Numbers& n) {
  for (size_t p = 0; p < save::kHistoricalCount; ++p) {
    d.PrsnCurCity[p] = static_cast<uint16_t>(n.Between(0, 49));
    d.PrsnHomeCity[p] = static_cast<uint8_t>(n.Between(0, 49));
    d.PrsnStory[p] = static_cast<uint16_t>(p);
    d.PrsnFace[p] = static_cast<uint16_t>(p);
    d.PrsnGender[p] = p % 23 == 0 ? 1 : 0;
    d.PrsnBornYear[p] = static_cast<uint16_t>(n.Between(140, 200));
    d.PrsnEnterYear[p] = static_cast<uint16_t>(d.PrsnBornYear[p] + 16);
    d.PrsnDeadYear[p] = static_cast<uint16_t>(d.PrsnBornYear[p] + n.Between(35, 75));
    d.PrsnLive[p] = d.PrsnEnterYear[p] <= 184 ? 2 : (d.PrsnBornYear[p] + 16 > 184 ? 0 : 1);
    d.PrsnDegree[p] = 4;  // 在野
    d.PrsnShiguan[p] = 184;
    d.PrsnGongji[p] = static_cast<uint16_t>(n.Between(0, 3000));
    d.PrsnShengwang[p] = static_cast<uint16_t>(n.Between(0, 1000));
    for (auto* ability : {&d.PrsnTongshuai, &d.PrsnWuli, &d.PrsnZhili, &d.PrsnZhengzhi, &d.PrsnMeili})
      (*ability)[p] = static_cast<uint16_t>(n.Between(25, 99));
    d.PrsnXiangxing[p] = static_cast<uint8_t>(n.Between(0, 150));
    d.PrsnTouyuan[p] = static_cast<uint8_t>(n.Between(0, 150));
    d.PrsnYili[p] = static_cast<uint8_t>(n.Between(0, 4));
    d.PrsnQiyong[p] = static_cast<uint8_t>(n.Between(0, 4));
    d.PrsnHan[p] = static_cast<uint8_t>(n.Between(0, 2));
    d.PrsnDrink[p] = static_cast<uint8_t>(n.Between(0, 2));
    d.PrsnCare[p] = static_cast<uint8_t>(n.Between(0, 2));
    d.PrsnDesire[p] = static_cast<uint8_t>(n.Between(0, 2));
    d.PrsnCharacter[p] = static_cast<uint8_t>(n.Between(0, 3));
    d.PrsnStratagem[p] = static_cast<uint8_t>(n.Between(0, 3));
    d.PrsnTask[p] = static_cast<uint8_t>(n.Between(0, 3));
    d.PrsnFlag[p] = static_cast<uint16_t>(p % 40);
    for (size_t b = 0; b < save::kSkillBytes; ++b) d.PrsnSkills[p][b] = static_cast<uint8_t>(n.Next() & n.Next());
    d.PrsnSkills[p][5] &= 0x03;  // only 仙人 and 医师 in the last byte
    d.PrsnBuilding[p] = 9;       // 自宅
    d.PrsnFriend[p] = static_cast<uint8_t>(n.Between(0, 30));
  }
}

// Fathers, sons, a spouse, sworn brothers and a sworn enemy.
void FillRelatives(SaveDocument& d) {
  struct Child {
    uint16_t child, father, clan;
  };
  for (const Child c : {Child{401, 400, 400}, Child{501, 500, 500}, Child{502, 500, 500}}) {
    d.PrsnFather[c.child] = c.father;
    d.PrsnFamily[c.child] = d.PrsnFamily[c.father] = c.clan;
  }
  d.PrsnMother[501] = d.PrsnMother[502] = 506;
  d.PrsnAnother[500] = 506;
  d.PrsnAnother[506] = 500;
  d.PrsnGender[506] = 1;
  for (uint16_t brother : {300, 301, 302}) d.PrsnBrother[brother] = 300;
  d.PrsnEnemy[400] = 207;
  d.PrsnEnemy[207] = 400;
}

void PlaceOfficer(SaveDocument& d, uint16_t p, uint8_t corps, uint16_t location, uint8_t degree) {
  d.PrsnGroup[p] = corps;
  d.PrsnCurCity[p] = location;
  d.PrsnDegree[p] = degree;
  d.PrsnLive[p] = 2;
  d.PrsnZhongcheng[p] = static_cast<uint8_t>(degree == 0 ? 100 : 80 + p % 20);
  d.PrsnBuilding[p] = static_cast<uint8_t>(degree == 0 ? 0 : 1);
  d.PrsnArmyKind[p] = static_cast<uint8_t>(p % save::kTroopTypeCount);
  d.PrsnArmyCount[p] = static_cast<uint16_t>(500 + 100 * (p % 7));
  d.PrsnArmyExp[p] = static_cast<uint16_t>(p % 100);
  d.PrsnArmyMorale[p] = 80;
}

void AddGarrison(SaveDocument& d, uint8_t city, size_t units, Numbers& n) {
  for (size_t i = 0; i < units; ++i) {
    const size_t u = city * save::kUnitsPerCity + i;
    d.ArmyOwner[u] = city;
    d.ArmyKind[u] = static_cast<uint8_t>(n.Between(0, 7));
    d.ArmyCount[u] = static_cast<uint16_t>(n.Between(2000, 8000));
    d.ArmyExp[u] = static_cast<uint16_t>(n.Between(0, 800));
    d.ArmyMorale[u] = static_cast<uint8_t>(n.Between(60, 100));
    d.ArmyWeapons[u] = static_cast<uint8_t>(i == 0 ? 0x01 : 0);  // 冲车
  }
}

// Forces, their corps, cities, governors and garrisons, and the diplomacy between them.
void FillForces(SaveDocument& d, Numbers& n) {
  uint8_t nextCorps = 0;
  for (const DemoForce& f : Forces()) {
    const uint8_t corps = nextCorps++;
    d.ForceId[f.slot] = f.slot;
    d.ForceDegree[f.slot] = f.degree;
    d.ForceName[f.slot] = f.country;
    d.ForceOutCast[f.slot] = 0;
    d.ForceUsed[f.slot] = 0;
    d.GroupForce[corps] = f.slot;
    d.GroupOrder[corps] = 1;
    d.GroupLeader[corps] = f.ruler;
    d.GroupGuide[corps] = 0;
    d.GroupAim[corps] = 1;
    PlaceOfficer(d, f.ruler, corps, f.cities[0], 0);
    d.CityMayor[f.cities[0]] = f.ruler;
    uint8_t secondCorps = corps;
    if (f.secondCorpsLeader != save::kNone16) {
      secondCorps = nextCorps++;
      d.GroupForce[secondCorps] = f.slot;
      d.GroupOrder[secondCorps] = 2;
      d.GroupLeader[secondCorps] = f.secondCorpsLeader;
      d.GroupGuide[secondCorps] = 4;
    }
    for (size_t i = 0; i < f.cities.size(); ++i) {
      const uint8_t city = f.cities[i];
      d.CityGroup[city] = i == 0 ? corps : secondCorps;
      AddGarrison(d, city, 2 + i, n);
    }
    for (size_t i = 0; i < f.officers.size(); ++i) {
      const uint16_t p = f.officers[i];
      const bool governs = i + 1 < f.cities.size();
      const uint8_t city = f.cities[governs ? i + 1 : 0];
      PlaceOfficer(d, p, d.CityGroup[city], city, governs ? 2 : 3);
      if (governs) d.CityMayor[city] = p;
    }
    for (size_t other = 0; other < save::kForceCount; ++other) d.ForceRelation[f.slot][other] = 50;
  }
  d.ForceRelation[0][2] = d.ForceRelation[2][0] = 90;
  save::SetAlly(d.ForceAlly[0], 2, true);
  save::SetAlly(d.ForceAlly[2], 0, true);
  d.ForceRelation[0][3] = d.ForceRelation[3][0] = 5;
}

// 张飞's field army on the way to 小沛 with three units, a second one of 孙坚's,
// and 孙坚 himself out in the field with his own.
void FillFieldArmies(SaveDocument& d) {
  struct March {
    uint16_t leader, companion;
    uint32_t money, food;
    uint16_t startX, startY, x, y;
    size_t firstUnit;
  };
  for (const March m : {March{kFieldArmyLeader, 303, 500, 3000, 120, 80, 131, 97, 1000},
                        March{kSecondFieldArmy, 504, 800, 5000, 210, 240, 200, 226, 1003},
                        March{kRulerInTheField, 505, 1200, 8000, 300, 260, 288, 251, 1006}}) {
    d.OutCastLeader[m.leader] = static_cast<int16_t>(m.leader);
    d.OutCastMoney[m.leader] = m.money;
    d.OutCastFood[m.leader] = m.food;
    d.OutCastStartX[m.leader] = m.startX;
    d.OutCastStartY[m.leader] = m.startY;
    d.OutCastX[m.leader] = m.x;
    d.OutCastY[m.leader] = m.y;
    for (uint16_t p : {m.leader, m.companion}) d.PrsnCurCity[p] = save::FieldArmyLocation(m.leader);
    d.PrsnBuilding[m.leader] = d.PrsnBuilding[m.companion] = 13;  // 军中
    for (size_t i = 0; i < 3; ++i) {
      const size_t u = m.firstUnit + i;
      d.ArmyOwner[u] = static_cast<int16_t>(m.leader);
      d.ArmyKind[u] = static_cast<uint8_t>(i == 2 ? 6 : 3 * i);  // 步兵, 骑兵, 弓兵
      d.ArmyCount[u] = static_cast<uint16_t>(3000 + 1000 * i);
      d.ArmyExp[u] = static_cast<uint16_t>(100 * i);
      d.ArmyMorale[u] = 90;
    }
  }
}

// What the force, unit and fort pages must cope with besides the four forces
// above: a free force slot between used ones (4 and 6), a vassal force, a
// wandering force whose gold, food and city are in its ruler's field-army
// record, forts held by corps, and an empty garrison slot before a used one.
// Drawn from a generator of their own, so the values above stay as they were.
void FillVassalAndWanderer(SaveDocument& d) {
  Numbers n(1840);
  struct Newcomer {
    uint8_t slot, corps;
    uint16_t ruler;
    uint8_t degree, country;
    std::vector<uint16_t> officers;
  };
  const Newcomer vassal{5, 5, 15, 7, 21, {144, 18, 21}};      // 袁术 in 寿春, serving 曹操
  const Newcomer wanderer{7, 6, 640, 0xFF, 0xFF, {430, 165}};  // 吕布 wandering near 河内
  for (const Newcomer& f : {vassal, wanderer}) {
    d.ForceId[f.slot] = f.slot;
    d.ForceDegree[f.slot] = f.degree;
    d.ForceName[f.slot] = f.country;
    d.ForceOutCast[f.slot] = 0;
    d.ForceUsed[f.slot] = 0;
    d.GroupForce[f.corps] = f.slot;
    d.GroupOrder[f.corps] = 1;
    d.GroupLeader[f.corps] = f.ruler;
    d.GroupGuide[f.corps] = 4;  // 领土守备
    for (size_t other = 0; other < save::kForceCount; ++other) d.ForceRelation[f.slot][other] = 40;
  }
  d.ForceHost[vassal.slot] = 0;
  d.ForceRelation[vassal.slot][0] = 100;
  PlaceOfficer(d, vassal.ruler, vassal.corps, kShouchun, 0);
  d.CityGroup[kShouchun] = vassal.corps;
  d.CityMayor[kShouchun] = vassal.ruler;
  for (uint16_t p : vassal.officers) PlaceOfficer(d, p, vassal.corps, kShouchun, 3);
  AddGarrison(d, kShouchun, 3, n);

  d.ForceOutCast[wanderer.slot] = 1;
  d.GroupGuide[wanderer.corps] = 6;  // 放浪再起
  d.GroupAim[wanderer.corps] = kHenei;
  PlaceOfficer(d, wanderer.ruler, wanderer.corps, kHenei, 0);
  for (uint16_t p : wanderer.officers) PlaceOfficer(d, p, wanderer.corps, kHenei, 3);
  d.OutCastLeader[wanderer.ruler] = static_cast<int16_t>(wanderer.ruler);
  d.OutCastCity[wanderer.ruler] = kHenei;
  d.OutCastMoney[wanderer.ruler] = 300;
  d.OutCastFood[wanderer.ruler] = 2000;

  // Forts: 官渡 held by 曹操's corps, 虎牢关 and 潼关 by 董卓's two corps.
  d.FortGroup[20] = 0;
  d.FortGroup[21] = 3;
  d.FortGroup[23] = 4;

  // 陈留's second garrison slot empty, its unit in the third.
  const size_t second = kChenliu * save::kUnitsPerCity + 1;
  d.ArmyOwner[second + 1] = d.ArmyOwner[second];
  d.ArmyKind[second + 1] = d.ArmyKind[second];
  d.ArmyCount[second + 1] = d.ArmyCount[second];
  d.ArmyExp[second + 1] = d.ArmyExp[second];
  d.ArmyMorale[second + 1] = d.ArmyMorale[second];
  d.ArmyOwner[second] = -1;
  d.ArmyKind[second] = save::kNone8;
  d.ArmyCount[second] = d.ArmyExp[second] = 0;
  d.ArmyMorale[second] = 0;
}

std::vector<uint8_t> Big5(const std::string& utf8) {
  auto bytes = formats::text::Encode(formats::text::Codepage::Big5, utf8);
  if (!bytes) throw CommandError("demo text has no Big5 code: " + utf8);
  return *bytes;
}

template <size_t N>
void PutText(std::array<uint8_t, N>& field, const std::vector<uint8_t>& bytes) {
  field.fill(0);
  std::copy_n(bytes.begin(), std::min(bytes.size(), N - 1), field.begin());
}

// New officers made by the player, with their names in Big5.
void FillNewOfficers(SaveDocument& d) {
  struct NewOfficer {
    const char *xing, *ming, *zi, *yin, *story;
    uint8_t tongshuai, wuli, zhili, zhengzhi, meili;
  };
  const NewOfficer officers[] = {
      {"李", "靖", "藥師", "ri sei", "善用兵，著有兵法。", 95, 80, 88, 75, 78},
      {"花", "木蘭", "", "ka mokuran", "代父從軍十二年。", 78, 86, 60, 45, 80},
      {"岳", "飛", "鵬舉", "gaku hi", "精忠報國。", 92, 90, 75, 60, 85},
      {"沈", "括", "存中", "shin katsu", "博學善文，於天文、方志、律曆無所不通。", 40, 30, 96, 88, 70},
  };
  for (size_t i = 0; i < std::size(officers); ++i) {
    const NewOfficer& o = officers[i];
    const size_t p = save::kFirstNewOfficer + i;
    PutText(d.PrsnXing[i], Big5(o.xing));
    PutText(d.PrsnMing[i], Big5(o.ming));
    PutText(d.PrsnZi[i], Big5(o.zi));
    PutText(d.PrsnYin[i], Big5(o.yin));
    PutText(d.PrsnStoryText[i], Big5(o.story));
    d.PrsnTongshuai[p] = o.tongshuai;
    d.PrsnWuli[p] = o.wuli;
    d.PrsnZhili[p] = o.zhili;
    d.PrsnZhengzhi[p] = o.zhengzhi;
    d.PrsnMeili[p] = o.meili;
    d.PrsnFace[p] = static_cast<uint16_t>(2000 + i);
    d.PrsnGender[p] = i == 1 ? 1 : 0;
    d.PrsnBornYear[p] = 160;
    d.PrsnEnterYear[p] = 184;
    d.PrsnDeadYear[p] = 240;
    d.PrsnLive[p] = 2;
    d.PrsnDegree[p] = 4;
    d.PrsnCurCity[p] = d.PrsnHomeCity[p] = kXiaopei;
    d.PrsnSkills[p] = {0xC0, 0x10, 0x00, 0x01, 0x08, 0x00};
  }
  PlaceOfficer(d, save::kFirstNewOfficer + 2, 1, kPingyuan, 3);  // 岳飞 serves 刘备
}

// A few special persons: the emperor in 洛阳, a hermit and a messenger.
void FillSpecialPersons(SaveDocument& d) {
  for (size_t p = save::kFirstSpecialPerson; p < save::kOfficerCount; ++p) {
    d.PrsnCurCity[p] = save::kFirstUnknownLocation;
    d.PrsnFace[p] = static_cast<uint16_t>(p + 53);
    d.PrsnStory[p] = static_cast<uint16_t>(p);
    d.PrsnLive[p] = 1;
  }
  d.PrsnCurCity[760] = kLuoyang;
  d.PrsnLive[760] = 2;
  d.PrsnBornYear[760] = 156;
  d.PrsnCurCity[780] = kChangsha;
  d.PrsnLive[780] = 2;
}

void FillItems(SaveDocument& d, Numbers& n) {
  for (size_t i = 0; i < save::kItemCount; ++i) {
    d.ItemSort[i] = static_cast<uint8_t>(i * 26 / save::kItemCount);
    d.ItemAdd[i] = static_cast<uint8_t>(n.Between(1, 10));
    d.ItemValue[i] = static_cast<uint8_t>(n.Between(10, 100));
    d.ItemImage[i] = static_cast<uint16_t>(i % 176);
  }
  struct Owned {
    uint8_t item;
    uint16_t owner;
  };
  for (const Owned o : {Owned{0, 200}, Owned{1, 300}, Owned{9, 400}, Owned{20, 301}, Owned{26, 302}, Owned{50, 500},
                        Owned{59, 400}, Owned{100, 201}})
    d.ItemOwner[o.item] = o.owner;
}

void FillPlayer(SaveDocument& d) {
  d.PlayerPrsn = kPlayer;
  d.PlayerMoney = 1000;
  d.PlayerChenQing = 3;
  for (size_t e = 0; e < save::kPlayerExpCount; ++e) d.PlayerExp[e] = static_cast<uint16_t>(10 * e + 5);
  d.PlayerBattle = {12, 9, 4};
  d.PlayerDuel = {3, 2, 2};
  d.PlayerDebate = {5, 3, 1};
  d.PrsnFriend[301] = d.PrsnFriend[302] = 100;
}

std::unique_ptr<SaveDocument> DemoGame() {
  auto d = std::make_unique<SaveDocument>();
  Numbers n(184);
  ClearGame(*d);
  d->StartYear = 184;
  d->StartMonth = 1;
  d->StartDay = 1;
  d->ElapsedTime = 8 * 45;  // a month and a half into the game
  FillCities(*d, n);
  FillOfficers(*d, n);
  FillRelatives(*d);
  FillForces(*d, n);
  FillFieldArmies(*d);
  FillNewOfficers(*d);
  FillSpecialPersons(*d);
  FillItems(*d, n);
  FillPlayer(*d);
  FillVassalAndWanderer(*d);
  return d;
}

// The file's own bytes before the fields go in: every officer record starts
// with the officer's number, as the game writes it, and a save holds its start
// date, which storing a save never writes.
std::vector<uint8_t> BlankImage(const SaveDocument& d, save::Layout layout) {
  const size_t size = layout == save::Layout::Long    ? save::kLongSaveSize
                      : layout == save::Layout::Short ? save::kShortSaveSize
                                                      : save::UsedExtent(save::Layout::Scenario);
  std::vector<uint8_t> image(size, 0);
  const size_t officers = layout == save::Layout::Scenario ? save::kHistoricalCount : save::kFirstSpecialPerson;
  for (size_t p = 0; p < officers; ++p)
    formats::StoreLE<uint16_t>(image.data() + save::OfficerRecord(layout, p).offset, static_cast<uint16_t>(p));
  const size_t header = save::TableOf(save::TableId::SaveHeader).Offset(layout);
  formats::StoreLE<uint16_t>(image.data() + header, d.StartYear);
  image[header + 2] = d.StartMonth;
  image[header + 3] = d.StartDay;
  return image;
}

void WriteDemoFile(SaveDocument& game, const std::filesystem::path& path, save::FileKind kind, save::Layout layout) {
  game.kind = kind;
  game.layout = layout;
  game.image = BlankImage(game, layout);
  const auto written = formats::WriteFileReplacing(formats::PathToUtf8(path), save::RenderDocument(game), false);
  if (!written) throw CommandError(formats::DescribeIoError(written));
}

}  // namespace

void WriteDemoSaves(const std::filesystem::path& dir) {
  auto game = DemoGame();
  WriteDemoFile(*game, dir / "Save001.s10", save::FileKind::Save, save::Layout::Short);
  WriteDemoFile(*game, dir / "Save002.s10", save::FileKind::Save, save::Layout::Long);
  WriteDemoFile(*game, dir / "Sce001.s10", save::FileKind::Scenario, save::Layout::Scenario);
}

}  // namespace s10cli::demo
