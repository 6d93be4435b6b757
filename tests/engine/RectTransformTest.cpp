// Relative rectangles: every anchor of the parent, nesting down from the screen, and which
// points a rectangle holds.
#include "engine/RectTransform.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/Engine.h"

namespace bw {
namespace {

struct AnchorCase {
  Anchor anchor;
  float x, y;  // where a child offset by (+10, +20) from that anchor has its centre
};

// The parent's centre is at (200, 300) and it is 100 × 60: its corners are (150, 270) and (250, 330).
TEST(RectTransformTest, AChildHangsFromAPointOfItsParent) {
  const Rect parent{200, 300, 100, 60};
  const AnchorCase cases[] = {
      {kAnchorCentre, 210, 320},  {kAnchorTopLeft, 160, 290},    {kAnchorTop, 210, 290},
      {kAnchorTopRight, 260, 290}, {kAnchorLeft, 160, 320},      {kAnchorRight, 260, 320},
      {kAnchorBottomLeft, 160, 350}, {kAnchorBottom, 210, 350}, {kAnchorBottomRight, 260, 350},
  };
  for (const AnchorCase& c : cases) {
    const Rect r = ChildRect(parent, {c.anchor, 10, 20, 30, 40});
    EXPECT_EQ(r, (Rect{c.x, c.y, 30, 40})) << c.anchor.x << "," << c.anchor.y;
  }
}

TEST(RectTransformTest, ScreenRectAddsUpTheParentsFromTheWholeScreen) {
  Engine engine{Services::ForTests()};
  GameObject& root = engine.SceneRoot();
  root.rect = {kAnchorCentre, 99, 99, 1, 1};  // the root covers the screen whatever its own rectangle says
  GameObject& bar = root.CreateChild("bar");
  bar.rect = {kAnchorBottom, 0, -40, 540, 80};  // along the bottom edge
  GameObject& button = bar.CreateChild("button");
  button.rect = {kAnchorLeft, 50, 0, 80, 60};
  GameObject& label = button.CreateChild("label");
  label.rect = {kAnchorCentre, 0, 0, 70, 20};
  EXPECT_EQ(ScreenRect(root), (Rect{270, 480, 540, 960}));
  EXPECT_EQ(ScreenRect(bar), (Rect{270, 920, 540, 80}));
  EXPECT_EQ(ScreenRect(button), (Rect{50, 920, 80, 60}));
  EXPECT_EQ(ScreenRect(label), (Rect{50, 920, 70, 20}));
  // Moving a parent moves everything on it.
  bar.rect.offsetY = -140;
  EXPECT_EQ(ScreenRect(label), (Rect{50, 820, 70, 20}));
}

// Each engine lays out on its own screen: a tall one and a default one side by side (as the
// player's and a forecast's), each set and built in turn, keep their heights, and what hangs from
// a screen's bottom edge sits on each engine's own edge.
TEST(RectTransformTest, EveryEngineHasAScreenOfItsOwn) {
  Engine tall{Services::ForTests()}, classic{Services::ForTests()};
  tall.SetScreenHeight(1200);
  GameObject& tallBar = tall.SceneRoot().CreateChild("bar");
  classic.SetScreenHeight(kDefaultScreenHeight);
  GameObject& classicBar = classic.SceneRoot().CreateChild("bar");
  for (GameObject* bar : {&tallBar, &classicBar}) bar->rect = {kAnchorBottom, 0, -40, 540, 80};
  EXPECT_EQ(tall.ScreenHeight(), 1200);
  EXPECT_EQ(classic.ScreenHeight(), kDefaultScreenHeight);
  EXPECT_EQ(ScreenRect(tall.SceneRoot()), (Rect{270, 600, 540, 1200}));
  EXPECT_EQ(ScreenRect(classic.SceneRoot()), (Rect{270, 480, 540, 960}));
  EXPECT_EQ(ScreenRect(tallBar), (Rect{270, 1160, 540, 80}));
  EXPECT_EQ(ScreenRect(classicBar), (Rect{270, 920, 540, 80}));
  // A third engine starts at the default, whatever the others were given.
  const Engine fresh{Services::ForTests()};
  EXPECT_EQ(fresh.ScreenHeight(), kDefaultScreenHeight);
}

TEST(RectTransformTest, ARectangleHoldsItsLeftAndTopEdgesOnly) {
  const Rect r{100, 100, 20, 10};  // 90..110 × 95..105
  const struct {
    float x, y;
    bool inside;
  } points[] = {{100, 100, true}, {90, 95, true},   {109.99f, 104.99f, true}, {110, 100, false},
                {100, 105, false}, {89.99f, 100, false}, {100, 94.99f, false}};
  for (const auto& p : points) EXPECT_EQ(r.Contains(p.x, p.y), p.inside) << p.x << "," << p.y;
  EXPECT_FALSE((Rect{100, 100, 0, 0}).Contains(100, 100));
  EXPECT_FALSE((Rect{100, 100, -20, -20}).Contains(100, 100));
  EXPECT_FALSE(r.Contains(std::numeric_limits<float>::quiet_NaN(), 100));
}

}  // namespace
}  // namespace bw
