// The logical screen fitted into windows of every shape, and pointer positions mapped back.
#include "sdl/Viewport.h"

#include <gtest/gtest.h>

namespace bw::sdl {
namespace {

struct FitCase {
  int w, h;
  float screen;  // the logical screen's height
  float scale, offsetX, offsetY;
};

TEST(ViewportTest, TheScreenKeepsItsShapeAndSitsInTheMiddle) {
  const FitCase cases[] = {
      {540, 960, 960, 1, 0, 0},        // pixel for pixel
      {1080, 1920, 960, 2, 0, 0},      // a high-DPI window: twice the pixels, sharp
      {1000, 960, 960, 1, 230, 0},     // wide: borders left and right
      {540, 1200, 960, 1, 0, 120},     // tall: borders above and below
      {270, 480, 960, 0.5f, 0, 0},     // the smallest window
      {540, 1200, 1200, 1, 0, 0},      // a tall screen in a window of its shape
      {1080, 2400, 1200, 2, 0, 0},     // the same at twice the pixels
      {540, 960, 1200, 0.8f, 54, 0},   // a tall screen in a 9:16 window: borders left and right
  };
  for (const FitCase& c : cases) {
    const Viewport v = Viewport::Fit(c.w, c.h, c.screen);
    EXPECT_FLOAT_EQ(v.scale, c.scale) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(v.offsetX, c.offsetX) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(v.offsetY, c.offsetY) << c.w << "x" << c.h;
    // A pointer at a logical point maps back onto that point.
    EXPECT_NEAR(v.LogicalX(v.PixelX(123.5f)), 123.5f, 1e-3f);
    EXPECT_NEAR(v.LogicalY(v.PixelY(917.0f)), 917.0f, 1e-3f);
  }
}

TEST(ViewportTest, AWindowWithNoSizeStillMapsSomewhere) {
  const Viewport v = Viewport::Fit(0, 0, kDefaultScreenHeight);
  EXPECT_GT(v.scale, 0);
  const PixelRect r = v.ToPixels({270, 480, 540, 960});
  EXPECT_GE(r.w, 0);
}

}  // namespace
}  // namespace bw::sdl
