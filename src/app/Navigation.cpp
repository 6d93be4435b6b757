// The back gesture.
#include "app/Navigation.h"

#include "engine/DrawList.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"

namespace bw::app {

// A panel that covers the whole screen and takes every press under it (the game-over panel's
// shade) has no close control: the gesture stops there and closes nothing under it.
bool CloseTopPanel(Engine& engine) {
  const std::vector<DrawItem> items = DrawList(engine.SceneRoot());
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (it->kind == WidgetKind::Image) {
      const auto* image = static_cast<const Image*>(it->widget);
      const Rect& r = it->rect;
      if (image->blocksPointer && r.left() <= 0 && r.top() <= 0 && r.right() >= kScreenWidth && r.bottom() >= ScreenHeight())
        return false;
    }
    if (it->kind != WidgetKind::Button || !it->interactable || it->object->name() != "close") continue;
    auto* button = const_cast<Button*>(static_cast<const Button*>(it->widget));
    button->Tap();
    return true;
  }
  return false;
}

}  // namespace bw::app
