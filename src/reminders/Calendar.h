// Calendar: day arithmetic on the device's local date and time (proleptic Gregorian calendar,
// years 1 to 9999). Wall-clock arithmetic: a day is always 86 400 seconds, as the reminder rules
// count it. Depends on nothing but the clock's LocalDateTime.
#pragma once

#include <cstdint>

#include "engine/services/Clock.h"

namespace bw {

class Calendar {
 public:
  static constexpr int kMinYear = 1;
  static constexpr int kMaxYear = 9999;

  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);  // 0 for a month outside 1-12
  // A real date (the 30th of February is not) with a time of day from 00:00:00 to 23:59:59.
  static bool IsValid(const LocalDateTime& t);
  static bool IsLastDayOfMonth(const LocalDateTime& t) { return t.day == DaysInMonth(t.year, t.month); }

  // Seconds from 0001-01-01 00:00:00 to t; t must be valid.
  static std::int64_t ToSeconds(const LocalDateTime& t);
  // The date and time that many seconds after 0001-01-01 00:00:00.
  static LocalDateTime FromSeconds(std::int64_t seconds);
  static LocalDateTime AddSeconds(const LocalDateTime& t, std::int64_t seconds);
  static LocalDateTime AddDays(const LocalDateTime& t, int days) { return AddSeconds(t, std::int64_t{days} * 86'400); }
  // The 1st of the month after t's (1 January after December), at t's time of day.
  static LocalDateTime FirstOfNextMonth(const LocalDateTime& t);
  // Whole seconds from `from` to `to`; negative when `to` is earlier.
  static std::int64_t SecondsBetween(const LocalDateTime& from, const LocalDateTime& to) {
    return ToSeconds(to) - ToSeconds(from);
  }
  static bool IsLater(const LocalDateTime& a, const LocalDateTime& b) { return ToSeconds(a) > ToSeconds(b); }
};

}  // namespace bw
