// A traditional-edition save built byte by byte at the offsets the file format
// gives, written out here apart from the layout tables the editor reads with;
// and a workspace loaded from it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bellwort/model/workspace.h"

namespace bellwort::test {

// Absolute offsets of the tables, and their strides.
constexpr size_t kStartYear = 842, kStartMonth = 844, kStartDay = 845, kElapsed = 899, kScenario = 1482;
constexpr size_t kForce = 2489, kForceStride = 66;
constexpr size_t kGroup = 5789, kGroupStride = 11;
constexpr size_t kTroops = 6339, kTroopsStride = 12;
constexpr size_t kArmy = 19683, kArmyStride = 14;
constexpr size_t kCity = 51183, kCityStride = 184;
constexpr size_t kFort = 60383, kFortStride = 11;
constexpr size_t kOutCast = 192042, kOutCastStride = 66;
constexpr size_t kItem = 271902, kItemStride = 12;
constexpr size_t kPlayer = 274302, kFriend = 274605, kSpy = 275776;

// Officer n's record.
constexpr size_t Officer(int n) {
  return n < 650 ? 61142 + 87 * static_cast<size_t>(n)
         : n < 760 ? 117692 + 285 * static_cast<size_t>(n - 650)
                   : 149042 + 31 * static_cast<size_t>(n - 760);
}
constexpr size_t Force(int f) { return kForce + kForceStride * static_cast<size_t>(f); }
constexpr size_t Group(int c) { return kGroup + kGroupStride * static_cast<size_t>(c); }
constexpr size_t City(int c) { return kCity + kCityStride * static_cast<size_t>(c); }
constexpr size_t Fort(int a) { return kFort + kFortStride * static_cast<size_t>(a); }
constexpr size_t Army(int u) { return kArmy + kArmyStride * static_cast<size_t>(u); }
constexpr size_t OutCast(int k) { return kOutCast + kOutCastStride * static_cast<size_t>(k); }
constexpr size_t Item(int i) { return kItem + kItemStride * static_cast<size_t>(i); }
constexpr size_t Troops(int n) { return kTroops + kTroopsStride * static_cast<size_t>(n); }

struct SaveBytes {
  std::vector<uint8_t> bytes;

  // An empty game: no force, no corps, no troops, nobody anywhere; every
  // officer free (在野) in no city, in the year 200.
  SaveBytes();
  explicit SaveBytes(std::vector<uint8_t> image) : bytes(std::move(image)) {}

  void U8(size_t at, uint32_t v) { bytes.at(at) = static_cast<uint8_t>(v); }
  void U16(size_t at, uint32_t v) {
    U8(at, v);
    U8(at + 1, v >> 8);
  }
  void U32(size_t at, uint32_t v) {
    U16(at, v);
    U16(at + 2, v >> 16);
  }
  uint32_t Get8(size_t at) const { return bytes.at(at); }
  uint32_t Get16(size_t at) const { return Get8(at) | Get8(at + 1) << 8; }
  uint32_t Get32(size_t at) const { return Get16(at) | Get16(at + 2) << 16; }

  // A corps of a force: its slot, force, order (1: the main corps) and leader.
  void Corps(int slot, int force, int order, int leader);
  // A force slot in use.
  void UseForce(int force);
  // An officer serving a corps, at home in `city`.
  void Serve(int officer, int corps, int city, int degree);
  // A new officer's Big5 surname and given name (ASCII here).
  void Name(int officer, const char* surname, const char* given);
};

// A workspace with `save` loaded, every list built.
std::unique_ptr<model::Workspace> Loaded(const SaveBytes& save);
// The demo's traditional saves, written by the demo generator into `dir`.
std::vector<uint8_t> DemoSave(const std::string& dir, const char* name);

}  // namespace bellwort::test
