// The five atom-priced upgrades, one row of the upgrade list each, and what their levels mean to
// the reactor. The upgrade list owns the live levels; the reactor only reads them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace bw {

enum class UpgradeRow : int {
  TempLimit = 0,       // the hull's temperature limit, in steps of kDegreesPerLimitLevel
  RevivalCharges = 1,  // revivals the game-over screen can pay for
  AtomChance = 2,      // the chance that a worn-out fuel cell leaves an atom pickup
  AutoSale = 3,        // energy sold automatically every tick
  Spare = 4,           // bought and counted, with no effect
};
inline constexpr int kUpgradeRows = 5;
using UpgradeLevels = std::array<std::int32_t, kUpgradeRows>;

inline constexpr std::int32_t Level(const UpgradeLevels& levels, UpgradeRow row) {
  return levels[static_cast<std::size_t>(row)];
}

// Each temperature-limit level adds this many degrees. The product is taken in 64 bits: a bought
// level past two million must not wrap the limit.
inline constexpr std::int64_t kDegreesPerLimitLevel = 1100;
inline constexpr std::int64_t TempLimit(std::int32_t level) { return std::int64_t{level} * kDegreesPerLimitLevel; }

}  // namespace bw
