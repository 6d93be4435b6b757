// PixcelMap: a panel, a picture, a sprite and two sizes the scene fills in; it has no behaviour
// of its own.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/widgets/Image.h"

namespace bw {

class GameObject;

class PixcelMap : public Component {
 public:
  GameObject* panel = nullptr;
  Image* picture = nullptr;
  std::string sprite;
  std::int32_t x = 2;
  std::int32_t y = 2;
};

}  // namespace bw
