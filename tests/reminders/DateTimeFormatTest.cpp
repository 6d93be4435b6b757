// The device's date-and-time forms: what each writes, that each reads back what it writes, and
// what none of them reads. The calendar arithmetic under them.
#include "reminders/DateTimeFormat.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "reminders/Calendar.h"

namespace bw {
namespace {

// Checks the date-and-time text forms in both directions, and the calendar arithmetic on its own.
// One table fixes the exact text for each locale and reads it back, a loop repeats the round trip
// over many times, and a second table holds texts that must be refused. FormOf gives all three
// their form from a locale name. The last test walks the calendar day by day, comparing the
// conversions to and from seconds with a running count.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& row) {
  return row.param.name;
}

struct WrittenCase {
  const char* name;
  const char* locale;  // "iso" for the files' form
  LocalDateTime time;
  const char* text;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in its
// messages instead of the bytes of the struct.
void PrintTo(const WrittenCase& c, std::ostream* os) { *os << c.name; }

// The word iso is a marker of these tests and is caught here, before ForLocale could see it. Any
// other text, the empty one included, goes to ForLocale.
DateTimeFormat FormOf(const char* locale) {
  return std::string(locale) == "iso" ? DateTimeFormat::Iso() : DateTimeFormat::ForLocale(locale);
}

class Written : public ::testing::TestWithParam<WrittenCase> {};

TEST_P(Written, AsTheDeviceWritesAndReadBack) {
  const WrittenCase& c = GetParam();
  const DateTimeFormat form = FormOf(c.locale);
  EXPECT_EQ(form.Format(c.time), c.text);
  // Parse returns an optional, so this fails both when nothing is read and when a different time
  // is read.
  EXPECT_EQ(form.Parse(c.text), c.time);
}

// The rows pin the details that differ between forms. Hour 0 is written as 12 AM and hour 12 as 12
// PM in en_US; hour 3 is 3:05:09 in ru_RU but 03:05:09 in de_DE. A language without its own form,
// or no locale at all, gets month first with padded numbers and a 24-hour clock.
INSTANTIATE_TEST_SUITE_P(
    Forms, Written,
    ::testing::Values(WrittenCase{"UsAfternoon", "en_US", {2024, 5, 10, 16, 0, 0}, "5/10/2024 4:00:00 PM"},
                      WrittenCase{"UsMidnight", "en_US", {2024, 5, 11, 0, 0, 0}, "5/11/2024 12:00:00 AM"},
                      WrittenCase{"UsNoon", "en_US", {2024, 12, 31, 12, 5, 9}, "12/31/2024 12:05:09 PM"},
                      WrittenCase{"UsMorning", "en_US", {2024, 1, 1, 9, 59, 59}, "1/1/2024 9:59:59 AM"},
                      WrittenCase{"Russian", "ru_RU", {2024, 5, 10, 16, 0, 0}, "10.05.2024 16:00:00"},
                      WrittenCase{"RussianEarly", "ru_RU", {2024, 5, 10, 3, 5, 9}, "10.05.2024 3:05:09"},
                      WrittenCase{"Ukrainian", "uk_UA", {2025, 1, 1, 10, 0, 0}, "01.01.2025 10:00:00"},
                      WrittenCase{"German", "de_DE", {2024, 5, 10, 3, 5, 9}, "10.05.2024 03:05:09"},
                      WrittenCase{"British", "en_GB", {2024, 5, 10, 16, 0, 0}, "10/05/2024 16:00:00"},
                      WrittenCase{"EnglishWithoutRegion", "en", {2024, 5, 10, 16, 0, 0}, "5/10/2024 4:00:00 PM"},
                      WrittenCase{"OtherLanguageInvariant", "ja_JP", {2024, 5, 10, 16, 0, 0}, "05/10/2024 16:00:00"},
                      WrittenCase{"NoLocaleInvariant", "", {2024, 5, 10, 16, 0, 0}, "05/10/2024 16:00:00"},
                      WrittenCase{"Iso", "iso", {2024, 5, 10, 16, 0, 0}, "2024-05-10T16:00:00"},
                      WrittenCase{"IsoFirstYear", "iso", {1, 1, 1, 0, 0, 0}, "0001-01-01T00:00:00"}),
    CaseName<WrittenCase>);

// Every form reads back what it writes, over every hour, month ends, leap days and the ends of
// the calendar.
TEST(DateTimeFormatRoundTrip, EveryFormReadsBackWhatItWrites) {
  std::vector<LocalDateTime> times;
  // Minutes and seconds change with the hour, so swapped fields would show: hour 0 gives 0:00:59
  // and hour 23 gives 23:46:36. One-digit and two-digit values both occur.
  for (int h = 0; h < 24; ++h) times.push_back({2024, 5, 10, h, h * 2 % 60, 59 - h});
  // 2023 is not a leap year, so February contributes the 28th here; the 29th is added separately
  // below.
  for (int m = 1; m <= 12; ++m) times.push_back({2023, m, Calendar::DaysInMonth(2023, m), 23, 59, 59});
  times.push_back({2024, 2, 29, 12, 0, 0});
  // 2000 is a leap year although it is a century, because it divides by 400.
  times.push_back({2000, 2, 29, 0, 0, 0});
  times.push_back({1, 1, 1, 0, 0, 0});
  times.push_back({9999, 12, 31, 23, 59, 59});
  for (const char* locale : {"en_US", "ru_RU", "de_DE", "en_GB", "fr_FR", "ja_JP", "iso"}) {
    const DateTimeFormat form = FormOf(locale);
    for (const LocalDateTime& t : times) {
      const std::string text = form.Format(t);
      EXPECT_EQ(form.Parse(text), t) << locale << ": " << text;
    }
  }
}

struct UnreadableCase {
  const char* name;
  const char* locale;
  const char* text;
};
void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

class Unreadable : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(Unreadable, GivesNothing) {
  const UnreadableCase& c = GetParam();
  // The result must be an empty optional; a time adjusted to something near the text would fail.
  EXPECT_EQ(FormOf(c.locale).Parse(c.text), std::nullopt);
}

// Several rows are well formed but name an impossible value, such as 2/29/2023 or minute 60.
// Others hold a sensible time in a shape the form does not write, such as 05/10/2024 in en_US,
// where the month has no leading zero. Parsing is therefore as strict as writing.
INSTANTIATE_TEST_SUITE_P(
    Texts, Unreadable,
    ::testing::Values(UnreadableCase{"Empty", "en_US", ""}, UnreadableCase{"Word", "en_US", "tomorrow"},
                      UnreadableCase{"NoHalfOfTheDay", "en_US", "5/10/2024 4:00:00"},
                      UnreadableCase{"TwentyFourHourClockWithPm", "en_US", "5/10/2024 16:00:00 PM"},
                      UnreadableCase{"HourZeroOnTheTwelveHourClock", "en_US", "5/10/2024 0:00:00 AM"},
                      UnreadableCase{"LowerCasePm", "en_US", "5/10/2024 4:00:00 pm"},
                      UnreadableCase{"BlankAtTheEnd", "en_US", "5/10/2024 4:00:00 PM "},
                      UnreadableCase{"LeadingZeroItNeverWrites", "en_US", "05/10/2024 4:00:00 PM"},
                      UnreadableCase{"NoSuchDay", "en_US", "2/30/2024 4:00:00 PM"},
                      UnreadableCase{"NoLeapDay", "en_US", "2/29/2023 4:00:00 PM"},
                      UnreadableCase{"MonthThirteen", "en_US", "13/1/2024 4:00:00 PM"},
                      UnreadableCase{"MinuteSixty", "en_US", "5/10/2024 4:60:00 PM"},
                      UnreadableCase{"TwoDigitYear", "ru_RU", "10.05.24 16:00:00"},
                      UnreadableCase{"OneDigitDay", "ru_RU", "1.05.2024 16:00:00"},
                      UnreadableCase{"Hour24", "ru_RU", "10.05.2024 24:00:00"},
                      UnreadableCase{"OtherSeparator", "ru_RU", "10/05/2024 16:00:00"},
                      UnreadableCase{"UsFormOnARussianDevice", "ru_RU", "5/10/2024 4:00:00 PM"},
                      UnreadableCase{"YearZero", "iso", "0000-01-01T00:00:00"},
                      UnreadableCase{"SignedNumber", "iso", "2024-+5-10T16:00:00"},
                      UnreadableCase{"IsoWithABlank", "iso", "2024-05-10 16:00:00"},
                      UnreadableCase{"CutOff", "iso", "2024-05-10T16:00"}),
    CaseName<UnreadableCase>);

TEST(Calendar, CountsEveryDayOnceFromYearOneOn) {
  // Each day is one more than the day before, and counts back to the same date.
  LocalDateTime t{1, 1, 1, 0, 0, 0};
  // The count of seconds starts at zero at midnight on 1 January of year 1, and the loop below
  // builds on that.
  std::int64_t seconds = Calendar::ToSeconds(t);
  EXPECT_EQ(seconds, 0);
  // Reaching 2200 takes 803,168 steps, so the year normally ends the loop. The cap of 900,000 only
  // stops it if the date fails to advance as it should.
  for (int n = 0; n < 900'000 && t.year < 2200; ++n) {
    const LocalDateTime next = Calendar::AddDays(t, 1);
    // The assertions in the loop are fatal, so the first wrong day ends the test instead of
    // repeating the failure for the days after it.
    ASSERT_TRUE(Calendar::IsValid(next)) << t.year << "-" << t.month << "-" << t.day;
    ASSERT_EQ(Calendar::ToSeconds(next), seconds + 86'400);
    ASSERT_EQ(Calendar::FromSeconds(seconds + 86'400), next);
    // The expected day is worked out from the month's length, apart from AddDays: after 31 January
    // comes day 1, after 30 January day 31.
    const bool newMonth = t.day == Calendar::DaysInMonth(t.year, t.month);
    ASSERT_EQ(next.day, newMonth ? 1 : t.day + 1);
    t = next;
    seconds += 86'400;
  }
  // Shows that the walk really arrived at 2200 and was not cut short by the cap.
  EXPECT_EQ(t, (LocalDateTime{2200, 1, 1, 0, 0, 0}));
  // From 14:20 to 16:00 is 100 minutes, which is 6000 seconds.
  EXPECT_EQ(Calendar::SecondsBetween({2024, 5, 10, 14, 20, 0}, {2024, 5, 10, 16, 0, 0}), 6000);
  // December rolls over into the next year, and the time of day, 22:00, is carried along.
  EXPECT_EQ(Calendar::FirstOfNextMonth({2024, 12, 31, 22, 0, 0}), (LocalDateTime{2025, 1, 1, 22, 0, 0}));
}

}  // namespace
}  // namespace bw
