// Item: the save record, the player's whole progress, with its members in the order of the file.
#pragma once

#include <array>
#include <cstdint>

namespace bw {

struct Item {
  std::array<std::int32_t, 126> qMap{};  // cell type id of slot row*9+column
  std::array<std::int64_t, 126> hpMap{};
  std::array<std::int32_t, 5> lvlBater{};
  std::int64_t many = 0, maxen = 0, enrgi = 0, atom = 0, tempReactor = 0;
  std::int32_t lvlTempReaktor = 0;
  std::array<std::int32_t, 5> lvlUpdateElite{};
  friend bool operator==(const Item&, const Item&) = default;
};

}  // namespace bw
