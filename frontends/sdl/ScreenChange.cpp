// The redraw test's rounding.
#include "sdl/ScreenChange.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace bw::sdl {

namespace {

// A place or a length in steps; anything not a number is one value of its own.
std::int64_t Steps(float v) {
  const double steps = static_cast<double>(v) * kPlaceSteps;
  if (!std::isfinite(steps)) return std::numeric_limits<std::int64_t>::min();
  return std::llround(std::clamp(steps, -1e15, 1e15));
}

// A colour channel as the byte drawn.
long Byte(float v) { return std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255.0f); }

// A bar shows its filled length.
std::int64_t Filled(const DrawItem& d) {
  return Steps(std::clamp(std::isfinite(d.fill) ? d.fill : 0.0f, 0.0f, 1.0f) * d.rect.width);
}

// Bit for bit, so that a camera that is not a number compares equal to itself.
bool SameBits(const Vec3& a, const Vec3& b) {
  const float av[3] = {a.x, a.y, a.z}, bv[3] = {b.x, b.y, b.z};
  return std::memcmp(av, bv, sizeof av) == 0;
}

// Equal numbers round alike: the rounding is left for the numbers that differ (most walks of a
// screen that did not change have none).
bool SameSteps(float a, float b) { return a == b || Steps(a) == Steps(b); }
bool SameByte(float a, float b) { return a == b || Byte(a) == Byte(b); }
bool SameFill(const DrawItem& a, const DrawItem& b) {
  return (a.fill == b.fill && a.rect.width == b.rect.width) || Filled(a) == Filled(b);
}

bool SameItem(const DrawItem& a, const DrawItem& b) {
  // The object matters to the renderer (a greyed-out button, the pressed one); the widget and a
  // slider's value behind its fill do not.
  return a.object == b.object && a.kind == b.kind && SameSteps(a.rect.x, b.rect.x) &&
         SameSteps(a.rect.y, b.rect.y) && SameSteps(a.rect.width, b.rect.width) &&
         SameSteps(a.rect.height, b.rect.height) && SameByte(a.color.r, b.color.r) &&
         SameByte(a.color.g, b.color.g) && SameByte(a.color.b, b.color.b) && SameByte(a.color.a, b.color.a) &&
         SameFill(a, b) && a.text == b.text && a.picture == b.picture && a.align == b.align &&
         a.bold == b.bold && SameSteps(a.textSize, b.textSize) && a.interactable == b.interactable &&
         a.isOn == b.isOn && a.focused == b.focused && SameBits(a.subject, b.subject) && SameBits(a.eye, b.eye) &&
         SameBits(a.eyeAngles, b.eyeAngles) && a.graph == b.graph && a.graphRevision == b.graphRevision;
}

}  // namespace

bool DrawsTheSame(const std::vector<DrawItem>& drawn, const std::vector<DrawItem>& next) {
  return std::equal(drawn.begin(), drawn.end(), next.begin(), next.end(), SameItem);
}

}  // namespace bw::sdl
