// Toggle widget (an on/off switch). Setting it from code does not notify, so that a handler that
// sets the switch cannot call itself.
#pragma once

#include <functional>
#include <utility>

#include "engine/Component.h"

namespace bw {

class Toggle : public Component {
 public:
  bool isOn() const { return isOn_; }
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
  void OnValueChanged(std::function<void(bool)> h) { onChanged_ = std::move(h); }
  // The player flips the switch.
  void Flip() {
    isOn_ = !isOn_;
    if (onChanged_) onChanged_(isOn_);
  }

 private:
  bool isOn_ = false;
  std::function<void(bool)> onChanged_;
};

}  // namespace bw
