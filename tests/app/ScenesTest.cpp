// The scene list: the first scene passes on to the game, the game scene is assembled in an order
// that lets the save reach every owner, and leaving it leaves nothing behind.
#include "app/Scenes.h"

#include <gtest/gtest.h>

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
  const RectTransform first = gl().poolCelsBlock[0][0]->gameObject().rect;
  const RectTransform next = gl().poolCelsBlock[0][1]->gameObject().rect;
  const RectTransform below = gl().poolCelsBlock[1][0]->gameObject().rect;
  EXPECT_LT(first.x, next.x);
  EXPECT_LT(first.y, below.y);
  EXPECT_GE(first.y - first.height / 2, 0);
  const RectTransform last = gl().poolCelsBlock[13][8]->gameObject().rect;
  EXPECT_LE(last.x + last.width / 2, app::kLogicalWidth);
  EXPECT_LE(last.y + last.height / 2, app::kLogicalHeight);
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
