// The clipboard through SDL.
#include "sdl/SdlClipboard.h"

#include <SDL.h>

#include <string>

namespace bw::sdl {

// Exchanges text with SDL's clipboard; a read copies SDL's buffer before freeing it.
std::optional<std::string> SdlClipboard::GetText() {
  if (SDL_HasClipboardText() != SDL_TRUE) return std::nullopt;
  char* text = SDL_GetClipboardText();
  if (text == nullptr) return std::nullopt;
  std::string copy(text);
  SDL_free(text);
  return copy;
}

// The view need not end in a null, so a string supplies one.
bool SdlClipboard::SetText(std::string_view text) { return SDL_SetClipboardText(std::string(text).c_str()) == 0; }

}  // namespace bw::sdl
