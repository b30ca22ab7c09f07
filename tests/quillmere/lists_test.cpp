// When another page changes the corps or the field armies, a box of corps or
// of locations is refilled and must go on naming what it named, or nothing.
#include <gtest/gtest.h>

#include "formats/save/layout.h"
#include "quillmere/model/lists.h"

namespace quillmere::model {
namespace {

editor::CorpsList Corps(std::vector<int> slots) { return {std::move(slots), {}}; }

TEST(ListsInStep, ACorpsBoxFollowsItsCorpsAcrossAChange) {
  const auto before = Corps({0, 1, 3});
  const auto after = Corps({0, 2, 3});  // corps 1 freed, corps 2 created
  struct Case {
    int entry, expected;
  } cases[] = {
      {0, 0},   // "无" stays "无"
      {-1, -1},  // nothing chosen stays nothing
      {1, 1},   // corps 0 keeps its place
      {2, -1},  // corps 1 is gone: no entry, never its neighbour
      {3, 3},   // corps 3 keeps its entry although corps 2 came before it
      {4, -1},  // an entry beyond the old list names nothing
  };
  for (const auto& c : cases) EXPECT_EQ(SameCorpsEntry(before, after, c.entry), c.expected) << c.entry;
}

TEST(ListsInStep, ALocationBoxFollowsItsFieldArmyAndKeepsCitiesAndUnknown) {
  const int cities = static_cast<int>(formats::save::kCityCount);
  const editor::FieldArmies before{{302, 500}};
  const editor::FieldArmies after{{100, 302}};  // 100 set out, 500 came home
  struct Case {
    int entry, expected;
  } cases[] = {
      {5, 5},                            // a city
      {cities, cities + 1},              // 302's field army moved down one entry
      {cities + 1, -1},                  // 500's field army is gone
      {cities + 2, cities + 2},          // "未知" stays last
  };
  for (const auto& c : cases) EXPECT_EQ(SameLocationEntry(before, after, c.entry), c.expected) << c.entry;
}

}  // namespace
}  // namespace quillmere::model
