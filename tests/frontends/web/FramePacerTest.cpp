// The page's frame pacing: the same frames of game time however the loop wakes, rest after
// quiet wakes, a long gap made up at once.
#include "web/FramePacer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Files.h"

namespace bw::web {
namespace {

struct Wakes {
  std::string name;
  double everyMs;  // the page wakes this often
};

class FramePacerWakes : public ::testing::TestWithParam<Wakes> {};

// A second of the clock is 60 frames of 1/60 s whether the page wakes at 60 Hz, 120 Hz, at an
// uneven rate or ten times a second: the ticks of a game fall in the same frames either way.
TEST_P(FramePacerWakes, RunFramesOfASixtiethCaughtUpWithTheClock) {
  FramePacer pacer(1000.0);
  std::int64_t frames = 0;
  int k = 0;
  double last = 0;
  for (double now = 1000.0; now <= 11000.0; now += GetParam().everyMs + (k++ % 3 == 0 ? 0.37 : -0.11)) {
    const FramePacer::Due due = pacer.Wake(now);
    EXPECT_EQ(due.duration, kFixedFrame);
    frames += due.frames;
    last = now;
  }
  // Every whole sixtieth of a second the clock has run, no more.
  EXPECT_EQ(frames, static_cast<std::int64_t>((last - 1000.0) * 60.0 / 1000.0 + 1e-9));
  EXPECT_EQ(pacer.Ran(), frames * kFixedFrame);
}

INSTANTIATE_TEST_SUITE_P(Rates, FramePacerWakes,
                         ::testing::Values(Wakes{"animationFrames", 1000.0 / 60}, Wakes{"fastDisplay", 1000.0 / 120},
                                           Wakes{"uneven", 23.0}, Wakes{"resting", 100.0}, Wakes{"restingDeeper", 200.0}),
                         bw::testing::CaseName<Wakes>);

TEST(FramePacer, RestsAfterThirtyQuietWakesAndWakesAtOnceWhenSomethingChanges) {
  FramePacer pacer(0);
  double now = 0;
  std::vector<double> rests;
  for (int k = 0; k < 32; ++k) {
    now += 1000.0 / 60;
    rests.push_back(pacer.Ran(pacer.Wake(now), false));
  }
  EXPECT_EQ(rests[29], 0) << "thirty quiet wakes still wait for the next frame";
  EXPECT_EQ(rests[30], FramePacer::kRestingWakeMs);
  // A wake with no frame owed does not count as quiet.
  FramePacer fresh(0);
  for (int k = 0; k < 100; ++k) EXPECT_EQ(fresh.Ran(fresh.Wake(0.5), false), 0);
  // Anything that changes ends the rest.
  now += FramePacer::kRestingWakeMs;
  const FramePacer::Due due = pacer.Wake(now);
  EXPECT_EQ(due.frames, 6);
  EXPECT_EQ(pacer.Ran(due, true), 0);
}

// Still for long, the page wakes five times a second; every rest is still made up frame by frame
// (200 ms owe 12 frames of a sixtieth), and anything that changes wakes it at every frame again.
TEST(FramePacer, RestsDeeperAfterTwoSecondsOfRestAndWakesAtOnceWhenSomethingChanges) {
  FramePacer pacer(0);
  double now = 0, rest = 0;
  for (int k = 0; k <= FramePacer::kQuietBeforeResting; ++k) {
    now += 1000.0 / 60;
    rest = pacer.Ran(pacer.Wake(now), false);
  }
  ASSERT_EQ(rest, FramePacer::kRestingWakeMs);
  std::vector<double> rests;
  for (int k = 0; k < FramePacer::kRestsBeforeDeepRest + 2; ++k) {
    now += rest;
    rest = pacer.Ran(pacer.Wake(now), false);
    rests.push_back(rest);
  }
  EXPECT_EQ(rests[FramePacer::kRestsBeforeDeepRest - 2], FramePacer::kRestingWakeMs) << "two seconds of rest first";
  EXPECT_EQ(rests[FramePacer::kRestsBeforeDeepRest - 1], FramePacer::kDeepRestWakeMs);
  EXPECT_EQ(rests.back(), FramePacer::kDeepRestWakeMs);
  now += rest;
  const FramePacer::Due deep = pacer.Wake(now);
  EXPECT_EQ(deep.frames, 12);
  EXPECT_EQ(deep.duration, kFixedFrame);
  EXPECT_EQ(pacer.Ran(deep, true), 0);
  // After a change the rest starts over from the beginning: thirty quiet frames, then ten a second.
  for (int k = 0; k <= FramePacer::kQuietBeforeResting; ++k) {
    now += 1000.0 / 60;
    rest = pacer.Ran(pacer.Wake(now), false);
  }
  EXPECT_EQ(rest, FramePacer::kRestingWakeMs);
}

TEST(FramePacer, MakesUpALongGapInOneFrameAndKeepsTheRest) {
  FramePacer pacer(0);
  const FramePacer::Due within = pacer.Wake(250.0);  // 15 frames: caught up one by one
  EXPECT_EQ(within.frames, 15);
  EXPECT_EQ(within.duration, kFixedFrame);
  const FramePacer::Due hidden = pacer.Wake(250.0 + 3'600'000.0 + 10.0);  // an hour in a hidden tab
  EXPECT_EQ(hidden.frames, 1);
  EXPECT_EQ(hidden.duration, 216'000 * kFixedFrame);
  EXPECT_EQ(pacer.Wake(250.0 + 3'600'000.0 + 20.0).frames, 1) << "the part of a frame left over is kept";
  EXPECT_EQ(pacer.Ran(), (15 + 216'000 + 1) * kFixedFrame);
}

}  // namespace
}  // namespace bw::web
