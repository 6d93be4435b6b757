// The first-run guide, played with the pointer as a newcomer plays it: each step in turn, gone
// once its control has done its work, its card never over the control it points at nor in the
// way of a press, the skip ending it for good, and a returning player's save starting past
// what it shows already.
#include "app/Guide.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/StoredKeys.h"
#include "engine/InputRouter.h"
#include "support/GameFixture.h"

namespace bw::testing {
namespace {

using app::Guide;

bool Meets(const Rect& a, const Rect& b) {
  return std::min(a.right(), b.right()) > std::max(a.left(), b.left()) &&
         std::min(a.bottom(), b.bottom()) > std::max(a.top(), b.top());
}

bool Within(const GameObject* o, const GameObject* ancestor) {
  for (; o != nullptr; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

class GuideTest : public GameFixture {
 protected:
  Guide& guide() { return Get<Guide>("Guide"); }
  int Shown() { return guide().Shown(); }
  std::int32_t Stored() { return engine.settings().GetInt(keys::kGuideSteps); }
  void ClickAt(float x, float y) {
    engine.input().PointerDown(x, y);
    engine.input().PointerUp(x, y);
    engine.Frame();
  }
  GameObject& Uranium() { return *shop().buttShop[1]; }

  // What a step's card must keep clear and let the pointer reach: its control.
  void ExpectClearOf(int step, GameObject& control) {
    SCOPED_TRACE("step " + std::to_string(step));
    ASSERT_EQ(Shown(), step);
    // The control's place, or the part of it in sight (the grid's rows above the open shop).
    const Rect target = guide().TargetOf(step);
    const Rect whole = ScreenRect(control);
    ASSERT_GT(target.width * target.height, 0);
    EXPECT_TRUE(target.left() >= whole.left() && target.right() <= whole.right() && target.top() >= whole.top() &&
                target.bottom() <= whole.bottom());
    ASSERT_TRUE(Find("Guide/card").activeInHierarchy());
    EXPECT_FALSE(Meets(ScreenRect(Find("Guide/card")), target)) << "the card covers the control";
    for (const char* arrow : {"Guide/arrowDown", "Guide/arrowUp", "Guide/stem"})
      if (Find(arrow).activeInHierarchy()) {
        EXPECT_FALSE(Meets(ScreenRect(Find(arrow)), target)) << arrow;
      }
    EXPECT_FALSE(Meets(ScreenRect(Find("Guide/skip")), target));
    EXPECT_FALSE(Meets(ScreenRect(Find("Guide/skip")), ScreenRect(Find("Guide/card"))));
    // A press anywhere on the control reaches it, with the guide on screen.
    for (const auto& [fx, fy] : std::vector<std::pair<float, float>>{{0.5f, 0.5f}, {0.1f, 0.1f}, {0.9f, 0.9f}}) {
      const float x = target.left() + fx * target.width, y = target.top() + fy * target.height;
      EXPECT_TRUE(Within(InputRouter::PressTargetAt(engine.SceneRoot(), x, y), &control)) << x << ", " << y;
    }
    // And the skip control takes its own presses.
    if (Find("Guide/skip").activeInHierarchy()) {
      const Rect skip = ScreenRect(Find("Guide/skip"));
      EXPECT_EQ(InputRouter::PressTargetAt(engine.SceneRoot(), skip.x, skip.y), &Find("Guide/skip"));
    }
  }
};

// A newcomer's first minutes, each step's control clicked where the player clicks it: the step
// goes and the next comes; the sale and the vents wait for a full store and a warm hull.
TEST_F(GuideTest, ANewcomerIsWalkedThroughTheStepsInOrder) {
  StartGame(FreshSave());
  struct Case {
    int step;
    std::function<GameObject&()> control;
    std::function<void()> before;  // what brings the step's moment
    std::function<void()> act;     // the player's click
    int next;                      // the step on screen after it
  };
  const std::vector<Case> cases{
      {Guide::kFuelTab, [this]() -> GameObject& { return Find("ShopLogic/tabs/fuel"); }, nullptr,
       [this] { ClickAt(45, 872); }, Guide::kPickCell},
      {Guide::kPickCell, [this]() -> GameObject& { return Uranium(); }, nullptr, [this] { ClickAt(165, 464); },
       Guide::kPlaceCell},
      {Guide::kPlaceCell, [this]() -> GameObject& { return Find("GameLogic/grid"); }, nullptr,
       [this] { ClickAt(243.5f, 213); }, Guide::kCloseShop},
      {Guide::kCloseShop, [this]() -> GameObject& { return Find("ShopLogic/shop/close"); }, nullptr,
       [this] { ClickOn("ShopLogic/shop/close"); }, Guide::kNone},
      {Guide::kSell, [this]() -> GameObject& { return Find("GameLogic/controls/sell"); },
       [this] {
         gl().energy = gl().maxEnergy;
         engine.Frame();
       },
       [this] { ClickOn("GameLogic/controls/sell"); }, Guide::kNone},
      {Guide::kVents, [this]() -> GameObject& { return Find("ShopLogic/tabs/heat"); },
       [this] {
         gl().tempReactor = gl().maxtempReactor / 5;
         engine.Frame();
       },
       [this] { ClickOn("ShopLogic/tabs/heat"); }, Guide::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("step " + std::to_string(c.step));
    if (c.before) c.before();
    ExpectClearOf(c.step, c.control());
    c.act();
    engine.Frame();
    EXPECT_TRUE(guide().IsDone(c.step));
    EXPECT_EQ(Shown(), c.next);
  }
  // The clicks did what they do without the guide: uranium in row 2, column 4, sold, and the
  // heat page open.
  EXPECT_EQ(gl().celsMap[2][4], 1);
  EXPECT_LT(gl().energy, gl().maxEnergy);
  EXPECT_EQ(Stored(), Guide::kAllDone);
  engine.RunFrames(120);
  EXPECT_EQ(Shown(), Guide::kNone);
}

// A step shows once: done, it never comes back, though its moment comes again.
TEST_F(GuideTest, ADoneStepStaysDone) {
  StartGame(FreshSave());
  ClickAt(45, 872);
  ClickAt(165, 464);
  ClickAt(243.5f, 213);
  ClickOn("ShopLogic/shop/close");
  gl().energy = gl().maxEnergy;
  engine.Frame();
  ASSERT_EQ(Shown(), Guide::kSell);
  ClickOn("GameLogic/controls/sell");
  ASSERT_EQ(Shown(), Guide::kNone);
  gl().energy = gl().maxEnergy;
  engine.RunFrames(3);
  EXPECT_EQ(Shown(), Guide::kNone);
  // Opening the fuel page again shows no step either.
  ClickAt(45, 872);
  EXPECT_EQ(Shown(), Guide::kNone);
}

// Leaving the fuel page before picking the rod: the card points back to the fuel tab.
TEST_F(GuideTest, ThePickStepPointsBackToTheFuelTabWhileTheFuelPageIsClosed) {
  StartGame(FreshSave());
  ClickAt(45, 872);
  ASSERT_EQ(Shown(), Guide::kPickCell);
  ClickOn("ShopLogic/shop/close");
  EXPECT_EQ(Shown(), Guide::kFuelTab);
  ClickOn("ShopLogic/tabs/heat");
  EXPECT_EQ(Shown(), Guide::kFuelTab);
  ClickAt(45, 872);
  EXPECT_EQ(Shown(), Guide::kPickCell);
}

// The first rod wears out before the store is full, and the money it cost is gone: the sale's
// card comes as soon as there is energy to sell and the money does not buy another rod.
TEST_F(GuideTest, TheSaleIsShownWhenTheMoneyDoesNotBuyARod) {
  StartGame(FreshSave());
  for (const auto& [x, y] : std::vector<std::pair<float, float>>{{45, 872}, {165, 464}, {243.5f, 213}, {510, 372}})
    ClickAt(x, y);
  ASSERT_EQ(gl().many, 0);
  ASSERT_EQ(Shown(), Guide::kNone);
  engine.RunFrames(2 * 60);
  ASSERT_GT(gl().energy, 0);
  EXPECT_EQ(Shown(), Guide::kSell);
  ClickOn("GameLogic/controls/sell");
  EXPECT_GT(gl().many, 0);
  EXPECT_EQ(Shown(), Guide::kNone);
  EXPECT_TRUE(guide().IsDone(Guide::kSell));
}

// Whatever another part puts where the skip control sits takes its presses: at once, before the
// guide has looked (the skip hands the tap on), and after it (the skip stands down).
TEST_F(GuideTest, TheSkipNeverLiesOverAControl) {
  StartGame(FreshSave());
  engine.RunFrames(2);
  ASSERT_TRUE(Find("Guide/skip").activeInHierarchy());
  const Rect skip = ScreenRect(Find("Guide/skip"));
  int taps = 0;
  GameObject& other = engine.SceneRoot().CreateChild("another");
  other.rect = {kAnchorTopLeft, skip.x, skip.y, 40, 30};
  other.AddComponent<Button>().OnClick([&taps] { ++taps; });
  Find("Guide").SetAsLastSibling();
  ClickAt(skip.x, skip.y);
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(Stored(), 0);
  engine.RunFrames(Guide::kFramesBetweenLooks + 1);
  EXPECT_FALSE(Find("Guide/skip").activeInHierarchy());
  EXPECT_EQ(Shown(), Guide::kFuelTab) << "the card stays";
  ClickAt(skip.x, skip.y);
  EXPECT_EQ(taps, 2);
  EXPECT_EQ(Stored(), 0);
}

// A panel over the game (the settings, the upgrades) puts the guide away until it closes.
TEST_F(GuideTest, TheGuideWaitsWhileAPanelIsOpen) {
  StartGame(FreshSave());
  ASSERT_EQ(Shown(), Guide::kFuelTab);
  for (const char* open : {"Settings/open", "UpdateElite/open"}) {
    SCOPED_TRACE(open);
    ClickOn(open);
    EXPECT_EQ(Shown(), Guide::kNone);
    EXPECT_FALSE(Find("Guide/skip").activeInHierarchy());
    if (Find("Settings/settings").activeSelf()) ClickOn("Settings/settings/close");
    if (Find("UpdateElite/upgrades").activeSelf()) ClickOn("UpdateElite/upgrades/close");
    EXPECT_EQ(Shown(), Guide::kFuelTab);
  }
}

// The skip ends the whole guide and is remembered: through a scene reload, and by a new engine
// on the same stored settings.
TEST(GuideMemory, ASkipEndsTheGuideForGood) {
  auto settings = std::make_shared<MemorySettings>();
  auto storage = std::make_shared<MemoryStorage>();
  CopyShippedAssets(*storage);
  auto start = [&] {
    Services services = Services::ForTests();
    services.settings = settings;
    services.storage = storage;
    return std::make_unique<Engine>(std::move(services));
  };
  {
    std::unique_ptr<Engine> engine = start();
    app::RegisterScenes(*engine);
    engine->LoadScene("Game");
    engine->Frame();
    Guide* guide = engine->SceneRoot().GetComponentInChildren<Guide>();
    ASSERT_NE(guide, nullptr);
    ASSERT_EQ(guide->Shown(), Guide::kFuelTab);
    const Rect skip = ScreenRect(*guide->skip);
    engine->input().PointerDown(skip.x, skip.y);
    engine->input().PointerUp(skip.x, skip.y);
    engine->Frame();
    EXPECT_EQ(guide->Shown(), Guide::kNone);
    EXPECT_FALSE(guide->card->activeInHierarchy());
    EXPECT_EQ(settings->GetInt(keys::kGuideSteps), Guide::kAllDone);
    // The skip's press did nothing else: no page opened, nothing placed.
    EXPECT_FALSE(engine->SceneRoot().FindChild("ShopLogic")->FindChild("shop")->activeSelf());
    engine->LoadScene("Game");
    engine->RunFrames(2);
    guide = engine->SceneRoot().GetComponentInChildren<Guide>();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->Shown(), Guide::kNone);
  }
  std::unique_ptr<Engine> engine = start();
  app::RegisterScenes(*engine);
  engine->LoadScene("Game");
  engine->RunFrames(2);
  const Guide* guide = engine->SceneRoot().GetComponentInChildren<Guide>();
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->Shown(), Guide::kNone);
  // The steps done so far, likewise: a stored value says where a new start begins.
  settings->SetInt(keys::kGuideSteps, 0b0011);
  engine->LoadScene("Game");
  engine->RunFrames(2);
  guide = engine->SceneRoot().GetComponentInChildren<Guide>();
  EXPECT_EQ(guide->Shown(), Guide::kPlaceCell);
}

// A save with play in it starts past the steps it shows done; a fresh one at the first.
TEST_F(GuideTest, AReturningPlayersSaveStartsPastWhatItShows) {
  struct Case {
    const char* name;
    std::function<void(Item&)> change;
    std::int32_t done;
    int shown;
  };
  const std::vector<Case> cases{
      {"fresh", [](Item&) {}, 0, Guide::kFuelTab},
      {"a cell on the grid", [](Item& i) { i.qMap[0] = 1; }, 0b001111, Guide::kNone},
      {"money beyond the first 10", [](Item& i) { i.many = 500; }, 0b011111, Guide::kNone},
      {"atoms beyond the first", [](Item& i) { i.atom = 3; }, 0b001111, Guide::kNone},
      {"a vent placed", [](Item& i) { i.qMap[5] = 16; }, 0b101111, Guide::kNone},
      {"an upgrade bought", [](Item& i) { i.lvlUpdateElite[3] = 1; }, Guide::kAllDone, Guide::kNone},
      {"a battery bought", [](Item& i) { i.lvlBater[0] = 2; }, Guide::kAllDone, Guide::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.settings().DeleteKey(keys::kGuideSteps);
    Item save = FreshSave();
    c.change(save);
    StartGame(save);
    engine.RunFrames(2);
    EXPECT_EQ(guide().Done(), c.done);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(Stored(), c.done);
  }
}

// Where no step is due, nothing of the guide is on screen to take a press.
TEST_F(GuideTest, NothingOfTheGuideTakesPressesOnceItIsOver) {
  engine.settings().SetInt(keys::kGuideSteps, Guide::kAllDone);
  StartGame(FreshSave());
  engine.RunFrames(2);
  for (const char* piece : {"Guide/card", "Guide/arrowDown", "Guide/arrowUp", "Guide/stem", "Guide/skip"})
    EXPECT_FALSE(Find(piece).activeInHierarchy()) << piece;
}

}  // namespace
}  // namespace bw::testing
