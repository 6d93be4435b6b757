// AssetFolder: the shipped assets read through SDL_RWops, so that a phone's packaged assets read
// the same way as a folder on the desktop. Fonts come from the assets when they ship one, else
// from the system's DejaVu Sans, which has Cyrillic.
#pragma once

#include <string>
#include <string_view>

struct SDL_RWops;

namespace bw::sdl {

class AssetFolder {
 public:
  explicit AssetFolder(std::string root) : root_(std::move(root)) {}

  const std::string& root() const { return root_; }
  // The asset at `relative` ("images/cell_1.svg"), or null when there is none; the caller frees it.
  SDL_RWops* Open(std::string_view relative) const;
  // The font for body text or for bold text, or null when none can be found.
  SDL_RWops* OpenFont(bool bold) const;

 private:
  std::string root_;
};

}  // namespace bw::sdl
