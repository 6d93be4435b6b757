// The sliding panel: in from out of sight by 15 % of the way a frame, out by 10 % and off after
// half a second, and a switch-on during the slide out does not cancel the switch-off.
#include "screens/AnimUI.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"

namespace bw {
namespace {

class AnimUITest : public ::testing::Test {
 protected:
  AnimUITest() {
    engine.RegisterScene("s", 0, [this](GameObject& root) {
      panel = &root.CreateChild("panel");
      panel->rect = {kAnchorCentre, 0, 0, 400, 300};
      slide = &panel->AddComponent<AnimUI>();
      slide->yMax = 720;
      panel->SetActive(false);
    });
    engine.LoadScene("s");
  }
  float Y() const { return panel->rect.offsetY; }

  Engine engine{Services::ForTests()};
  GameObject* panel = nullptr;
  AnimUI* slide = nullptr;
};

TEST_F(AnimUITest, SlidesInFromOutOfSightByFifteenPercentOfTheWayAFrame) {
  panel->SetActive(true);
  for (int n = 1; n <= 20; ++n) {
    engine.Frame();
    const double expected = 720 * std::pow(0.85, n);
    EXPECT_NEAR(Y(), expected, 1e-2) << "frame " << n;
    EXPECT_EQ(panel->rect.offsetX, 0);
  }
  EXPECT_GT(Y(), 0);  // it never quite lands
}

TEST_F(AnimUITest, ClosingSlidesOutForHalfASecondAndThenSwitchesOff) {
  panel->SetActive(true);
  engine.RunFrames(200);
  const float start = Y();
  slide->ClosePan();  // between frames: the half second counts from the next frame on
  EXPECT_FALSE(slide->sd);
  engine.RunFrames(30);
  EXPECT_TRUE(panel->activeSelf());
  engine.Frame();
  EXPECT_FALSE(panel->activeSelf());
  // About 4 % of the way is left after the half second's frames.
  const float left = (720 - Y()) / (720 - start);
  EXPECT_NEAR(left, std::pow(0.9, 31), 1e-3);
}

TEST_F(AnimUITest, SwitchingOnDuringTheSlideOutDoesNotCancelTheSwitchOff) {
  panel->SetActive(true);
  engine.RunFrames(100);
  slide->ClosePan();
  engine.RunFrames(10);
  panel->SetActive(true);  // still on: its switched-on hook does not run
  EXPECT_FALSE(slide->sd);
  engine.RunFrames(25);
  EXPECT_FALSE(panel->activeSelf());
  // Shown again, it slides in from where it stopped.
  const float stopped = Y();
  panel->SetActive(true);
  EXPECT_TRUE(slide->sd);
  engine.Frame();
  EXPECT_NEAR(Y(), stopped + (0 - stopped) * 0.15f, 1e-2);
}

}  // namespace
}  // namespace bw
