// ProgressLine: how far a long run has come, on a terminal's standard error: ticks done, ticks a
// second and the time left, redrawn in place (with \r) at most four times a second. A run that
// ends within half a second shows nothing, and the line is wiped when the run ends.
#pragma once

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace bw::headless {

class ProgressLine {
 public:
  // Draws on `out` only when `enabled`: the caller knows whether `out` is a terminal.
  ProgressLine(std::ostream& out, bool enabled) : out_(out), enabled_(enabled) {}

  bool enabled() const { return enabled_; }
  // A run begins now.
  void Begin();
  // `done` of `total` ticks are done.
  void Show(std::int64_t done, std::int64_t total);
  // The run is over: the line, if one was drawn, is wiped so that what follows starts clean.
  void End();

  // "1200 / 5000 ticks (24 %), 800 ticks/s, 5 s left"; the speed and the time left only once
  // some ticks have been done in some time.
  static std::string Format(std::int64_t done, std::int64_t total, double seconds);

 private:
  using Clock = std::chrono::steady_clock;
  std::ostream& out_;
  bool enabled_;
  Clock::time_point began_{}, shown_{};
  std::size_t width_ = 0;  // of the line on screen, 0 when none is
};

}  // namespace bw::headless
