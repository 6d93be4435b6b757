// The back gesture closes the topmost open panel, one at a time, and nothing when none is open.
#include "app/Navigation.h"

#include <gtest/gtest.h>

#include "support/GameFixture.h"

namespace bw::testing {
namespace {

TEST_F(GameFixture, BackClosesTheTopmostPanelFirst) {
  StartGame();
  Tap("ShopLogic/tabs/fuel");
  engine.Frame();
  Find("Settings/settings").SetActive(true);  // the settings panel over the open shop
  ASSERT_TRUE(Find("ShopLogic/shop").activeSelf());
  EXPECT_TRUE(app::CloseTopPanel(engine));
  EXPECT_FALSE(Find("Settings/settings").activeSelf());
  EXPECT_TRUE(Find("ShopLogic/shop").activeSelf());
  EXPECT_TRUE(app::CloseTopPanel(engine));
  EXPECT_FALSE(Find("ShopLogic/shop").activeSelf());
  EXPECT_FALSE(app::CloseTopPanel(engine));
}

}  // namespace
}  // namespace bw::testing

namespace bw::testing {
namespace {

TEST_F(GameFixture, TheSettingsPanelLeadsToTheEntryScreenAndItsPlayButtonBack) {
  StartGame();
  Tap("Settings/open");
  Tap("Settings/settings/home");
  engine.Frame();
  EXPECT_EQ(engine.CurrentScene(), "Home");
  Tap("entry/play");
  engine.Frame();
  EXPECT_EQ(engine.CurrentScene(), "Game");
}

}  // namespace
}  // namespace bw::testing
