// TEMPORARY: SDL events to pointer events.
#include "standin/StandInInput.h"

namespace bw::web::standin {

namespace {
// Mouse events this soon after a touch are the browser's copies of it.
constexpr std::uint32_t kTouchEchoMs = 800;
}  // namespace

// Sorts SDL events by type and passes presses, moves, wheel steps and text on to the router; the
// result is true only for window changes that need a new picture. Finger events leave their time
// in lastTouch_, and the mouse cases read it to drop the echoes of a touch. One finger is followed
// at a time, through fingerDown_ and finger_.
bool StandInInput::Handle(const SDL_Event& e, InputRouter& input) {
  // After a touch at 1000, a mouse event at 1500 is dropped and one at 1800 passes. Without
  // touched_, the starting lastTouch_ of 0 would swallow real clicks in the first 800 ms.
  auto echo = [&] { return e.button.which == SDL_TOUCH_MOUSEID || (touched_ && e.button.timestamp - lastTouch_ < kTouchEchoMs); };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && !echo()) input.PointerDown(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      return false;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && !echo()) input.PointerUp(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      return false;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && !(touched_ && e.motion.timestamp - lastTouch_ < kTouchEchoMs))
        input.PointerMove(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      return false;
    case SDL_MOUSEWHEEL:
      input.Wheel(e.wheel.preciseY);
      return false;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      touched_ = true;
      // Fingers that are not followed refresh the time too, since the browser may copy them as
      // well.
      lastTouch_ = e.tfinger.timestamp;
      // The renderer's logical size makes the finger's place a fraction of the logical screen.
      const float x = e.tfinger.x * kLogicalWidth, y = e.tfinger.y * kLogicalHeight;
      if (e.type == SDL_FINGERDOWN) {
        if (fingerDown_) return false;
        fingerDown_ = true;
        finger_ = e.tfinger.fingerId;
        input.PointerDown(x, y);
      } else if (fingerDown_ && e.tfinger.fingerId == finger_) {
        if (e.type == SDL_FINGERUP) {
          fingerDown_ = false;
          input.PointerUp(x, y);
        } else {
          input.PointerMove(x, y);
        }
      }
      return false;
    }
    case SDL_TEXTINPUT:
      input.TypeText(e.text.text);
      return false;
    case SDL_KEYDOWN:
      // Backspace produces no SDL_TEXTINPUT, so it is sent as a character.
      if (e.key.keysym.sym == SDLK_BACKSPACE) input.TypeText("\b");
      return false;
    case SDL_WINDOWEVENT:
      return e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED ||
             e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED;
    default:
      return false;
  }
}

}  // namespace bw::web::standin
