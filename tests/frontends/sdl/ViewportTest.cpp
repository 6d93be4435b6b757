// The logical screen fitted into windows of every shape, and pointer positions mapped back.
#include "sdl/Viewport.h"

#include <gtest/gtest.h>

namespace bw::sdl {
namespace {

struct FitCase {
  int w, h;
  float scale, offsetX, offsetY;
};

TEST(ViewportTest, TheScreenKeepsItsShapeAndSitsInTheMiddle) {
  const FitCase cases[] = {
      {540, 960, 1, 0, 0},        // pixel for pixel
      {1080, 1920, 2, 0, 0},      // a high-DPI window: twice the pixels, sharp
      {1000, 960, 1, 230, 0},     // wide: borders left and right
      {540, 1200, 1, 0, 120},     // tall: borders above and below
      {270, 480, 0.5f, 0, 0},     // the smallest window
  };
  for (const FitCase& c : cases) {
    const Viewport v = Viewport::Fit(c.w, c.h);
    EXPECT_FLOAT_EQ(v.scale, c.scale) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(v.offsetX, c.offsetX) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(v.offsetY, c.offsetY) << c.w << "x" << c.h;
    // A pointer at a logical point maps back onto that point.
    EXPECT_NEAR(v.LogicalX(v.PixelX(123.5f)), 123.5f, 1e-3f);
    EXPECT_NEAR(v.LogicalY(v.PixelY(917.0f)), 917.0f, 1e-3f);
  }
}

TEST(ViewportTest, AWindowWithNoSizeStillMapsSomewhere) {
  const Viewport v = Viewport::Fit(0, 0);
  EXPECT_GT(v.scale, 0);
  const PixelRect r = v.ToPixels({270, 480, 540, 960});
  EXPECT_GE(r.w, 0);
}

}  // namespace
}  // namespace bw::sdl
