// The reactor grid's size: the reactor's slots and the save file's flattened grid (slot row × 9
// + column) both follow it.
#pragma once

namespace bw {

inline constexpr int kGridRows = 14;
inline constexpr int kGridColumns = 9;
inline constexpr int kGridSlots = kGridRows * kGridColumns;

}  // namespace bw
