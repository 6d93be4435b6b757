// The reactor: the pass and its steps, the tick routine, heat exchange, run control, meltdown
// and the displays, on a headless game scene run in fixed frames.
#include "core/GameLogic.h"

#include <gtest/gtest.h>

#include "support/GameFixture.h"

namespace bw {
namespace {

using bw::testing::GameFixture;

struct Slot {
  int i, j, id;
  std::int64_t hp = 0;
};

class ReactorTest : public GameFixture {
 protected:
  // A game scene with an empty grid, paused, a hull at `temp`, and these cells.
  void Build(std::initializer_list<Slot> slots, std::int64_t temp = 0) {
    StartGame(FreshSave());
    gl().tempReactor = temp;
    for (const Slot& s : slots) Place(s.i, s.j, s.id, s.id <= 15 && s.hp == 0 ? 15 : s.hp);
  }
  // Fuel cells placed with hp 0 in Build start at full wear; give the real value for others.
  CelsBlock& At(int i, int j) { return *gl().poolCelsBlock[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]; }
  void OnePass() { gl().TapUpdateCels(); }
  // Runs the tick routine for n running ticks.
  void Ticks(int n) {
    gl().PlayGame();
    const std::int64_t target = gl().CompletedCycles() + n;
    while (gl().CompletedCycles() < target) engine.Frame();
  }
};

TEST_F(ReactorTest, LoneUraniumSingleOverItsLife) {
  Build({{6, 4, 1}});
  Ticks(15);
  // +1 energy and +1 heat for 14 ticks, +1 energy and no heat in the 15th; the hull cools in
  // ticks 5, 10 and 15.
  EXPECT_EQ(gl().energy, 15);
  EXPECT_EQ(gl().tempReactor, 11);
  EXPECT_EQ(gl().celsMap[6][4], -1);
  EXPECT_EQ(SavedItem().qMap[6 * 9 + 4], -1);
}

struct PassCase {
  const char* name;
  std::vector<Slot> slots;
  std::int64_t energy, hull;
  std::vector<Slot> after;  // expected hp of slots after one pass
};

class OnePassCases : public ReactorTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(OnePassCases, EnergyHeatAndNeighbours) {
  StartGame(FreshSave());
  gl().maxEnergy = 1'000'000;
  for (const Slot& s : GetParam().slots) Place(s.i, s.j, s.id, s.hp != 0 ? s.hp : (s.id <= 15 ? 15 : 0));
  OnePass();
  EXPECT_EQ(gl().energy, GetParam().energy);
  EXPECT_EQ(gl().tempReactor, GetParam().hull);
  for (const Slot& s : GetParam().after) EXPECT_EQ(At(s.i, s.j).hp, s.hp) << s.i << "," << s.j;
}

// Vents above or left of a cell are visited before it, so they end the pass holding what it gave.
INSTANTIATE_TEST_SUITE_P(
    Reactor, OnePassCases,
    ::testing::Values(
        PassCase{"pair", {{5, 4, 1}, {5, 5, 1}}, 4, 4, {}},
        PassCase{"quadBesideSingle", {{5, 4, 3}, {5, 5, 1}}, 29, 77, {}},
        PassCase{"shareOfHalfVanishes", {{5, 4, 1}, {4, 4, 16}, {5, 3, 16}}, 1, 0, {{4, 4, 0, 0}, {5, 3, 0, 0}}},
        PassCase{"shareOfOneAndAHalf",
                 {{5, 4, 1}, {6, 4, 1}, {5, 5, 1}, {4, 4, 16}, {5, 3, 16}},
                 3 + 2 + 2, 2 + 2, {{4, 4, 0, 2}, {5, 3, 0, 2}}},
        PassCase{"shareOfTwoAndAHalf", {{5, 4, 1}, {6, 4, 3}, {4, 4, 16}, {5, 3, 16}}, 5 + 24, 72,
                 {{4, 4, 0, 2}, {5, 3, 0, 2}}},
        PassCase{"ventAboveKeepsTheHeat", {{5, 4, 1}, {4, 4, 16}}, 1, 0, {{4, 4, 0, 1}}},
        PassCase{"ventBelowShedsItAgain", {{5, 4, 1}, {6, 4, 16}}, 1, 0, {{6, 4, 0, 0}}},
        PassCase{"cornerCellCountsOnlyItsNeighbours", {{0, 0, 1}, {0, 1, 1}, {1, 0, 16}}, 4, 2, {{1, 0, 0, 0}}}),
    [](const ::testing::TestParamInfo<PassCase>& p) { return p.param.name; });

TEST_F(ReactorTest, HullToCellNeedsHeatInTheHull) {
  for (std::int64_t hull : {10, 0}) {
    Build({{4, 4, 16}, {5, 4, 34}}, hull);
    OnePass();
    EXPECT_EQ(At(4, 4).hp, hull == 0 ? 0 : 16) << hull;
    EXPECT_EQ(gl().tempReactor, 0) << hull;  // 10 - 16 stops at 0
    engine.LoadScene("Home");
  }
}

TEST_F(ReactorTest, CellToHullTakesTheShareTwiceFromAllButTheNeighbourBelow) {
  // The upper vent sheds 300 at its own visit just before, and so holds 5 when the exchanger acts.
  Build({{4, 4, 17, 305}, {5, 4, 38}, {6, 4, 17, 100}});
  gl().maxtempReactor = 1'000'000;
  OnePass();
  EXPECT_EQ(gl().tempReactor, 13);
  EXPECT_EQ(At(4, 4).hp, -8);
  EXPECT_EQ(At(6, 4).hp, 0);  // 92 left, then its own vent step
}

struct TransferCase {
  const char* name;
  int dId;
  std::int64_t dHp;
  int nId;
  std::int64_t nHp, dAfter, nAfter;
};

class DistributorTransfer : public ReactorTest, public ::testing::WithParamInterface<TransferCase> {};

TEST_P(DistributorTransfer, LevelsTowardsTheDistributorsFill) {
  const TransferCase& c = GetParam();
  Build({{5, 4, c.dId, c.dHp}, {6, 4, c.nId, c.nHp}});
  gl().CalcOhladZnah(6, 4, 5, 4);
  EXPECT_EQ(At(5, 4).hp, c.dAfter);
  EXPECT_EQ(At(6, 4).hp, c.nAfter);
}

INSTANTIATE_TEST_SUITE_P(Reactor, DistributorTransfer,
                         ::testing::Values(TransferCase{"halfIntoAQuarter", 21, 160, 16, 10, 150, 20},
                                           TransferCase{"fullCappedAtItsRate", 21, 320, 16, 0, 304, 16},
                                           TransferCase{"intoAnEmptyDistributor", 21, 100, 21, 0, 84, 16},
                                           TransferCase{"sameFillMovesNothing", 21, 160, 16, 20, 160, 20},
                                           TransferCase{"fullerNeighbourMovesNothing", 21, 10, 16, 30, 10, 30},
                                           TransferCase{"eighthRoundsToNothing", 21, 1, 16, 0, 1, 0}),
                         [](const ::testing::TestParamInfo<TransferCase>& p) { return p.param.name; });

// The transfer decided from whole numbers where it can be must give what the decimal ratios give.
TEST_F(ReactorTest, DistributorTransferAgreesWithTheDecimalRule) {
  Build({{5, 4, 21}, {6, 4, 16}});
  CelsBlock& d = At(5, 4);
  CelsBlock& n = At(6, 4);
  SplitMix64Stream dice(99);
  auto pick = [&](std::int64_t lo, std::int64_t hi) {
    return lo + static_cast<std::int64_t>(dice.Next() % static_cast<std::uint64_t>(hi - lo));
  };
  for (int k = 0; k < 20000; ++k) {
    const std::int64_t scale = std::int64_t{1} << pick(1, 38);
    d.jhladhp = pick(1, scale + 1);
    n.jhladhp = pick(1, scale + 1);
    d.hp = pick(-scale, 2 * scale);
    n.hp = pick(-scale, 2 * scale);
    d.temp = pick(0, scale);
    const std::int64_t dHp = d.hp, nHp = n.hp;
    // The rule, in decimals throughout.
    std::int64_t dAfter = dHp, nAfter = nHp;
    const Decimal rD = Decimal::FromInt64(dHp) / Decimal::FromInt64(d.jhladhp);
    const Decimal rN = Decimal::FromInt64(nHp) / Decimal::FromInt64(n.jhladhp);
    if (rD > rN) {
      Decimal q = (rD - rN) * Decimal::FromInt64(n.jhladhp);
      if (q > Decimal::FromInt64(d.temp)) q = Decimal::FromInt64(d.temp);
      if (nHp <= n.jhladhp) nAfter = nHp + q.RoundToInt64();
      dAfter = std::max<std::int64_t>(0, dHp - q.RoundToInt64());
    }
    if (nHp > n.jhladhp) continue;  // that one bursts: shown elsewhere
    gl().CalcOhladZnah(6, 4, 5, 4);
    ASSERT_EQ(d.hp, dAfter) << k;
    ASSERT_EQ(n.hp, nAfter) << k;
  }
}

TEST_F(ReactorTest, ADistributorWithNoCapacityIsSkipped) {
  Build({{5, 4, 21, 100}, {6, 4, 16}});
  At(6, 4).jhladhp = 0;  // as a broken slot would be
  EXPECT_THROW(gl().CalcOhladZnah(6, 4, 5, 4), DecimalError);
  OnePass();  // the pass skips that neighbour and goes on
  EXPECT_EQ(At(5, 4).hp, 100);
}

TEST_F(ReactorTest, AtTheLimitNothingActsAndNothingMeltsDown) {
  Build({{6, 4, 1}}, 1100);
  OnePass();
  EXPECT_EQ(gl().energy, 0);
  EXPECT_EQ(At(6, 4).hp, 15);
  EXPECT_EQ(gl().celsMap[6][4], 1);
  // The next passive cooling lets it work again.
  Ticks(5);
  EXPECT_EQ(gl().tempReactor, 1099);
  Ticks(1);
  EXPECT_EQ(gl().energy, 1);
}

TEST_F(ReactorTest, OneDegreeAboveTheLimitMeltsDownAndResetsHalfASecondLater) {
  Build({{6, 4, 1}, {2, 2, 16, 10}}, 1101);
  gl().energy = 90;
  gl().many = 77;
  OnePass();
  for (const auto& row : gl().celsMap)
    for (int id : row) EXPECT_EQ(id, 0);
  EXPECT_EQ(At(2, 2).hp, 0);
  EXPECT_EQ(gl().tempReactor, 1101);
  EXPECT_EQ(engine.settings().GetInt("GameOver"), 0);
  engine.RunFrames(31);
  EXPECT_EQ(gl().tempReactor, 0);
  EXPECT_EQ(gl().energy, 0);
  EXPECT_EQ(gl().many, 77);
  EXPECT_EQ(engine.settings().GetInt("GameOver"), 1);
  EXPECT_TRUE(gl().panelGameOver->activeSelf());
  EXPECT_EQ(SavedItem().enrgi, 0);
}

TEST_F(ReactorTest, BahOhladMeltsDownOnlyPastTheLimit) {
  Build({{6, 4, 1}}, 1000);
  gl().BahOhlad(100);
  EXPECT_EQ(gl().celsMap[6][4], 1);
  gl().BahOhlad(1);
  EXPECT_EQ(gl().celsMap[6][4], 0);
}

TEST_F(ReactorTest, AutomaticSale) {
  struct Case {
    std::int64_t stored, energyAfter, moneyGain;
  };
  for (Case c : {Case{30, 0, 0}, Case{80, 30, 50}, Case{50, 0, 50}}) {
    Build({});
    ue().lvlupdate[3] = 50;
    gl().energy = c.stored;
    const std::int64_t money = gl().many;
    Ticks(1);
    EXPECT_EQ(gl().energy, c.energyAfter) << c.stored;
    EXPECT_EQ(gl().many - money, c.moneyGain) << c.stored;
    engine.LoadScene("Home");
  }
}

TEST_F(ReactorTest, SumsStopAtTheEndOfTheRange) {
  Build({{6, 4, 15}});
  gl().maxEnergy = std::numeric_limits<std::int64_t>::max();
  gl().energy = std::numeric_limits<std::int64_t>::max() - 5;
  gl().many = std::numeric_limits<std::int64_t>::max() - 1;
  gl().maxtempReactor = std::numeric_limits<std::int64_t>::max();
  gl().tempReactor = std::numeric_limits<std::int64_t>::max() - 10;
  OnePass();
  EXPECT_EQ(gl().energy, std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(gl().tempReactor, std::numeric_limits<std::int64_t>::max());
  gl().UpdateEnergy();
  EXPECT_EQ(gl().many, std::numeric_limits<std::int64_t>::max());
}

TEST_F(ReactorTest, PauseLockSequence) {
  Build({});
  auto press = [&] { Tap("GameLogic/controls/pause"); };
  EXPECT_TRUE(gl().pause);
  press();  // resume: lock stays off
  EXPECT_FALSE(gl().pause);
  EXPECT_FALSE(gl().pausetap);
  EXPECT_FALSE(gl().checkPause->activeSelf());
  press();  // pause
  EXPECT_TRUE(gl().pause);
  EXPECT_EQ(gl().pp, 1);
  EXPECT_FALSE(gl().pausetap);
  press();  // resume: the lock turns on
  EXPECT_FALSE(gl().pause);
  EXPECT_TRUE(gl().pausetap);
  EXPECT_TRUE(gl().checkPause->activeSelf());
  gl().PauseGame();
  gl().PlayGame111();  // a panel closing cannot resume while the lock is on
  EXPECT_TRUE(gl().pause);
  gl().PlayGame();
  EXPECT_FALSE(gl().pause);
}

TEST_F(ReactorTest, RunStateColoursFollowThePause) {
  Build({});
  auto& pauseImage = Get<Image>("GameLogic/controls/pause");
  auto& tickImage = Get<Image>("GameLogic/controls/oneTick");
  engine.RunFrames(61);
  EXPECT_EQ(pauseImage.color, gl().mycolor);
  EXPECT_EQ(tickImage.color, GameLogic::kClear);
  Ticks(1);
  EXPECT_EQ(pauseImage.color, GameLogic::kClear);
  EXPECT_EQ(tickImage.color, gl().mycolor);
}

TEST_F(ReactorTest, OneTickControlRunsAPassOnlyWhilePaused) {
  Build({{6, 4, 1}}, 10);
  ue().lvlupdate[3] = 1;
  gl().PlayGame();
  gl().TapUpdateCels();
  EXPECT_EQ(gl().energy, 0);
  gl().PauseGame();
  for (int k = 0; k < 5; ++k) gl().TapPauseCheck();
  // Five passes: energy and heat and wear, but no sale and no cooling.
  EXPECT_EQ(gl().energy, 5);
  EXPECT_EQ(gl().tempReactor, 15);
  EXPECT_EQ(At(6, 4).hp, 10);
}

TEST_F(ReactorTest, TwoSalesOneAndAHalfSecondsApart) {
  Build({});
  gl().energy = 40;
  gl().UpdateEnergy();
  EXPECT_EQ(gl().many, 50);
  EXPECT_TRUE(gl().panelMany->activeSelf());
  engine.RunFrames(90);
  gl().UpdateEnergy();  // nothing to sell, still shows the panel and saves
  EXPECT_EQ(SavedItem().many, 50);
  engine.RunFrames(30);
  EXPECT_TRUE(gl().panelMany->activeSelf());
  engine.RunFrames(1);  // the 121st frame from the one the first sale came before: 2 s later
  EXPECT_FALSE(gl().panelMany->activeSelf());
}

TEST_F(ReactorTest, TemperatureLimitFollowsLevelZero) {
  Build({});
  ue().lvlupdate[0] = 3;
  gl().TempReactorUpdate();
  EXPECT_EQ(gl().maxtempReactor, 3300);
  ue().lvlupdate[0] = 2'000'000;  // past the 32-bit product
  gl().TempReactorUpdate();
  EXPECT_EQ(gl().maxtempReactor, 2'200'000'000);
}

TEST_F(ReactorTest, LabelsShowTheValuesOfTheLastRefresh) {
  Build({});
  gl().many = 1'234'567;
  gl().energy = 50;
  gl().UpdateText();
  for (Text* t : {gl().textMany, gl().textManyButt, gl().textmanyadd, gl().textManyst}) EXPECT_EQ(t->text(), "1.23M");
  EXPECT_EQ(gl().textEnergy->text(), "50 / 100");
  gl().many = -5;
  EXPECT_EQ(gl().textMany->text(), "1.23M");  // not refreshed yet
  gl().UpdateText();
  EXPECT_EQ(gl().textMany->text(), "-5");
  // The automatic sale comes after the pass's last refresh.
  ue().lvlupdate[3] = 10;
  gl().many = 0;
  gl().energy = 50;
  Ticks(1);
  EXPECT_EQ(gl().many, 10);
  EXPECT_EQ(gl().textMany->text(), "0");
}

TEST_F(ReactorTest, BarsMoveAQuarterOfTheWayEachFrame) {
  Build({});
  gl().energy = 80;
  engine.Frame();
  EXPECT_FLOAT_EQ(gl().slEnergy->value(), 20.0f);
  engine.Frame();
  EXPECT_FLOAT_EQ(gl().slEnergy->value(), 35.0f);
}

TEST_F(ReactorTest, GridAccessOutsideFailsTheCall) {
  Build({});
  EXPECT_THROW(gl().GetcelsMap(14, 0), std::out_of_range);
  EXPECT_THROW(gl().SetcelsMap(0, 9, 1), std::out_of_range);
  EXPECT_THROW(gl().GetcelsMap(-1, 0), std::out_of_range);
  EXPECT_EQ(gl().GetcelsMap(13, 8), 0);
}

TEST_F(ReactorTest, LeavingTheSceneClearsTheSharedFields) {
  Build({});
  gl().LoadHomeScene();
  EXPECT_EQ(GameLogic::gl(engine), nullptr);
  EXPECT_EQ(SavesGame::saveh(engine), nullptr);
  EXPECT_EQ(engine.CurrentScene(), "Home");
}

TEST_F(ReactorTest, GameOverStoredOneShowsThePanelAtStart) {
  engine.settings().SetInt("GameOver", 1);
  StartGame(FreshSave());
  EXPECT_TRUE(gl().panelGameOver->activeSelf());
  EXPECT_EQ(engine.routines().PendingOf(&gl()), 1u);  // the tick routine runs all the same
}

}  // namespace
}  // namespace bw
