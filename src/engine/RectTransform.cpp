// Relative rectangles turned into screen rectangles.
#include "engine/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace bw {

float ClampedScreenHeight(double height) {
  if (!std::isfinite(height)) return kDefaultScreenHeight;
  return static_cast<float>(std::clamp<double>(height, kDefaultScreenHeight, kMaxScreenHeight));
}

float ScreenHeightForAspect(double width, double height) {
  if (!(width > 0) || !(height > 0)) return kDefaultScreenHeight;
  return ClampedScreenHeight(std::round(kScreenWidth * height / width));
}

// Measured from the parent's centre, so that a centred child adds nothing but its offset.
Rect ChildRect(const Rect& parent, const RectTransform& child) {
  return {parent.x + (child.anchor.x - 0.5f) * parent.width + child.offsetX,
          parent.y + (child.anchor.y - 0.5f) * parent.height + child.offsetY, child.width, child.height};
}

Rect ScreenRect(const GameObject& object) {
  const GameObject* parent = object.parent();
  if (parent == nullptr) return LogicalScreenRect(object.engine().ScreenHeight());
  return ChildRect(ScreenRect(*parent), object.rect);
}

}  // namespace bw
