// The cell-type catalogue as one table, a row per type id, and the lookups that read it.
#include "core/CelsCatalog.h"

namespace bw {
namespace {

// Which parameter lookups give a type its row.
enum class Sides { Neither, Both, ShopOnly };

struct Row {
  TickStep step;
  Sides sides;
  CelsParams params;  // combo, temp, energi, hp, jhladhp
  std::int64_t price;
  std::string_view nameKey;
};

constexpr TickStep kNo = TickStep::None, kFuel = TickStep::Fuel, kVent = TickStep::Vent,
                   kDist = TickStep::Distributor, kIn = TickStep::HullToCell, kOut = TickStep::CellToHull;
constexpr Sides kNone = Sides::Neither, kBoth = Sides::Both, kShop = Sides::ShopOnly;

// The tick's distributor step covers 21-30: batteries (26-30) never sit on the grid, so in play
// only the five real distributors take it.
constexpr std::array<Row, CelsCatalog::kTypeCount> kRows{{
    /*  0 */ {kNo, kNone, {}, 0, ""},
    /*  1 */ {kFuel, kBoth, {1, 1, 1, 15, 0}, 10, "uran"},
    /*  2 */ {kFuel, kBoth, {2, 8, 4, 15, 0}, 25, "uran"},
    /*  3 */ {kFuel, kBoth, {4, 36, 12, 15, 0}, 60, "uran"},
    /*  4 */ {kFuel, kBoth, {1, 150, 150, 60, 0}, 6000, "Plutonium"},
    /*  5 */ {kFuel, kBoth, {2, 1200, 600, 60, 0}, 13200, "Plutonium"},
    /*  6 */ {kFuel, kBoth, {4, 5400, 1800, 60, 0}, 29040, "Plutonium"},
    /*  7 */ {kFuel, kBoth, {1, 7400, 7400, 900, 0}, 4737000, "Thorium"},
    /*  8 */ {kFuel, kBoth, {2, 59200, 29600, 900, 0}, 10422000, "Thorium"},
    /*  9 */ {kFuel, kBoth, {4, 266400, 88800, 900, 0}, 22929000, "Thorium"},
    /* 10 */ {kFuel, kBoth, {1, 1580000, 1580000, 3600, 0}, 3989000000, "Seaborgium"},
    /* 11 */ {kFuel, kBoth, {2, 12660000, 6330000, 3600, 0}, 8775000000, "Seaborgium"},
    /* 12 */ {kFuel, kBoth, {4, 56950000, 18980000, 3600, 0}, 19306000000, "Seaborgium"},
    /* 13 */ {kFuel, kBoth, {1, 227000000, 227000000, 21600, 0}, 3922000000000, "Dolorium"},
    /* 14 */ {kFuel, kBoth, {2, 1820000000, 907980000, 21600, 0}, 8622000000000, "Dolorium"},
    /* 15 */ {kFuel, kBoth, {4, 8170000000, 2720000000, 21600, 0}, 18982000000000, "Dolorium"},
    /* 16 */ {kVent, kBoth, {0, 4, 0, 0, 40}, 50, "Vent1"},
    /* 17 */ {kVent, kBoth, {0, 300, 0, 0, 3000}, 12500, "Vent2"},
    /* 18 */ {kVent, kBoth, {0, 22500, 0, 0, 225000}, 3130000, "Vent3"},
    /* 19 */ {kVent, kBoth, {0, 1700000, 0, 0, 17000000}, 781250000, "Vent4"},
    /* 20 */ {kVent, kBoth, {0, 127000000, 0, 0, 1270000000}, 195310000000, "Vent5"},
    /* 21 */ {kDist, kBoth, {0, 16, 0, 0, 320}, 160, "rasp11"},
    /* 22 */ {kDist, kBoth, {0, 1200, 0, 0, 24000}, 32000, "rasp2"},
    /* 23 */ {kDist, kBoth, {0, 90000, 0, 0, 1800000}, 6400000, "rasp3"},
    /* 24 */ {kDist, kBoth, {0, 6800000, 0, 0, 135000000}, 1280000000, "rasp4"},
    /* 25 */ {kDist, kBoth, {0, 506000000, 0, 0, 10120000000}, 256000000000, "rasp5"},
    /* 26 */ {kDist, kNone, {}, 1000, ""},
    /* 27 */ {kDist, kNone, {}, 160000, ""},
    /* 28 */ {kDist, kNone, {}, 25600000, ""},
    /* 29 */ {kDist, kNone, {}, 4100000000, ""},
    /* 30 */ {kDist, kNone, {}, 655000000000, ""},
    /* 31 */ {kNo, kShop, {0, 16, 0, 0, 6000}, 160, ""},
    /* 32 */ {kNo, kShop, {0, 16, 0, 0, 6000}, 160, ""},
    /* 33 */ {kNo, kNone, {}, 1500, ""},
    /* 34 */ {kIn, kBoth, {0, 16, 0, 0, 0}, 160, "heat1"},
    /* 35 */ {kIn, kBoth, {0, 1200, 0, 0, 0}, 32000, "heat2"},
    /* 36 */ {kIn, kBoth, {0, 90000, 0, 0, 0}, 6400000, "heat3"},
    /* 37 */ {kIn, kBoth, {0, 6700000, 0, 0, 0}, 1280000000, "heat4"},
    /* 38 */ {kOut, kBoth, {0, 16, 0, 0, 0}, 160, "heat1"},
    /* 39 */ {kOut, kBoth, {0, 1200, 0, 0, 0}, 32000, "heat2"},
    /* 40 */ {kOut, kBoth, {0, 90000, 0, 0, 0}, 6400000, "heat3"},
    /* 41 */ {kOut, kBoth, {0, 6700000, 0, 0, 0}, 1280000000, "heat4"},
}};

constexpr std::array<std::int64_t, CelsCatalog::kBatteryCount> kBatteryEnergy{100, 14000, 1960000, 274400000,
                                                                                5378000000};

constexpr std::array<std::int64_t, CelsCatalog::kTypeCount> MakePrices() {
  std::array<std::int64_t, CelsCatalog::kTypeCount> prices{};
  for (std::size_t i = 0; i < kRows.size(); ++i) prices[i] = kRows[i].price;
  return prices;
}
constexpr std::array<std::int64_t, CelsCatalog::kTypeCount> kPrices = MakePrices();

constexpr bool InCatalog(std::int32_t id) { return id >= 0 && id < CelsCatalog::kTypeCount; }

}  // namespace

bool CelsCatalog::GridParams(std::int32_t id, CelsParams& out) {
  if (!InCatalog(id) || kRows[id].sides != Sides::Both) return false;
  out = kRows[id].params;
  return true;
}

bool CelsCatalog::ShopParams(std::int32_t id, CelsParams& out) {
  if (!InCatalog(id) || kRows[id].sides == Sides::Neither) return false;
  out = kRows[id].params;
  return true;
}

std::int64_t CelsCatalog::Price(std::int32_t id) { return InCatalog(id) ? kPrices[id] : 0; }

const std::array<std::int64_t, 42>& CelsCatalog::Prices() { return kPrices; }

const std::array<std::int64_t, 5>& CelsCatalog::BatteryEnergy() { return kBatteryEnergy; }

std::string_view CelsCatalog::NameKey(std::int32_t id) { return InCatalog(id) ? kRows[id].nameKey : ""; }

std::int32_t CelsCatalog::SpentState(std::int32_t fuelId) {
  if (!IsFuel(fuelId)) return 0;
  switch (kRows[fuelId].params.combo) {
    case 1: return -1;
    case 2: return -2;
    default: return -3;  // quad
  }
}

TickStep CelsCatalog::StepOf(std::int32_t id) { return InCatalog(id) ? kRows[id].step : TickStep::None; }

}  // namespace bw
