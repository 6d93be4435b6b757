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

// The wheel moves the offset's z (behind the target it is negative, so a turn up brings the
// camera nearer); its distance stays between the two bounds, on the side it started, so that
// no number of turns takes the camera through the target or out of the model's sight.
void Camera::Zoom(float step) {
  const float lo = std::min(std::fabs(zoomMin), std::fabs(zoomMax)), hi = std::max(std::fabs(zoomMin), std::fabs(zoomMax));
  const float side = offset.z > 0 ? 1.0f : -1.0f;
  offset.z = side * std::clamp(side * (offset.z + step), lo, hi);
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
  if (wheel != 0) Zoom(wheel > 0 ? zoom : -zoom);
  x_ = placement->localAngles().y + moveX * sensitivity;
  y_ = ClampPitch(y_ + moveY * sensitivity);
  Place();
}

}  // namespace bw
