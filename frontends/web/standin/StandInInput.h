// TEMPORARY: turns SDL's mouse and touch events into the engine's pointer events, until the shared
// SDL front-end code is there (then this folder goes and main.cpp calls that instead).
// One pointer, as the game has: the first finger down is followed until it lifts, and the mouse
// events a browser makes up from a touch are dropped, so a tap never counts twice.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "engine/InputRouter.h"

namespace bw::web::standin {

class StandInInput {
 public:
  static constexpr float kLogicalWidth = 540, kLogicalHeight = 960;

  // Hands the event to the router. True when the picture must be drawn again although nothing
  // in the scene changed (the window was resized or shown again).
  bool Handle(const SDL_Event& event, InputRouter& input);

 private:
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;
  std::uint32_t lastTouch_ = 0;
  bool touched_ = false;
};

}  // namespace bw::web::standin
