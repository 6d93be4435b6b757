// The grid layout places children from its own box, so they move with it, and places them
// again when their number changes.
#include "engine/widgets/GridLayout.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace bw {
namespace {

struct GridLayoutTest : ::testing::Test {
  Engine engine{Services::ForTests()};
  GameObject& box = engine.SceneRoot().CreateChild("box");
  GridLayout& layout = box.AddComponent<GridLayout>();

  void SetUp() override {
    box.rect = {kAnchorTopLeft, 150, 100, 300, 200};  // 0..300 × 0..200
    layout.columns = 3;
    layout.cellWidth = 90;
    layout.cellHeight = 40;
    layout.spacing = 10;
  }
  Rect At(int k) { return ScreenRect(*box.children()[static_cast<std::size_t>(k)]); }
};

TEST_F(GridLayoutTest, RowsFromTheTopLeftOfItsBox) {
  for (int k = 0; k < 4; ++k) box.CreateChild("cell");
  engine.Frame();
  EXPECT_EQ(At(0), (Rect{45, 20, 90, 40}));
  EXPECT_EQ(At(2), (Rect{245, 20, 90, 40}));
  EXPECT_EQ(At(3), (Rect{45, 70, 90, 40}));
  // The children are placed in the box, not on the screen: they follow it.
  box.rect.offsetX += 100;
  EXPECT_EQ(At(3), (Rect{145, 70, 90, 40}));
}

TEST_F(GridLayoutTest, ADestroyedChildGivesUpItsPlace) {
  for (int k = 0; k < 3; ++k) box.CreateChild("cell");
  engine.Frame();
  engine.Destroy(*box.children()[0]);
  box.CreateChild("late");
  GridLayout::RefreshUnder(engine.SceneRoot());  // as before the input is routed
  EXPECT_EQ(At(1), (Rect{45, 20, 90, 40}));
  EXPECT_EQ(At(3), (Rect{245, 20, 90, 40}));
}

TEST_F(GridLayoutTest, NoColumnsIsOneColumn) {
  layout.columns = 0;
  box.CreateChild("a");
  box.CreateChild("b");
  engine.Frame();
  EXPECT_EQ(At(1), (Rect{45, 70, 90, 40}));
}

}  // namespace
}  // namespace bw
