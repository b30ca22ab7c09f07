// The traditional-edition demo saves: one game in the spring of 200, written
// straight into the byte image of a long save, as Save003.s10; the same game as
// a short save (Save004.s10, which the traditional editors refuse); and
// Save005.s10, Save003 with references to nobody (officers 900 and 0xFFFE,
// corps 60, faces without portraits) wherever a save holds one.
//
// Every value is one the traditional editors write back as it is: skills only
// in the 42 bits they show, a city's target only under the policy that has
// one, names in Big5. Values come from fixed tables and a hash of the record
// number, so every run writes the same bytes.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/fileio.h"
#include "formats/save/traditional_image.h"
#include "formats/text/encoding.h"
#include "s10/cli.h"
#include "s10/demo.h"

namespace s10cli::demo {
namespace {

namespace save = formats::save;
namespace f = save::fields;
namespace tr = save::traditional;
using save::TraditionalImage;

// A number in low..high from a record number and a salt, the same on every platform.
uint32_t Pick(uint32_t record, uint32_t salt, uint32_t low, uint32_t high) {
  // All arithmetic is on uint32_t and wraps modulo 2^32, so the result depends only on record and
  // salt. Different salts give the same record independent-looking values for different fields.
  uint32_t x = record * 2654435761u ^ (salt + 0x9E3779B9u) * 40503u;
  x ^= x >> 15;
  x *= 2246822519u;
  x ^= x >> 13;
  // The span high - low + 1 bounds the remainder, so the result is inclusive at both ends. For
  // example, low 800 and high 6000 give a span of 5201 and results from 800 to 6000.
  return low + x % (high - low + 1);
}

// Puts record before element so that scalar fields can leave the element at 0.
void Put(TraditionalImage& image, const formats::FieldDef& field, size_t record, int64_t value, size_t element = 0) {
  image.Set(field, record, element, value);
}

// Encodes the UTF-8 name as Big5 and writes it into the field one byte per element, padded with
// zeros. For example, "李" encodes to two Big5 bytes and every element after them is 0.
void PutText(TraditionalImage& image, const formats::FieldDef& field, size_t officer, const std::string& utf8) {
  auto bytes = formats::text::Encode(formats::text::Codepage::Big5, utf8);
  // Using >= rather than > rejects a name that fills the whole field, so at least one zero byte
  // always ends the stored name.
  if (!bytes || bytes->size() >= field.Elements()) throw CommandError("demo name does not fit: " + utf8);
  bytes->resize(field.Elements(), 0);
  for (size_t e = 0; e < bytes->size(); ++e) Put(image, field, officer, (*bytes)[e], e);
}

// City record numbers, used both as indices into the city fields and as the city bytes stored in
// corps, officers and field armies.
enum City : uint8_t {
  kBeiping = 1,
  kNanpi = 3,
  kYe = 4,
  kXiapi = 9,
  kXiaopei = 10,
  kPuyang = 11,
  kChenliu = 12,
  kXuchang = 13,
  kLuoyang = 16,
  kChangan = 19,
  kTianshui = 20,
  kWuwei = 22,
  kJiangxia = 36,
  kChangsha = 39,
  kChaisang = 46,
};

// Officers by number.
enum Officer : uint16_t {
  kYuanShao = 17,
  kXiahouDun = 84,
  kGuanYu = 96,
  kGongsunZan = 176,
  kZhouYu = 243,
  kCaoRen = 333,
  kCaoCao = 335,
  kSunJian = 356,
  kSunCe = 361,
  kZhaoYun = 382,
  kZhangJiao = 390,
  kZhangFei = 416,
  kDongZhuo = 476,
  kMaTeng = 500,
  kLiuBei = 614,
  kLuBu = 640,
};

// One corps record. Order 1 marks a force's main corps, whose leader Serve gives degree 0. A
// policy or aim of 0xFF is written as-is as none. The mayor of cities[i] for i > 0 is officers[i -
// 1].
struct Corps {
  uint8_t slot, force, order;
  uint16_t leader;
  uint8_t policy, aim;
  std::vector<uint8_t> cities;      // the first is the leader's
  std::vector<uint16_t> officers;   // the first ones govern the other cities
};

// Forces 0..6 and their corps; corps 9 belongs to force 7, which has no main corps.
const std::vector<Corps>& AllCorps() {
  // Built once on first call. FillForces, FillStandings and FillItems all read it, and FillItems
  // indexes it by position modulo 10, which relies on these ten entries.
  static const std::vector<Corps> corps = {
      {0, 0, 1, kCaoCao, 3, 2, {kXuchang, kChenliu}, {kCaoRen, 330, 331, 332}},
      {1, 0, 2, kXiahouDun, 4, 0xFF, {kPuyang}, {323, 328, 329}},
      {2, 1, 1, kLiuBei, 2, kXuchang, {kXiaopei, kXiapi}, {kGuanYu, kZhangFei, kZhaoYun, 120}},
      {3, 2, 1, kSunJian, 0, 5, {kChangsha, kJiangxia}, {350, kZhouYu, 450}},
      {4, 2, 2, kSunCe, 5, 0xFF, {kChaisang}, {358, 366}},
      {5, 3, 1, kDongZhuo, 1, 9, {kLuoyang, kChangan}, {kLuBu, 200, 401}},
      {6, 4, 1, kYuanShao, 7, 0xFF, {kYe, kNanpi}, {12, 16, 19, 9}},
      {7, 5, 1, kGongsunZan, 8, 0xFF, {kBeiping}, {110, 150}},
      {8, 6, 1, kZhangJiao, 6, kTianshui, {}, {}},
      {9, 7, 2, kMaTeng, 0xFF, 0xFF, {kWuwei}, {498, 501}},
  };
  return corps;
}

// title goes to ForceDegree and country to ForceName; 0xFF leaves them as none.
struct Force {
  uint8_t slot, title, country;
};
// Eight forces in slots 0 to 7; each slot equals its position in the array.
constexpr Force kForces[] = {{0, 3, 0}, {1, 7, 2}, {2, 6, 1}, {3, 4, 6}, {4, 2, 13}, {5, 7, 12}, {6, 0xFF, 5}, {7, 0xFF, 0xFF}};

// Marks every force, corps, unit and field-army record as unused before anything is filled, so
// slots the demo does not touch read as empty. Every pair of forces, each force with itself
// included, starts at relation 50.
void ClearTables(TraditionalImage& image) {
  for (size_t s = 0; s < save::kForceCount; ++s) {
    for (const auto* field : {&f::ForceId, &f::ForceDegree, &f::ForceName, &f::ForceHost, &f::ForceUsed})
      Put(image, *field, s, save::kNone8);
    for (size_t g = 0; g < save::kForceCount; ++g) Put(image, f::ForceRelation, s, 50, g);
  }
  for (size_t c = 0; c < save::kGroupCount; ++c) {
    Put(image, f::GroupForce, c, save::kNone8);
    Put(image, f::GroupLeader, c, save::kNone16);
    Put(image, f::GroupGuide, c, save::kNone8);
    Put(image, f::GroupAim, c, save::kNone8);
  }
  for (size_t u = 0; u < save::kUnitCount; ++u) {
    // Garrison units are grouped by city: unit u belongs to city u / kUnitsPerCity, which is the
    // block AddGarrison fills. Units past the garrison range get owner -1.
    Put(image, f::ArmyOwner, u, u < save::kGarrisonUnitCount ? static_cast<int64_t>(u / save::kUnitsPerCity) : -1);
    Put(image, f::ArmyKind, u, save::kNone8);
  }
  for (size_t k = 0; k < save::kSaveOutCastRecords; ++k) {
    // Leader -1 marks a field-army record as unused; FillFieldArmies sets a record's leader to its
    // own number to use it.
    Put(image, f::OutCastLeader, k, -1);
    Put(image, f::OutCastCity, k, save::kNone8);
  }
  for (size_t n = 0; n < save::kOfficerCount; ++n) Put(image, f::PrsnArmyKind, n, save::kNone8);
}

// Sets the start date to the 10th of month 3 of year 200, with elapsed time counted from it.
void FillHeader(TraditionalImage& image) {
  Put(image, f::StartYear, 0, 200);
  Put(image, f::StartMonth, 0, 3);
  Put(image, f::StartDay, 0, 10);
  Put(image, f::ElapsedTime, 0, 8 * 45);  // 200-4-25
  image.Put(tr::kListYear.offset, tr::kListYear.width, 195);  // not the start year: ages never come from here
  image.Put(tr::kScenarioByte.offset, 1, 2);                  // 劇本3
  image.Put(tr::kScenarioNo.offset, 1, 2);
}

// Gives every city values from Pick with its own salt per field. Group, mayor, policy and target
// are none here; FillForces later overwrites them for held cities, so it must run after this.
void FillCities(TraditionalImage& image) {
  for (size_t c = 0; c < save::kCityCount; ++c) {
    const auto n = static_cast<uint32_t>(c);
    Put(image, f::CitySize, c, Pick(n, 1, 0, 3));
    Put(image, f::CityGroup, c, save::kNone8);
    Put(image, f::CityMayor, c, save::kNone16);
    Put(image, f::CityPop, c, Pick(n, 2, 800, 6000));
    Put(image, f::CityMoney, c, Pick(n, 3, 500, 90000));
    Put(image, f::CityFood, c, Pick(n, 4, 5000, 160000));
    Put(image, f::CityAgr, c, Pick(n, 5, 100, 900));
    Put(image, f::CityCom, c, Pick(n, 6, 100, 900));
    Put(image, f::CityTec, c, Pick(n, 7, 50, 600));
    Put(image, f::CityMaxDef, c, Pick(n, 8, 600, 1500));
    Put(image, f::CityDef, c, Pick(n, 9, 300, 600));
    Put(image, f::CityPol, c, Pick(n, 10, 40, 100));
    // Unheld cities have no policy and no target.
    Put(image, f::CityGui, c, save::kNone8);
    Put(image, f::CityAim, c, save::kNone16);
  }
}

// Puts officer n in a corps with home and current city both at city. Degree 0 gets loyalty 100 and
// building 0. Any other degree gets 70 + n % 30 and n % 12, so officer 331 gets 71 and 7.
void Serve(TraditionalImage& image, uint16_t n, uint8_t corps, uint8_t city, uint8_t degree) {
  Put(image, f::PrsnGroup, n, corps);
  Put(image, f::PrsnHomeCity, n, city);
  Put(image, f::PrsnCurCity, n, city);
  Put(image, f::PrsnDegree, n, degree);
  Put(image, f::PrsnLive, n, 2);
  Put(image, f::PrsnZhongcheng, n, degree == 0 ? 100 : 70 + n % 30);
  Put(image, f::PrsnBuilding, n, degree == 0 ? 0 : n % 12);
}

// Fills the first units slots of the city's block of kUnitsPerCity, which ClearTables already gave
// to that city.
void AddGarrison(TraditionalImage& image, uint8_t city, size_t units) {
  for (size_t i = 0; i < units; ++i) {
    const size_t u = city * save::kUnitsPerCity + i;
    Put(image, f::ArmyKind, u, Pick(static_cast<uint32_t>(u), 11, 0, 13));
    Put(image, f::ArmyCount, u, Pick(static_cast<uint32_t>(u), 12, 2000, 8000));
    // The training byte, and a high byte the traditional editors never touch.
    Put(image, tr::Def(tr::ReadingId::ArmyTraining), u, Pick(static_cast<uint32_t>(u), 13, 10, 100));
    // Locate gives the offset of ArmyExp; the byte after it alternates 0, 1, 0 … by unit, so both
    // values appear.
    image.Put(*image.Locate(f::ArmyExp, u) + 1, 1, i % 2);
    Put(image, f::ArmyMorale, u, Pick(static_cast<uint32_t>(u), 14, 60, 100));
    // Only the first unit of each garrison carries weapons.
    Put(image, f::ArmyWeapons, u, i == 0 ? 0x01 : 0);
  }
}

// Must run after FillCities and FillOfficers, because it overwrites the city and officer fields of
// held cities and serving officers.
void FillForces(TraditionalImage& image) {
  for (const Force& force : kForces) {
    Put(image, f::ForceId, force.slot, force.slot);
    Put(image, f::ForceUsed, force.slot, 0);
    Put(image, f::ForceDegree, force.slot, force.title);
    Put(image, f::ForceName, force.slot, force.country);
    // Only force 6 is marked as wandering; its corps 8 holds no city.
    Put(image, f::ForceOutCast, force.slot, force.slot == 6 ? 1 : 0);  // 張角 wanders
  }
  Put(image, f::ForceHost, 5, 4);  // 公孫瓚 serves 袁紹
  // Friendship is not always mutual; 劉備 and 孫堅 are allied.
  Put(image, f::ForceRelation, 0, 10, 3);
  Put(image, f::ForceRelation, 3, 35, 0);
  Put(image, f::ForceRelation, 1, 90, 2);
  Put(image, f::ForceRelation, 2, 85, 1);
  // ForceAlly is a bit mask by force number: force 1 has bit 2 (value 4) and force 2 has bit 1
  // (value 2), so the alliance is recorded on both sides.
  Put(image, f::ForceAlly, 1, 1u << 2);
  Put(image, f::ForceAlly, 2, 1u << 1);
  for (const Corps& corps : AllCorps()) {
    Put(image, f::GroupForce, corps.slot, corps.force);
    Put(image, f::GroupOrder, corps.slot, corps.order);
    Put(image, f::GroupLeader, corps.slot, corps.leader);
    Put(image, f::GroupGuide, corps.slot, corps.policy);
    Put(image, f::GroupAim, corps.slot, corps.aim);
    // Corps 8 has no cities, so its leader lives in kTianshui, where FillFieldArmies puts that
    // force's gold.
    const uint8_t home = corps.cities.empty() ? uint8_t{kTianshui} : corps.cities[0];
    // A main corps leader gets degree 0 and any other leader degree 1.
    Serve(image, corps.leader, corps.slot, home, corps.order == 1 ? 0 : 1);
    for (size_t i = 0; i < corps.cities.size(); ++i) {
      const uint8_t city = corps.cities[i];
      Put(image, f::CityGroup, city, corps.slot);
      // For corps 0, the mayor of Xuchang is its leader, 曹操, and the mayor of Chenliu is
      // officers[0], 曹仁.
      Put(image, f::CityMayor, city, i == 0 ? corps.leader : corps.officers[i - 1]);
      // The policy is (city + slot) % 4, and only policy 0 gets a target. For corps 0, Chenliu
      // (12) gets policy 0 and target (12 + 1) % kCityCount, while Xuchang (13) gets policy 1 and
      // target 0xFF.
      const auto policy = static_cast<uint8_t>((city + corps.slot) % 4);
      Put(image, f::CityGui, city, policy);
      Put(image, tr::Def(tr::ReadingId::CityAimByte), city, policy == 0 ? (city + 1) % save::kCityCount : 0xFF);
      // Clears the byte after the target byte that CityAimByte wrote.
      image.Put(*image.Locate(f::CityAim, city) + 1, 1, 0);
      // The leader's city gets three garrison units, the next city four, and so on.
      AddGarrison(image, city, 3 + i);
    }
    for (size_t i = 0; i < corps.officers.size(); ++i) {
      // officers[i] governs cities[i + 1] with degree 2 while such a city exists; the rest serve
      // at degree 3 in the leader's city. In corps 2, 關羽 governs Xiapi, and 張飛, 趙雲 and 120 serve
      // in Xiaopei. A corps with no cities has no officers here, so cities[0] is never read for
      // it.
      const bool governs = i + 1 < corps.cities.size();
      Serve(image, corps.officers[i], corps.slot, corps.cities[governs ? i + 1 : 0], governs ? 2 : 3);
    }
  }
}

// Historical officers: abilities, traits, skills, private troops; most are free.
void FillOfficers(TraditionalImage& image) {
  // Every historical officer starts free, with degree 4, no corps and live 2; FillForces,
  // FillStandings and FillNewOfficers overwrite some of them afterwards.
  for (size_t p = 0; p < save::kHistoricalCount; ++p) {
    const auto n = static_cast<uint32_t>(p);
    const uint32_t born = Pick(n, 20, 150, 190);
    // Home and current city use the same salt, so each officer starts in their home city.
    Put(image, f::PrsnHomeCity, p, Pick(n, 21, 0, 49));
    Put(image, f::PrsnCurCity, p, Pick(n, 21, 0, 49));
    Put(image, f::PrsnStory, p, p);
    Put(image, f::PrsnFace, p, Pick(n, 22, 0, 884));
    Put(image, f::PrsnGender, p, p % 23 == 0 ? 1 : 0);
    Put(image, f::PrsnBornYear, p, born);
    // Entry is 16 years after birth and death 35 to 75 years after it, so born 150 to 190 gives
    // death from 185 to 265.
    Put(image, f::PrsnEnterYear, p, born + 16);
    Put(image, f::PrsnDeadYear, p, born + Pick(n, 23, 35, 75));
    Put(image, f::PrsnDegree, p, 4);
    Put(image, f::PrsnLive, p, 2);
    Put(image, f::PrsnGroup, p, save::kNone8);
    Put(image, f::PrsnShiguan, p, 190);
    Put(image, f::PrsnGongji, p, Pick(n, 24, 0, 3000));
    Put(image, f::PrsnShengwang, p, Pick(n, 25, 0, 1000));
    for (const auto* ability : {&f::PrsnTongshuai, &f::PrsnWuli, &f::PrsnZhili, &f::PrsnZhengzhi, &f::PrsnMeili})
      Put(image, *ability, p, Pick(n, 26 + ability->offset, 25, 99));
    Put(image, f::PrsnXiangxing, p, Pick(n, 40, 0, 150));
    Put(image, f::PrsnTouyuan, p, Pick(n, 41, 0, 150));
    for (const auto* relative : {&f::PrsnFamily, &f::PrsnFather, &f::PrsnMother, &f::PrsnAnother, &f::PrsnBrother,
                                 &f::PrsnEnemy})
      Put(image, *relative, p, save::kNone16);
    Put(image, f::PrsnYili, p, Pick(n, 42, 0, 4));
    Put(image, f::PrsnQiyong, p, Pick(n, 43, 0, 4));
    Put(image, f::PrsnHan, p, Pick(n, 44, 0, 2));
    Put(image, f::PrsnDrink, p, Pick(n, 45, 0, 2));
    Put(image, f::PrsnCare, p, Pick(n, 46, 0, 2));
    Put(image, f::PrsnDesire, p, Pick(n, 47, 0, 2));
    for (size_t b = 0; b < save::kSkillBytes; ++b)
      Put(image, f::PrsnSkills, p, Pick(n, 50 + static_cast<uint32_t>(b), 0, 255) & (b == 5 ? 0x03 : 0xFF), b);
    Put(image, f::PrsnBuilding, p, 9);
    Put(image, f::PrsnFriend, p, Pick(n, 57, 0, 30));
    // Every third officer, record 0 included, has no troop kind.
    Put(image, f::PrsnArmyKind, p, p % 3 == 0 ? save::kNone8 : Pick(n, 58, 0, 13));
    Put(image, f::PrsnArmyCount, p, Pick(n, 59, 100, 3000));
    Put(image, f::PrsnArmyExp, p, Pick(n, 60, 0, 200));
    Put(image, f::PrsnArmyMorale, p, Pick(n, 61, 30, 100));
    Put(image, f::PrsnArmyWeapons, p, Pick(n, 62, 0, 127));
  }
}

// Officers in every status, and merit on both sides of every rank's edge.
void FillStandings(TraditionalImage& image) {
  // A run of count officer numbers from first, all given one degree and live value.
  struct Standing {
    uint16_t first, count;
    uint8_t degree, live;
  };
  for (const Standing s : {Standing{560, 6, 0xFF, 0},    // 未登場
                           Standing{570, 6, 4, 1},       // 未發現
                           Standing{580, 6, 0xFF, 3},    // 死亡
                           Standing{590, 2, 0xFF, 2}}) {  // 無
    for (uint16_t n = s.first; n < s.first + s.count; ++n) {
      Put(image, f::PrsnDegree, n, s.degree);
      Put(image, f::PrsnLive, n, s.live);
    }
  }
  Put(image, f::PrsnBornYear, 560, 192);  // aged 8 at the start: activation makes him 18
  // Officer 561 has neither a current nor a home city.
  Put(image, f::PrsnCurCity, 561, save::kNone16);
  Put(image, f::PrsnHomeCity, 561, save::kNone8);
  // Each pair straddles one merit threshold. The values go in order to the officers listed in
  // AllCorps, leaders not included, so 曹仁 gets 50000 and officer 330 gets 49999. The i <
  // serving.size() bound stops early if the lists are shorter.
  constexpr uint16_t kMerits[] = {50000, 49999, 30000, 29999, 20000, 19999, 15000, 14999,
                                  10000, 9999,  6000,  5999,  3000,  2999,  1000,  999};
  std::vector<uint16_t> serving;
  for (const Corps& corps : AllCorps()) serving.insert(serving.end(), corps.officers.begin(), corps.officers.end());
  for (size_t i = 0; i < std::size(kMerits) && i < serving.size(); ++i) Put(image, f::PrsnGongji, serving[i], kMerits[i]);
  // A clan: 曹操 heads his own, 曹仁 belongs to it; 關羽 and 張飛 are 劉備's sworn brothers.
  Put(image, f::PrsnFamily, kCaoCao, kCaoCao);
  Put(image, f::PrsnFamily, kCaoRen, kCaoCao);
  for (uint16_t brother : {kGuanYu, kZhangFei}) Put(image, f::PrsnBrother, brother, kLiuBei);
  Put(image, f::PrsnEnemy, kLuBu, kLiuBei);
  Put(image, f::PrsnAnother, kSunJian, 349);
  Put(image, f::PrsnFather, kSunCe, kSunJian);
}

// Officers made by the player: 650 .. 653 named (653 with blanks round his
// surname), 654 without a surname, the rest empty.
void FillNewOfficers(TraditionalImage& image) {
  // A player-made officer; belief and abilityKind of 0xFF are written as-is as none.
  struct New {
    const char *surname, *given;
    uint8_t belief, abilityKind;
  };
  // The surname of the fourth entry ends in a blank; PutText writes it as given.
  const New officers[] = {{"李", "靖", 1, 4}, {"花", "木蘭", 0, 1}, {"沈", "括", 2, 2}, {"岳 ", "飛", 0xFF, 0xFF}};
  for (size_t i = 0; i < std::size(officers); ++i) {
    // New officers take consecutive records from kFirstNewOfficer.
    const size_t n = save::kFirstNewOfficer + i;
    PutText(image, f::PrsnXing, n, officers[i].surname);
    PutText(image, f::PrsnMing, n, officers[i].given);
    Put(image, tr::Def(tr::ReadingId::PrsnBelief), n, officers[i].belief);
    Put(image, tr::Def(tr::ReadingId::PrsnAbilityKind), n, officers[i].abilityKind);
    Put(image, f::PrsnHan, n, i % 4);
    for (const auto* ability : {&f::PrsnTongshuai, &f::PrsnWuli, &f::PrsnZhili, &f::PrsnZhengzhi, &f::PrsnMeili})
      Put(image, *ability, n, 70 + 5 * i);
    Put(image, f::PrsnFace, n, 800 + i);
    Put(image, f::PrsnBornYear, n, 170);
    Put(image, f::PrsnEnterYear, n, 190);
    Put(image, f::PrsnDeadYear, n, 240);
    Put(image, f::PrsnDegree, n, 4);
    Put(image, f::PrsnLive, n, 2);
    Put(image, f::PrsnGroup, n, save::kNone8);
    Put(image, f::PrsnHomeCity, n, kXiaopei);
    Put(image, f::PrsnCurCity, n, kXiaopei);
    for (const auto* relative : {&f::PrsnFamily, &f::PrsnFather, &f::PrsnMother, &f::PrsnAnother, &f::PrsnBrother,
                                 &f::PrsnEnemy})
      Put(image, *relative, n, save::kNone16);
    // Byte 5's value 0x02 stays within the two bits used for historical officers.
    Put(image, f::PrsnSkills, n, 0xC1, 0);
    Put(image, f::PrsnSkills, n, 0x02, 5);
  }
  // This comes after the loop because Serve overwrites the no-corps group and degree 4 that the
  // loop set for this officer.
  Serve(image, save::kFirstNewOfficer + 1, 2, kXiaopei, 3);  // 花木蘭 serves 劉備
  // Record +4 gets only a given name; no surname is written for it here.
  PutText(image, f::PrsnMing, save::kFirstNewOfficer + 4, "無姓");
  // From record +4 up to the special persons, every slot has no degree, corps or city.
  for (size_t n = save::kFirstNewOfficer + 4; n < save::kFirstSpecialPerson; ++n) {
    Put(image, f::PrsnDegree, n, save::kNone8);
    Put(image, f::PrsnGroup, n, save::kNone8);
    Put(image, f::PrsnHomeCity, n, save::kNone8);
    Put(image, f::PrsnCurCity, n, save::kNone16);
  }
}

// Special persons have no city and live 1. Faces run from 760, cycling every 100 records.
void FillSpecialPersons(TraditionalImage& image) {
  for (size_t n = save::kFirstSpecialPerson; n < save::kOfficerCount; ++n) {
    Put(image, f::PrsnCurCity, n, save::kNone16);
    Put(image, f::PrsnHomeCity, n, save::kNone8);
    Put(image, f::PrsnFace, n, 760 + (n - save::kFirstSpecialPerson) % 100);
    Put(image, f::PrsnLive, n, 1);
    Put(image, f::PrsnBornYear, n, 160);
    Put(image, f::PrsnEnterYear, n, 180);
    for (const auto* relative : {&f::PrsnFamily, &f::PrsnFather, &f::PrsnMother, &f::PrsnAnother})
      Put(image, *relative, n, save::kNone16);
  }
  Put(image, f::PrsnCurCity, 762, kLuoyang);  // 獻帝
  Put(image, f::PrsnHomeCity, 762, kLuoyang);
  Put(image, f::PrsnLive, 762, 2);
}

// 張飛 marches with three units and 趙雲 beside him with one of his own;
// 孫策 marches with two; 張角's wandering force keeps its gold in 天水.
void FillFieldArmies(TraditionalImage& image) {
  // The six points go to start X/Y, current X/Y and end X/Y, in that order.
  struct March {
    uint16_t leader, companion;
    uint32_t money, food;
    std::array<uint16_t, 6> points;  // +52 .. +58, +62, +64
    size_t firstUnit, units;
  };
  for (const March m : {March{kZhangFei, kZhaoYun, 1500, 8000, {120, 80, 131, 97, 140, 110}, 1000, 3},
                        March{kSunCe, 358, 2500, 12000, {210, 240, 200, 226, 190, 210}, 1010, 2},
                        March{kZhangJiao, 0xFFFF, 600, 3000, {60, 30, 60, 30, 60, 30}, 1020, 1}}) {
    // Field-army records are indexed by leader number, and a leader equal to the record's own
    // number marks the record as used.
    Put(image, f::OutCastLeader, m.leader, m.leader);
    Put(image, f::OutCastMoney, m.leader, m.money);
    Put(image, f::OutCastFood, m.leader, m.food);
    const formats::FieldDef* points[] = {&f::OutCastStartX, &f::OutCastStartY, &f::OutCastX, &f::OutCastY,
                                         &tr::Def(tr::ReadingId::OutCastEndX), &tr::Def(tr::ReadingId::OutCastEndY)};
    for (size_t i = 0; i < 6; ++i) Put(image, *points[i], m.leader, m.points[i]);
    // Leader and companion are placed at kFieldArmyBase + leader instead of a city. The companion
    // 0xFFFF fails the kOfficerCount bound and is skipped.
    const uint16_t location = static_cast<uint16_t>(save::kFieldArmyBase + m.leader);
    for (uint16_t p : {m.leader, m.companion})
      if (p < save::kOfficerCount) Put(image, f::PrsnCurCity, p, location);
    for (size_t i = 0; i < m.units; ++i) {
      const size_t u = m.firstUnit + i;
      // The third unit goes to the companion when there is one, so 張飛 owns units 1000 and 1001 and
      // 趙雲 owns unit 1002.
      Put(image, f::ArmyOwner, u, i == 2 && m.companion < save::kOfficerCount ? m.companion : m.leader);
      Put(image, f::ArmyKind, u, (3 * i) % 14);
      Put(image, f::ArmyCount, u, 3000 + 1000 * i);
      Put(image, tr::Def(tr::ReadingId::ArmyTraining), u, 40 + 10 * i);
      Put(image, f::ArmyMorale, u, 90);
      Put(image, f::ArmyWeapons, u, i);
    }
  }
  // Only 張角's field army names a city.
  Put(image, f::OutCastCity, kZhangJiao, kTianshui);
}

// For example, fort 3 gets sort 3 and corps 3, while fort 6 gets no sort. Only every third fort,
// starting at 0, is held.
void FillAreas(TraditionalImage& image) {
  for (size_t a = 0; a < save::kFortCount; ++a) {
    const auto n = static_cast<uint32_t>(a);
    Put(image, f::FortSort, a, a % 7 == 6 ? save::kNone8 : a % 5);
    Put(image, f::FortGroup, a, a % 3 == 0 ? a % 10 : save::kNone8);
    Put(image, f::FortMaxDef, a, Pick(n, 70, 500, 3000));
    Put(image, f::FortDef, a, Pick(n, 71, 100, 500));
  }
}

void FillItems(TraditionalImage& image) {
  for (size_t i = 0; i < save::kItemCount; ++i) {
    const auto n = static_cast<uint32_t>(i);
    // Spreads sorts 0 to 25 evenly over the items in order.
    Put(image, f::ItemSort, i, i * 26 / save::kItemCount);
    Put(image, f::ItemAdd, i, Pick(n, 80, 1, 10));
    Put(image, f::ItemValue, i, Pick(n, 81, 10, 100));
    // Every fourth item gets a corps leader, cycling through the ten corps: item 0 goes to 曹操 and
    // item 4 to 夏侯惇.
    Put(image, f::ItemOwner, i, i % 4 == 0 ? AllCorps()[i / 4 % 10].leader : save::kNone16);
    Put(image, tr::Def(tr::ReadingId::ItemImageByte), i, i % 176);
  }
}

void FillPlayer(TraditionalImage& image) {
  Put(image, f::PlayerPrsn, 0, kLiuBei);
  // The high halves of the money and records hold something the editors keep.
  Put(image, f::PlayerMoney, 0, 0x00020BB8);
  // Entry e holds 10e + 5, so the entries read 5, 15, 25 and so on.
  for (size_t e = 0; e < save::kPlayerExpCount; ++e) Put(image, f::PlayerExp, 0, 10 * e + 5, e);
  for (const auto* record : {&f::PlayerBattle, &f::PlayerDuel, &f::PlayerDebate})
    for (size_t e = 0; e < save::kPlayerRecordCount; ++e) Put(image, *record, 0, 0x10000 + 3 * e + record->offset, e);
  Put(image, f::PrsnFriend, kGuanYu, 100);
}

// The order matters: ClearTables must come before the fills. FillOfficers sets defaults that
// FillForces, FillStandings and FillNewOfficers then overwrite, and FillCities comes before
// FillForces for the same reason.
TraditionalImage Game() {
  TraditionalImage image;
  // Each officer record below the special persons stores its own number.
  for (size_t n = 0; n < save::kFirstSpecialPerson; ++n) Put(image, tr::Def(tr::ReadingId::PrsnNumber), n, n);
  ClearTables(image);
  FillHeader(image);
  FillCities(image);
  FillOfficers(image);
  FillForces(image);
  FillStandings(image);
  FillNewOfficers(image);
  FillSpecialPersons(image);
  FillFieldArmies(image);
  FillAreas(image);
  FillItems(image);
  FillPlayer(image);
  return image;
}

// Save003 with references to nobody in every kind of reference.
TraditionalImage WithBadReferences(TraditionalImage image) {
  constexpr uint16_t kNobody = 900, kNobody2 = 0xFFFE;
  Put(image, f::CityMayor, kChangan, kNobody);
  Put(image, f::CityMayor, kYe, kNobody2);
  Put(image, f::GroupLeader, 4, kNobody);
  Put(image, f::ItemOwner, 1, kNobody);
  Put(image, f::ItemOwner, 2, kNobody2);
  Put(image, f::ArmyOwner, 1001, kNobody);
  Put(image, f::ArmyOwner, 1010, kNobody2);
  Put(image, f::PlayerPrsn, 0, kNobody);
  Put(image, f::PrsnFamily, kGuanYu, kNobody);
  Put(image, f::PrsnFather, kZhouYu, kNobody2);
  Put(image, f::PrsnFamily, 770, kNobody);
  constexpr uint8_t kNoCorps = 60;
  Put(image, f::PrsnGroup, kZhaoYun, kNoCorps);
  Put(image, f::CityGroup, kChangsha, kNoCorps);
  Put(image, f::FortGroup, 3, kNoCorps);
  // Corps 1 is moved to a force number that no force record uses.
  Put(image, f::GroupForce, 1, kNoCorps);
  Put(image, f::PrsnFace, kCaoCao, 130);  // a face number with no portrait
  Put(image, f::PrsnFace, kLiuBei, 900);
  return image;
}

// Throws CommandError describing the I/O failure when the file cannot be written.
void Write(const TraditionalImage& image, const std::filesystem::path& path) {
  const auto written = formats::WriteFileReplacing(formats::PathToUtf8(path), image.FileBytes(), false);
  if (!written) throw CommandError(formats::DescribeIoError(written));
}

}  // namespace

// Writes three files: the full image, a short save made from it, and the image with bad
// references.
void WriteTraditionalSaves(const std::filesystem::path& dir) {
  const TraditionalImage game = Game();
  Write(game, dir / "Save003.s10");
  // The short save starts zeroed, and only the kShortPieces ranges are copied from image offsets
  // to file offsets, so any bytes outside them stay 0.
  std::vector<uint8_t> shortBytes(save::kShortSaveSize);
  for (const auto& piece : save::kShortPieces)
    std::copy_n(game.Bytes().begin() + piece.imageOffset, piece.length, shortBytes.begin() + piece.fileOffset);
  const auto written = formats::WriteFileReplacing(formats::PathToUtf8(dir / "Save004.s10"), shortBytes, false);
  if (!written) throw CommandError(formats::DescribeIoError(written));
  Write(WithBadReferences(game), dir / "Save005.s10");
}

}  // namespace s10cli::demo
