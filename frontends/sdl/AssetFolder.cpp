// Assets through SDL_RWops.
#include "sdl/AssetFolder.h"

#include <SDL.h>

namespace bw::sdl {

namespace {

constexpr const char* kSystemFonts[2] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                         "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
constexpr const char* kShippedFonts[2] = {"fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf"};

}  // namespace

SDL_RWops* AssetFolder::Open(std::string_view relative) const {
  // Asset names come from the scenes and the catalogue, never from outside; a name that climbs
  // out of the folder is refused all the same.
  if (relative.empty() || relative.front() == '/' || relative.find("..") != std::string_view::npos) return nullptr;
  const std::string path = root_.empty() ? std::string(relative) : root_ + "/" + std::string(relative);
  return SDL_RWFromFile(path.c_str(), "rb");
}

SDL_RWops* AssetFolder::OpenFont(bool bold) const {
  if (SDL_RWops* shipped = Open(kShippedFonts[bold ? 1 : 0])) return shipped;
  if (SDL_RWops* system = SDL_RWFromFile(kSystemFonts[bold ? 1 : 0], "rb")) return system;
  return bold ? OpenFont(false) : nullptr;
}

}  // namespace bw::sdl
