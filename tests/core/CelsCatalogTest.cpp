// Checks of the cell-type catalogue against the game's tables, aimed at transcription slips.
#include "core/CelsCatalog.h"

#include <gtest/gtest.h>

#include <string>

namespace bw {
namespace {

TEST(CelsCatalogTest, PriceTableInIdOrder) {
  // The position in the array is the type id, so a missing or swapped entry shifts prices onto the
  // wrong types.
  const std::array<std::int64_t, 42> expected{
      0,          10,         25,          60,         6000,         13200,        29040,
      4737000,    10422000,   22929000,    3989000000, 8775000000,   19306000000,  3922000000000,
      8622000000000, 18982000000000, 50, 12500,     3130000,      781250000,    195310000000,
      160,        32000,      6400000,     1280000000, 256000000000, 1000,         160000,
      25600000,   4100000000, 655000000000, 160,       160,          1500,         160,
      32000,      6400000,    1280000000,  160,        32000,        6400000,      1280000000};
  EXPECT_EQ(CelsCatalog::Prices(), expected);
  // The table and the lookup by id are separate ways to the same prices, so both are checked, and
  // the message names the id that differs.
  for (std::int32_t id = 0; id < CelsCatalog::kTypeCount; ++id)
    EXPECT_EQ(CelsCatalog::Price(id), expected[static_cast<std::size_t>(id)]) << "id " << id;
  // Ids just outside the table, on either side, cost 0 and must not read past its ends. Negative
  // ids do occur in the grid, as spent and atom cells.
  EXPECT_EQ(CelsCatalog::Price(-1), 0);
  EXPECT_EQ(CelsCatalog::Price(42), 0);
}

// A type id with the five values its row must give, in the order combo, temp, energi, hp, jhladhp.
struct ParamsCase {
  std::int32_t id;
  CelsParams params;
};

// Compares field by field, so a failure names both the field and the type id. The checks do not
// stop the test, and one call can report several wrong fields.
void ExpectSameParams(const CelsParams& got, const CelsParams& want, std::int32_t id) {
  EXPECT_EQ(got.combo, want.combo) << "id " << id;
  EXPECT_EQ(got.temp, want.temp) << "id " << id;
  EXPECT_EQ(got.energi, want.energi) << "id " << id;
  EXPECT_EQ(got.hp, want.hp) << "id " << id;
  EXPECT_EQ(got.jhladhp, want.jhladhp) << "id " << id;
}

// Every grid row: both sides must give exactly these five values.
const ParamsCase kGridRows[] = {
    {1, {1, 1, 1, 15, 0}},
    {2, {2, 8, 4, 15, 0}},
    {3, {4, 36, 12, 15, 0}},
    {4, {1, 150, 150, 60, 0}},
    {5, {2, 1200, 600, 60, 0}},
    {6, {4, 5400, 1800, 60, 0}},
    {7, {1, 7400, 7400, 900, 0}},
    {8, {2, 59200, 29600, 900, 0}},
    {9, {4, 266400, 88800, 900, 0}},
    {10, {1, 1580000, 1580000, 3600, 0}},
    {11, {2, 12660000, 6330000, 3600, 0}},
    {12, {4, 56950000, 18980000, 3600, 0}},
    {13, {1, 227000000, 227000000, 21600, 0}},
    {14, {2, 1820000000, 907980000, 21600, 0}},  // heat is not twice the energy here
    {15, {4, 8170000000, 2720000000, 21600, 0}},  // nor three times here
    {16, {0, 4, 0, 0, 40}},
    {17, {0, 300, 0, 0, 3000}},
    {18, {0, 22500, 0, 0, 225000}},
    {19, {0, 1700000, 0, 0, 17000000}},
    {20, {0, 127000000, 0, 0, 1270000000}},
    {21, {0, 16, 0, 0, 320}},
    {22, {0, 1200, 0, 0, 24000}},
    {23, {0, 90000, 0, 0, 1800000}},
    {24, {0, 6800000, 0, 0, 135000000}},
    {25, {0, 506000000, 0, 0, 10120000000}},  // capacity beyond 32 bits
    {34, {0, 16, 0, 0, 0}},
    {35, {0, 1200, 0, 0, 0}},
    {36, {0, 90000, 0, 0, 0}},
    {37, {0, 6700000, 0, 0, 0}},  // 6700000, not the 6800000 of distributor 24
    {38, {0, 16, 0, 0, 0}},
    {39, {0, 1200, 0, 0, 0}},
    {40, {0, 90000, 0, 0, 0}},
    {41, {0, 6700000, 0, 0, 0}},
};

// The grid and the shop look up their values through separate functions. Comparing both with the
// same expected row keeps what the shop shows equal to what a placed cell uses.
TEST(CelsCatalogTest, GridAndShopGiveTheSameRows) {
  for (const ParamsCase& c : kGridRows) {
    CelsParams grid, shop;
    // The result must be true before the output is compared, because a failed lookup leaves the
    // output as it was.
    ASSERT_TRUE(CelsCatalog::GridParams(c.id, grid)) << "id " << c.id;
    ASSERT_TRUE(CelsCatalog::ShopParams(c.id, shop)) << "id " << c.id;
    ExpectSameParams(grid, c.params, c.id);
    ExpectSameParams(shop, c.params, c.id);
  }
}

TEST(CelsCatalogTest, IdsWithoutARowLeaveTheOutputUntouched) {
  // No expected row has a 7 in any field, so a stray write shows up. Zeros would not do, since
  // many rows contain them.
  const CelsParams sentinel{7, 7, 7, 7, 7};
  // Covers the spent and atom states, the empty slot, the gap from 26 to 33 between the
  // distributors and the exchangers, and ids past the end.
  for (std::int32_t id : {-4, -3, -2, -1, 0, 26, 27, 28, 29, 30, 31, 32, 33, 42, 1000}) {
    CelsParams out = sentinel;
    EXPECT_FALSE(CelsCatalog::GridParams(id, out)) << "id " << id;
    ExpectSameParams(out, sentinel, id);
  }
  // Leaves out 31 and 32, for which the shop lookup does give values; their neighbours 30 and 33
  // must still fail.
  for (std::int32_t id : {-4, -1, 0, 26, 30, 33, 42}) {
    CelsParams out = sentinel;
    EXPECT_FALSE(CelsCatalog::ShopParams(id, out)) << "id " << id;
    ExpectSameParams(out, sentinel, id);
  }
}

TEST(CelsCatalogTest, ReservedTypes31And32HaveShopParamsOnly) {
  for (std::int32_t id : {31, 32}) {
    // Starts from sevens so that the zeros in the expected row are proved to be written and not
    // just left over.
    CelsParams out{7, 7, 7, 7, 7};
    ASSERT_TRUE(CelsCatalog::ShopParams(id, out)) << "id " << id;
    ExpectSameParams(out, CelsParams{0, 16, 0, 0, 6000}, id);
  }
}

TEST(CelsCatalogTest, BatteryRows) {
  // Batteries are numbered from 0 here and take type ids 26 to 30, so battery 2 is type 28 with
  // energy 1960000 and price 25600000.
  const std::array<std::int64_t, 5> energy{100, 14000, 1960000, 274400000, 5378000000};
  const std::array<std::int64_t, 5> price{1000, 160000, 25600000, 4100000000, 655000000000};
  EXPECT_EQ(CelsCatalog::BatteryEnergy(), energy);
  for (std::int32_t k = 0; k < CelsCatalog::kBatteryCount; ++k) {
    EXPECT_EQ(CelsCatalog::Price(26 + k), price[static_cast<std::size_t>(k)]) << "battery " << k;
    EXPECT_EQ(CelsCatalog::NameKey(26 + k), "") << "battery " << k;
  }
}

TEST(CelsCatalogTest, NameKeys) {
  // Keys repeat on purpose: the three sizes of a fuel share one, and the exchangers 34 to 37 use
  // the same four keys as 38 to 41. Ids 26 to 33 have an empty key, as does the empty slot 0.
  const char* const expected[42] = {
      "",      "uran",   "uran",   "uran",   "Plutonium", "Plutonium", "Plutonium", "Thorium", "Thorium",
      "Thorium", "Seaborgium", "Seaborgium", "Seaborgium", "Dolorium", "Dolorium", "Dolorium", "Vent1",
      "Vent2", "Vent3",  "Vent4",  "Vent5",  "rasp11",    "rasp2",     "rasp3",     "rasp4",   "rasp5",
      "",      "",       "",       "",       "",          "",          "",          "",        "heat1",
      "heat2", "heat3",  "heat4",  "heat1",  "heat2",     "heat3",     "heat4"};
  for (std::int32_t id = 0; id < CelsCatalog::kTypeCount; ++id)
    EXPECT_EQ(CelsCatalog::NameKey(id), expected[id]) << "id " << id;
  // Ids outside the table also give an empty key, so a caller can ask for the name of a spent or
  // atom cell.
  for (std::int32_t id : {-4, -1, 42, 100}) EXPECT_EQ(CelsCatalog::NameKey(id), "") << "id " << id;
}

TEST(CelsCatalogTest, SpentStateBySize) {
  const std::int32_t bySize[3] = {-1, -2, -3};
  // Fuel ids come in threes, one for each size, so the remainder picks the size: id 5 gives (5 -
  // 1) % 3 = 1 and so -2, and id 15 gives 14 % 3 = 2 and so -3.
  for (std::int32_t id = 1; id <= 15; ++id) EXPECT_EQ(CelsCatalog::SpentState(id), bySize[(id - 1) % 3]) << id;
  // Ids that are not fuel have no spent state and give 0, including the ids 0 and 16 on either
  // side of the fuel range.
  for (std::int32_t id : {-4, -1, 0, 16, 41}) EXPECT_EQ(CelsCatalog::SpentState(id), 0) << "id " << id;
}

TEST(CelsCatalogTest, TickStepByIdRange) {
  // The ranges are written out a second time here, independent of the catalogue, so a shifted
  // border shows up. Ids 26 to 30 count as Distributor by range although they have no grid row,
  // while 31 to 33 fall through to None.
  auto expected = [](std::int32_t id) {
    if (id >= 1 && id <= 15) return TickStep::Fuel;
    if (id >= 16 && id <= 20) return TickStep::Vent;
    if (id >= 21 && id <= 30) return TickStep::Distributor;
    if (id >= 34 && id <= 37) return TickStep::HullToCell;
    if (id >= 38 && id <= 41) return TickStep::CellToHull;
    return TickStep::None;
  };
  // Runs from below the lowest negative state, -4, to past the last type, 41, so both ends of each
  // range are crossed.
  for (std::int32_t id = -5; id <= 43; ++id) EXPECT_EQ(CelsCatalog::StepOf(id), expected(id)) << "id " << id;
}

}  // namespace
}  // namespace bw
