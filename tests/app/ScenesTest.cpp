// The scene list: the first scene passes on to the game, the game scene is assembled in an order
// that lets the save reach every owner, and leaving it leaves nothing behind.
#include "app/Scenes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/Boot.h"
#include "engine/DrawList.h"
#include "support/GameFixture.h"

namespace bw {
namespace {

using bw::testing::GameFixture;

// Once the consent question has been answered the first scene passes straight on to the game,
// before anything of it is drawn.
TEST_F(GameFixture, TheFirstScenePassesOnToTheGame) {
  engine.settings().SetInt("startnpa", 1);
  app::RegisterScenes(engine);
  engine.LoadScene(0);
  EXPECT_EQ(engine.CurrentScene(), "Game");
  engine.Frame();
  ASSERT_NE(GameLogic::gl, nullptr);
  EXPECT_EQ(gl().poolCelsBlock[13][8]->i, 13);
}

TEST_F(GameFixture, TheSaveReachesEveryOwnerBecauseTheyAreCreatedFirst) {
  Item save = FreshSave();
  save.many = 4321;
  save.lvlBater = {3, 0, 0, 0, 1};
  save.lvlUpdateElite = {2, 4, 30, 7, 0};
  save.qMap[10] = 17;
  save.hpMap[10] = 55;
  StartGame(save);
  EXPECT_EQ(gl().many, 4321);
  EXPECT_EQ(shop().lvlBater, (std::array<std::int32_t, 5>{3, 0, 0, 0, 1}));
  EXPECT_EQ(ue().lvlupdate, (std::array<std::int32_t, 5>{2, 4, 30, 7, 0}));
  EXPECT_EQ(gl().maxtempReactor, 2200);
  EXPECT_EQ(gl().poolCelsBlock[1][1]->id, 17);
  EXPECT_EQ(gl().poolCelsBlock[1][1]->hp, 55);
  // The grid lays its 126 slots out row by row, row 0 on top.
  engine.Frame();
  const Rect first = ScreenRect(gl().poolCelsBlock[0][0]->gameObject());
  const Rect next = ScreenRect(gl().poolCelsBlock[0][1]->gameObject());
  const Rect below = ScreenRect(gl().poolCelsBlock[1][0]->gameObject());
  EXPECT_LT(first.x, next.x);
  EXPECT_LT(first.y, below.y);
  EXPECT_GE(first.y - first.height / 2, 0);
  const Rect last = ScreenRect(gl().poolCelsBlock[13][8]->gameObject());
  EXPECT_LE(last.x + last.width / 2, app::kLogicalWidth);
  EXPECT_LE(last.y + last.height / 2, app::kLogicalHeight);
}

TEST_F(GameFixture, TheHomeSceneCentresItsTitleAndPlayButton) {
  app::RegisterScenes(engine);
  engine.LoadScene("Home");
  const Rect title = ScreenRect(Find("entry/title")), play = ScreenRect(Find("entry/play"));
  EXPECT_EQ(title.x, 270);
  EXPECT_EQ(title.y, 90);
  EXPECT_EQ(play.x, 270);
  EXPECT_EQ(play.y, 870);
  EXPECT_EQ(play.width, 240);
  EXPECT_EQ(play.height, 80);
}

// A press, a hold and a release on the screen, as a window gives them.
void Click(Engine& engine, float x, float y) {
  engine.input().PointerDown(x, y);
  engine.input().PointerUp(x, y);
  engine.Frame();
}

// Pressing and holding a shop item the player cannot afford shows what it is on the hold's 61st
// frame; the release ends the hold and, the item being greyed out, selects nothing.
TEST_F(GameFixture, HoldingAGreyedOutItemShowsWhatItIs) {
  StartGame(FreshSave());
  Click(engine, 45, 872);  // the fuel tab
  GameObject& item = Find("ShopLogic/shop/items/item2");
  ASSERT_FALSE(item.GetComponent<Button>()->interactable);
  const Rect r = ScreenRect(item);
  engine.input().PointerDown(r.x, r.y);
  engine.RunFrames(60);
  EXPECT_TRUE(shop().pressed);
  EXPECT_FALSE(Find("ShopLogic/info").activeSelf());
  engine.Frame();
  EXPECT_TRUE(Find("ShopLogic/info").activeSelf());
  EXPECT_EQ(shop().idd, 2);
  engine.input().PointerUp(r.x, r.y);
  engine.Frame();
  EXPECT_FALSE(shop().pressed);
  EXPECT_EQ(gl().idCelsShop, 0);
  // The info panel now lies over the items: a tap there reaches none of them, its close button
  // closes it.
  Click(engine, r.x, r.y);
  EXPECT_EQ(gl().idCelsShop, 0);
  const Rect close = ScreenRect(Find("ShopLogic/info/close"));
  Click(engine, close.x, close.y);
  EXPECT_FALSE(Find("ShopLogic/info").activeSelf());
}

// What a renderer gets of the game scene: the meters first, the slots with their wear bars, the
// open shop over the grid, and the labels' texts as the player reads them.
TEST_F(GameFixture, TheDrawingWalkOfTheGameScene) {
  StartGame(FreshSave());
  Click(engine, 45, 872);
  const std::vector<DrawItem> items = DrawList(engine.SceneRoot());
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items[0].object, &Find("GameLogic/meters"));
  EXPECT_EQ(items[0].kind, WidgetKind::Image);
  EXPECT_EQ(items[0].rect, (Rect{270, 45, 540, 90}));
  auto indexOf = [&](const GameObject& o, WidgetKind kind) {
    for (std::size_t k = 0; k < items.size(); ++k)
      if (items[k].object == &o && items[k].kind == kind) return k;
    ADD_FAILURE() << o.name() << " is not drawn";
    return items.size();
  };
  const std::size_t money = indexOf(Find("GameLogic/meters/money"), WidgetKind::Text);
  ASSERT_LT(money, items.size());
  EXPECT_EQ(items[money].text, "10");
  const GameObject& slot = gl().poolCelsBlock[13][8]->gameObject();
  const std::size_t lastSlot = indexOf(*slot.FindChild("wear"), WidgetKind::Slider);
  EXPECT_LT(indexOf(slot, WidgetKind::Image), lastSlot);
  EXPECT_LT(lastSlot, indexOf(Find("ShopLogic/shop"), WidgetKind::Image));
  const std::size_t price = indexOf(Find("ShopLogic/shop/items/item2/price"), WidgetKind::Text);
  EXPECT_LT(indexOf(Find("ShopLogic/shop/items/item2/picture"), WidgetKind::Image), price);
  EXPECT_FALSE(items[indexOf(Find("ShopLogic/shop/items/item2"), WidgetKind::Button)].interactable);
  // Hidden panels are left out.
  for (const DrawItem& d : items) EXPECT_NE(d.object, &Find("GameOver/gameOver"));
}

// The home screen's play button loads the game from inside its own tap.
TEST_F(GameFixture, ThePlayButtonLoadsTheGameFromItsTap) {
  app::RegisterScenes(engine);
  engine.LoadScene("Home");
  engine.Frame();
  Click(engine, 270, 870);
  EXPECT_EQ(engine.CurrentScene(), "Game");
  engine.Frame();
  ASSERT_NE(GameLogic::gl, nullptr);
}

// The first scene asks the consent question on the first start and passes straight on after.
TEST_F(GameFixture, BootStartsAtTheFirstSceneOrTheOneNamed) {
  app::Boot(engine);
  EXPECT_EQ(engine.CurrentScene(), "LoadAd");
  engine.Frame();
  EXPECT_EQ(engine.CurrentScene(), "LoadAd");
  Engine answered{Services::ForTests()};
  answered.settings().SetInt("startnpa", 1);
  app::Boot(answered);
  EXPECT_EQ(answered.CurrentScene(), "Game");
  Engine home{Services::ForTests()};
  app::Boot(home, "Home");
  EXPECT_EQ(home.CurrentScene(), "Home");
}

// What a front end adds runs on the game scene's root after the scene's own parts, before any of
// them is created; the other scenes get nothing.
TEST_F(GameFixture, AFrontEndsExtensionBuildsOnTheGameSceneAfterItsOwnParts) {
  app::SceneExtensions extensions;
  std::vector<std::string> seen;
  extensions.game = [&seen](GameObject& root) {
    for (const auto& child : root.children()) seen.push_back(child->name());
    root.CreateChild("extra");
    EXPECT_EQ(GameLogic::gl, nullptr) << "nothing of the scene is created yet";
  };
  app::Boot(engine, "Home", extensions);
  EXPECT_TRUE(seen.empty());
  engine.LoadScene("Game");
  engine.Frame();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), "LocalizationManager");
  EXPECT_NE(std::find(seen.begin(), seen.end(), "GameLogic"), seen.end());
  EXPECT_NE(engine.SceneRoot().FindChild("extra"), nullptr);
}

TEST_F(GameFixture, LeavingAndComingBackRebuildsFromTheSave) {
  StartGame(FreshSave());
  gl().many = 77;
  gl().UpdateEnergy();  // saves
  engine.LoadScene("Home");
  EXPECT_EQ(GameLogic::gl, nullptr);
  EXPECT_EQ(ShopLogic::shlog, nullptr);
  EXPECT_EQ(UpdateElite::ue, nullptr);
  EXPECT_EQ(engine.routines().Pending(), 0u);
  engine.LoadScene("Game");
  engine.Frame();
  EXPECT_EQ(gl().many, 77);
}

// Every save goes through the scene's save request; a scene without a save controller has none,
// so a request made after leaving the game writes nothing.
TEST_F(GameFixture, ASaveRequestReachesOnlyTheGameScenesController) {
  StartGame(FreshSave());
  const int before = Storage().writeCount;
  engine.RequestSave();
  EXPECT_EQ(Storage().writeCount, before + 1);
  engine.LoadScene("Home");
  engine.RequestSave();
  EXPECT_EQ(Storage().writeCount, before + 1);
}

}  // namespace
}  // namespace bw
