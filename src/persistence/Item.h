// Item: the save record, the player's whole progress, with its members in the order of the file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "base/GridSize.h"

namespace bw {

struct Item {
  // The file holds a level for each of the five battery kinds and each of the five upgrades.
  static constexpr std::size_t kBatteryKinds = 5;
  static constexpr std::size_t kUpgrades = 5;
  // The upgrades' levels in lvlUpdateElite that the reader corrects, in the upgrade list's order.
  static constexpr std::size_t kTempLimitUpgrade = 0;
  static constexpr std::size_t kAtomChanceUpgrade = 2;

  std::array<std::int32_t, kGridSlots> qMap{};  // cell type id of slot row * kGridColumns + column
  std::array<std::int64_t, kGridSlots> hpMap{};
  std::array<std::int32_t, kBatteryKinds> lvlBater{};
  std::int64_t many = 0, maxen = 0, enrgi = 0, atom = 0, tempReactor = 0;
  std::int32_t lvlTempReaktor = 0;
  std::array<std::int32_t, kUpgrades> lvlUpdateElite{};
  friend bool operator==(const Item&, const Item&) = default;
};

}  // namespace bw
