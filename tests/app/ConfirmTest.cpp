// The questions before a destructive control, through the pointer as the player's finger reaches
// them: each asks first, takes every press under it, and its cancel (or the back gesture) leaves
// the game as it was; its confirm does what the control did at once before, as the operation
// itself (the runner's call) still does. The start over asks only when it gives something up;
// the paste asks only over cells and says what it will do; the charge's control shows its price.
#include "app/Confirm.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/Navigation.h"
#include "base/StoredKeys.h"
#include "localisation/LoadLocalizahen.h"
#include "planner/LayoutCode.h"
#include "planner/LayoutImport.h"
#include "planner/PlannerFixture.h"
#include "screens/GameOverBah.h"
#include "screens/Settings.h"

namespace bw::testing {
namespace {

using planner::LayoutCode;
using planner::LayoutIds;

constexpr const char* kConfirm = "Confirm/shade/dialog/confirm";
constexpr const char* kCancel = "Confirm/shade/dialog/close";

LayoutIds With(std::initializer_list<std::tuple<int, int, std::int32_t>> cells) {
  LayoutIds ids{};
  for (auto [i, j, id] : cells) ids[static_cast<std::size_t>(i * 9 + j)] = id;
  return ids;
}

class ConfirmTest : public PlannerFixture {
 public:
  // For the table's ways of reaching a control.
  using GameFixture::ClickOn;
  using GameFixture::engine;
  using GameFixture::gl;
  using PlannerFixture::Clipboard;

 protected:
  // The game from `save`, the game-over panel up when `gameOver`.
  void Start(const Item& save, bool gameOver) {
    engine.settings().SetInt(keys::kGameOver, gameOver ? 1 : 0);
    StartWithPlanner(save, {.forecastOnDemand = true});
  }
  // The same game again, from the same save, in the same engine.
  void Restart(const Item& save, bool gameOver) {
    Storage().files()[SavePath()] = ItemCodec::Write(save);
    engine.settings().SetInt(keys::kGameOver, gameOver ? 1 : 0);
    engine.LoadScene("Game");
    engine.Frame();
  }
  app::Confirmation& Question() { return *app::Confirmation::Of(engine); }
  bool Asking() { return Question().Asking(); }
  const std::string& Body() { return TextAt("Confirm/shade/dialog/body"); }
  const std::string& Title() { return TextAt("Confirm/shade/dialog/title"); }
  // Everything a destructive control could change: the grid and every slot's wear or heat, the
  // numbers, the levels, the game-over flag, and the save file as written.
  std::string Snapshot() {
    engine.Frame();
    std::string s;
    for (int i = 0; i < GameLogic::kRows; ++i)
      for (int j = 0; j < GameLogic::kColumns; ++j)
        s += std::to_string(gl().celsMap[i][j]) + ":" + std::to_string(gl().poolCelsBlock[i][j]->hp) + ",";
    s += "|" + std::to_string(gl().many) + "|" + std::to_string(gl().atommany) + "|" + std::to_string(gl().energy) + "|" +
         std::to_string(gl().maxEnergy) + "|" + std::to_string(gl().tempReactor) + "|";
    for (std::int32_t level : ue().lvlupdate) s += std::to_string(level) + ",";
    s += "|" + std::to_string(engine.settings().GetInt(keys::kGameOver)) + "|" + *Storage().ReadText(SavePath());
    return s;
  }
};

// One destructive control: the game it is pressed on, how the player reaches it, and the
// operation it did at once before.
struct Destructive {
  const char* name;
  std::function<Item()> save;
  bool gameOver;
  const char* control;
  const char* title;
  const char* confirmCaption;
  std::function<void(ConfirmTest&)> reach;
  std::function<void(ConfirmTest&)> operation;
  const char* body;
  std::int64_t moneyAfter;
};

const LayoutIds kPasted = With({{0, 0, 16}, {2, 2, 21}});

Item Played() {
  Item save = Cells({{0, 0, 1}, {1, 1, 16}, {5, 5, 3}}, 90'000);
  save.atom = 40;
  save.hpMap[0] = 7;
  save.hpMap[10] = 30;
  save.enrgi = 60;
  save.tempReactor = 200;
  save.lvlUpdateElite = {2, 3, 10, 0, 0};
  return save;
}

const Destructive kDestructive[] = {
    {"ResetProgress", Played, false, "Settings/settings/reset", "Reset all progress?", "Reset",
     [](ConfirmTest& f) { f.ClickOn("Settings/open"); },
     [](ConfirmTest& f) { f.engine.SceneRoot().GetComponentInChildren<Settings>()->NullSave(); },
     "Goes: your money (back to 10) and atoms (back to 1), every cell on the grid, the stored energy and the hull's "
     "heat; the energy store shrinks back to 100.\n\nStays: your upgrades and revival charges, and the battery levels (but "
     "the room they added goes).",
     10},
    {"StartOver",
     [] {
       Item save = Cells({}, 5000);
       save.atom = 40;
       save.lvlUpdateElite = {2, 3, 10, 0, 0};
       return save;
     },
     true, "GameOver/gameOver/startOver", "Start over?", "Start over",
     [](ConfirmTest& f) { f.engine.RunFrames(6 * 60 + 1); }, [](ConfirmTest& f) { GameOverBah::gob(f.engine)->ResumeNotMany(); },
     "Money given up: 4990\nAtoms given up: 39\n\nYou start again with 10 money and 1 atom. Your upgrades and revival "
     "charges stay.",
     10},
    {"PasteLayout", Played, false, "Settings/settings/pasteLayout", "Paste this layout?", "Paste",
     [](ConfirmTest& f) {
       f.Clipboard().text = LayoutCode::Encode(kPasted);
       f.ClickOn("Settings/open");
     },
     [](ConfirmTest& f) { planner::ImportLayout(f.gl(), kPasted); },
     // The vent and the distributor cost 210; the uranium, the vent and the quad taken away give
     // part of their prices back.
     "New cells: 1\nCells replaced by others: 1\nCells removed: 2\nMoney spent: 134", 90'000 - 134},
};

class Confirmations : public ConfirmTest, public ::testing::WithParamInterface<Destructive> {};

TEST_P(Confirmations, AskFirstBlockTheScreenCancelAsNothingAndConfirmAsTheOldTap) {
  const Destructive& c = GetParam();
  // What the control did at once before, on the same game: the operation called directly.
  Start(c.save(), c.gameOver);
  c.reach(*this);
  c.operation(*this);
  const std::string done = Snapshot();

  Restart(c.save(), c.gameOver);
  c.reach(*this);
  const std::string before = Snapshot();
  ClickOn(c.control);
  ASSERT_TRUE(Asking());
  EXPECT_EQ(Title(), c.title);
  EXPECT_EQ(TextAt("Confirm/shade/dialog/confirm/caption"), c.confirmCaption);
  EXPECT_EQ(TextAt("Confirm/shade/dialog/close/caption"), "Cancel");
  EXPECT_EQ(Body(), c.body);
  EXPECT_EQ(Snapshot(), before) << "asking changes nothing";
  // The shade takes the presses meant for what lies under it: the control itself, a slot.
  ClickOn(c.control);
  ClickOn("Settings/open");
  engine.input().PointerDown(40, 120);
  engine.input().PointerUp(40, 120);
  engine.Frame();
  EXPECT_TRUE(Asking());
  EXPECT_EQ(Snapshot(), before);

  ClickOn(kCancel);
  EXPECT_FALSE(Asking());
  EXPECT_EQ(Snapshot(), before) << "cancel leaves everything as it was";
  // The back gesture cancels too, and closes nothing under the question.
  ClickOn(c.control);
  ASSERT_TRUE(Asking());
  EXPECT_TRUE(app::CloseTopPanel(engine));
  EXPECT_FALSE(Asking());
  EXPECT_EQ(Snapshot(), before);
  EXPECT_TRUE(Find(c.control).activeInHierarchy()) << "the panel under the question is still open";

  ClickOn(c.control);
  ClickOn(kConfirm);
  EXPECT_FALSE(Asking());
  EXPECT_EQ(Snapshot(), done) << "confirmed, it does what the tap did at once";
  EXPECT_EQ(gl().many, c.moneyAfter);
}

INSTANTIATE_TEST_SUITE_P(Controls, Confirmations, ::testing::ValuesIn(kDestructive),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ConfirmTest, TheQuestionIsInThePlayersLanguageAndFollowsAChange) {
  engine.settings().SetString(keys::kLanguage, "ru_RU");
  Start(Played(), false);
  ClickOn("Settings/open");
  ClickOn("Settings/settings/reset");
  EXPECT_EQ(Title(), "Сбросить весь прогресс?");
  EXPECT_EQ(TextAt("Confirm/shade/dialog/confirm/caption"), "Сбросить");
  EXPECT_EQ(TextAt("Confirm/shade/dialog/close/caption"), "Отмена");
  EXPECT_EQ(Body().substr(0, Body().find(':')), "Пропадёт");
  LoadLocalizahen::loadLocalizahen(engine)->SetCurrentLanguage("en_US");
  EXPECT_EQ(Title(), "Reset all progress?");
  EXPECT_EQ(Body().substr(0, Body().find(':')), "Goes");
}

// With the resets of this game used up, the save controller's reset changes nothing: only the
// grid goes, and the question says so.
TEST_F(ConfirmTest, WithTheResetsUsedUpTheResetSaysOnlyTheGridGoes) {
  Start(Played(), false);
  saves().p = 0;
  ClickOn("Settings/open");
  ClickOn("Settings/settings/reset");
  EXPECT_EQ(Body(),
            "Every cell on the grid goes. Money and atoms stay this time: the game has been reset too often since it "
            "started.");
  ClickOn(kConfirm);
  EXPECT_EQ(gl().many, 90'000);
  EXPECT_EQ(gl().celsMap[0][0], 0);
}

struct StartOverCase {
  const char* name;
  std::int64_t money, atoms;
  bool resetsLeft;
  const char* asks;  // the question's words; null: at once
};

class StartOver : public ConfirmTest, public ::testing::WithParamInterface<StartOverCase> {};

TEST_P(StartOver, AsksOnlyWhenItGivesSomethingUpAndSaysHowMuch) {
  const StartOverCase c = GetParam();
  Item save = Cells({}, c.money);
  save.atom = c.atoms;
  Start(save, true);
  if (!c.resetsLeft) saves().p = 0;
  engine.RunFrames(6 * 60 + 1);
  ClickOn("GameOver/gameOver/startOver");
  if (c.asks == nullptr) {
    EXPECT_FALSE(Asking());
    EXPECT_EQ(engine.settings().GetInt(keys::kGameOver), 0) << "started over at once";
    EXPECT_EQ(gl().many, c.resetsLeft ? 10 : c.money);
    return;
  }
  ASSERT_TRUE(Asking());
  EXPECT_EQ(Body(), c.asks);
  EXPECT_EQ(engine.settings().GetInt(keys::kGameOver), 1);
  EXPECT_EQ(gl().many, c.money);
}

INSTANTIATE_TEST_SUITE_P(
    Purses, StartOver,
    ::testing::Values(
        StartOverCase{"TheStartPurse", 10, 1, true, nullptr}, StartOverCase{"LessThanIt", 3, 0, true, nullptr},
        StartOverCase{"InDebt", -5, 1, true, nullptr},
        StartOverCase{"OneMoneyMore", 11, 1, true,
                      "Money given up: 1\n\nYou start again with 10 money and 1 atom. Your upgrades and revival charges stay."},
        StartOverCase{"AtomsOnly", 10, 25, true,
                      "Atoms given up: 24\n\nYou start again with 10 money and 1 atom. Your upgrades and revival charges "
                      "stay."},
        StartOverCase{"ResetsUsedUp", 5000, 40, false, nullptr}),
    [](const auto& p) { return std::string(p.param.name); });

// While the question is open the advertisement's reward revives the player: the answer that comes
// after it starts nothing over.
TEST_F(ConfirmTest, AStartOverConfirmedAfterTheRevivalStartsNothingOver) {
  Start(Cells({}, 5000), true);
  engine.RunFrames(6 * 60 + 1);
  ClickOn("GameOver/gameOver/startOver");
  ASSERT_TRUE(Asking());
  GameOverBah::gob(engine)->LoadAdVideo();
  engine.settings().SetInt(keys::kGameOver, 0);
  ClickOn(kConfirm);
  EXPECT_EQ(gl().many, 5000);
}

struct PriceCase {
  std::int64_t money, atoms;
  const char *moneyPrice, *atomsPrice;
};

class RevivalPrice : public ConfirmTest, public ::testing::WithParamInterface<PriceCase> {};

// Half the money and 85 % of the atoms go, rounded as the revival rounds (ties to even); the
// price is what the revival then really takes.
TEST_P(RevivalPrice, TheChargesControlShowsWhatTheRevivalTakes) {
  const PriceCase c = GetParam();
  Item save = Cells({}, c.money);
  save.atom = c.atoms;
  save.lvlUpdateElite = {1, 1, 10, 0, 0};
  Start(save, true);
  EXPECT_EQ(TextAt("GameOver/gameOver/revive/priceMoney"), c.moneyPrice);
  EXPECT_EQ(TextAt("GameOver/gameOver/revive/priceAtoms"), c.atomsPrice);
  ClickOn("GameOver/gameOver/revive");
  EXPECT_FALSE(Asking()) << "the price is on the control: the revival goes at once";
  EXPECT_EQ(GameOverBah::PriceText(c.money, gl().many), c.moneyPrice);
  EXPECT_EQ(GameOverBah::PriceText(c.atoms, gl().atommany), c.atomsPrice);
}

INSTANTIATE_TEST_SUITE_P(Purses, RevivalPrice,
                         ::testing::Values(PriceCase{5, 10, "−3", "−8"},    // 2.5 to 2, 1.5 to 2
                                           PriceCase{7, 30, "−3", "−26"},   // 3.5 to 4, 4.5 to 4
                                           PriceCase{1, 3, "−1", "−3"},     // 0.5 to 0, 0.45 to 0
                                           PriceCase{0, 0, "0", "0"},
                                           PriceCase{-5, 1, "+3", "−1"},    // half a debt of 5 is 2
                                           PriceCase{123456789, 98765, "−61728395", "−83950"}));

TEST_F(ConfirmTest, TheRevivalPriceIsTheOneOfEachShowing) {
  Item save = Cells({}, 1000);
  save.atom = 200;
  save.lvlUpdateElite = {1, 2, 10, 0, 0};
  Start(save, true);
  EXPECT_EQ(TextAt("GameOver/gameOver/revive/priceMoney"), "−500");
  ClickOn("GameOver/gameOver/revive");
  engine.RunFrames(40);
  gl().many = 301;
  gl().atommany = 30;
  gl().panelGameOver->SetActive(true);
  engine.Frame();
  EXPECT_EQ(TextAt("GameOver/gameOver/revive/priceMoney"), "−151");  // 150.5 to 150
  EXPECT_EQ(TextAt("GameOver/gameOver/revive/priceAtoms"), "−26");   // 4.5 to 4
}

// ---- the paste --------------------------------------------------------------------------------

TEST_F(ConfirmTest, APasteOverAnEmptyGridGoesAtOnce) {
  Start(Cells({}, 10'000), false);
  Clipboard().text = LayoutCode::Encode(kPasted);
  ClickOn("Settings/open");
  ClickOn("Settings/settings/pasteLayout");
  EXPECT_FALSE(Asking());
  EXPECT_EQ(planner::CurrentLayout(gl()), kPasted);
  EXPECT_EQ(TextAt("Settings/settings/layoutStatus"), "Placed 2, removed 0, skipped 0");
}

struct PasteCase {
  const char* name;
  Item save;
  LayoutIds layout;
  const char* says;
  const char* status;  // what the paste then said it did
  std::int64_t moneyAfter;
};

class PastePreview : public ConfirmTest, public ::testing::WithParamInterface<PasteCase> {};

// What the question says is what the paste then does, found without changing anything.
TEST_P(PastePreview, SaysWhatItWillPlaceRemoveAndCost) {
  const PasteCase& c = GetParam();
  Start(c.save, false);
  Clipboard().text = LayoutCode::Encode(c.layout);
  ClickOn("Settings/open");
  const std::string before = Snapshot();
  ClickOn("Settings/settings/pasteLayout");
  ASSERT_TRUE(Asking());
  EXPECT_EQ(Body(), c.says);
  EXPECT_EQ(Snapshot(), before) << "the preview changes nothing";
  ClickOn(kConfirm);
  EXPECT_EQ(TextAt("Settings/settings/layoutStatus"), c.status);
  EXPECT_EQ(gl().many, c.moneyAfter);
}

Item TwoColdVents() {
  Item save = Cells({{0, 0, 16}, {0, 1, 16}}, 10);
  return save;
}

INSTANTIATE_TEST_SUITE_P(
    Grids, PastePreview,
    ::testing::Values(
        // Taking two cold vents away brings their prices back.
        PasteCase{"Refunds", TwoColdVents(), LayoutIds{}, "Cells removed: 2\nMoney back: 100", "Placed 0, removed 2, skipped 0", 110},
        // 20 money: the vent's 50 is out of reach, the uranium's 10 is not.
        PasteCase{"TooLittleMoney", Cells({{3, 3, 1}}, 20), With({{0, 0, 16}, {0, 1, 1}, {3, 3, 1}}),
                  "New cells: 1\nMoney spent: 10\nSlots left as they are (not enough money): 1",
                  "Placed 1, removed 0, skipped 1", 10}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace bw::testing
