// PictureCache: the game's SVG pictures rasterised once per pixel size and kept as textures. A
// picture that is missing or broken is said once in the log and drawn as a plain shade.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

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
  // Pictures that take a place's picture over by themselves while the game runs: once a picture
  // whose name starts with `placePrefix` is rasterised at a size, each of `standIns` waits to be
  // rasterised at that size too (WarmOne), and is kept from then on, so that its first showing
  // does not draw it in the frame it shows in.
  void SetStandIns(std::string placePrefix, std::vector<std::string> standIns);
  // Rasterises one stand-in still waiting; false when none waits.
  bool WarmOne();
  // Drops the textures not asked for since the last call (a resize leaves old sizes behind); the
  // stand-ins stay.
  void Sweep();
  void Clear();
  // The time spent rasterising pictures so far, in milliseconds, and how many were rasterised.
  double RasterMs() const { return rasterMs_; }
  std::uint64_t Rasterised() const { return rasterised_; }

 private:
  struct Entry {
    Picture picture;
    bool used = true;
    bool kept = false;  // a stand-in: Sweep leaves it
  };
  struct Wanted {
    std::string name;
    int width = 0, height = 0;
  };
  SDL_Surface* Load(const std::string& name, int width, int height);
  // Rasterises `name` at width × height into the cache; null texture when it cannot be drawn.
  Picture Raster(const std::string& name, int width, int height, std::string key);
  static std::string Key(const std::string& name, int width, int height);

  SDL_Renderer* renderer_;
  const AssetFolder& assets_;
  ILog& log_;
  std::unordered_map<std::string, Entry> textures_;
  std::unordered_set<std::string> missing_;
  std::unordered_map<std::string, bool> exists_;
  std::string placePrefix_;
  std::vector<std::string> standIns_;
  std::vector<Wanted> waiting_;
  double rasterMs_ = 0;
  std::uint64_t rasterised_ = 0;
};

}  // namespace bw::sdl
