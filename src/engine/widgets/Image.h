// Image widget: the name of a picture (an asset under images/) and a tint colour. An image takes
// the pointer by default, so that a panel drawn over other widgets keeps presses from them.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/widgets/Color.h"

namespace bw {

class Image : public Component {
 public:
  std::string picture;
  Color color;
  bool blocksPointer = true;
};

}  // namespace bw
