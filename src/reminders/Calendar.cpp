// Day arithmetic: days are counted from 1 January of year 1 with the civil-date formulas, by
// 400-year eras of 146 097 days.
#include "reminders/Calendar.h"

namespace bw {

namespace {
constexpr std::int64_t kSecondsPerDay = 86'400;

// Days from 0001-01-01 to the date.
std::int64_t DaysFromCivil(int year, int month, int day) {
  // The year is taken to start in March, which puts the leap day at its very end; January and
  // February therefore count to the year before.
  const std::int64_t y = std::int64_t{year} - (month <= 2 ? 1 : 0);
  const std::int64_t era = y / 400;  // y >= 0 for years from 1 on
  const std::int64_t yoe = y - era * 400;
  const std::int64_t mp = (month + 9) % 12;  // March is 0
  // The months from March on repeat a pattern of 153 days in five months. For 1 May mp is 2, and
  // (306 + 2) / 5 = 61, the days of March and April.
  const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
  // For 2024-03-01 the era is 5, yoe 24 and doy 0, so doe is 8760 + 6 - 0 = 8766 and the result
  // 730485 + 8766 - 306 = 738945.
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 0000-03-01 is day 0 of these formulas; 0001-01-01 is day 306.
  return era * 146'097 + doe - 306;
}

// The inverse of DaysFromCivil; the two must keep the same offset of 306.
void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
  const std::int64_t z = days + 306;
  // Division truncates towards zero, so a negative z is shifted first to round down: -1 belongs to
  // era -1, not 0.
  const std::int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
  const std::int64_t doe = z - era * 146'097;
  // The corrections take out the leap days before dividing. Day 1460 is the 29th of February that
  // ends year 3 of the era: 1459 / 365 gives 3, where 1460 / 365 would give 4.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}
}  // namespace

bool Calendar::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int Calendar::DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool Calendar::IsValid(const LocalDateTime& t) {
  return t.year >= kMinYear && t.year <= kMaxYear && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
         t.day <= DaysInMonth(t.year, t.month) && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 &&
         t.second >= 0 && t.second <= 59;
}

std::int64_t Calendar::ToSeconds(const LocalDateTime& t) {
  return DaysFromCivil(t.year, t.month, t.day) * kSecondsPerDay + std::int64_t{t.hour} * 3600 +
         std::int64_t{t.minute} * 60 + t.second;
}

LocalDateTime Calendar::FromSeconds(std::int64_t seconds) {
  std::int64_t days = seconds / kSecondsPerDay;
  std::int64_t rest = seconds % kSecondsPerDay;
  // Keeps the time of day positive before the start: -1 second becomes day -1 with 86399 left, or
  // 23:59:59.
  if (rest < 0) {
    rest += kSecondsPerDay;
    --days;
  }
  LocalDateTime t;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest % 3600 / 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

LocalDateTime Calendar::AddSeconds(const LocalDateTime& t, std::int64_t seconds) {
  return FromSeconds(ToSeconds(t) + seconds);
}

LocalDateTime Calendar::FirstOfNextMonth(const LocalDateTime& t) {
  LocalDateTime next = t;
  // Set before the month moves on, so that 31 January gives 1 February and not a 31st that doesn't
  // exist.
  next.day = 1;
  if (t.month == 12) {
    next.month = 1;
    ++next.year;
  } else {
    ++next.month;
  }
  return next;
}

}  // namespace bw
