// The bar's edge values: a value that is not a number, bounds that are not numbers, a range
// turned upside down, infinite ends, and how much of the bar shows as filled.
#include "engine/widgets/Slider.h"

#include <gtest/gtest.h>

#include <limits>

namespace bw {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct BarCase {
  const char* name;
  float min, max, value;                        // set in that order
  float wantMin, wantMax, wantValue, wantFill;  // what the bar holds then
};

TEST(SliderTest, EdgeValues) {
  const BarCase cases[] = {
      {"a value inside", 0, 100, 25, 0, 100, 25, 0.25f},
      {"a value above the top", 0, 100, 250, 0, 100, 100, 1},
      {"a value below the bottom", 10, 100, -5, 10, 100, 10, 0},
      {"a value that is not a number", 0, 100, kNaN, 0, 100, 0, 0},
      {"a top that is not a number is refused", 0, kNaN, 0.5f, 0, 1, 0.5f, 0.5f},
      {"a bottom that is not a number is refused", kNaN, 100, 50, 0, 100, 50, 0.5f},
      {"a range upside down holds its top and shows nothing", 5, 1, 3, 5, 1, 1, 0},
      {"an empty range", 7, 7, 9, 7, 7, 7, 0},
      {"an infinite top", 0, kInf, 50, 0, kInf, 50, 0},
      {"an infinite bottom", -kInf, 10, 5, -kInf, 10, 5, 0},
      {"an infinite value", 0, 100, kInf, 0, 100, 100, 1},
  };
  for (const BarCase& c : cases) {
    Slider bar;
    bar.SetMinValue(c.min);
    bar.SetMaxValue(c.max);
    bar.SetValue(c.value);
    EXPECT_EQ(bar.minValue(), c.wantMin) << c.name;
    EXPECT_EQ(bar.maxValue(), c.wantMax) << c.name;
    EXPECT_EQ(bar.value(), c.wantValue) << c.name;
    EXPECT_EQ(bar.fill(), c.wantFill) << c.name;
  }
}

// Lowering the top takes the value down with it.
TEST(SliderTest, MovingABoundKeepsTheValueInside) {
  Slider bar;
  bar.SetMaxValue(1100);
  bar.SetValue(900);
  bar.SetMaxValue(500);
  EXPECT_EQ(bar.value(), 500);
  bar.SetMinValue(600);
  EXPECT_EQ(bar.value(), 500);  // upside down: the top wins
  EXPECT_EQ(bar.fill(), 0);
}

}  // namespace
}  // namespace bw
