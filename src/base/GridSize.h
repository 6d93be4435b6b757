// The reactor grid's size: the reactor's slots and the save file's flattened grid (slot row × 9
// + column) both follow it.
#pragma once

namespace bw {

inline constexpr int kGridRows = 14;
inline constexpr int kGridColumns = 9;
inline constexpr int kGridSlots = kGridRows * kGridColumns;

// A slot's neighbours, always visited in this order: below, above, right, left (row and column
// steps). The tick's boosts and shares and the planner's readout of them follow it.
inline constexpr int kNeighbourRowStep[4] = {1, -1, 0, 0};
inline constexpr int kNeighbourColumnStep[4] = {0, 0, 1, -1};

}  // namespace bw
