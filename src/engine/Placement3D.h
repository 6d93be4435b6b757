// Placement3D: where an object of the 3D world sits: a position and a rotation given as three
// angles in degrees. The rotation follows the usual game-engine convention: for the angles
// (x, y, z) the roll about z comes first, then the turn about x, then the turn about the vertical
// y axis, in a left-handed frame with y up. Angles read back between 0 and 360, as set.
#pragma once

#include <cmath>

#include "engine/Component.h"

namespace bw {

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend bool operator==(const Vec3&, const Vec3&) = default;
};

class Placement3D : public Component {
 public:
  Vec3 position;

  const Vec3& localAngles() const { return angles_; }
  void SetLocalAngles(Vec3 degrees) {
    angles_ = {Normalise(degrees.x), Normalise(degrees.y), Normalise(degrees.z)};
  }
  // A direction of the object's own frame turned into the world's.
  Vec3 Rotate(Vec3 v) const { return RotateByAngles(angles_, v); }

  static Vec3 RotateByAngles(Vec3 degrees, Vec3 v) {
    constexpr float kRadians = 3.14159265358979f / 180.0f;
    const float cx = std::cos(degrees.x * kRadians), sx = std::sin(degrees.x * kRadians);
    const float cy = std::cos(degrees.y * kRadians), sy = std::sin(degrees.y * kRadians);
    const float cz = std::cos(degrees.z * kRadians), sz = std::sin(degrees.z * kRadians);
    const Vec3 rolled{cz * v.x - sz * v.y, sz * v.x + cz * v.y, v.z};
    const Vec3 pitched{rolled.x, cx * rolled.y - sx * rolled.z, sx * rolled.y + cx * rolled.z};
    return {cy * pitched.x + sy * pitched.z, pitched.y, -sy * pitched.x + cy * pitched.z};
  }

 private:
  static float Normalise(float a) {
    if (!std::isfinite(a)) return 0;
    float r = std::fmod(a, 360.0f);
    if (r < 0) r += 360.0f;
    return r >= 360.0f ? 0.0f : r;
  }
  Vec3 angles_;
};

}  // namespace bw
