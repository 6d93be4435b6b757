// LayoutCode: the reactor's grid as a short text a player can paste in a chat. It holds the cell
// types only (no money, no wear), is versioned and carries a checksum:
//   BW1-14x9-<slots>-<checksum>
// <slots> are the 126 cell types in the grid's order, one letter each (A-Z for 0-25, a-p for
// 26-41); a letter followed by a number stands for that many of it ("A120"). <checksum> is the
// CRC-32 of the 126 types, in eight hex digits. Blanks and line breaks anywhere are ignored.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/GridSize.h"

namespace bw::planner {

using LayoutIds = std::array<std::int32_t, kGridSlots>;  // slot row * 9 + column

enum class LayoutCodeError {
  None,
  NotACode,      // does not start as a layout code at all
  OtherVersion,  // a code of a version this game does not read
  WrongSize,     // a code for a grid of another size
  Damaged,       // cut, changed or padded: the slots or the checksum do not add up
};

struct DecodedLayout {
  std::optional<LayoutIds> ids;  // set when the code was read
  LayoutCodeError error = LayoutCodeError::None;
  std::string message;  // why it was refused, in one line
};

class LayoutCode {
 public:
  static constexpr int kVersion = 1;
  // Anything longer is not taken for a code (a grid without one repeat is 144 characters).
  static constexpr std::size_t kMaxLength = 4096;

  // The code of the grid. A slot that holds what the shop does not sell (a spent fuel cell, an
  // atom cell) is written empty.
  static std::string Encode(const LayoutIds& ids);
  // Reads a code; refuses one that is damaged, of another version or for another grid size, and
  // one whose slots name a type the shop does not sell.
  static DecodedLayout Decode(std::string_view text);
  // Whether a slot of a code may hold the type: what the shop sells, the empty slot among them.
  static bool InCode(std::int32_t id);
  // CRC-32 (the IEEE polynomial, reflected, as zlib's) of the types, one byte each.
  static std::uint32_t Checksum(const LayoutIds& ids);
};

}  // namespace bw::planner
