// The game's calendar: 30-day months, 360-day years, time counted in eighths
// of a day since the scenario's start date.
#pragma once

#include <cstdint>
#include <optional>

namespace formats::save {

struct GameDate {
  int year = 0, month = 0, day = 0;
  bool operator==(const GameDate&) const = default;
};

GameDate DateAfter(const GameDate& start, uint32_t elapsedEighths);

// The elapsed time that the date typed by the user stands for; nothing when a
// part is 0 or below. Months past 12 and days past 30 just count on.
std::optional<uint32_t> ElapsedUntil(const GameDate& start, const GameDate& typed);

}  // namespace formats::save
