// Relative rectangles turned into screen rectangles.
#include "engine/RectTransform.h"

#include "engine/GameObject.h"

namespace bw {

// Measured from the parent's centre, so that a centred child adds nothing but its offset.
Rect ChildRect(const Rect& parent, const RectTransform& child) {
  return {parent.x + (child.anchor.x - 0.5f) * parent.width + child.offsetX,
          parent.y + (child.anchor.y - 0.5f) * parent.height + child.offsetY, child.width, child.height};
}

Rect ScreenRect(const GameObject& object) {
  const GameObject* parent = object.parent();
  if (parent == nullptr) return kScreenRect;
  return ChildRect(ScreenRect(*parent), object.rect);
}

}  // namespace bw
