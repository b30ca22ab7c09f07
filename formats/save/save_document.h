// One open save or scenario as a structure of per-field arrays, indexed by
// record number, plus the file's own bytes: a store writes the fields back
// over those bytes at their offsets, so bytes nobody understands survive and
// the file never changes length.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/save/layout.h"

namespace formats::save {

template <typename T, size_t N>
using PerRecord = std::array<T, N>;
template <size_t Width>
using Bytes = std::array<uint8_t, Width>;

struct SaveDocument {
  // The document itself.
  FileKind kind = FileKind::None;
  Layout layout = Layout::Short;
  std::string path;            // UTF-8
  bool SpyOption = false;      // put the player's spies into every city at the next store
  std::vector<uint8_t> image;  // the file's bytes as last loaded or stored

  // Header.
  uint16_t StartYear = 0;
  uint8_t StartMonth = 0;
  uint8_t StartDay = 0;
  uint32_t ElapsedTime = 0;  // eighths of a day since the start date; 0 in a scenario

  // Forces.
  PerRecord<uint8_t, kForceCount> ForceId{}, ForceDegree{}, ForceName{}, ForceHost{}, ForceOutCast{}, ForceUsed{};
  PerRecord<AllySet, kForceCount> ForceAlly{};
  PerRecord<Bytes<kForceCount>, kForceCount> ForceRelation{};

  // Corps.
  PerRecord<uint8_t, kGroupCount> GroupForce{}, GroupOrder{}, GroupGuide{}, GroupAim{};
  PerRecord<uint16_t, kGroupCount> GroupLeader{};

  // Private troops, one per officer.
  PerRecord<uint8_t, kOfficerCount> PrsnArmyKind{}, PrsnArmyMorale{}, PrsnArmyWeapons{};
  PerRecord<uint16_t, kOfficerCount> PrsnArmyCount{}, PrsnArmyExp{};

  // Troop units.
  PerRecord<int16_t, kUnitCount> ArmyOwner{};
  PerRecord<uint8_t, kUnitCount> ArmyKind{}, ArmyMorale{}, ArmyWeapons{};
  PerRecord<uint16_t, kUnitCount> ArmyCount{}, ArmyExp{};

  // Cities.
  PerRecord<uint8_t, kCityCount> CitySize{}, CityGroup{}, CityPol{}, CityGui{};
  PerRecord<uint16_t, kCityCount> CityMayor{}, CityPop{}, CityAgr{}, CityCom{}, CityTec{}, CityDef{}, CityMaxDef{},
      CityAim{}, CityAAim{}, CityCAim{}, CityTAim{}, CityDAim{};
  PerRecord<uint32_t, kCityCount> CityMoney{}, CityFood{};

  // Forts.
  PerRecord<uint8_t, kFortCount> FortSort{}, FortGroup{};
  PerRecord<uint16_t, kFortCount> FortDef{}, FortMaxDef{};

  // Officers 0..831. The five abilities are held wider than the file's byte.
  PerRecord<uint8_t, kOfficerCount> PrsnGroup{}, PrsnHomeCity{}, PrsnGender{}, PrsnLive{}, PrsnDegree{},
      PrsnZhongcheng{}, PrsnXiangxing{}, PrsnTouyuan{}, PrsnYili{}, PrsnDengyong{}, PrsnQiyong{}, PrsnHan{},
      PrsnDrink{}, PrsnCare{}, PrsnDesire{}, PrsnCharacter{}, PrsnStratagem{}, PrsnTask{}, PrsnBuilding{}, PrsnHealth{},
      PrsnDead{}, PrsnFriend{};
  PerRecord<uint16_t, kOfficerCount> PrsnCurCity{}, PrsnStory{}, PrsnFace{}, PrsnEnterYear{}, PrsnBornYear{},
      PrsnDeadYear{}, PrsnFamily{}, PrsnFather{}, PrsnMother{}, PrsnAnother{}, PrsnShiguan{}, PrsnGongji{},
      PrsnShengwang{}, PrsnTongshuai{}, PrsnWuli{}, PrsnZhili{}, PrsnZhengzhi{}, PrsnMeili{}, PrsnBrother{},
      PrsnEnemy{}, PrsnFlag{};
  PerRecord<SkillSet, kOfficerCount> PrsnSkills{};

  // New officers 650..759, at index officer - 650.
  PerRecord<Bytes<5>, kNewOfficerCount> PrsnXing{}, PrsnMing{}, PrsnZi{};
  PerRecord<Bytes<11>, kNewOfficerCount> PrsnYin{};
  PerRecord<Bytes<153>, kNewOfficerCount> PrsnStoryText{};

  // Field armies, entry k belonging to officer k; leader -1: not in use.
  PerRecord<int16_t, kOfficerCount> OutCastLeader{};
  PerRecord<uint8_t, kOfficerCount> OutCastCity{};
  PerRecord<uint32_t, kOfficerCount> OutCastMoney{}, OutCastFood{};
  PerRecord<uint16_t, kOfficerCount> OutCastX{}, OutCastY{}, OutCastStartX{}, OutCastStartY{};

  // Items.
  PerRecord<uint8_t, kItemCount> ItemSort{}, ItemAdd{}, ItemValue{};
  PerRecord<uint16_t, kItemCount> ItemOwner{}, ItemImage{};

  // Player.
  uint16_t PlayerPrsn = 0;
  uint32_t PlayerMoney = 0;
  uint8_t PlayerChenQing = 0;
  std::array<uint16_t, kPlayerExpCount> PlayerExp{};
  std::array<uint32_t, kPlayerRecordCount> PlayerBattle{}, PlayerDuel{}, PlayerDebate{};
};

// "Save" anywhere in the file name (case-sensitive) makes a save, else "Sce" a
// scenario, else neither. Only the name counts, not the folders before it.
FileKind FileKindFromName(std::string_view path);

struct Shift {
  uint32_t header;
  uint32_t table;
};
constexpr Shift LayoutShift(Layout layout) {
  return layout == Layout::Long ? Shift{kHeaderShift, kTableShift} : Shift{0, 0};
}

struct LoadResult {
  bool ok = false;
  std::string error;                  // why nothing was loaded (UTF-8)
  std::vector<std::string> warnings;  // loaded, but the user should know (a file too short for its kind)
  explicit operator bool() const { return ok; }
};

// Reads the file at `path` as `kind`. On failure the document is left as it
// was. A file too short for its kind loads what it holds: fields past its end
// keep their empty values, a warning says so, and a store never writes there.
LoadResult LoadDocument(SaveDocument& doc, const std::string& path, FileKind kind);
// The same over bytes already in memory (the document's path is left empty).
LoadResult LoadDocumentFromBytes(SaveDocument& doc, std::vector<uint8_t> bytes, FileKind kind);

// The file's bytes with every field of the document written back at its
// offset; exactly as long as the loaded file. `guardWords` receives the guard
// word of every table group that did not fit in the file (whose fields could
// not all be written).
std::vector<uint8_t> RenderDocument(const SaveDocument& doc, std::vector<std::string>* guardWords = nullptr);

enum class Backup : uint8_t { MakeBak, None };

struct StoreResult {
  bool ok = false;
  std::string error;                    // the file was not changed (UTF-8)
  std::vector<std::string> warnings;    // stored, but e.g. the ".bak" copy failed
  std::vector<std::string> guardWords;  // table groups that did not fit in the file
  explicit operator bool() const { return ok; }
};

// Writes the document back to its file. With Backup::MakeBak the file is first
// copied to path + ".bak". The new bytes go to a temporary file that replaces
// the original only once complete; a file that cannot be written is reported
// and left as it was, with its ".bak" untouched.
StoreResult StoreDocument(SaveDocument& doc, Backup backup = Backup::MakeBak);

// A file kind's name as it appears in dumps and messages: "save", "scenario", "none".
std::string_view KindName(FileKind kind);
std::string_view LayoutName(Layout layout);

}  // namespace formats::save
