// ModelView widget: a window onto the 3D world: a named model at a placement, seen from a camera's
// placement. The front end draws the model into the widget's rectangle; the engine only says
// where the model and the eye are.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Placement3D.h"

namespace bw {

class ModelView : public Component {
 public:
  std::string model;                   // the model's name, as the pictures are named
  const Placement3D* subject = nullptr;  // where the model sits
  const Placement3D* eye = nullptr;      // the camera it is seen from
};

}  // namespace bw
