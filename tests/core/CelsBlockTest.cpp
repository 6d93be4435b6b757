// One slot: taps with price and refund, the free restart cell, atom pickups, wear-out rolls,
// bursting, and what it takes over from the save.
#include "core/CelsBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/GameFixture.h"

namespace bw {
namespace {

using bw::testing::GameFixture;

class CelsBlockTest : public GameFixture {
 protected:
  // Returns a reference to the slot in the running game's pool, so a change made through it acts
  // on the game itself. The first index runs to 13 and the second to 8, which is why the saved map
  // is read at i * 9 + j.
  CelsBlock& At(int i, int j) { return *gl().poolCelsBlock[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]; }
  // Sets the selected item directly, without a shop button. Selecting 0 means demolition, as the
  // cases below show.
  void Select(int id) { gl().idCelsShop = id; }
};

// The state before one tap and the id and money it must leave. The meaning of oldHp depends on
// oldId: life left for a fuel cell, heat held for a vent.
struct TapCase {
  const char* name;
  int oldId;
  std::int64_t oldHp;
  int selected;
  std::int64_t money;
  int newId;
  std::int64_t moneyAfter;
};

class Taps : public CelsBlockTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(Taps, ChargeThePriceAndRefundTheOldCell) {
  const TapCase& c = GetParam();
  StartGame(FreshSave());
  // Id 0 is the empty slot, which a fresh game already has here, so nothing needs to be placed.
  if (c.oldId != 0) Place(3, 3, c.oldId, c.oldHp);
  gl().many = c.money;
  Select(c.selected);
  At(3, 3).TapCels();
  EXPECT_EQ(At(3, 3).id, c.newId);
  EXPECT_EQ(gl().celsMap[3][3], c.newId);
  EXPECT_EQ(gl().many, c.moneyAfter);
  // A change is saved at once; a tap that changes nothing writes nothing.
  EXPECT_EQ(SavedItem().qMap[3 * 9 + 3], c.newId);
  // The test sets the money in memory after the start, so when the tap changes nothing the save
  // must still hold the fresh amount and not c.money.
  EXPECT_EQ(SavedItem().many, c.newId == c.oldId ? FreshSave().many : c.moneyAfter);
}

// Item 2 costs 25, so 24 is refused, while 30 with a worn cell 1 to refund ends at 30 - 25 + 4 =
// 9. A vent's refund shrinks as it fills: vent 16 costs 50 and holds 40, so it pays 50 when empty
// and nothing at 40, and at 50 it would come to -12.5, which is not charged. Items 34 and 31 cost
// 160, so 400 becomes 240.
INSTANTIATE_TEST_SUITE_P(
    Cells, Taps,
    ::testing::Values(
        TapCase{"placeOnEmpty", 0, 0, 2, 100, 2, 75},
        TapCase{"tooPoorChangesNothing", 0, 0, 2, 24, 0, 24},
        // 100 / (15 / 7) = 46.66667; 0.1 × 46.66667 truncated = 4
        TapCase{"demolishWornUranium", 1, 7, 0, 0, 0, 4},
        TapCase{"replaceFuelWithRefund", 1, 7, 2, 30, 2, 30 - 25 + 4},
        TapCase{"emptyVentRefundsItsPrice", 16, 0, 0, 0, 0, 50},
        TapCase{"fullVentRefundsNothing", 16, 40, 0, 0, 0, 0},
        TapCase{"overfilledVentsNegativeRefundIsNotTaken", 16, 50, 0, 7, 0, 7},
        // 100 / (3000 / 3008) = 100.2667; 125 × 100.2667 = 12533.3375
        TapCase{"overdrawnVentRefundsMore", 17, -8, 0, 0, 0, 12533},
        TapCase{"exchangerRefundsNothing", 34, 0, 0, 0, 0, 0},
        TapCase{"demolishWithDebtRefundsNothing", 1, 7, 0, -5, 0, -5},
        // Placed once on an empty slot: charged once, even with money for two.
        TapCase{"exchangerOnEmptyChargedOnce", 0, 0, 34, 400, 34, 240},
        TapCase{"reservedOnEmptyChargedOnce", 0, 0, 31, 400, 31, 240}),
    [](const ::testing::TestParamInfo<TapCase>& p) { return p.param.name; });

TEST_F(CelsBlockTest, TheCellTemplatesButtonTapsTheSlot) {
  StartGame(FreshSave());
  gl().many = 100;
  Select(1);
  // Goes through the button component, so the test fails if the button is wired to another slot or
  // to none.
  At(7, 2).gameObject().GetComponent<Button>()->Tap();
  EXPECT_EQ(gl().celsMap[7][2], 1);
}

TEST_F(CelsBlockTest, FreeRestartCell) {
  // Cell 1 costs 10. Starting with 5 the plain price leads to -5, but starting with 0 it would
  // lead to -10, so the second pass shows that the debt ends at -5 there too.
  for (std::int64_t money : {5, 0}) {
    StartGame(FreshSave());
    gl().many = money;
    Place(2, 2, -1, 0);  // spent cells do not count as working
    Select(1);
    At(2, 2).TapCels();
    EXPECT_EQ(At(2, 2).id, 1) << money;
    EXPECT_EQ(gl().many, -5) << money;
    At(5, 5).TapCels();  // the grid holds a working cell now, and the money is short
    EXPECT_EQ(At(5, 5).id, 0) << money;
    EXPECT_EQ(gl().many, -5) << money;
    // Leaves the game scene so that the next pass starts a new game.
    engine.LoadScene("Home");
  }
}

TEST_F(CelsBlockTest, NoFreeCellWhileAWorkingCellStandsOrAnotherItemIsSelected) {
  StartGame(FreshSave());
  gl().many = 0;
  // Item 2 costs 25 and there is no money. The free restart was granted above for item 1; with
  // item 2 selected the slot must stay empty and no debt may arise.
  Select(2);
  At(2, 2).TapCels();
  EXPECT_EQ(At(2, 2).id, 0);
  EXPECT_EQ(gl().many, 0);
}

TEST_F(CelsBlockTest, AtomCellPaysAnAtomOnEveryTapWhileTheMoneyIsShort) {
  StartGame(FreshSave());
  Place(1, 1, -4, 0);
  gl().many = 5;
  gl().atommany = 0;
  Select(2);
  // The price of 25 is out of reach with 5, so each tap pays one atom and leaves the atom cell in
  // place to be tapped again.
  At(1, 1).TapCels();
  At(1, 1).TapCels();
  EXPECT_EQ(gl().atommany, 2);
  EXPECT_EQ(At(1, 1).id, -4);
  gl().many = 100;
  At(1, 1).TapCels();  // paid for the placement, and one more atom
  EXPECT_EQ(gl().atommany, 3);
  EXPECT_EQ(At(1, 1).id, 2);
}

TEST_F(CelsBlockTest, TapRaisesThePriceRecheck) {
  StartGame(FreshSave());
  int raised = 0;
  gl().OnCheckPriseMany.Add({this, 0}, [&] { ++raised; });
  At(0, 0).TapCels();
  EXPECT_EQ(raised, 1);
  // The handler captures the local counter by reference, so it must be removed before that counter
  // goes out of scope.
  gl().OnCheckPriseMany.Remove({this, 0});
}

struct WearCase {
  const char* name;
  int fuel;
  std::int32_t level;
  std::vector<std::int32_t> rolls;  // what the reactor's dice give, in order
  int expectedId;
  int draws;
};

class WearOut : public CelsBlockTest, public ::testing::WithParamInterface<WearCase> {};

TEST_P(WearOut, SpentOrAtom) {
  const WearCase& c = GetParam();
  auto dice = std::make_unique<ScriptedStream>();
  // Ownership of the dice moves to the engine below; this reference keeps them within reach for
  // loading the rolls and reading the draw count.
  ScriptedStream& d = *dice;
  d.values.assign(c.rolls.begin(), c.rolls.end());
  engine.random().SetStream(RandomSource::kCells, std::move(dice));
  StartGame(FreshSave());
  ue().lvlupdate[2] = c.level;
  // One point of life is left, so the single point of wear that follows brings the cell to its end
  // and triggers the rolls.
  Place(4, 4, c.fuel, 1);
  At(4, 4).IzmHP(1);
  EXPECT_EQ(At(4, 4).id, c.expectedId);
  EXPECT_EQ(gl().celsMap[4][4], c.expectedId);
  EXPECT_EQ(SavedItem().qMap[4 * 9 + 4], c.expectedId);
  EXPECT_EQ(At(4, 4).temp, 0);
  EXPECT_EQ(At(4, 4).combo, 0);
  // The count catches a roll that was skipped or added even when the resulting id happens to be
  // right.
  EXPECT_EQ(d.draws, c.draws);
}

// A roll below the level gives an atom: at level 10 a 9 hits and a 10 misses. Both rolls are drawn
// even if the first one hits, as {9, 500} shows with 2 draws. From level 90 a single roll decides,
// so 89 hits and 90 misses with 1 draw. Without a hit the spent id follows the cell's size: 1
// gives -1, 5 gives -2 and 15 gives -3.
INSTANTIATE_TEST_SUITE_P(Cells, WearOut,
                         ::testing::Values(WearCase{"singleSpent", 1, 10, {10, 10}, -1, 2},
                                           WearCase{"doubleSpent", 5, 10, {50, 999}, -2, 2},
                                           WearCase{"quadSpent", 15, 0, {0, 0}, -3, 2},
                                           WearCase{"firstRollGivesAnAtom", 2, 10, {9, 500}, -4, 2},
                                           WearCase{"secondRollGivesAnAtom", 3, 10, {10, 9}, -4, 2},
                                           WearCase{"lowestRollsAtLevelZero", 1, 0, {-10, 999}, -4, 2},
                                           WearCase{"noFirstRollFromNinety", 1, 90, {89}, -4, 1},
                                           WearCase{"atNinetyTheSecondMustHit", 1, 90, {90}, -1, 1}),
                         [](const ::testing::TestParamInfo<WearCase>& p) { return p.param.name; });

TEST_F(CelsBlockTest, WearThatLeavesLifeChangesNothingElse) {
  StartGame(FreshSave());
  Place(4, 4, 1, 2);
  At(4, 4).IzmHP(1);
  EXPECT_EQ(At(4, 4).id, 1);
  EXPECT_EQ(At(4, 4).hp, 1);
  At(0, 0).IzmHP(1);  // not a fuel cell: only the value moves
  EXPECT_EQ(At(0, 0).id, 0);
}

TEST_F(CelsBlockTest, AtomChanceWithTheSeededDice) {
  // 1 − (100/110) × (1000/1020) ≈ 10.87 % at level 0.
  StartGame(FreshSave());
  ue().lvlupdate[2] = 0;
  int atoms = 0;
  const int trials = 20000;
  for (int k = 0; k < trials; ++k) {
    // Each trial ends with a spent or an atom cell, so a fresh one with one point of life is
    // needed every time.
    Place(4, 4, 1, 1);
    At(4, 4).IzmHP(1);
    if (At(4, 4).id == -4) ++atoms;
  }
  // With 20000 trials the standard deviation of the share is about 0.0022, so the tolerance of
  // 0.01 is roughly 4.5 deviations wide.
  EXPECT_NEAR(static_cast<double>(atoms) / trials, 1.0 - (100.0 / 110.0) * (1000.0 / 1020.0), 0.01);
}

TEST_F(CelsBlockTest, OverfilledVentBurstsAtTheNextTransfer) {
  StartGame(FreshSave());
  Place(4, 4, 16, 41);
  gl().tempReactor = 100;
  At(4, 4).IzmTemp(Decimal::FromInt64(-5));  // even heat taken away bursts it
  EXPECT_EQ(At(4, 4).id, 0);
  EXPECT_EQ(gl().celsMap[4][4], 0);
  // The hull gains the vent's capacity of 40, not the 41 it held, and the -5 is dropped: 100 + 40
  // = 140.
  EXPECT_EQ(gl().tempReactor, 140);
  EXPECT_EQ(SavedItem().qMap[4 * 9 + 4], 0);
  // Holding exactly its capacity it takes more heat without bursting.
  Place(5, 5, 16, 40);
  // The capacity check looks at the heat held before the transfer, so 40 + 3 = 43 is stored and a
  // burst can come no sooner than the next transfer.
  At(5, 5).IzmTemp(Decimal::FromInt64(3));
  EXPECT_EQ(At(5, 5).hp, 43);
}

TEST_F(CelsBlockTest, ABurstPastTheLimitMeltsDown) {
  StartGame(FreshSave());
  // Vent 17 holds 3000, so at 3001 the next transfer bursts it into a hull already at 1000. The
  // fuel cell in the far corner is there to show that the meltdown clears other slots too.
  Place(4, 4, 17, 3001);
  Place(0, 0, 1, 15);
  gl().tempReactor = 1000;
  At(4, 4).IzmTemp(Decimal::FromInt64(1));
  EXPECT_EQ(gl().celsMap[0][0], 0);
}

TEST_F(CelsBlockTest, SharesRoundHalfToEven) {
  StartGame(FreshSave());
  Place(4, 4, 18, 0);
  for (auto [text, gain] : {std::pair{"0.5", 0}, {"1.5", 2}, {"2.5", 2}, {"-0.5", 0}, {"0.125", 0}}) {
    // The heat adds up over the loop, so each gain is measured as a difference. A tie goes to the
    // even neighbour: 1.5 and 2.5 both give 2, and 0.5 gives 0.
    const std::int64_t before = At(4, 4).hp;
    At(4, 4).IzmTemp(Decimal::Parse(text));
    EXPECT_EQ(At(4, 4).hp - before, gain) << text;
  }
  At(4, 4).hp = 3;
  // Taking more than the slot holds stops at 0 and does not leave a negative value.
  At(4, 4).MinHpRasp(Decimal::Parse("7.5"));
  EXPECT_EQ(At(4, 4).hp, 0);
}

TEST_F(CelsBlockTest, SlotsTakeTheirSavedValues) {
  Item save = FreshSave();
  save.qMap[0] = 1;   // saved hp 0: full wear from the catalogue
  save.qMap[1] = 1;
  save.hpMap[1] = 6;
  save.qMap[2] = 16;
  save.hpMap[2] = 30;
  save.qMap[3] = -2;  // spent: hp 0 whatever the file says
  save.hpMap[3] = 99;
  StartGame(save);
  EXPECT_EQ(At(0, 0).hp, 15);
  EXPECT_EQ(At(0, 1).hp, 6);
  EXPECT_EQ(At(0, 2).hp, 30);
  EXPECT_EQ(At(0, 2).jhladhp, 40);
  EXPECT_EQ(At(0, 3).hp, 0);
  // The bar's maximum is the full wear of 15 from the catalogue, not the 6 left in the save.
  EXPECT_EQ(At(0, 1).slHp->maxValue(), 15.0f);
  engine.Frame();
  // Two quarter steps from 0 towards 6: first 1.5, then 1.5 + 4.5 * 0.25 = 2.625.
  EXPECT_FLOAT_EQ(At(0, 1).slHp->value(), 6.0f * 0.25f + 6.0f * 0.25f * 0.75f);
}

TEST_F(CelsBlockTest, RefreshMatchesTheCatalogueAndEmptyKeepsTheBarMaximum) {
  StartGame(FreshSave());
  Place(6, 6, 25, 0);
  EXPECT_EQ(At(6, 6).jhladhp, 10'120'000'000);
  // Floats of this size lie 1024 apart and cannot hold the capacity exactly; the literal is
  // rounded in the same way, so exact equality still works.
  EXPECT_EQ(At(6, 6).slHp->maxValue(), 10'120'000'000.0f);
  At(6, 6).DieBlock();
  EXPECT_EQ(At(6, 6).temp, 0);
  EXPECT_EQ(At(6, 6).slHp->value(), 0.0f);
  EXPECT_EQ(At(6, 6).slHp->maxValue(), 10'120'000'000.0f);
  EXPECT_EQ(At(6, 6).panIm->picture, At(6, 6).imNull);
}

// The frame loop visits only the wear bars that may still move: a bar that has come to rest must
// move again whichever way its slot's value changes next.
struct BarCase {
  const char* name;
  int id;
  std::int64_t hp;
  // A plain function pointer, so the lambdas in the case table must not capture anything.
  void (*change)(CelsBlock&);
};

class RestingBars : public CelsBlockTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(RestingBars, MoveAgainWhenTheirSlotChanges) {
  const BarCase& c = GetParam();
  StartGame(FreshSave());
  Place(4, 4, c.id, c.hp);
  // Needed by the Replaced case, whose tap buys item 1.
  Select(1);
  gl().many = 1000;
  engine.RunFrames(300);  // long enough for any bar to come to rest
  Slider& bar = *At(4, 4).slHp;
  const float rest = bar.value();
  c.change(At(4, 4));
  // Without a gap between the resting value and the new one, the loop below would pass even for a
  // bar that never wakes.
  ASSERT_NE(static_cast<float>(At(4, 4).hp), rest) << "the change must give the bar somewhere to go";
  // Each frame a quarter of the way, inside the bar's range (from where the change left it:
  // emptying a slot sets its bar to 0 at once).
  float expected = bar.value();
  for (int frame = 1; frame <= 40; ++frame) {
    engine.Frame();
    const float target = static_cast<float>(At(4, 4).hp);
    // HeatIn, for example, goes from 100 towards 1000, so the first frame gives 100 + 900 * 0.25 =
    // 325. The limits are read from the bar on each frame because a change such as Replaced can
    // give the slot another maximum.
    expected = std::clamp(expected + (target - expected) * 0.25f, bar.minValue(), bar.maxValue());
    ASSERT_EQ(bar.value(), expected) << "frame " << frame;
  }
  EXPECT_NE(bar.value(), rest);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RestingBars,
    ::testing::Values(BarCase{"HeatIn", 17, 100, [](CelsBlock& s) { s.IzmTemp(Decimal::FromInt64(900)); }},
                      BarCase{"VentSheds", 17, 2000, [](CelsBlock& s) { s.MinHp(); }},
                      BarCase{"DistributorLoss", 22, 20000, [](CelsBlock& s) { s.MinHpRasp(Decimal::FromInt64(5000)); }},
                      BarCase{"Wear", 7, 800, [](CelsBlock& s) { s.IzmHP(300); }},
                      BarCase{"WornOut", 7, 800, [](CelsBlock& s) { s.IzmHP(800); }},
                      BarCase{"Burst", 17, 3001, [](CelsBlock& s) { s.IzmTemp(Decimal::FromInt64(1)); }},
                      BarCase{"Emptied", 22, 20000, [](CelsBlock& s) { s.DieBlock(); }},
                      BarCase{"Setter", 17, 100, [](CelsBlock& s) { s.Hp(2500); }},
                      BarCase{"Replaced", 7, 100, [](CelsBlock& s) { s.TapCels(); }}),
    [](const ::testing::TestParamInfo<BarCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace bw
