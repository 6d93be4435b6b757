// The cell-type catalogue: for every type id its kind, parameters, price, shop page, text keys and
// what the tick does with it. Constant data; nothing changes it at run time and nothing of it is
// saved. Every fact about a type lives in its row here: other code asks, and derives nothing from
// id ranges of its own.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace bw {

// The five values of a cell type, as a grid slot and the shop's info panel hold them.
struct CelsParams {
  // A fuel cell's size, 1, 2 or 4: the tick adds it to the output multiplier of each fuel cell
  // beside it. 0 for every other type.
  std::int32_t combo = 0;
  // Heat in one tick: a fuel cell's own before the multiplier, the heat a vent sheds, the most a
  // heat distributor passes to one neighbour, what an exchanger moves.
  std::int64_t temp = 0;
  // Energy a fuel cell makes in one tick, before the multiplier; 0 for other types.
  std::int64_t energi = 0;
  // What a new cell's hit points start at: a fuel cell's full wear (its life in ticks); 0 for
  // every other type (a vent's or distributor's hit points are the heat it holds, none when placed).
  std::int64_t hp = 0;
  // The heat a vent or heat distributor holds before it bursts; 0 for other types.
  std::int64_t jhladhp = 0;

  // Writes the five values into the fields of the same names (a grid slot, the shop's info).
  template <class T>
  void CopyTo(T& into) const {
    into.combo = combo;
    into.temp = temp;
    into.energi = energi;
    into.hp = hp;
    into.jhladhp = jhladhp;
  }
};

// What kind of thing a type id is.
enum class CelsKind { Empty, Fuel, Vent, Distributor, Battery, Reserved, HullToCell, CellToHull };

// What the reactor's pass does with the id found in a slot.
enum class TickStep { None, Fuel, Vent, Distributor, HullToCell, CellToHull };

// The shop's pages of item buttons; batteries have a page of their own, built differently.
enum class ShopPage { None = -1, Fuel = 0, Heat = 1, Reserved = 2, Exchangers = 3, Batteries = 4 };

// Which values the shop's info panel lists for a type.
enum class InfoLines { None, Fuel, HeatHolding, Exchanger };

struct CelsInfo {
  InfoLines lines = InfoLines::None;
  std::string_view description;  // text key of the info panel's description ("" for none)
  std::string_view label;        // text key of the info panel's label ("" for none)
};

class CelsCatalog {
 public:
  static constexpr std::int32_t kTypeCount = 42;  // ids 0..41
  static constexpr std::int32_t kBatteryCount = 5;
  static constexpr std::int32_t kShopPages = 4;  // the item pages, Fuel to Exchangers

  // Ids with names of their own. The negative ones never come from the shop: a fuel cell turns
  // into one when it wears out.
  static constexpr std::int32_t kEmpty = 0;
  static constexpr std::int32_t kCheapestFuel = 1;  // the single uranium cell a broke player gets free
  static constexpr std::int32_t kSpent1 = -1;  // spent single cell
  static constexpr std::int32_t kSpent2 = -2;  // spent double cell
  static constexpr std::int32_t kSpent4 = -3;  // spent quad cell
  static constexpr std::int32_t kAtomCell = -4;
  static constexpr std::int32_t kLowestId = kAtomCell;
  static constexpr std::int32_t kHighestId = kTypeCount - 1;
  static constexpr std::int32_t kFirstBattery = 26;  // battery kind k is type kFirstBattery + k

  using PriceTable = std::array<std::int64_t, kTypeCount>;
  using PictureTable = std::array<std::string, kTypeCount>;

  // Grid side: rows for 1-25 and 34-41 only; false (out untouched) for any other id.
  static bool GridParams(std::int32_t id, CelsParams& out);
  // Shop side: the grid rows plus the reserved types 31 and 32; false (out untouched) otherwise.
  static bool ShopParams(std::int32_t id, CelsParams& out);
  static std::int64_t Price(std::int32_t id);  // 0 outside 0..41
  static const PriceTable& Prices();
  static const std::array<std::int64_t, kBatteryCount>& BatteryEnergy();
  static std::string_view NameKey(std::int32_t id);  // "" outside 1..41
  static CelsInfo Info(std::int32_t id);             // what the info panel shows; nothing outside 0..41
  static std::int32_t SpentState(std::int32_t fuelId);  // 1..15 -> kSpent1/2/4; 0 otherwise
  static CelsKind KindOf(std::int32_t id);              // Empty outside 0..41
  // The pass asks this for every slot of every tick: a table read, for any id a slot can hold.
  static TickStep StepOf(std::int32_t id) {
    const auto k = static_cast<std::uint32_t>(id - kLowestId);
    return k < kStepsById.size() ? kStepsById[k] : TickStep::None;
  }
  static ShopPage PageOf(std::int32_t id);  // None outside 0..41
  static std::int32_t BatteryId(int kind) { return kFirstBattery + kind; }

  // The step of each id from kLowestId to kHighestId, made from the rows.
  static const std::array<TickStep, kHighestId - kLowestId + 1> kStepsById;

  // Any id a slot can hold: the catalogue's, the spent cells and the atom cell.
  static constexpr bool IsKnownId(std::int32_t id) { return id >= kLowestId && id <= kHighestId; }
  // An id with a row of the catalogue and a picture of its own in the shop's picture table.
  static constexpr bool IsCellType(std::int32_t id) { return id >= 1 && id <= kHighestId; }
  // An id the cell shop has an item button for (the demolish tool 0 among them).
  static bool HasShopButton(std::int32_t id);
  // The tick asks these for every slot and neighbour, so they are plain range tests; the
  // catalogue proves at compile time that they agree with its rows.
  static constexpr bool IsHeatHolding(std::int32_t id) { return id >= 16 && id <= 25; }  // vents, distributors
  static constexpr bool IsFuel(std::int32_t id) { return id >= 1 && id <= 15; }
};

}  // namespace bw
