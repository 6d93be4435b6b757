// The script's clock: the start moved on by the engine's virtual time in whole seconds; and the
// scheduler wrapper that notes what the run scheduled.
#include "headless/ScriptClock.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/services/RecordingNotificationScheduler.h"
#include "headless/NotificationRecorder.h"

namespace bw::headless {
namespace {

LocalDateTime At(int year, int month, int day, int hour, int minute, int second) {
  return {year, month, day, hour, minute, second};
}

// At is given the elapsed time directly, so no engine is needed here.
TEST(ScriptClockTest, MovesOnInWholeSecondsOfVirtualTime) {
  struct Case {
    LocalDateTime start;
    TimeUnits elapsed;
    LocalDateTime expected;
  };
  // The New Year row traced: 23:59:59 plus two seconds and one frame drops the frame and lands on
  // 00:00:01 of 1 January 2025. The last row goes a whole second backwards and still expects the
  // start, so negative time does not turn the clock back.
  const Case cases[] = {
      {At(2024, 5, 10, 9, 30, 0), 0, At(2024, 5, 10, 9, 30, 0)},
      {At(2024, 5, 10, 9, 30, 0), kUnitsPerSecond - 1, At(2024, 5, 10, 9, 30, 0)},  // the fraction is dropped
      {At(2024, 5, 10, 9, 30, 0), kUnitsPerSecond, At(2024, 5, 10, 9, 30, 1)},
      {At(2024, 2, 28, 23, 59, 59), kUnitsPerSecond, At(2024, 2, 29, 0, 0, 0)},  // a leap day
      {At(2024, 12, 31, 23, 59, 59), 2 * kUnitsPerSecond + kFixedFrame, At(2025, 1, 1, 0, 0, 1)},
      {At(2024, 5, 10, 9, 30, 0), 86'400 * kUnitsPerSecond, At(2024, 5, 11, 9, 30, 0)},
      {At(2024, 5, 10, 9, 30, 0), -kUnitsPerSecond, At(2024, 5, 10, 9, 30, 0)},
  };
  for (const Case& c : cases) {
    const LocalDateTime got = ScriptClock(c.start).At(c.elapsed);
    EXPECT_EQ(got, c.expected) << c.elapsed << " units: " << got.year << "-" << got.month << "-" << got.day << " "
                               << got.hour << ":" << got.minute << ":" << got.second;
  }
}

// Until Follow is called the clock stands at its start. From then on it reads the engine's whole
// virtual time, including what passed before: the 90 earlier frames count as 1.5 seconds and show
// as 1, and 30 more make 120 frames, or 2 seconds.
TEST(ScriptClockTest, FollowsTheEnginesFrames) {
  ScriptClock clock(At(2024, 5, 10, 9, 30, 0));
  Engine engine(Services::ForTests());
  EXPECT_EQ(clock.LocalNow(), At(2024, 5, 10, 9, 30, 0));
  engine.RunFrames(90);
  EXPECT_EQ(clock.LocalNow(), At(2024, 5, 10, 9, 30, 0)) << "not following yet";
  clock.Follow(&engine);
  EXPECT_EQ(clock.LocalNow(), At(2024, 5, 10, 9, 30, 1));
  engine.RunFrames(30);
  EXPECT_EQ(clock.LocalNow(), At(2024, 5, 10, 9, 30, 2));
}

TEST(NotificationRecorderTest, KeepsWhatTheSchedulerTookAndNothingItRefused) {
  // The test keeps its own pointer to the wrapped scheduler so that it can compare both lists at
  // the end.
  auto inner = std::make_shared<RecordingNotificationScheduler>();
  NotificationRecorder recorder(inner);
  GameNotification n;
  n.title = "Brumewick";
  n.body = "I want to play";
  n.deliveryTime = At(2024, 5, 10, 11, 0, 0);
  std::string error;
  // Refused because Initialize has not run yet; the recorder must pass the refusal and its reason
  // on and note nothing.
  EXPECT_FALSE(recorder.ScheduleNotification(n, &error)) << "not initialised";
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(recorder.scheduled().empty());

  ASSERT_TRUE(recorder.Initialize({NotificationChannel{"nativ", "mobile", "d"}}));
  EXPECT_TRUE(recorder.Initialized());
  const std::optional<GameNotification> made = recorder.CreateNotification();
  ASSERT_TRUE(made);
  EXPECT_EQ(made->channel, "nativ");
  // The same notification as before, now accepted. No error string is passed, so that argument
  // must stay optional.
  EXPECT_TRUE(recorder.ScheduleNotification(n));
  // Exactly one entry: had the refused attempt been noted, there would be two.
  EXPECT_EQ(recorder.scheduled(), std::vector<GameNotification>{n});
  EXPECT_EQ(inner->scheduled, std::vector<GameNotification>{n});
}

}  // namespace
}  // namespace bw::headless
