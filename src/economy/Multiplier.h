// The purchase multiplier shared by the battery buttons and the upgrade rows, and the level
// counter they raise.
#pragma once

#include <cstdint>
#include <limits>

namespace bw {

// 1 → 5 → 10 → 1; any other value stays.
inline std::int32_t NextMultiplier(std::int32_t coef) {
  switch (coef) {
    case 1: return 5;
    case 5: return 10;
    case 10: return 1;
    default: return coef;
  }
}

// Raises a 32-bit level by `by`; false (and the level unchanged) when that would leave the range.
inline bool RaiseLevel(std::int32_t& level, std::int32_t by) {
  const std::int64_t next = std::int64_t{level} + by;
  if (next > std::numeric_limits<std::int32_t>::max() || next < std::numeric_limits<std::int32_t>::min()) return false;
  level = static_cast<std::int32_t>(next);
  return true;
}

}  // namespace bw
