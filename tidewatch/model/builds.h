// The five game builds Tidewatch knows, how it tells them apart, and how an address known for build 0 is
// carried to the other four.
#pragma once

#include <array>
#include <cstdint>

#include "tidewatch/model/process.h"

namespace tidewatch::model {

inline constexpr int kBuildCount = 5;
inline constexpr int kUnknownBuild = 5;  // an unrecognised game

// Where the game's header names the build: a dword of the executable's header and its link time stamp.
inline constexpr GameAddress kHeaderDwordAddress = 0x400080;

struct BuildRow {
  uint32_t headerDword;
  GameAddress stampAddress;
  uint32_t stamp;
  const char* edition;
};

inline constexpr std::array<BuildRow, kBuildCount> kBuildTable = {{
    {0xB3EA6B4F, 0x400110, 0x40D5DFFF, "Japanese edition"},
    {0x6F984F4B, 0x400120, 0x40EB67EB, "Japanese edition"},
    {0x6E884F4B, 0x400120, 0x410E20ED, "Japanese edition"},
    {0x6E884F4B, 0x400120, 0x413BFAAF, "Japanese edition"},
    {0x84BBF1BB, 0x400118, 0x41710A7A, "traditional-Chinese edition 1.0"},
}};

// The cell holding the game's main object, and where the main state block starts past that object.
struct MainStateAnchor {
  GameAddress pointerCell;
  uint32_t offset;
};
inline constexpr std::array<MainStateAnchor, kBuildCount> kMainStateAnchors = {{
    {0x8EFCF4, 0x1D38},
    {0x8F0CF4, 0x1D3C},
    {0x8F4E5C, 0x1D40},
    {0x8F4E5C, 0x1D40},
    {0x8F0AEC, 0x1D40},
}};

// One location in every build: slots 0-4 for builds 0-4, slot 5 (the unknown build) always 0. A slot of 0
// means the location does not exist in that build.
using AddressSet = std::array<GameAddress, 6>;

// Fills the empty slots 1-4 from slot 0 by the rules that carry build 0's tables to the other builds. Slots
// the caller filled are kept. False when slot 0 is 0 or a slot to be computed falls outside its rules (it then
// stays 0).
bool ExpandAddressSet(AddressSet& set);

// A set made from a build-0 address and expanded.
AddressSet Expanded(GameAddress build0);

// The Japanese builds (0-3) keep their text in Shift-JIS, build 4 in Big5.
constexpr bool IsJapanese(int build) { return build >= 0 && build < 4; }

}  // namespace tidewatch::model
