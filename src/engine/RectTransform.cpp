// Relative rectangles turned into screen rectangles.
#include "engine/RectTransform.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/GameObject.h"

namespace bw {

namespace {
// Written once at the start, before any scene (tests change it between scenes); read by the
// forecast's worker too, so atomic.
std::atomic<float> screenHeight{kDefaultScreenHeight};

float Clamped(double height) {
  if (!std::isfinite(height)) return kDefaultScreenHeight;
  return static_cast<float>(std::clamp<double>(height, kDefaultScreenHeight, kMaxScreenHeight));
}
}  // namespace

float ScreenHeight() { return screenHeight.load(std::memory_order_relaxed); }

void SetScreenHeight(float height) { screenHeight.store(Clamped(height), std::memory_order_relaxed); }

float ScreenHeightForAspect(double width, double height) {
  if (!(width > 0) || !(height > 0)) return kDefaultScreenHeight;
  return Clamped(std::round(kScreenWidth * height / width));
}

// Measured from the parent's centre, so that a centred child adds nothing but its offset.
Rect ChildRect(const Rect& parent, const RectTransform& child) {
  return {parent.x + (child.anchor.x - 0.5f) * parent.width + child.offsetX,
          parent.y + (child.anchor.y - 0.5f) * parent.height + child.offsetY, child.width, child.height};
}

Rect ScreenRect(const GameObject& object) {
  const GameObject* parent = object.parent();
  if (parent == nullptr) return LogicalScreenRect();
  return ChildRect(ScreenRect(*parent), object.rect);
}

}  // namespace bw
