// Importing a layout: slot by slot in the grid's order through the shop's selection and a tap,
// at the shop's prices with the usual refunds and the free restart cell, what the money does not
// cover skipped.
#include "planner/LayoutImport.h"

#include <gtest/gtest.h>

#include "economy/ShopCels.h"
#include "planner/PlannerFixture.h"

namespace bw::planner {
namespace {

using bw::testing::Cells;

class LayoutImport : public bw::testing::GameFixture {
 protected:
  static LayoutIds With(std::initializer_list<std::tuple<int, int, std::int32_t>> cells) {
    LayoutIds ids{};
    for (auto [i, j, id] : cells) ids[static_cast<std::size_t>(i * 9 + j)] = id;
    return ids;
  }
  static std::vector<std::pair<int, int>> Where(const std::vector<LayoutSlotChange>& list) {
    std::vector<std::pair<int, int>> at;
    for (const LayoutSlotChange& c : list) at.emplace_back(c.row, c.column);
    return at;
  }
};

TEST_F(LayoutImport, PlacesEverySlotItCanPayForAndSavesIt) {
  StartGame(Cells({}, 1'000'000));
  const LayoutIds layout = With({{0, 0, 1}, {0, 1, 16}, {3, 4, 21}, {13, 8, 38}});
  const LayoutImportReport r = ImportLayout(gl(), layout);
  EXPECT_EQ(Where(r.placed), (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {3, 4}, {13, 8}}));
  EXPECT_TRUE(r.skipped.empty());
  EXPECT_EQ(r.kept, 126 - 4);
  EXPECT_EQ(r.moneyAfter, 1'000'000 - 10 - 50 - 160 - 160);
  EXPECT_EQ(gl().many, r.moneyAfter);
  EXPECT_EQ(CurrentLayout(gl()), layout);
  EXPECT_EQ(SavedItem().qMap, layout);
  EXPECT_EQ(LayoutCode::Decode(LayoutCode::Encode(CurrentLayout(gl()))).ids, layout);
}

TEST_F(LayoutImport, WithTooLittleMoneySkipsWhatItCannotPayForInTheGridsOrder) {
  StartGame(Cells({}, 70));
  const LayoutIds layout = With({{0, 0, 16}, {0, 1, 17}, {0, 2, 1}, {0, 3, 2}});
  const LayoutImportReport r = ImportLayout(gl(), layout);
  EXPECT_EQ(Where(r.placed), (std::vector<std::pair<int, int>>{{0, 0}, {0, 2}}));
  EXPECT_EQ(Where(r.skipped), (std::vector<std::pair<int, int>>{{0, 1}, {0, 3}}));
  ASSERT_EQ(r.skipped.size(), 2u);
  EXPECT_EQ(r.skipped[0].price, 12500);
  EXPECT_EQ(r.skipped[1].price, 25);
  EXPECT_EQ(gl().many, 70 - 50 - 10);
  EXPECT_EQ(gl().celsMap[0][1], 0);
  EXPECT_EQ(gl().celsMap[0][3], 0);
}

TEST_F(LayoutImport, ReplacesWithRefundsKeepsWhatMatchesAndClearsSpentAndAtomCells) {
  StartGame(Cells({}, 1000));
  Place(0, 0, 1, 7);     // a uranium single at 7 of 15: refunds 4
  Place(0, 1, 16, 20);   // a vent holding 20 that the layout keeps
  Place(0, 2, CelsCatalog::kSpent1, 0);
  Place(0, 3, CelsCatalog::kAtomCell, 0);
  ShopCels::Select(gl(), 5);
  const std::int64_t atoms = gl().atommany;
  const LayoutImportReport r = ImportLayout(gl(), With({{0, 1, 16}, {0, 4, 38}}));
  EXPECT_EQ(Where(r.removed), (std::vector<std::pair<int, int>>{{0, 0}, {0, 2}, {0, 3}}));
  EXPECT_EQ(Where(r.placed), (std::vector<std::pair<int, int>>{{0, 4}}));
  EXPECT_EQ(r.kept, 122);
  EXPECT_EQ(gl().many, 1000 + 4 - 160);
  EXPECT_EQ(gl().atommany, atoms + 1) << "the atom cell gives its atom as a tap takes it";
  EXPECT_EQ(gl().poolCelsBlock[0][1]->hp, 20) << "a kept cell keeps its heat";
  EXPECT_EQ(gl().idCelsShop, 5) << "the shop's selection comes back";
}

// A broke player's tap of the cheapest fuel cell on a grid with no working cell gets it anyway
// (going at most 5 into debt); the import taps as the player does and so gets it too. The next
// slot's tap then finds a working cell and too little money, and an atom cell tapped without
// the money still gives its atom.
TEST_F(LayoutImport, GetsTheFreeRestartCellAPlayersTapGets) {
  StartGame(Cells({}, 5));
  Place(0, 2, CelsCatalog::kAtomCell, 0);
  const std::int64_t atoms = gl().atommany;
  const LayoutImportReport r = ImportLayout(gl(), With({{0, 0, 1}, {0, 1, 1}, {0, 2, 1}}));
  EXPECT_EQ(Where(r.placed), (std::vector<std::pair<int, int>>{{0, 0}}));
  EXPECT_EQ(Where(r.skipped), (std::vector<std::pair<int, int>>{{0, 1}, {0, 2}}));
  ASSERT_EQ(r.placed.size(), 1u);
  EXPECT_EQ(r.placed[0].price, 10);
  EXPECT_EQ(r.placed[0].paid, 10);
  EXPECT_EQ(r.skipped[0].paid, 0);
  EXPECT_EQ(r.moneyBefore, 5);
  EXPECT_EQ(r.moneyAfter, -5);
  EXPECT_EQ(gl().many, -5);
  EXPECT_EQ(gl().celsMap[0][0], 1);
  EXPECT_EQ(gl().celsMap[0][2], CelsCatalog::kAtomCell);
  EXPECT_EQ(r.atomsAfter, atoms + 1);
  EXPECT_EQ(SavedItem().qMap[0], 1);
}

}  // namespace
}  // namespace bw::planner
