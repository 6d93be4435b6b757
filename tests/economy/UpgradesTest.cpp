// The upgrade list and its rows: levels handed over at start, prices by multiplier, purchases
// with atoms and what they change.
#include "economy/ButtUpdate.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "economy/UpdateElite.h"
#include "support/GameFixture.h"

namespace bw::testing {
namespace {

// Levels are 32-bit, so this is the highest one a row can hold.
constexpr std::int32_t kMaxLevel = std::numeric_limits<std::int32_t>::max();

// The four texts of a row: multiplier, price, what one press adds, level.
struct Texts {
  std::string coef, price, adds, level;
  friend bool operator==(const Texts&, const Texts&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Texts& t) {
    return os << t.coef << " | " << t.price << " | " << t.adds << " | " << t.level;
  }
};

class UpgradesTest : public GameFixture {
 protected:
  // Puts the atoms and levels into the save before the game starts, so they arrive by the normal
  // loading path. The list is then opened and given one frame, so that the rows have been shown
  // before a test reads or presses them.
  void Start(std::int64_t atoms, std::array<std::int32_t, 5> levels = {}) {
    Item save = FreshSave();
    save.atom = atoms;
    save.lvlUpdateElite = levels;
    StartGame(save);
    Tap("UpdateElite/open");
    engine.Frame();
  }
  std::string Path(int row, const char* part) { return "UpdateElite/upgrades/row" + std::to_string(row) + "/" + part; }
  ButtUpdate& Row(int row) { return Get<ButtUpdate>("UpdateElite/upgrades/row" + std::to_string(row)); }
  // Each tap moves the row on through x1, x5, x10 and back to x1, counting from its present
  // multiplier, not from x1.
  void Multiplier(int row, int taps) {
    for (int k = 0; k < taps; ++k) Tap(Path(row, "coef"));
  }
  void Buy(int row) { Tap(Path(row, "buy")); }

  // The price is read from the buy button itself, which carries it as its text.
  Texts TextsOf(int row) {
    return {TextAt(Path(row, "coef")), TextAt(Path(row, "buy")), TextAt(Path(row, "adds")), TextAt(Path(row, "level"))};
  }
};

// Row 0 is saved at 0 but shown at 1, hence 1 x 1100 = "1.1K"; the other rows keep their saved
// levels.
TEST_F(UpgradesTest, RowsShowTheLoadedLevelsAtTheirFirstPrice) {
  Start(0, {0, 2, 15, 4, 7});
  const std::array<Texts, 5> expected{Texts{"x1", "40", "th 1100", "t 1.1K"}, Texts{"x1", "200", "th 1", "hp 2"},
                                      Texts{"x1", "50", "th 10", "15 %"}, Texts{"x1", "10", "th 1", "ch 4"},
                                      Texts{"x1", "0", "th 0", "ch 7"}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Row(i).id, i);
    EXPECT_EQ(TextsOf(i), expected[static_cast<std::size_t>(i)]) << "row " << i;
  }
  EXPECT_EQ(ue().lvlupdate, (std::array<std::int32_t, 5>{1, 2, 15, 4, 7})) << "a level 0 of 0 starts at 1";
}

struct CoefCase {
  int taps;
  Texts texts;  // of row 0 at level 1
  friend std::ostream& operator<<(std::ostream& os, const CoefCase& c) { return os << c.taps << " taps"; }
};

class CoefTest : public UpgradesTest, public ::testing::WithParamInterface<CoefCase> {};

// At multiplier n row 0 costs 20 x (n + 1): 40, 120 and 220 for 1, 5 and 10. It adds n x 1100
// degrees, so x5 shows 5500. The level text doesn't move, as nothing is bought, and the third tap
// wraps to x1.
TEST_P(CoefTest, PriceIsTheBasePriceOnceMoreThanTheLevelsBought) {
  Start(0);
  Multiplier(0, GetParam().taps);
  EXPECT_EQ(TextsOf(0), GetParam().texts);
}

INSTANTIATE_TEST_SUITE_P(Multipliers, CoefTest,
                         ::testing::Values(CoefCase{0, {"x1", "40", "th 1100", "t 1.1K"}},
                                           CoefCase{1, {"x5", "120", "th 5500", "t 1.1K"}},
                                           CoefCase{2, {"x10", "220", "th 11000", "t 1.1K"}},
                                           CoefCase{3, {"x1", "40", "th 1100", "t 1.1K"}}));

TEST_F(UpgradesTest, ExactlyEnoughAtomsBuysAndRaisesTheTemperatureLimit) {
  // x5 costs exactly 120, so a balance equal to the price must be accepted. Level 1 + 5 = 6 then
  // gives a limit of 6 x 1100 = 6600.
  Start(120);
  Multiplier(0, 1);
  Buy(0);
  EXPECT_EQ(gl().atommany, 0);
  EXPECT_EQ(Row(0).lvl, 6);
  // The level lives in the row, in the shared array and in the save; a purchase has to keep all
  // three equal.
  EXPECT_EQ(ue().lvlupdate[0], 6);
  EXPECT_EQ(gl().maxtempReactor, 6600);
  EXPECT_EQ(TextsOf(0), (Texts{"x5", "120", "th 5500", "t 6.6K"}));
  EXPECT_EQ(TextAt("GameLogic/meters/atoms"), "0");
  EXPECT_EQ(SavedItem().lvlUpdateElite[0], 6);
  EXPECT_EQ(SavedItem().atom, 0);
}

TEST_F(UpgradesTest, OneAtomShortChangesNothingAtAll) {
  Start(119, {1, 0, 10, 0, 0});
  Multiplier(0, 1);
  const Texts before = TextsOf(0);
  // Taken after the start and the multiplier tap, so that only a write caused by the refused
  // purchase would raise it.
  const int writes = Storage().writeCount;
  Buy(0);
  EXPECT_EQ(gl().atommany, 119);
  EXPECT_EQ(Row(0).lvl, 1);
  EXPECT_EQ(ue().lvlupdate[0], 1);
  EXPECT_EQ(gl().maxtempReactor, 1100);
  EXPECT_EQ(TextsOf(0), before);
  EXPECT_EQ(Storage().writeCount, writes);
}

TEST_F(UpgradesTest, TheLastRowIsFreeAndChangesOnlyItsSavedLevel) {
  Start(0, {3, 1, 10, 2, 7});
  // Two taps select x10, so two purchases take the level from 7 to 27 with no atoms at all. The
  // limit stays at 3 x 1100 = 3300, as it follows row 0.
  Multiplier(4, 2);
  Buy(4);
  Buy(4);
  EXPECT_EQ(Row(4).lvl, 27);
  EXPECT_EQ(gl().atommany, 0);
  EXPECT_EQ(ue().lvlupdate, (std::array<std::int32_t, 5>{3, 1, 10, 2, 27}));
  EXPECT_EQ(gl().maxtempReactor, 3300);
  EXPECT_EQ(SavedItem().lvlUpdateElite[4], 27);
  EXPECT_EQ(TextAt(Path(4, "level")), "ch 27");
}

struct RowCase {
  int row;
  std::int64_t price;
  friend std::ostream& operator<<(std::ostream& os, const RowCase& c) { return os << "row " << c.row; }
};

class RowTest : public UpgradesTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(RowTest, APurchaseRaisesOnlyItsOwnLevel) {
  const int row = GetParam().row;
  // Row 0 starts at 1 already, so its rise from 0 at loading can't be mistaken for an effect of
  // the purchase.
  Start(1000, {1, 0, 10, 0, 0});
  Buy(row);
  std::array<std::int32_t, 5> expected{1, 0, 10, 0, 0};
  expected[static_cast<std::size_t>(row)] += 1;
  EXPECT_EQ(ue().lvlupdate, expected);
  EXPECT_EQ(gl().atommany, 1000 - GetParam().price);
  EXPECT_EQ(gl().maxtempReactor, 1100);
}

INSTANTIATE_TEST_SUITE_P(Rows, RowTest, ::testing::Values(RowCase{1, 200}, RowCase{2, 50}, RowCase{3, 10}));

TEST_F(UpgradesTest, ALimitPastTheThirtyTwoBitRangeIsShownWhole) {
  // 2,000,000 x 1100 = 2,200,000,000 is above the 32-bit maximum of 2,147,483,647, so the product
  // has to be worked out in 64 bits.
  Start(0, {2000000, 0, 10, 0, 0});
  EXPECT_EQ(TextAt(Path(0, "level")), "t 2.2B");
  EXPECT_EQ(gl().maxtempReactor, 2200000000);
}

TEST_F(UpgradesTest, LevelsPastTheCounterAreRefused) {
  Start(0, {1, 0, 10, 0, kMaxLevel - 5});
  // Ten more levels would pass the maximum by five, so the whole purchase is refused rather than
  // cut short. The row is free, so the price can't be the reason. Back at x1 a single level still
  // fits.
  Multiplier(4, 2);
  Buy(4);
  EXPECT_EQ(Row(4).lvl, kMaxLevel - 5);
  Multiplier(4, 1);
  Buy(4);
  EXPECT_EQ(Row(4).lvl, kMaxLevel - 4);
}

// A script may press a row whose panel was never shown: it still pays the row's price.
TEST_F(UpgradesTest, ARowPressedBeforeItsPanelWasShownPaysItsPrice) {
  Item save = FreshSave();
  // One atom below row 0's x1 price of 40: a price still at zero would let this press through.
  save.atom = 39;
  StartGame(save);
  ButtUpdate& row = Row(0);
  row.AddButer();
  EXPECT_EQ(row.lvl, 1);
  EXPECT_EQ(gl().atommany, 39);
  gl().atommany = 40;
  row.AddButer();
  EXPECT_EQ(row.lvl, 2);
  EXPECT_EQ(gl().atommany, 0);
}

}  // namespace
}  // namespace bw::testing
