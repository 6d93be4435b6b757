// Events to pointer events.
#include "sdl/SdlInput.h"

#include "app/Navigation.h"

namespace bw::sdl {

bool SdlInput::Handle(const SDL_Event& event, Engine& engine) {
  InputRouter& input = engine.input();
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT) return false;
      input.PointerDown(LogicalX(static_cast<float>(event.button.x)), LogicalY(static_cast<float>(event.button.y)));
      return true;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) return false;
      input.PointerUp(LogicalX(static_cast<float>(event.button.x)), LogicalY(static_cast<float>(event.button.y)));
      return true;
    case SDL_MOUSEMOTION:
      input.PointerMove(LogicalX(static_cast<float>(event.motion.x)), LogicalY(static_cast<float>(event.motion.y)));
      return true;
    case SDL_MOUSEWHEEL:
      input.Wheel(event.wheel.preciseY);
      return true;
    case SDL_TEXTINPUT:
      input.TypeText(event.text.text);
      return true;
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_BACKSPACE) {
        input.TypeText("\b");
        return true;
      }
      if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
        app::CloseTopPanel(engine);
        return true;
      }
      return false;
    default: return false;
  }
}

}  // namespace bw::sdl
