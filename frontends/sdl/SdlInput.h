// SdlInput: SDL's mouse, touch and keyboard events turned into the engine's pointer events in
// logical coordinates. A touch reaches it as the mouse events SDL makes of it, so a finger taps,
// holds and drags as the mouse does.
#pragma once

#include <SDL.h>

#include "engine/Engine.h"
#include "sdl/Viewport.h"

namespace bw::sdl {

class SdlInput {
 public:
  // `pixelsPerWindowUnit`: how many output pixels one window coordinate spans (2 on a high-DPI
  // screen that doubles).
  void SetScale(const Viewport& viewport, float pixelsPerWindowUnit) {
    viewport_ = viewport;
    pixelsPerUnit_ = pixelsPerWindowUnit;
  }
  // Hands the event to the engine; true when it was input for the game.
  bool Handle(const SDL_Event& event, Engine& engine);
  float LogicalX(float windowX) const { return viewport_.LogicalX(windowX * pixelsPerUnit_); }
  float LogicalY(float windowY) const { return viewport_.LogicalY(windowY * pixelsPerUnit_); }

 private:
  Viewport viewport_;
  float pixelsPerUnit_ = 1;
};

}  // namespace bw::sdl
