// Slider widget (a bar): a range and a value kept inside it.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/Component.h"
#include "engine/widgets/Color.h"

namespace bw {

class Slider : public Component {
 public:
  Color color = Color::FromBytes(240, 160, 48, 255);  // the filled part's colour

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  float value() const { return value_; }
  // How much of the bar is filled, from 0 to 1; an empty or upside-down range shows nothing.
  float fill() const {
    if (!(max_ > min_)) return 0;
    const float f = (value_ - min_) / (max_ - min_);
    if (!(f >= 0)) return 0;  // also catches NaN from infinite ends
    return std::min(f, 1.0f);
  }

  void SetValue(float v) { value_ = Clamp(v); }
  // A bound that is not a number is refused: the bar keeps the one it had.
  void SetMaxValue(float m) {
    if (std::isnan(m)) return;
    max_ = m;
    value_ = Clamp(value_);
  }
  void SetMinValue(float m) {
    if (std::isnan(m)) return;
    min_ = m;
    value_ = Clamp(value_);
  }

 private:
  // A range turned upside down clamps to its maximum, as a bar that cannot hold anything.
  float Clamp(float v) const {
    if (!(v >= min_)) v = min_;  // also catches NaN
    if (v > max_) v = max_;
    return v;
  }
  float min_ = 0, max_ = 1, value_ = 0;
};

}  // namespace bw
