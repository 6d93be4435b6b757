// GridLayout: places the children of its object in rows of a fixed number of columns, in the
// order they were created, from the top left.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace bw {

class GridLayout : public Component {
 public:
  int columns = 1;
  float cellWidth = 10, cellHeight = 10, spacing = 0;

  void Arrange() {
    const RectTransform& box = gameObject().rect;
    const float left = box.x - box.width / 2, top = box.y - box.height / 2;
    int k = 0;
    for (const auto& child : gameObject().children()) {
      if (child->IsDestroyed()) continue;
      const int row = k / columns, column = k % columns;
      child->rect = {left + cellWidth / 2 + static_cast<float>(column) * (cellWidth + spacing),
                     top + cellHeight / 2 + static_cast<float>(row) * (cellHeight + spacing), cellWidth, cellHeight};
      ++k;
    }
    arranged_ = gameObject().children().size();
  }

 protected:
  void Update() override {
    if (gameObject().children().size() != arranged_) Arrange();
  }

 private:
  std::size_t arranged_ = 0;
};

}  // namespace bw
