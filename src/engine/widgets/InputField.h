// Text input field: what the player typed.
#pragma once

#include <string>

#include "engine/Component.h"

namespace bw {

class InputField : public Component {
 public:
  std::string text;
};

}  // namespace bw
