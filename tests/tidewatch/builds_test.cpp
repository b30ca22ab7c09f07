#include "tidewatch/model/builds.h"

#include <gtest/gtest.h>

#include "tidewatch/model/game_link.h"
#include "tools/standin-game/world.h"

namespace tidewatch::model {
namespace {

struct ExpandCase {
  AddressSet given;
  AddressSet expected;
  bool ok;
};

TEST(ExpandAddressSet, FillsEachBuildByItsRangesAndKeepsWhatTheCallerGave) {
  const ExpandCase cases[] = {
      // A string table and a fixed table.
      {{0x843A18}, {0x843A18, 0x844A18, 0x848A38, 0x848A38, 0x844988, 0}, true},
      {{0x7B3878}, {0x7B3878, 0x7B4878, 0x7B7868, 0x7B7868, 0x7B6868, 0}, true},
      // The second group of fixed tables and the first of the field-name tables.
      {{0x7DB940}, {0x7DB940, 0x7DC940, 0x7DFC90, 0x7DFC90, 0x7DBCF8, 0}, true},
      {{0x833650}, {0x833650, 0x834650, 0x838650, 0x838650, 0x834650, 0}, true},
      // Between the "below" ranges of slot 4: slots 1-3 are filled, slot 4 stays 0 and the set is refused.
      {{0x83C800}, {0x83C800, 0x83D800, 0x841800, 0x841800, 0, 0}, false},
      // The boundaries of slot 4's "below" ranges.
      {{0x834177}, {0x834177, 0x835177, 0x839177, 0x839177, 0x835177, 0}, true},
      {{0x834178}, {0x834178, 0x835178, 0x839178, 0x839178, 0x835168, 0}, true},
      {{0x83ECD0}, {0x83ECD0, 0x83FCD0, 0x843CD0, 0x843CD0, 0x83FC40, 0}, true},
      {{0x83ECD4}, {0x83ECD4, 0x83FCD4, 0x843CF4, 0x843CF4, 0x83FC44, 0}, true},
      // Slot 0 empty: nothing computed, slot 4 kept (the code cave of build 4 only).
      {{0, 0, 0, 0, 0x400C00, 7}, {0, 0, 0, 0, 0x400C00, 0}, false},
      // Caller-filled slots are never changed; slot 3 copies slot 2 only when empty.
      {{0x7B3878, 1, 0, 3, 4}, {0x7B3878, 1, 0x7B7868, 3, 4, 0}, true},
      // Slot 4 of a fixed table follows a caller-filled slot 2.
      {{0x7B3878, 0, 0x7B9000}, {0x7B3878, 0x7B4878, 0x7B9000, 0x7B9000, 0x7B8000, 0}, true},
      // An address no rule knows.
      {{0x500000}, {0x500000, 0, 0, 0, 0, 0}, false},
  };
  for (const ExpandCase& c : cases) {
    AddressSet set = c.given;
    EXPECT_EQ(ExpandAddressSet(set), c.ok) << std::hex << c.given[0];
    EXPECT_EQ(set, c.expected) << std::hex << c.given[0];
  }
}

// The stand-in places every table by its own list; Tidewatch's rules must find them all there.
TEST(ExpandAddressSet, AgreesWithTheStandInsListForEveryTable) {
  auto check = [](uint32_t build0, const std::array<uint32_t, 5>& builds) {
    const AddressSet set = Expanded(build0);
    for (int b = 0; b < 5; ++b) EXPECT_EQ(set[b], builds[b]) << std::hex << build0 << " build " << b;
  };
  for (const auto& t : standin::FieldNameTableAddresses()) check(t.builds[0], t.builds);
  for (const auto& t : standin::StringTableAddresses()) check(t.builds[0], t.builds);
  for (const auto& t : standin::FixedTableAddressList()) check(t.builds[0], t.builds);
}

TEST(World, IsSoundInEveryBuild) {
  for (int build = 0; build < standin::kWorldBuilds; ++build) {
    const standin::World world(build);
    EXPECT_EQ(standin::CheckWorld(world), std::vector<std::string>()) << "build " << build;
  }
}

}  // namespace
}  // namespace tidewatch::model
