/*
 * Translates between an officer's record and what the officer page shows. It reads the status from
 * the degree and live bytes and maps a chosen status back to bytes. It reads the rank from merit
 * through a table of lower bounds, and gives the merit a rank starts at. It also maps a face code
 * to a portrait index and back.
 */
#include "bellwort/model/officer_rules.h"

#include <array>

#include "formats/grp/face_number.h"
#include "formats/grp/load_portrait.h"

namespace bellwort::model {

// The tests run in order, so live 1 with any degree but 0xFF wins over the degree: p=2, s=1 gives
// kUnfound, not kGovernor. A degree above 4 that is not 0xFF reads as kNoStatus.
Status StatusOf(uint32_t p, uint32_t s) {
  if (p != 0xFF && s == 1) return kUnfound;
  if (p == 0xFF && s == 3) return kDead;
  if (p == 0xFF && s == 0) return kNotYet;
  if (p == 0xFF) return kNoStatus;
  return p <= 4 ? static_cast<Status>(p) : kNoStatus;
}

std::optional<StatusBytes> BytesOf(int status) {
  if (status >= kRuler && status <= kFree) return StatusBytes{static_cast<uint8_t>(status), 2};
  switch (status) {
    case kNotYet:
      return StatusBytes{0xFF, 0};
    case kUnfound:
      return StatusBytes{4, 1};
    case kDead:
      return StatusBytes{0xFF, 3};
    default:
      return std::nullopt;
  }
}

bool Serves(int status) { return status >= kRuler && status <= kOrdinary; }

namespace {
// Lower merit bounds of ranks 0..7, highest first; merit below 1000 falls through to rank 8.
constexpr std::array<uint32_t, 8> kRankFloors = {50000, 30000, 20000, 15000, 10000, 6000, 3000, 1000};
}

// Returns the first rank whose floor the merit reaches: 12000 passes 50000, 30000, 20000 and 15000
// and stops at 10000, giving rank 4.
int RankOf(uint32_t merit) {
  for (size_t r = 0; r < kRankFloors.size(); ++r)
    if (merit >= kRankFloors[r]) return static_cast<int>(r);
  return 8;
}

int MeritOfRank(int rank) {
  return rank >= 0 && rank < static_cast<int>(kRankFloors.size()) ? static_cast<int>(kRankFloors[static_cast<size_t>(rank)])
                                                                   : 0;
}

int PortraitOfFaceCode(uint32_t code) {
  if (code > static_cast<uint32_t>(formats::grp::FaceNumber(formats::grp::kPortraitCount - 1))) return kNoPortrait;
  const auto index = formats::grp::ExactFaceIndex(static_cast<int>(code));
  return index && *index < formats::grp::kPortraitCount ? *index : kNoPortrait;
}

std::optional<int> FaceCodeOfPortrait(int portrait) {
  if (portrait < 0 || portrait >= formats::grp::kPortraitCount) return std::nullopt;
  return formats::grp::FaceNumber(portrait);
}

}  // namespace bellwort::model
