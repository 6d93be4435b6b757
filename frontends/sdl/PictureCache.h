// PictureCache: the game's SVG pictures rasterised once per pixel size and kept as textures. A
// picture that is missing or broken is said once in the log and drawn as a plain shade.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include <SDL.h>

#include "sdl/AssetFolder.h"

namespace bw {
class ILog;
}

namespace bw::sdl {

struct Picture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;  // of the texture, in pixels: the SVG's shape fitted into the size asked
};

class PictureCache {
 public:
  PictureCache(SDL_Renderer* renderer, const AssetFolder& assets, ILog& log)
      : renderer_(renderer), assets_(assets), log_(log) {}
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // The picture `name` fitted into width × height pixels; texture null when there is none.
  Picture Get(const std::string& name, int width, int height);
  bool Exists(const std::string& name);
  // Drops the textures not asked for since the last call (a resize leaves old sizes behind).
  void Sweep();
  void Clear();

 private:
  struct Entry {
    Picture picture;
    bool used = true;
  };
  SDL_Surface* Load(const std::string& name, int width, int height);

  SDL_Renderer* renderer_;
  const AssetFolder& assets_;
  ILog& log_;
  std::unordered_map<std::string, Entry> textures_;
  std::unordered_set<std::string> missing_;
  std::unordered_map<std::string, bool> exists_;
};

}  // namespace bw::sdl
