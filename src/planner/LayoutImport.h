// Applying a layout to the reactor the way the player's own taps would: slot by slot in the
// grid's order, each through the shop's selection and a tap on the slot, at the shop's prices and
// with the usual refunds, skipping what the money does not cover. And the grid as a layout.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "planner/LayoutCode.h"

namespace bw {
class Engine;
class GameLogic;
}

namespace bw::planner {

struct LayoutSlotChange {
  int row = 0, column = 0;
  std::int32_t was = 0;  // the id the slot held
  std::int32_t id = 0;   // the id the layout asks for
  std::int64_t price = 0;
};

struct LayoutImportReport {
  std::vector<LayoutSlotChange> placed;   // now hold the layout's cell
  std::vector<LayoutSlotChange> removed;  // emptied (a cell, a spent cell or an atom cell taken away)
  std::vector<LayoutSlotChange> skipped;  // the money did not cover the price: left as they were
  int kept = 0;                           // held the layout's cell already (its wear and heat stay)
  std::int64_t moneyBefore = 0, moneyAfter = 0;
  std::int64_t atomsBefore = 0, atomsAfter = 0;
};

// The grid's ids, as a layout code holds them: only what the shop sells, anything else empty.
LayoutIds CurrentLayout(const GameLogic& g);

// Taps the layout into the grid of `g`, whose scene must have started (its slots exist). The
// shop's selection is put back as it was afterwards.
LayoutImportReport ImportLayout(GameLogic& g, const LayoutIds& layout);

// What ImportLayout would do to the game running on `live` now, found by importing it into a
// private copy of that game (as a forecast copies it): nothing of the game itself changes.
// Nothing when the copy could not be made (`error` says why).
std::optional<LayoutImportReport> PreviewImport(Engine& live, const LayoutIds& layout, std::string* error = nullptr);

// Whether the grid of `g` holds anything (a cell, a spent cell, an atom cell).
bool GridHoldsAnything(const GameLogic& g);

}  // namespace bw::planner
