#include "formats/save/calendar.h"

#include <gtest/gtest.h>

namespace formats::save {
namespace {

TEST(GameDate, ShowsAndStoresTheCalendar) {
  GameDate start{184, 1, 1};
  EXPECT_EQ(DateAfter(start, 8 * 395), (GameDate{185, 2, 6}));
  EXPECT_EQ(ElapsedUntil(start, {185, 2, 6}), 8u * 395);
  // Month 13 simply counts on.
  EXPECT_EQ(ElapsedUntil(start, {184, 13, 1}), 8u * 360);
  EXPECT_EQ(DateAfter(start, 8 * 360), (GameDate{185, 1, 1}));
  // Eighths of a day below a whole day do not move the date.
  EXPECT_EQ(DateAfter(start, 7), start);
  for (GameDate bad : {GameDate{0, 1, 1}, GameDate{184, 0, 1}, GameDate{184, 1, -3}})
    EXPECT_EQ(ElapsedUntil(start, bad), std::nullopt);
}

}  // namespace
}  // namespace formats::save
