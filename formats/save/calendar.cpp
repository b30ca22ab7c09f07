/*
 * Converts between a count of eighths of a day and a date on a 360-day calendar: DateAfter splits
 * whole days into years, months and days, and ElapsedUntil multiplies them back.
 */
#include "formats/save/calendar.h"

namespace formats::save {

GameDate DateAfter(const GameDate& start, uint32_t elapsedEighths) {
  int64_t days = elapsedEighths / 8;
  GameDate d{static_cast<int>(start.year + days / 360), static_cast<int>(start.month + (days % 360) / 30),
             static_cast<int>(start.day + days % 30)};
  // Each part is added on its own, so one carry suffices: day 25 plus 10 days gives 35, which
  // becomes day 5 of the next month.
  if (d.day < 1) d.day += 30, d.month -= 1;
  if (d.day > 30) d.day -= 30, d.month += 1;
  if (d.month < 1) d.month += 12, d.year -= 1;
  if (d.month > 12) d.month -= 12, d.year += 1;
  return d;
}

std::optional<uint32_t> ElapsedUntil(const GameDate& start, const GameDate& typed) {
  if (typed.year <= 0 || typed.month <= 0 || typed.day <= 0) return std::nullopt;
  int64_t days = (int64_t{typed.year} - start.year) * 360 + (int64_t{typed.month} - start.month) * 30 +
                 (int64_t{typed.day} - start.day);
  return static_cast<uint32_t>(days * 8);
}

}  // namespace formats::save
