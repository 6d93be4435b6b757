// FramePacer: when the page's loop runs the game, and when it rests. The game moves in frames of
// 1/60 s of its own time, caught up with the page's clock at every wake, so that its time and its
// ticks are the same however often the loop wakes; a gap longer than kLongestCatchUp (a hidden tab
// shown again, a long stall) is made up at once in one long frame, so the game's time keeps up
// with the clock without racing through the frames it missed. After kQuietBeforeResting wakes in
// which nothing changed, the loop wakes ten times a second only, as the desktop's does; after two
// seconds more of it with nothing changed, five times a second, which halves what a phone pays
// for a page left open and still. A wake is always shorter than kLongestCatchUp, so the frames
// it owes run one by one.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/Time.h"

namespace bw::web {

class FramePacer {
 public:
  static constexpr int kQuietBeforeResting = 30;
  static constexpr double kRestingWakeMs = 100;
  static constexpr int kRestsBeforeDeepRest = 20;
  static constexpr double kDeepRestWakeMs = 200;
  static constexpr TimeUnits kLongestCatchUp = kUnitsPerSecond / 4;
  // A rest is made up frame by frame, with room for a late timer, never in one long frame.
  static_assert(kDeepRestWakeMs / 1000 * static_cast<double>(kUnitsPerSecond) < 0.9 * static_cast<double>(kLongestCatchUp));

  // The frames a wake runs: `frames` of `duration` each.
  struct Due {
    int frames = 0;
    TimeUnits duration = kFixedFrame;
  };

  FramePacer() = default;
  explicit FramePacer(double startMs) : startMs_(startMs) {}

  // The frames owed at `nowMs` (the page's clock, in milliseconds).
  Due Wake(double nowMs) {
    const auto clock = static_cast<TimeUnits>(std::llround((nowMs - startMs_) * static_cast<double>(kUnitsPerSecond / 1000)));
    const TimeUnits owed = clock - ran_;
    if (owed < kFixedFrame) return {};
    const TimeUnits whole = owed / kFixedFrame * kFixedFrame;
    ran_ += whole;
    if (whole > kLongestCatchUp) return {1, whole};
    return {static_cast<int>(whole / kFixedFrame), kFixedFrame};
  }

  // After the wake's frames: whether anything changed (a picture drawn, the pointer held, work
  // that needs every wake). Returns how long the loop may rest, in milliseconds; 0 for the next
  // animation frame.
  double Ran(const Due& due, bool changed) {
    if (changed) {
      quiet_ = 0;
      rests_ = 0;
    } else if (due.frames > 0 && quiet_ <= kQuietBeforeResting) {
      ++quiet_;
    } else if (due.frames > 0 && rests_ < kRestsBeforeDeepRest) {
      ++rests_;
    }
    if (quiet_ <= kQuietBeforeResting) return 0;
    return rests_ < kRestsBeforeDeepRest ? kRestingWakeMs : kDeepRestWakeMs;
  }

  // The game time run, counted from the start.
  TimeUnits Ran() const { return ran_; }

 private:
  double startMs_ = 0;
  TimeUnits ran_ = 0;
  int quiet_ = 0;  // wakes in a row in which nothing changed, up to one past kQuietBeforeResting
  int rests_ = 0;  // resting wakes since, up to kRestsBeforeDeepRest
};

}  // namespace bw::web
