// Slider widget (a bar): a range and a value kept inside it.
#pragma once

#include <algorithm>

#include "engine/Component.h"

namespace bw {

class Slider : public Component {
 public:
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  float value() const { return value_; }

  void SetValue(float v) { value_ = Clamp(v); }
  void SetMaxValue(float m) {
    max_ = m;
    value_ = Clamp(value_);
  }
  void SetMinValue(float m) {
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
