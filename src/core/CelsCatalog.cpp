// The cell-type catalogue as one table, a row per type id, and the lookups that read it.
#include "core/CelsCatalog.h"

namespace bw {
namespace {

// Which parameter lookups give a type its row.
enum class Sides { Neither, Both, ShopOnly };

// One catalogue entry. An entry's index in kRows is its type id, and the entry doesn't store the
// id itself.
struct Row {
  CelsKind kind;
  // Both opens the row to GridParams and ShopParams, ShopOnly to ShopParams alone, Neither to
  // none. Types 31 and 32 are ShopOnly: the shop lookup returns their numbers, while a slot
  // holding one keeps the zeros UpImage set.
  Sides sides;
  // hp is the wear a fuel cell starts with. Heat-holding rows leave it 0, so a new vent starts
  // with no heat, and give their capacity in jhladhp instead.
  CelsParams params;  // combo, temp, energi, hp, jhladhp
  // Only the demolish tool may cost 0: TapCels empties the slot whenever the selected item's price
  // is 0, so a cell priced 0 would vanish as soon as it was placed.
  std::int64_t price;
  std::string_view nameKey;
  ShopPage page;
};

// kNo is also what Kind answers for ids outside the table.
constexpr CelsKind kNo = CelsKind::Empty, kFuel = CelsKind::Fuel, kVent = CelsKind::Vent,
                   kDist = CelsKind::Distributor, kBat = CelsKind::Battery, kRes = CelsKind::Reserved,
                   kIn = CelsKind::HullToCell, kOut = CelsKind::CellToHull;
constexpr Sides kNone = Sides::Neither, kBoth = Sides::Both, kShop = Sides::ShopOnly;
constexpr ShopPage pNone = ShopPage::None, pFuel = ShopPage::Fuel, pHeat = ShopPage::Heat,
                   pRes = ShopPage::Reserved, pExch = ShopPage::Exchangers, pBat = ShopPage::Batteries;

// Position decides the id; the numbers in the row comments are not checked. Inserting or
// reordering rows changes what the ids already held by slots mean. The static_assert below notices
// a fuel, vent, distributor or battery row leaving its range, but not two rows of one kind being
// swapped.
constexpr std::array<Row, CelsCatalog::kTypeCount> kRows{{
    /*  0 */ {kNo, kNone, {}, 0, "", pFuel},  // the demolish tool: an empty slot for nothing
    /*  1 */ {kFuel, kBoth, {1, 1, 1, 15, 0}, 10, "uran", pFuel},
    /*  2 */ {kFuel, kBoth, {2, 8, 4, 15, 0}, 25, "uran", pFuel},
    /*  3 */ {kFuel, kBoth, {4, 36, 12, 15, 0}, 60, "uran", pFuel},
    /*  4 */ {kFuel, kBoth, {1, 150, 150, 60, 0}, 6000, "Plutonium", pFuel},
    /*  5 */ {kFuel, kBoth, {2, 1200, 600, 60, 0}, 13200, "Plutonium", pFuel},
    /*  6 */ {kFuel, kBoth, {4, 5400, 1800, 60, 0}, 29040, "Plutonium", pFuel},
    /*  7 */ {kFuel, kBoth, {1, 7400, 7400, 900, 0}, 4737000, "Thorium", pFuel},
    /*  8 */ {kFuel, kBoth, {2, 59200, 29600, 900, 0}, 10422000, "Thorium", pFuel},
    /*  9 */ {kFuel, kBoth, {4, 266400, 88800, 900, 0}, 22929000, "Thorium", pFuel},
    /* 10 */ {kFuel, kBoth, {1, 1580000, 1580000, 3600, 0}, 3989000000, "Seaborgium", pFuel},
    /* 11 */ {kFuel, kBoth, {2, 12660000, 6330000, 3600, 0}, 8775000000, "Seaborgium", pFuel},
    /* 12 */ {kFuel, kBoth, {4, 56950000, 18980000, 3600, 0}, 19306000000, "Seaborgium", pFuel},
    /* 13 */ {kFuel, kBoth, {1, 227000000, 227000000, 21600, 0}, 3922000000000, "Dolorium", pFuel},
    /* 14 */ {kFuel, kBoth, {2, 1820000000, 907980000, 21600, 0}, 8622000000000, "Dolorium", pFuel},
    /* 15 */ {kFuel, kBoth, {4, 8170000000, 2720000000, 21600, 0}, 18982000000000, "Dolorium", pFuel},
    /* 16 */ {kVent, kBoth, {0, 4, 0, 0, 40}, 50, "Vent1", pHeat},
    /* 17 */ {kVent, kBoth, {0, 300, 0, 0, 3000}, 12500, "Vent2", pHeat},
    /* 18 */ {kVent, kBoth, {0, 22500, 0, 0, 225000}, 3130000, "Vent3", pHeat},
    /* 19 */ {kVent, kBoth, {0, 1700000, 0, 0, 17000000}, 781250000, "Vent4", pHeat},
    /* 20 */ {kVent, kBoth, {0, 127000000, 0, 0, 1270000000}, 195310000000, "Vent5", pHeat},
    /* 21 */ {kDist, kBoth, {0, 16, 0, 0, 320}, 160, "rasp11", pHeat},
    /* 22 */ {kDist, kBoth, {0, 1200, 0, 0, 24000}, 32000, "rasp2", pHeat},
    /* 23 */ {kDist, kBoth, {0, 90000, 0, 0, 1800000}, 6400000, "rasp3", pHeat},
    /* 24 */ {kDist, kBoth, {0, 6800000, 0, 0, 135000000}, 1280000000, "rasp4", pHeat},
    /* 25 */ {kDist, kBoth, {0, 506000000, 0, 0, 10120000000}, 256000000000, "rasp5", pHeat},
    /* 26 */ {kBat, kNone, {}, 1000, "", pBat},
    /* 27 */ {kBat, kNone, {}, 160000, "", pBat},
    /* 28 */ {kBat, kNone, {}, 25600000, "", pBat},
    /* 29 */ {kBat, kNone, {}, 4100000000, "", pBat},
    /* 30 */ {kBat, kNone, {}, 655000000000, "", pBat},
    /* 31 */ {kRes, kShop, {0, 16, 0, 0, 6000}, 160, "", pRes},
    /* 32 */ {kRes, kShop, {0, 16, 0, 0, 6000}, 160, "", pNone},
    /* 33 */ {kRes, kNone, {}, 1500, "", pNone},
    /* 34 */ {kIn, kBoth, {0, 16, 0, 0, 0}, 160, "heat1", pExch},
    /* 35 */ {kIn, kBoth, {0, 1200, 0, 0, 0}, 32000, "heat2", pExch},
    /* 36 */ {kIn, kBoth, {0, 90000, 0, 0, 0}, 6400000, "heat3", pExch},
    /* 37 */ {kIn, kBoth, {0, 6700000, 0, 0, 0}, 1280000000, "heat4", pExch},
    /* 38 */ {kOut, kBoth, {0, 16, 0, 0, 0}, 160, "heat1", pExch},
    /* 39 */ {kOut, kBoth, {0, 1200, 0, 0, 0}, 32000, "heat2", pExch},
    /* 40 */ {kOut, kBoth, {0, 90000, 0, 0, 0}, 6400000, "heat3", pExch},
    /* 41 */ {kOut, kBoth, {0, 6700000, 0, 0, 0}, 1280000000, "heat4", pExch},
}};

constexpr std::array<std::int64_t, CelsCatalog::kBatteryCount> kBatteryEnergy{100, 14000, 1960000, 274400000,
                                                                                5378000000};

// Copies the price column out of the rows at compile time, so a price is edited in kRows only.
constexpr CelsCatalog::PriceTable MakePrices() {
  CelsCatalog::PriceTable prices{};
  for (std::size_t i = 0; i < kRows.size(); ++i) prices[i] = kRows[i].price;
  return prices;
}
constexpr CelsCatalog::PriceTable kPrices = MakePrices();

// Must come before any indexing of kRows. The spent and atom cells have negative ids, so they fail
// here too.
constexpr bool InCatalog(std::int32_t id) { return id >= 0 && id < CelsCatalog::kTypeCount; }

constexpr CelsKind Kind(std::int32_t id) { return InCatalog(id) ? kRows[static_cast<std::size_t>(id)].kind : kNo; }

// Batteries never sit on the grid; were one found there, the pass would treat it as a
// distributor, as the reactor always has.
constexpr TickStep StepOfKind(CelsKind kind) {
  // Empty and Reserved fall to the default, so the pass does nothing for them.
  switch (kind) {
    case kFuel: return TickStep::Fuel;
    case kVent: return TickStep::Vent;
    case kDist:
    case kBat: return TickStep::Distributor;
    case kIn: return TickStep::HullToCell;
    case kOut: return TickStep::CellToHull;
    default: return TickStep::None;
  }
}

// Every id a slot can hold, the spent and atom cells (which the pass leaves alone) first.
constexpr std::array<TickStep, CelsCatalog::kHighestId - CelsCatalog::kLowestId + 1> MakeSteps() {
  // The braces set every entry to TickStep's zero value, and the ids below 0 keep it; leaving
  // those cells alone rests on that value being None.
  std::array<TickStep, CelsCatalog::kHighestId - CelsCatalog::kLowestId + 1> steps{};
  // The lowest id is negative, so subtracting it shifts the index up: with a lowest id of -4, row
  // 16 goes to entry 20. The unsigned subtraction wraps to the same result.
  for (std::size_t i = 0; i < kRows.size(); ++i) steps[i - CelsCatalog::kLowestId] = StepOfKind(kRows[i].kind);
  return steps;
}

// The tick's fast tests and the battery numbering say the same as the rows.
constexpr bool RangeTestsAgreeWithRows() {
  // Goes ten ids past each end, so that the range tests are also held to answer false for spent
  // cells, the atom cell and ids beyond the table.
  for (std::int32_t id = -10; id < CelsCatalog::kTypeCount + 10; ++id) {
    if (CelsCatalog::IsFuel(id) != (Kind(id) == kFuel)) return false;
    if (CelsCatalog::IsHeatHolding(id) != (Kind(id) == kVent || Kind(id) == kDist)) return false;
    if (CelsCatalog::IsCellType(id) != (InCatalog(id) && id != CelsCatalog::kEmpty)) return false;
  }
  // Batteries must stay consecutive, starting at kFirstBattery.
  for (int k = 0; k < CelsCatalog::kBatteryCount; ++k)
    if (Kind(CelsCatalog::kFirstBattery + k) != kBat) return false;
  return true;
}
// A row whose kind no longer fits the ranges stops the build here.
static_assert(RangeTestsAgreeWithRows());

}  // namespace

// On false `out` is left untouched, so the caller must have set its own defaults, as UpImage does
// by zeroing the slot's fields first.
bool CelsCatalog::GridParams(std::int32_t id, CelsParams& out) {
  if (!InCatalog(id) || kRows[id].sides != Sides::Both) return false;
  out = kRows[id].params;
  return true;
}

// Differs from GridParams only in also accepting the ShopOnly rows.
bool CelsCatalog::ShopParams(std::int32_t id, CelsParams& out) {
  if (!InCatalog(id) || kRows[id].sides == Sides::Neither) return false;
  out = kRows[id].params;
  return true;
}

// An unknown id costs 0, the same answer as for the demolish tool, so callers that act on a zero
// price must check the id first, as TapCels does.
std::int64_t CelsCatalog::Price(std::int32_t id) { return InCatalog(id) ? kPrices[id] : 0; }

const CelsCatalog::PriceTable& CelsCatalog::Prices() { return kPrices; }

const std::array<std::int64_t, CelsCatalog::kBatteryCount>& CelsCatalog::BatteryEnergy() { return kBatteryEnergy; }

// The three sizes of a fuel share one key: ids 1, 2 and 3 all give "uran". Batteries and reserved
// types give an empty one.
std::string_view CelsCatalog::NameKey(std::int32_t id) { return InCatalog(id) ? kRows[id].nameKey : ""; }

CelsInfo CelsCatalog::Info(std::int32_t id) {
  // Needed before the switch: Kind answers Empty for unknown ids, which would otherwise get the
  // demolish tool's fuel panel.
  if (!InCatalog(id)) return {};
  switch (Kind(id)) {
    case kNo:  // the demolish tool shares the fuel page's panel
    case kFuel: return {InfoLines::Fuel, "st1info", "st1"};
    case kVent: return {InfoLines::HeatHolding, "teplinfo", "tep1"};
    case kDist: return {InfoLines::HeatHolding, "rasplinfo", "rasp1"};
    case kIn: return {InfoLines::Exchanger, "teploendinfo1", "otvod1"};
    case kOut: return {InfoLines::Exchanger, "teploendinfo", "otvod1"};
    default: return {};
  }
}

// The row's combo picks the state: fuel 5 has combo 2 and becomes kSpent2. Any id that is not fuel
// gives 0, an empty slot.
std::int32_t CelsCatalog::SpentState(std::int32_t fuelId) {
  if (!IsFuel(fuelId)) return 0;
  switch (kRows[fuelId].params.combo) {
    case 1: return kSpent1;
    case 2: return kSpent2;
    default: return kSpent4;  // quad
  }
}

CelsKind CelsCatalog::KindOf(std::int32_t id) { return Kind(id); }

// Indexed by id minus kLowestId, not by the id itself.
const std::array<TickStep, CelsCatalog::kHighestId - CelsCatalog::kLowestId + 1> CelsCatalog::kStepsById = MakeSteps();

ShopPage CelsCatalog::PageOf(std::int32_t id) { return InCatalog(id) ? kRows[id].page : ShopPage::None; }

// The demolish tool counts as having a button, since its row is on the fuel page. Batteries have a
// page but still answer false, as do types 32 and 33, whose page is None.
bool CelsCatalog::HasShopButton(std::int32_t id) {
  const ShopPage page = PageOf(id);
  return page != ShopPage::None && page != ShopPage::Batteries;
}

}  // namespace bw
