// GridLayout: places the children of its object in rows of a fixed number of columns, in the
// order they were created, from the top left of its own box. Children are placed again whenever
// their number changes: every frame, and before the engine routes the player's input.
#pragma once

#include <algorithm>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace bw {

class GridLayout : public Component {
 public:
  int columns = 1;
  float cellWidth = 10, cellHeight = 10, spacing = 0;

  void Arrange() {
    const int perRow = std::max(columns, 1);
    int k = 0;
    for (const auto& child : gameObject().children()) {
      if (child->IsDestroyed()) continue;
      const int row = k / perRow, column = k % perRow;
      child->rect = {kAnchorTopLeft, cellWidth / 2 + static_cast<float>(column) * (cellWidth + spacing),
                     cellHeight / 2 + static_cast<float>(row) * (cellHeight + spacing), cellWidth, cellHeight};
      ++k;
    }
    arranged_ = gameObject().children().size();
  }
  void ArrangeIfChanged() {
    if (gameObject().children().size() != arranged_) Arrange();
  }

  // Every switched-on layout at or below `object` places its children if they changed.
  static void RefreshUnder(const GameObject& object) {
    if (!object.activeInHierarchy() || object.IsDestroyed()) return;
    for (const auto& c : object.components())
      if (auto* layout = dynamic_cast<GridLayout*>(c.get()); layout != nullptr && layout->enabled)
        layout->ArrangeIfChanged();
    for (const auto& child : object.children()) RefreshUnder(*child);
  }

 protected:
  void Update() override { ArrangeIfChanged(); }

 private:
  std::size_t arranged_ = 0;
};

}  // namespace bw
