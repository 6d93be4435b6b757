// AnimUI: slides its panel in from out of sight each time the panel is switched on, and out and
// off when ClosePan is called. Each frame covers a share of the remaining distance, so the panel
// eases toward its goal and never quite lands on it.
#pragma once

#include "engine/Engine.h"

namespace bw {

class AnimUI : public Component {
 public:
  static constexpr float kInShare = 0.15f;   // of the remaining distance per frame, sliding in
  static constexpr float kOutShare = 0.1f;   // sliding out
  static constexpr double kCloseDelay = 0.5;  // seconds from ClosePan until the panel is off

  // Scene-supplied: the vertical anchored position of the panel out of sight.
  float yMax = 0;

  // State.
  RectTransform* rt = nullptr;
  struct Position {
    float x = 0, y = 0;
  } stpos;  // the panel's designed anchored position, read at the start
  bool sd = false;  // shown or sliding in; false while it slides out

  void ClosePan();

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  Routine Close();
};

}  // namespace bw
