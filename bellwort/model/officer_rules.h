// How Bellwort reads an officer's standing from his record: the status from
// position and life state, the rank from merit, and the portrait of a face
// code.
#pragma once

#include <cstdint>
#include <optional>

namespace bellwort::model {

enum Status : int {
  kRuler = 0,      // 君主
  kViceroy = 1,    // 都督
  kGovernor = 2,   // 太守
  kOrdinary = 3,   // 一般
  kFree = 4,       // 在野
  kNotYet = 5,     // 未登場
  kUnfound = 6,    // 未發現
  kDead = 7,       // 死亡
  kNoStatus = 8,   // 無
};

// From `PrsnDegree` (p) and `PrsnLive` (s).
Status StatusOf(uint32_t p, uint32_t s);
struct StatusBytes {
  uint8_t degree;  // p, +19
  uint8_t live;    // s, +18
};
// What storing a status writes; nothing for "無".
std::optional<StatusBytes> BytesOf(int status);
// Ruler, viceroy, governor or ordinary officer: serving a force.
bool Serves(int status);

// Rank 0 (一品官) .. 8 (九品官) from merit; 9 is "無".
inline constexpr int kNoRank = 9;
int RankOf(uint32_t merit);
// The merit a rank starts at (0 for 九品官 and "無").
int MeritOfRank(int rank);

// Face codes (`PrsnFace`) and portrait indices 0..831 of the small archive.
inline constexpr int kNoPortrait = 65535;
int PortraitOfFaceCode(uint32_t code);  // kNoPortrait for a code without one
std::optional<int> FaceCodeOfPortrait(int portrait);

}  // namespace bellwort::model
