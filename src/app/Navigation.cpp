// The back gesture.
#include "app/Navigation.h"

#include "engine/DrawList.h"
#include "engine/widgets/Button.h"

namespace bw::app {

bool CloseTopPanel(Engine& engine) {
  const std::vector<DrawItem> items = DrawList(engine.SceneRoot());
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (it->kind != WidgetKind::Button || !it->interactable || it->object->name() != "close") continue;
    auto* button = const_cast<Button*>(static_cast<const Button*>(it->widget));
    button->Tap();
    return true;
  }
  return false;
}

}  // namespace bw::app
