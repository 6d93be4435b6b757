// The orbiting camera.
#include "screens/Camera.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Engine.h"

namespace bw {

float Camera::ClampPitch(float y) const { return std::clamp(y, -limit, limit); }

// The camera looks at the target from `offset` turned by its own angles (−pitch, yaw, 0).
void Camera::Place() {
  placement->SetLocalAngles({-y_, x_, 0});
  placement->position = target->position + placement->Rotate(offset);
}

void Camera::Start() {
  if (placement == nullptr) placement = gameObject().GetComponent<Placement3D>();
  limit = std::min(std::fabs(limit), 90.0f);
  if (placement == nullptr || target == nullptr) return;
  placement->position = target->position + offset;
  x_ = placement->localAngles().y + (-5 * sensitivity);
  y_ = ClampPitch(y_ + (-10 * sensitivity));
  Place();
}

// Screen y grows downwards; a mouse axis grows upwards.
void Camera::OnDrag(float dx, float dy) {
  moveX_ += dx / kPointerUnit;
  moveY_ += -dy / kPointerUnit;
}

void Camera::OnWheel(float dy) { wheel_ += dy; }

// Nothing moves unless the pointer is held, not even the wheel's zoom.
void Camera::Update() {
  const float moveX = std::exchange(moveX_, 0.0f), moveY = std::exchange(moveY_, 0.0f);
  const float wheel = std::exchange(wheel_, 0.0f);
  if (placement == nullptr || target == nullptr || !engine().input().IsPressed()) return;
  if (wheel > 0)
    offset.z += zoom;
  else if (wheel < 0)
    offset.z -= zoom;
  x_ = placement->localAngles().y + moveX * sensitivity;
  y_ = ClampPitch(y_ + moveY * sensitivity);
  Place();
}

}  // namespace bw
