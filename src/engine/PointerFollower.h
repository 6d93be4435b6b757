// PointerFollower: a component that follows the pointer rather than being tapped, such as a
// camera that pans the reactor. A drag that begins on its object or on anything below it in
// the scene tree moves it; the wheel over it reaches it; moves without a press may reach it as
// hover. Distances are in logical screen units (540 × 960, y down).
#pragma once

#include "engine/Component.h"

namespace bw {

class PointerFollower : public Component {
 public:
  // The pointer moved by (dx, dy) while pressed.
  virtual void OnDrag(float dx, float dy) = 0;
  // The wheel turned; positive dy turns it away from the player.
  virtual void OnWheel(float dy) = 0;
  // The pointer moved to (x, y) over the object without a press.
  virtual void OnHover(float /*x*/, float /*y*/) {}
};

}  // namespace bw
