// FramePacer: when the page's loop runs the game, and when it rests. The game moves in frames of
// 1/60 s of its own time, caught up with the page's clock at every wake, so that its time and its
// ticks are the same however often the loop wakes; a gap longer than kLongestCatchUp (a hidden tab
// shown again, a long stall) is made up at once in one long frame, so the game's time keeps up
// with the clock without racing through the frames it missed. After kQuietBeforeResting wakes in
// which nothing changed, the loop wakes ten times a second only, as the desktop's does.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/Time.h"

namespace bw::web {

class FramePacer {
 public:
  static constexpr int kQuietBeforeResting = 30;
  static constexpr double kRestingWakeMs = 100;
  static constexpr TimeUnits kLongestCatchUp = kUnitsPerSecond / 4;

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
    if (changed)
      quiet_ = 0;
    else if (due.frames > 0 && quiet_ <= kQuietBeforeResting)
      ++quiet_;
    return quiet_ > kQuietBeforeResting ? kRestingWakeMs : 0;
  }

  // The game time run, counted from the start.
  TimeUnits Ran() const { return ran_; }

 private:
  double startMs_ = 0;
  TimeUnits ran_ = 0;
  int quiet_ = 0;
};

}  // namespace bw::web
