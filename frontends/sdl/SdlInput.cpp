// Events to pointer events, and the desktop's keys to the controls they tap.
#include "sdl/SdlInput.h"

#include "app/Navigation.h"

namespace bw::sdl {

namespace {

// The key's shortcut among those that tap a control of the game scene; false for any other key.
bool GameKey(SDL_Keycode key, app::Shortcut* out) {
  switch (key) {
    case SDLK_SPACE: *out = app::Shortcut::PauseRun; return true;
    case SDLK_t: *out = app::Shortcut::OneTick; return true;
    case SDLK_s: *out = app::Shortcut::Sell; return true;
    default: break;
  }
  if (key >= SDLK_1 && key <= SDLK_6) {
    *out = static_cast<app::Shortcut>(static_cast<int>(app::Shortcut::Tab1) + (key - SDLK_1));
    return true;
  }
  if (key >= SDLK_KP_1 && key <= SDLK_KP_6) {
    *out = static_cast<app::Shortcut>(static_cast<int>(app::Shortcut::Tab1) + (key - SDLK_KP_1));
    return true;
  }
  return false;
}

}  // namespace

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
      // A finger that is not down is nowhere: the move SDL makes before a touch's press is no hover.
      if (event.motion.which == SDL_TOUCH_MOUSEID && event.motion.state == 0) return false;
      input.PointerMove(LogicalX(static_cast<float>(event.motion.x)), LogicalY(static_cast<float>(event.motion.y)));
      return true;
    case SDL_WINDOWEVENT:
      // The mouse left the window: it hovers over nothing of the game.
      if (event.window.event != SDL_WINDOWEVENT_LEAVE) return false;
      input.PointerMove(kOffScreen, kOffScreen);
      return true;
    case SDL_MOUSEWHEEL:
      input.Wheel(event.wheel.preciseY);
      return true;
    case SDL_TEXTINPUT:
      input.TypeText(event.text.text);
      return true;
    case SDL_KEYDOWN: return Key(event.key, engine);
    default: return false;
  }
}

bool SdlInput::Key(const SDL_KeyboardEvent& key, Engine& engine) {
  InputRouter& input = engine.input();
  const SDL_Keycode code = key.keysym.sym;
  switch (code) {
    case SDLK_BACKSPACE: input.TypeText("\b"); return true;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: app::UseShortcut(engine, app::Shortcut::Back); return true;
    case SDLK_F11:
      if (key.repeat == 0 && onFullScreen) onFullScreen();
      return true;
    case SDLK_TAB:
      app::UseShortcut(engine, (key.keysym.mod & KMOD_SHIFT) != 0 ? app::Shortcut::PreviousField : app::Shortcut::NextField);
      return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return app::UseShortcut(engine, app::Shortcut::Submit);
    default: break;
  }
  // While a field has the focus the letters and digits are typed; a key held down does not
  // repeat its tap; a key while the mouse holds a press leaves that press alone.
  app::Shortcut shortcut{};
  if (!GameKey(code, &shortcut)) return false;
  if (input.Focused() != nullptr || key.repeat != 0 || input.IsPressed()) return true;
  app::UseShortcut(engine, shortcut);
  return true;
}

}  // namespace bw::sdl
