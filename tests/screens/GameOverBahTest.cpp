// The game-over panel: what it shows each time, the revival with a charge and its roundings, the
// start over, and the steps both share.
#include "screens/GameOverBah.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "app/Navigation.h"
#include "economy/ButtUpdate.h"
#include "economy/ShopCels.h"
#include "planner/PlannerFixture.h"
#include "screens/AnimUI.h"
#include "support/GameFixture.h"

namespace bw::testing {
namespace {

class GameOverTest : public GameFixture {
 protected:
  // A game that was closed on the game-over screen: it opens on the panel again.
  void StartOver(std::int64_t money, std::int64_t atoms, std::int32_t charges, std::int64_t capacity = 100) {
    engine.settings().SetInt("GameOver", 1);
    Item save = FreshSave();
    save.many = money;
    save.atom = atoms;
    save.maxen = capacity;
    save.lvlUpdateElite = {2, charges, 10, 0, 0};
    StartGame(save);
    engine.Frame();
  }
  GameOverBah& Panel() { return *GameOverBah::gob; }
  GameObject& PanelObject() { return *gl().panelGameOver; }
  bool Shown(const char* part) { return Find(std::string("GameOver/gameOver/") + part).activeSelf(); }
  MemoryLog& Log() { return dynamic_cast<MemoryLog&>(engine.log()); }
  // The slide-out ends with the panel off.
  void LetThePanelGo() { engine.RunFrames(40); }
};

TEST_F(GameOverTest, EachShowingFillsInThePlainNumbersAndHoldsTheStartOverBackForSixSeconds) {
  StartOver(1234567, 89, 2);
  EXPECT_EQ(TextAt("GameOver/gameOver/moneyPlain"), "1234567");
  EXPECT_EQ(TextAt("GameOver/gameOver/atomsPlain"), "89");
  EXPECT_EQ(TextAt("GameOver/gameOver/revive/charges"), "2");
  EXPECT_TRUE(Shown("revive"));
  EXPECT_FALSE(Shown("startOver"));
  EXPECT_EQ(Log().Count("start"), 1u);
  engine.RunFrames(6 * 60 - 2);
  EXPECT_FALSE(Shown("startOver"));
  engine.RunFrames(2);
  EXPECT_TRUE(Shown("startOver"));
}

struct RevivalCase {
  std::int64_t money, atoms, moneyAfter, atomsAfter;
};

class RevivalRounding : public GameOverTest, public ::testing::WithParamInterface<RevivalCase> {};

// Half the money and 15 % of the atoms, on exact decimals, ties to the even integer.
TEST_P(RevivalRounding, HalvesTheMoneyAndKeepsFifteenPercentOfTheAtoms) {
  const RevivalCase c = GetParam();
  StartOver(c.money, c.atoms, 1, 5000);
  Tap("GameOver/gameOver/revive");
  EXPECT_EQ(gl().many, c.moneyAfter);
  EXPECT_EQ(gl().atommany, c.atomsAfter);
  EXPECT_EQ(ue().lvlupdate[1], 0);
  EXPECT_EQ(gl().maxEnergy, 100);
  EXPECT_EQ(engine.settings().GetInt("GameOver"), 0);
  // Saved at once.
  EXPECT_EQ(SavedItem().many, c.moneyAfter);
  EXPECT_EQ(SavedItem().lvlUpdateElite[1], 0);
  LetThePanelGo();
  EXPECT_FALSE(PanelObject().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Cases, RevivalRounding,
                         ::testing::Values(RevivalCase{5, 10, 2, 2}, RevivalCase{7, 30, 4, 4}, RevivalCase{1, 3, 0, 0},
                                           RevivalCase{-5, 0, -2, 0},
                                           RevivalCase{INT64_MAX, INT64_MAX, 4611686018427387904,
                                                       1383505805528216371}));

TEST_F(GameOverTest, StartingOverGivesTheResetPurseAndKeepsTheCharges) {
  StartOver(5000, 40, 3, 9000);
  Tap("GameOver/gameOver/startOver");  // hidden for six seconds: a player cannot press it yet
  EXPECT_EQ(gl().many, 5000);
  engine.RunFrames(6 * 60);
  Tap("GameOver/gameOver/startOver");
  Tap("Confirm/shade/dialog/confirm");  // 4990 money given up: it asks first
  EXPECT_EQ(gl().many, 10);
  EXPECT_EQ(gl().atommany, 1);
  EXPECT_EQ(gl().maxEnergy, 100);
  EXPECT_EQ(ue().lvlupdate[1], 3);
  EXPECT_EQ(gl().maxtempReactor, 2200);
  EXPECT_EQ(engine.settings().GetInt("GameOver"), 0);
  EXPECT_EQ(SavedItem().many, 10);
}

TEST_F(GameOverTest, WithTheResetsUsedUpStartingOverOnlyRevives) {
  StartOver(5000, 40, 0, 9000);
  saves().p = 0;
  Panel().ResumeNotMany();
  EXPECT_EQ(gl().many, 5000);
  EXPECT_EQ(gl().atommany, 40);
  EXPECT_EQ(gl().maxEnergy, 100);
  EXPECT_EQ(engine.settings().GetInt("GameOver"), 0);
}

TEST_F(GameOverTest, WithoutAChargeTheControlIsHiddenAndACallSpendsNothing) {
  StartOver(500, 40, 0);
  EXPECT_FALSE(Shown("revive"));
  Panel().MinHp();
  EXPECT_EQ(gl().many, 500);
  EXPECT_EQ(ue().lvlupdate[1], 0);
  EXPECT_EQ(engine.settings().GetInt("GameOver"), 1);
}

TEST_F(GameOverTest, TheLastChargeSpentHidesTheControlTheNextTime) {
  StartOver(500, 40, 1);
  Tap("GameOver/gameOver/revive");
  LetThePanelGo();
  PanelObject().SetActive(true);
  EXPECT_FALSE(Shown("revive"));
  EXPECT_EQ(TextAt("GameOver/gameOver/revive/charges"), "0");
}

// The upgrade row keeps its own copy of the level: it must follow the spent charge, or its next
// purchase would write the old level back.
TEST_F(GameOverTest, ASpentChargeIsWhatTheUpgradeRowBuildsOn) {
  StartOver(500, 1000, 3);
  Tap("GameOver/gameOver/revive");
  Tap("UpdateElite/open");
  engine.Frame();
  ButtUpdate& row = Get<ButtUpdate>("UpdateElite/upgrades/row1");
  EXPECT_EQ(row.lvl, 2);
  EXPECT_EQ(TextAt("UpdateElite/upgrades/row1/level"), "hp 2");
  gl().atommany = 1000;
  Tap("UpdateElite/upgrades/row1/buy");
  EXPECT_EQ(ue().lvlupdate[1], 3);
  EXPECT_EQ(SavedItem().lvlUpdateElite[1], 3);
}

TEST_F(GameOverTest, AMeltdownShowsThePanelAndHidingItEndsThePendingStartOver) {
  StartGame(FreshSave());
  gl().tempReactor = gl().maxtempReactor + 1;
  gl().BahReact();
  engine.RunFrames(31);
  ASSERT_TRUE(PanelObject().activeSelf());
  EXPECT_EQ(engine.settings().GetInt("GameOver"), 1);
  PanelObject().SetActive(false);
  EXPECT_EQ(engine.routines().PendingOf(&Panel()), 0u);
}

// Cells placed in the half second before the panel shows can melt the reactor down again right
// after a revival, while the panel is still sliding away: it must come back, not slide off with
// the game over stored.
TEST_F(GameOverTest, AMeltdownDuringTheSlideOutShowsThePanelAgain) {
  StartOver(500, 40, 2);
  Tap("GameOver/gameOver/revive");
  engine.RunFrames(5);
  gl().tempReactor = gl().maxtempReactor + 1;
  gl().BahReact();
  engine.RunFrames(60);
  EXPECT_TRUE(PanelObject().activeSelf());
  EXPECT_EQ(engine.settings().GetInt("GameOver"), 1);
  EXPECT_EQ(Log().Count("start"), 2u);
}

// While the panel is up, only its own controls take the pointer: a press anywhere else, at any
// control of the scene under it (the planner's included), changes nothing, the back gesture
// closes nothing, and nothing resumes the reactor; after the revival the grid is empty.
class GameOverModal : public PlannerFixture {
 protected:
  // What a press could change: the grid, the numbers, the run state, what is open.
  std::string Snapshot() {
    std::string s;
    for (const auto& row : gl().celsMap)
      for (std::int32_t id : row) s += std::to_string(id) + ",";
    s += "|" + std::to_string(gl().many) + "|" + std::to_string(gl().atommany) + "|" + std::to_string(gl().energy) + "|" +
         std::to_string(gl().maxEnergy) + "|" + std::to_string(gl().pause) + std::to_string(gl().pausetap) + "|" +
         std::to_string(gl().idCelsShop) + "|" + std::to_string(ue().lvlupdate[0]) + "|";
    for (const char* panel : {"ShopLogic/shop", "ShopLogic/info", "UpdateElite/upgrades", "Settings/settings",
                              "GameLogic/Planner/panel", "Admobpp/adLoading", "GameLogic/moneyPanel"})
      s += Find(panel).activeSelf() ? "1" : "0";
    return s;
  }
  void Press(const Rect& r) {
    engine.input().PointerDown(r.x, r.y);
    engine.Frame();
    engine.input().PointerUp(r.x, r.y);
    engine.RunFrames(2);
  }
};

TEST_F(GameOverModal, OnlyThePanelsOwnControlsTakeThePointer) {
  engine.settings().SetInt("GameOver", 1);
  Item save = Cells({}, 100000);
  save.atom = 5000;
  save.enrgi = 40;
  save.lvlUpdateElite = {1, 1, 10, 0, 0};
  StartWithPlanner(save);
  ShopCels::Select(gl(), 1);  // a press on a slot would build
  engine.RunFrames(60);
  ASSERT_TRUE(gl().panelGameOver->activeInHierarchy());
  auto slot = [this](int i, int j) {
    return ScreenRect(gl().poolCelsBlock[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]->gameObject());
  };
  const struct {
    const char* what;
    Rect where;
  } presses[] = {
      {"slot 0,0", slot(0, 0)},   {"slot 2,4", slot(2, 4)},   {"slot 6,4", slot(6, 4)},   {"slot 13,8", slot(13, 8)},
      {"pause", ScreenRect(Find("GameLogic/controls/pause"))},
      {"one tick", ScreenRect(Find("GameLogic/controls/oneTick"))},
      {"sell", ScreenRect(Find("GameLogic/controls/sell"))},
      {"ad for money", ScreenRect(Find("GameLogic/controls/adMoney"))},
      {"ad for atoms", ScreenRect(Find("GameLogic/controls/adAtoms"))},
      {"fuel tab", ScreenRect(Find("ShopLogic/tabs/fuel"))},
      {"exchangers tab", ScreenRect(Find("ShopLogic/tabs/exchangers"))},
      {"battery tab", ScreenRect(Find("ShopLogic/tabs/battery"))},
      {"upgrades", ScreenRect(Find("UpdateElite/open"))},
      {"settings", ScreenRect(Find("Settings/open"))},
      {"planner", ScreenRect(Find("GameLogic/meters/planner"))},
  };
  const std::string before = Snapshot();
  for (const auto& press : presses) {
    Press(press.where);
    EXPECT_EQ(Snapshot(), before) << press.what;
  }
  // The back gesture, with the shop opened under the panel (as a script may): nothing closes,
  // and closing the shop by its own control does not resume the reactor.
  Tap("ShopLogic/tabs/fuel");
  engine.Frame();
  EXPECT_FALSE(app::CloseTopPanel(engine));
  EXPECT_TRUE(Find("ShopLogic/shop").activeSelf());
  EXPECT_TRUE(gl().panelGameOver->activeSelf());
  Tap("ShopLogic/shop/close");
  EXPECT_TRUE(gl().pause);
  for (const char* resume : {"PlayGame", "PlayGame111", "PausePlayGame"}) {
    if (std::string(resume) == "PlayGame") gl().PlayGame();
    if (std::string(resume) == "PlayGame111") gl().PlayGame111();
    if (std::string(resume) == "PausePlayGame") gl().PausePlayGame();
    EXPECT_TRUE(gl().pause) << resume;
  }
  // The panel's own control still works, and the grid comes back empty.
  Press(ScreenRect(Find("GameOver/gameOver/revive")));
  EXPECT_EQ(engine.settings().GetInt("GameOver"), 0);
  engine.RunFrames(40);
  EXPECT_FALSE(gl().panelGameOver->activeSelf());
  for (const auto& row : gl().celsMap)
    for (std::int32_t id : row) EXPECT_EQ(id, 0);
  // Revived, the reactor resumes again.
  gl().PlayGame();
  EXPECT_FALSE(gl().pause);
}

}  // namespace
}  // namespace bw::testing
