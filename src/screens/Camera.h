// Camera: orbits a target object. A drag turns the view around the target and the wheel moves it
// nearer or farther, both only while the pointer is held; the pitch stays within the limit and the
// distance between zoomMin and zoomMax, so that the target never leaves the view.
#pragma once

#include "engine/Placement3D.h"
#include "engine/PointerFollower.h"

namespace bw {

class Camera : public PointerFollower {
 public:
  // Logical screen units of pointer travel that make one unit of turn, as a mouse axis reads it.
  static constexpr float kPointerUnit = 20.0f;

  // Scene-supplied.
  Placement3D* target = nullptr;  // what the camera circles
  Placement3D* placement = nullptr;  // the camera's own; its object's when unset
  Vec3 offset;                    // from the target, in the camera's turned frame; z is the distance
  float sensitivity = 3;          // degrees of turn per unit of pointer travel
  float limit = 80;               // largest pitch up or down, at most 90
  float zoom = 0.25f;             // distance change per frame in which the wheel turns
  float zoomMin = 3, zoomMax = 10;  // the nearest and farthest distance the wheel brings the camera to

  float X() const { return x_; }
  float Y() const { return y_; }

  void OnDrag(float dx, float dy) override;
  void OnWheel(float dy) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Place();
  void Zoom(float step);
  float ClampPitch(float y) const;

  float x_ = 0, y_ = 0;            // yaw and pitch in degrees
  float moveX_ = 0, moveY_ = 0;    // pointer travel since the last frame, in axis units (y up)
  float wheel_ = 0;
};

}  // namespace bw
