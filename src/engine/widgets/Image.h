// Image widget: the name of a picture (an asset under images/) and a tint colour.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/widgets/Color.h"

namespace bw {

class Image : public Component {
 public:
  std::string picture;
  Color color;
};

}  // namespace bw
