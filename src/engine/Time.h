// Virtual time of the frame loop, kept exact in whole units so that fixed frames never drift:
// one second is 60 000 000 units, so a frame of 1/60 s is exactly 1 000 000 and a microsecond is 60.
#pragma once

#include <cmath>
#include <cstdint>

namespace bw {

using TimeUnits = std::int64_t;

inline constexpr TimeUnits kUnitsPerSecond = 60'000'000;
inline constexpr TimeUnits kFixedFrame = kUnitsPerSecond / 60;
inline constexpr TimeUnits kUnitsPerMicrosecond = kUnitsPerSecond / 1'000'000;

inline TimeUnits SecondsToUnits(double seconds) {
  return static_cast<TimeUnits>(std::llround(seconds * static_cast<double>(kUnitsPerSecond)));
}

inline double UnitsToSeconds(TimeUnits units) {
  return static_cast<double>(units) / static_cast<double>(kUnitsPerSecond);
}

}  // namespace bw
