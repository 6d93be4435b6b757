// The reminder in a small scene: the time table, the stored time, the switch, the texts and the
// channel, with a recording scheduler, a fixed clock and scripted draws.
#include "reminders/PuhWWW.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/widgets/Text.h"
#include "reminders/Calendar.h"
#include "engine/services/RecordingNotificationScheduler.h"

namespace bw {
namespace {

// Hands out the queued draws and remembers every range asked for.
class DrawStream : public RandomStream {
 public:
  // Ranges are half open, as [2, 4) gives 2 or 3. The range is noted before the queue is looked
  // at, so a draw from an empty queue is recorded too and returns the lower bound. A queued value
  // outside the range fails the test but is still returned.
  std::int32_t Range(std::int32_t lo, std::int32_t hi) override {
    ranges.emplace_back(lo, hi);
    if (values.empty()) return lo;
    const std::int32_t v = values.front();
    values.pop_front();
    EXPECT_TRUE(v >= lo && v < hi) << v << " drawn from [" << lo << ", " << hi << ")";
    return v;
  }
  // The copy takes its own queue and ranges. Draws made from a clone would not show up in the
  // fixture's draws pointer.
  std::unique_ptr<RandomStream> Clone() const override { return std::make_unique<DrawStream>(*this); }
  std::deque<std::int32_t> values;
  std::vector<std::pair<std::int32_t, std::int32_t>> ranges;
};

template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& row) {
  return row.param.name;
}

// Minutes and seconds default to zero because reminder times fall on full hours.
LocalDateTime At(int year, int month, int day, int hour, int minute = 0, int second = 0) {
  return {year, month, day, hour, minute, second};
}

class ReminderTest : public ::testing::Test {
 protected:
  Engine engine{Services::ForTests()};
  // Not owned: the engine holds the stream, and this pointer stays for scripting it. puh and te
  // belong to the scene and are set again each time it is built.
  DrawStream* draws = nullptr;
  PuhWWW* puh = nullptr;
  Text* te = nullptr;

  ReminderTest() {
    auto stream = std::make_unique<DrawStream>();
    // The raw pointer is taken before the unique_ptr is moved into the engine.
    draws = stream.get();
    engine.random().SetStream(RandomSource::kReminders, std::move(stream));
    // The builder reads the scheduler member when it runs, not when it is registered, so a test
    // must set the member before loading the scene.
    engine.RegisterScene("Game", 0, [this](GameObject& root) {
      GameObject& o = root.CreateChild("PuhWWW");
      te = &o.AddComponent<Text>();
      // A marker: if it is still there after a start, the reminder did not write to the text.
      te->SetText("earlier");
      puh = &o.AddComponent<PuhWWW>();
      puh->te = te;
      puh->gnm = scheduler;
    });
  }

  FixedClock& Clock() { return dynamic_cast<FixedClock&>(*engine.services().clock); }
  MemoryLog& Log() { return dynamic_cast<MemoryLog&>(engine.log()); }
  ISettings& Settings() { return engine.settings(); }
  // Reads the settings key under which the reminder keeps its last time; a key with nothing stored
  // reads as an empty string.
  std::string Stored() { return Settings().GetString("timePuhUv1"); }
  // The en_US form, which the engine's test services use unless a test changes the locale.
  static std::string En(const LocalDateTime& t) { return DateTimeFormat::ForLocale("en_US").Format(t); }

  // One start of the reminder at `now` with the given draws, with a scheduler of its own, as
  // each game scene has.
  RecordingNotificationScheduler& StartAt(const LocalDateTime& now, std::deque<std::int32_t> values) {
    // Scheduler, clock and draws must be ready before LoadScene and Frame, since the reminder uses
    // them there. Settings and log carry over between calls, so a second start sees the time
    // stored by the first. The schedulers are held by pointer, so a returned reference stays valid
    // when the vector grows.
    schedulers.push_back(std::make_unique<RecordingNotificationScheduler>());
    scheduler = schedulers.back().get();
    Clock().now = now;
    draws->values = std::move(values);
    draws->ranges.clear();
    engine.LoadScene("Game");
    engine.Frame();
    return *schedulers.back();
  }

  std::vector<std::unique_ptr<RecordingNotificationScheduler>> schedulers;
  INotificationScheduler* scheduler = nullptr;
};

// ---- the time table --------------------------------------------------------------------------

struct TableCase {
  // One row: a start at now with nothing stored, the draws it consumes and the time that must come
  // out. range is empty when the time is fixed and no hour is drawn.
  const char* name;
  LocalDateTime now;
  std::deque<std::int32_t> draws;  // the time's draw (when there is one), then the text's
  LocalDateTime reminder;
  std::optional<std::pair<std::int32_t, std::int32_t>> range;  // the time's draw range
};
void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

class ReminderTable : public ReminderTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(ReminderTable, GivesTheReminderTime) {
  const TableCase& c = GetParam();
  RecordingNotificationScheduler& s = StartAt(c.now, c.draws);

  const LocalDateTime& t = c.reminder;
  EXPECT_EQ(Stored(), En(t));
  ASSERT_EQ(s.scheduled.size(), 1u);
  EXPECT_EQ(s.scheduled[0].deliveryTime, t);
  EXPECT_EQ(s.scheduled[0].title, "Brumewick");
  EXPECT_EQ(s.scheduled[0].channel, "nativ");
  EXPECT_EQ(te->text(), En(t));
  // The delay is kept in seconds from now: from 14:20 to 16:00 it is 6000.
  EXPECT_EQ(puh->timePuh, Calendar::SecondsBetween(c.now, t));

  // The order matters as well: the time is drawn first and the text second. Without a time draw
  // the text's [0, 7) is the only range.
  std::vector<std::pair<std::int32_t, std::int32_t>> ranges;
  if (c.range) ranges.push_back(*c.range);
  ranges.emplace_back(0, 7);  // the text
  EXPECT_EQ(draws->ranges, ranges);

  // With nothing stored, the last time is the start of the next full hour.
  const LocalDateTime last = c.now.hour == 23 ? Calendar::AddDays(At(c.now.year, c.now.month, c.now.day, 0), 1)
                                              : At(c.now.year, c.now.month, c.now.day, c.now.hour + 1);
  // The whole log is compared, so an extra line fails too. For 14:20 with offset 2 the first four
  // are "6000", "5/10/2024 3:00:00 PM dtst", "5/10/2024 4:00:00 PMnow" and "0", the last being the
  // switch.
  std::vector<std::string> lines;
  for (const MemoryLog::Line& l : Log().lines) lines.push_back(l.text);
  // The game's own four lines, then the same in words.
  EXPECT_EQ(lines, (std::vector<std::string>{std::to_string(puh->timePuh), En(last) + " dtst", En(t) + "now", "0",
                                             "reminder: the new time " + En(t) + " (in " + std::to_string(puh->timePuh) +
                                                 " s) against the last one, " + En(last) + ": stored and scheduled"}));
}

// On ordinary days a start from 5:00 up to 19:00 adds 2 or 3 to the hour and drops the minutes:
// 14:20 with 2 gives 16:00. Outside those hours it is 10:00 the next day, with no draw. On the
// last day of a month the window is 9:00 up to 19:00 with an offset of 2 to 4; outside it the hour
// itself is drawn, 10 to 13, on the first of the next month. The rows at 4:59, 8:59 and 18:59 pin
// the edges.
INSTANTIATE_TEST_SUITE_P(
    Days, ReminderTable,
    ::testing::Values(
        TableCase{"Tenth1420Offset2", At(2024, 5, 10, 14, 20), {2, 0}, At(2024, 5, 10, 16), std::pair{2, 4}},
        TableCase{"Tenth1420Offset3", At(2024, 5, 10, 14, 20), {3, 0}, At(2024, 5, 10, 17), std::pair{2, 4}},
        TableCase{"Tenth0310", At(2024, 5, 10, 3, 10), {0}, At(2024, 5, 11, 10), std::nullopt},
        TableCase{"Tenth2045", At(2024, 5, 10, 20, 45), {0}, At(2024, 5, 11, 10), std::nullopt},
        TableCase{"Tenth0459", At(2024, 5, 10, 4, 59, 59), {0}, At(2024, 5, 11, 10), std::nullopt},
        TableCase{"Tenth0500", At(2024, 5, 10, 5, 0), {2, 0}, At(2024, 5, 10, 7), std::pair{2, 4}},
        TableCase{"Tenth1859", At(2024, 5, 10, 18, 59, 30), {3, 0}, At(2024, 5, 10, 21), std::pair{2, 4}},
        TableCase{"Tenth1900", At(2024, 5, 10, 19, 0), {0}, At(2024, 5, 11, 10), std::nullopt},
        TableCase{"FirstStartTenthAt2340", At(2024, 5, 10, 23, 40), {0}, At(2024, 5, 11, 10), std::nullopt},
        TableCase{"April30At1205Offset2", At(2024, 4, 30, 12, 5), {2, 0}, At(2024, 4, 30, 14), std::pair{2, 5}},
        TableCase{"April30At1205Offset4", At(2024, 4, 30, 12, 5), {4, 0}, At(2024, 4, 30, 16), std::pair{2, 5}},
        TableCase{"April30At2000", At(2024, 4, 30, 20, 0), {10, 0}, At(2024, 5, 1, 10), std::pair{10, 14}},
        TableCase{"April30At2000Late", At(2024, 4, 30, 20, 0), {13, 0}, At(2024, 5, 1, 13), std::pair{10, 14}},
        TableCase{"December31At2200", At(2024, 12, 31, 22, 0), {11, 0}, At(2025, 1, 1, 11), std::pair{10, 14}},
        // The last hour of the year: the next full hour is already in the next year.
        TableCase{"December31At2330", At(2024, 12, 31, 23, 30), {12, 0}, At(2025, 1, 1, 12), std::pair{10, 14}},
        TableCase{"LastDay0859", At(2024, 5, 31, 8, 59), {12, 0}, At(2024, 6, 1, 12), std::pair{10, 14}},
        TableCase{"LastDay0900", At(2024, 5, 31, 9, 0), {2, 0}, At(2024, 5, 31, 11), std::pair{2, 5}},
        TableCase{"LastDay1859", At(2024, 5, 31, 18, 59), {4, 0}, At(2024, 5, 31, 22), std::pair{2, 5}},
        TableCase{"LastDay1900", At(2024, 5, 31, 19, 0), {10, 0}, At(2024, 6, 1, 10), std::pair{10, 14}},
        TableCase{"LastDay0300", At(2024, 6, 30, 3, 0), {13, 0}, At(2024, 7, 1, 13), std::pair{10, 14}},
        TableCase{"LeapDayIsTheLastOfFebruary", At(2024, 2, 29, 14, 0), {4, 0}, At(2024, 2, 29, 18), std::pair{2, 5}},
        TableCase{"February28InALeapYearIsNot", At(2024, 2, 28, 14, 0), {3, 0}, At(2024, 2, 28, 17), std::pair{2, 4}},
        TableCase{"February28InACommonYearIs", At(2023, 2, 28, 20, 0), {11, 0}, At(2023, 3, 1, 11), std::pair{10, 14}},
        TableCase{"TheTenthOfTheLastMonth", At(2024, 12, 10, 21, 0), {0}, At(2024, 12, 11, 10), std::nullopt}),
    CaseName<TableCase>);

// ---- the stored time -------------------------------------------------------------------------

TEST_F(ReminderTest, ASecondStartThatIsNotLaterStoresAndSchedulesNothing) {
  // Offset 3 from 14:20 stores 17:00, which the second start has to beat.
  RecordingNotificationScheduler& first = StartAt(At(2024, 5, 10, 14, 20), {3, 0});
  EXPECT_EQ(Stored(), En(At(2024, 5, 10, 17)));
  EXPECT_EQ(first.scheduled.size(), 1u);

  // Cleared so that the checks below concern the second start alone.
  Log().lines.clear();
  // 14:50 with offset 2 gives 16:00, an hour before the stored 17:00, so this start leaves the
  // setting, the scheduler and the text untouched.
  RecordingNotificationScheduler& second = StartAt(At(2024, 5, 10, 14, 50), {2, 0});
  EXPECT_EQ(Stored(), En(At(2024, 5, 10, 17)));
  EXPECT_TRUE(second.scheduled.empty());
  EXPECT_EQ(te->text(), "earlier");
  // Both times are still logged; the switch is not, as nothing is stored.
  EXPECT_TRUE(Log().Contains(En(At(2024, 5, 10, 17)) + " dtst"));
  EXPECT_TRUE(Log().Contains(En(At(2024, 5, 10, 16)) + "now"));
  // This relies on Contains matching whole lines, as the logged times have zeros in them.
  EXPECT_FALSE(Log().Contains("0"));

  // The next day the new time is later again.
  RecordingNotificationScheduler& third = StartAt(At(2024, 5, 11, 9, 0), {2, 0});
  // 9:00 with offset 2 gives 11:00 on the 11th, later than the 17:00 stored on the 10th.
  EXPECT_EQ(Stored(), En(At(2024, 5, 11, 11)));
  EXPECT_EQ(third.scheduled.size(), 1u);
}

TEST_F(ReminderTest, RemindersOffStillAdvanceTheStoredTime) {
  // A value other than 0 switches reminders off. The new time is still worked out and stored, but
  // no notification is made and the text is not changed.
  Settings().SetInt("puhGameR", 1);
  RecordingNotificationScheduler& first = StartAt(At(2024, 5, 10, 14, 20), {2});
  EXPECT_EQ(Stored(), En(At(2024, 5, 10, 16)));
  EXPECT_EQ(puh->boolPuh, 1);
  EXPECT_TRUE(first.scheduled.empty());
  EXPECT_EQ(te->text(), "earlier");
  EXPECT_TRUE(Log().Contains("1"));
  EXPECT_EQ(first.initializeCalls, 1) << "the channel is registered all the same";

  // No draws are queued: at 21:00 on an ordinary day the time is fixed at 10:00 the next morning.
  RecordingNotificationScheduler& second = StartAt(At(2024, 5, 12, 21, 0), {});
  EXPECT_EQ(Stored(), En(At(2024, 5, 13, 10)));
  EXPECT_TRUE(second.scheduled.empty());

  // Any value but 0 is off; 0 is on again.
  Settings().SetInt("puhGameR", 7);
  // Each start in this test falls on a later day, so its new time beats the stored one. Otherwise
  // an empty schedule could be due to the time comparison and would say nothing about the switch.
  EXPECT_TRUE(StartAt(At(2024, 5, 14, 8, 0), {3}).scheduled.empty());
  Settings().SetInt("puhGameR", 0);
  EXPECT_EQ(StartAt(At(2024, 5, 15, 8, 0), {3, 0}).scheduled.size(), 1u);
}

// scheduled also tells what becomes of the stored text: replaced by the new time when true, left
// exactly as it was when false.
struct StoredCase {
  const char* name;
  std::string stored;
  std::string last;  // the " dtst" line's time
  bool scheduled;
};
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

class StoredTime : public ReminderTest, public ::testing::WithParamInterface<StoredCase> {};

// At 14:20 on the 10th with the offset 2, the new time is 16:00.
TEST_P(StoredTime, IsReadInTheDevicesFormOrTakenAsTheNextFullHour) {
  const StoredCase& c = GetParam();
  Settings().SetString("timePuhUv1", c.stored);
  RecordingNotificationScheduler& s = StartAt(At(2024, 5, 10, 14, 20), {2, 0});
  EXPECT_TRUE(Log().Contains(c.last + " dtst"));
  EXPECT_EQ(s.scheduled.size(), c.scheduled ? 1u : 0u);
  // The new time must be strictly later: a stored 4:00 PM equals it, so nothing is scheduled or
  // rewritten.
  EXPECT_EQ(Stored(), c.scheduled ? En(At(2024, 5, 10, 16)) : c.stored);
}

// An unreadable text counts as nothing stored, so the last time becomes 15:00 and the new 16:00
// passes. The other region's row would read as 18:00 and block the reminder if it were understood,
// so its being scheduled shows that it was not. For the day that does not exist, the logged last
// time shows the same.
INSTANTIATE_TEST_SUITE_P(
    Texts, StoredTime,
    ::testing::Values(StoredCase{"Earlier", "5/10/2024 3:00:00 PM", "5/10/2024 3:00:00 PM", true},
                      StoredCase{"YesterdaysEvening", "5/9/2024 8:00:00 PM", "5/9/2024 8:00:00 PM", true},
                      StoredCase{"TheSameTime", "5/10/2024 4:00:00 PM", "5/10/2024 4:00:00 PM", false},
                      StoredCase{"Later", "5/10/2024 6:00:00 PM", "5/10/2024 6:00:00 PM", false},
                      StoredCase{"Empty", "", "5/10/2024 3:00:00 PM", true},
                      StoredCase{"Garbage", "soon", "5/10/2024 3:00:00 PM", true},
                      // Written under another region's form: unreadable here, not misread.
                      StoredCase{"AnotherRegionsForm", "10.05.2024 18:00:00", "5/10/2024 3:00:00 PM", true},
                      StoredCase{"NoSuchDay", "2/30/2024 6:00:00 PM", "5/10/2024 3:00:00 PM", true}),
    CaseName<StoredCase>);

TEST_F(ReminderTest, TheDevicesFormIsWhatIsStoredAndShown) {
  // Set before the start, since the form is used for the stored time, the shown text and both log
  // lines. The language setting is left alone: the locale decides the form of the time.
  dynamic_cast<FixedLocale&>(*engine.services().locale).numberLocale = "ru_RU";
  StartAt(At(2024, 5, 10, 14, 20), {2, 0});
  EXPECT_EQ(Stored(), "10.05.2024 16:00:00");
  EXPECT_EQ(te->text(), "10.05.2024 16:00:00");
  EXPECT_TRUE(Log().Contains("10.05.2024 15:00:00 dtst"));
  EXPECT_TRUE(Log().Contains("10.05.2024 16:00:00now"));
}

// ---- the notification ------------------------------------------------------------------------

struct TextCase {
  // language is empty when the setting is to stay unset; index is the second draw, which picks one
  // of the seven texts.
  const char* name;
  std::optional<std::string> language;
  std::int32_t index;
  const char* body;
};
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class ReminderText : public ReminderTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(ReminderText, IsDrawnInThePlayersLanguage) {
  const TextCase& c = GetParam();
  if (c.language) Settings().SetString("Language", *c.language);
  // The first draw, 2, goes to the time and the second to the text. Swapping them would change the
  // hour and not the body.
  RecordingNotificationScheduler& s = StartAt(At(2024, 5, 10, 14, 20), {2, c.index});
  ASSERT_EQ(s.scheduled.size(), 1u);
  EXPECT_EQ(s.scheduled[0].title, "Brumewick");
  EXPECT_EQ(s.scheduled[0].body, c.body);
}

// The texts at index 1 end in a blank that must survive. Russian needs the full code "ru_RU": a
// plain "ru" gets English, as does an unset language.
INSTANTIATE_TEST_SUITE_P(
    Languages, ReminderText,
    ::testing::Values(TextCase{"RussianFirst", "ru_RU", 0, "Пошли строить новые схемы"},
                      TextCase{"RussianWithItsBlank", "ru_RU", 1, "Бросай все и давай играть :) "},
                      TextCase{"RussianLast", "ru_RU", 6, "очень важно чтобы реактор продолжал работать"},
                      TextCase{"EnglishWithItsBlank", "en_US", 1, "Drop everything and let's play :) "},
                      TextCase{"EnglishLast", "en_US", 6, "it is very important that the reactor continues to work"},
                      TextCase{"NoLanguageIsEnglish", std::nullopt, 3, "Maybe we can play in Brumewick"},
                      TextCase{"OtherCodeIsEnglish", "ru", 5, "The reactor won't build itself, we need you"}),
    CaseName<TextCase>);

// Pins the channel field by field. The desktop scheduler's test holds the same values as JSON, so
// changing one of them means changing both tests.
TEST_F(ReminderTest, RegistersTheOneChannelOnce) {
  RecordingNotificationScheduler& s = StartAt(At(2024, 5, 10, 14, 20), {2, 0});
  EXPECT_EQ(s.initializeCalls, 1);
  ASSERT_EQ(s.channels.size(), 1u);
  const NotificationChannel& c = s.channels[0];
  EXPECT_EQ(c.id, "nativ");
  EXPECT_EQ(c.name, "mobile");
  EXPECT_EQ(c.description, "123123123");
  EXPECT_EQ(c.importance, NotificationChannel::Importance::High);
  EXPECT_TRUE(c.showsBadge);
  EXPECT_TRUE(c.vibrates);
  EXPECT_FALSE(c.usesLight);
  EXPECT_FALSE(c.bypassesDoNotDisturb);
  EXPECT_EQ(c.lockScreen, NotificationChannel::LockScreen::Public);
}

TEST_F(ReminderTest, ASchedulerThatGivesNoNotificationGetsNothingAndNothingIsReported) {
  // A scene of its own, because the scheduler must be told to give no notification before the
  // reminder starts, and StartAt makes a plain one.
  engine.RegisterScene("Quiet", 1, [this](GameObject& root) {
    GameObject& o = root.CreateChild("PuhWWW");
    te = &o.AddComponent<Text>();
    puh = &o.AddComponent<PuhWWW>();
    puh->te = te;
    schedulers.push_back(std::make_unique<RecordingNotificationScheduler>());
    schedulers.back()->givesNoNotification = true;
    puh->gnm = schedulers.back().get();
  });
  Clock().now = At(2024, 5, 10, 14, 20);
  draws->values = {2, 0};
  engine.LoadScene("Quiet");
  engine.Frame();
  EXPECT_TRUE(schedulers.back()->scheduled.empty());
  // The time is stored and shown before it matters whether a notification can be had, so both are
  // there although nothing was scheduled.
  EXPECT_EQ(Stored(), En(At(2024, 5, 10, 16)));
  EXPECT_EQ(te->text(), En(At(2024, 5, 10, 16)));
  for (const MemoryLog::Line& l : Log().lines) EXPECT_FALSE(l.error) << l.text;
}

TEST_F(ReminderTest, WithoutASchedulerNothingIsWorkedOut) {
  // Neither gnm nor te is set. The reminder stops with a single error line: no time is stored, and
  // the usual log lines do not appear.
  engine.RegisterScene("Bare", 1, [this](GameObject& root) { puh = &root.CreateChild("PuhWWW").AddComponent<PuhWWW>(); });
  Clock().now = At(2024, 5, 10, 14, 20);
  engine.LoadScene("Bare");
  engine.Frame();
  EXPECT_EQ(Stored(), "");
  EXPECT_EQ(Log().lines.size(), 1u);
  EXPECT_TRUE(Log().lines.at(0).error);
}

// Every entry into the game registers the channel again: with the same channel that is no
// second initialisation; a scheduler set up with other channels refuses, and the reminder still goes.
class ReminderSharedScheduler : public ReminderTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ReminderSharedScheduler, SchedulesTheReminderWhateverTheSchedulerHeld) {
  const bool sameChannel = GetParam();
  // StartAt is bypassed here, as it would put a new scheduler in place of this one.
  RecordingNotificationScheduler shared;
  NotificationChannel channel = PuhWWW::Channel();
  if (!sameChannel) channel.id = "other";
  // This is the first of the two counted Initialize calls; the reminder makes the second. With the
  // id "other" that second call is refused, yet the notification is still scheduled.
  shared.Initialize({channel});
  scheduler = &shared;
  Clock().now = At(2024, 5, 10, 14, 20);
  draws->values = {2, 0};
  engine.LoadScene("Game");
  engine.Frame();
  EXPECT_EQ(shared.initializeCalls, 2);
  EXPECT_EQ(shared.scheduled.size(), 1u);
  // The refusal is logged just when the channels differ; with the same channel the line must be
  // absent.
  EXPECT_EQ(Log().Contains("the reminder's channel: the notification scheduler is already initialised with other channels"),
            !sameChannel);
}

// Bool() runs the test with false and with true: first another channel, then the same one.
INSTANTIATE_TEST_SUITE_P(Channels, ReminderSharedScheduler, ::testing::Bool());

}  // namespace
}  // namespace bw
