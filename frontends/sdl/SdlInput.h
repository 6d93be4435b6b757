// SdlInput: SDL's mouse, touch and keyboard events turned into the engine's pointer events in
// logical coordinates. A touch reaches it as the mouse events SDL makes of it, so a finger taps,
// holds and drags as the mouse does; only the mouse hovers. The desktop's keys tap the controls
// they name through the same pointer routing (app::UseShortcut): Space pause and run, T one tick,
// S sell, 1 to 6 the tabs, Escape the back gesture, Tab / Shift-Tab / Enter the entry form, F11
// full screen.
#pragma once

#include <SDL.h>

#include <functional>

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
  // Where the pointer goes when the mouse leaves the window: off the screen.
  static constexpr float kOffScreen = -1000;
  // F11: the window to full screen and back (the front end's to do).
  std::function<void()> onFullScreen;
  // Hands the event to the engine; true when it was input for the game.
  bool Handle(const SDL_Event& event, Engine& engine);
  float LogicalX(float windowX) const { return viewport_.LogicalX(windowX * pixelsPerUnit_); }
  float LogicalY(float windowY) const { return viewport_.LogicalY(windowY * pixelsPerUnit_); }

 private:
  bool Key(const SDL_KeyboardEvent& key, Engine& engine);
  Viewport viewport_;
  float pixelsPerUnit_ = 1;
};

}  // namespace bw::sdl
