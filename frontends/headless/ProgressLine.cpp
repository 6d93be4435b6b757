// Drawing and wording the progress line.
#include "headless/ProgressLine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace bw::headless {

namespace {
// Draws a status line that overwrites itself by means of a carriage return. Begin has to come
// first, as Show measures both the quiet period and the speed from it. The width of the line on
// screen is the shared state: Show uses it to cover leftovers and End to wipe the line, and 0
// means that there is nothing to wipe.
constexpr std::chrono::milliseconds kQuiet{500};     // no line for runs shorter than this
constexpr std::chrono::milliseconds kRedraw{250};    // at most four lines a second

std::string TimeLeft(double seconds) {
  // Rounding up turns 4.75 into 5 s; 3725 takes the last form and reads 1 h 2 min.
  const auto s = static_cast<long long>(std::ceil(seconds));
  char buf[64];
  if (s < 60)
    std::snprintf(buf, sizeof buf, "%lld s", s);
  else if (s < 3600)
    std::snprintf(buf, sizeof buf, "%lld min %lld s", s / 60, s % 60);
  else
    std::snprintf(buf, sizeof buf, "%lld h %lld min", s / 3600, s / 60 % 60);
  return buf;
}
}  // namespace

std::string ProgressLine::Format(std::int64_t done, std::int64_t total, double seconds) {
  const long long percent = total > 0 ? static_cast<long long>(static_cast<double>(done) / static_cast<double>(total) * 100.0) : 100;
  std::string line = std::to_string(done) + " / " + std::to_string(total) + " ticks (" + std::to_string(percent) + " %)";
  if (done > 0 && seconds > 0) {
    const double rate = static_cast<double>(done) / seconds;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", rate);
    // The clamp keeps the time left at 0 when done has passed total.
    line += std::string(", ") + buf + " ticks/s, " + TimeLeft(static_cast<double>(std::max<std::int64_t>(total - done, 0)) / rate) + " left";
  }
  return line;
}

void ProgressLine::Begin() {
  began_ = Clock::now();
  shown_ = began_;
}

void ProgressLine::Show(std::int64_t done, std::int64_t total) {
  if (!enabled_) return;
  const Clock::time_point now = Clock::now();
  if (now - began_ < kQuiet || (width_ > 0 && now - shown_ < kRedraw)) return;
  shown_ = now;
  std::string line = Format(done, total, std::chrono::duration<double>(now - began_).count());
  const std::size_t width = line.size();
  if (width < width_) line.append(width_ - width, ' ');  // covers the rest of a longer line
  // The unpadded length is enough, since the padding has just blanked the old tail.
  width_ = width;
  out_ << '\r' << line << std::flush;
}

void ProgressLine::End() {
  if (width_ == 0) return;
  out_ << '\r' << std::string(width_, ' ') << '\r' << std::flush;
  width_ = 0;
}

}  // namespace bw::headless
