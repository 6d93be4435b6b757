// SVG pictures as textures.
#include "sdl/PictureCache.h"

#include <SDL_image.h>

#include <algorithm>

#include "engine/services/Log.h"

namespace bw::sdl {

PictureCache::~PictureCache() { Clear(); }

// Names found missing and the answers of Exists survive this, so a failed picture is not tried
// again.
void PictureCache::Clear() {
  for (auto& [key, entry] : textures_)
    if (entry.picture.texture) SDL_DestroyTexture(entry.picture.texture);
  textures_.clear();
  waiting_.clear();
}

void PictureCache::SetStandIns(std::string placePrefix, std::vector<std::string> standIns) {
  placePrefix_ = std::move(placePrefix);
  standIns_ = std::move(standIns);
}

// The size is the one asked for, not the texture's: "cell_empty" at 40 by 40 gives
// "cell_empty@40x40".
std::string PictureCache::Key(const std::string& name, int width, int height) {
  return name + '@' + std::to_string(width) + 'x' + std::to_string(height);
}

bool PictureCache::Exists(const std::string& name) {
  if (auto it = exists_.find(name); it != exists_.end()) return it->second;
  SDL_RWops* rw = assets_.Open("images/" + name + ".svg");
  const bool found = rw != nullptr;
  if (rw) SDL_RWclose(rw);
  exists_.emplace(name, found);
  return found;
}

SDL_Surface* PictureCache::Load(const std::string& name, int width, int height) {
  SDL_RWops* rw = assets_.Open("images/" + name + ".svg");
  if (!rw) return nullptr;
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
  // The sized SVG loader leaves the stream open, so it is closed here whether or not loading
  // worked.
  SDL_RWclose(rw);
  return surface;
}

Picture PictureCache::Get(const std::string& name, int width, int height) {
  // Failure is remembered by name alone: one failed size stops every size.
  if (name.empty() || width <= 0 || height <= 0 || missing_.contains(name)) return {};
  std::string key = Key(name, width, height);
  if (auto it = textures_.find(key); it != textures_.end()) {
    it->second.used = true;
    return it->second.picture;
  }
  return Raster(name, width, height, std::move(key));
}

Picture PictureCache::Raster(const std::string& name, int width, int height, std::string key) {
  const Uint64 started = SDL_GetPerformanceCounter();
  Entry entry;
  if (SDL_Surface* surface = Load(name, width, height)) {
    entry.picture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    entry.picture.width = surface->w;
    entry.picture.height = surface->h;
    SDL_FreeSurface(surface);
  }
  rasterMs_ += 1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - started) /
               static_cast<double>(SDL_GetPerformanceFrequency());
  // Failed attempts count too.
  ++rasterised_;
  if (!entry.picture.texture) {
    missing_.insert(name);
    log_.Error("the picture images/" + name + ".svg could not be drawn (" + SDL_GetError() + "); a plain shade stands in");
    return {};
  }
  SDL_SetTextureBlendMode(entry.picture.texture, SDL_BLENDMODE_BLEND);
  const bool standIn = std::find(standIns_.begin(), standIns_.end(), name) != standIns_.end();
  entry.kept = standIn;
  // A place's first picture at this size: its stand-ins will be wanted at the same size.
  if (!standIn && !placePrefix_.empty() && name.starts_with(placePrefix_))
    for (const std::string& other : standIns_)
      if (!textures_.contains(Key(other, width, height))) waiting_.push_back({other, width, height});
  return textures_.emplace(std::move(key), entry).first->second.picture;
}

bool PictureCache::WarmOne() {
  while (!waiting_.empty()) {
    const Wanted next = waiting_.back();
    waiting_.pop_back();
    if (missing_.contains(next.name)) continue;
    std::string key = Key(next.name, next.width, next.height);
    if (textures_.contains(key)) continue;
    Raster(next.name, next.width, next.height, std::move(key));
    return true;
  }
  return false;
}

// A new entry starts as used, so it outlives its first sweep and goes at the second unless Get
// asks for it in between.
void PictureCache::Sweep() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (!it->second.used && !it->second.kept) {
      if (it->second.picture.texture) SDL_DestroyTexture(it->second.picture.texture);
      it = textures_.erase(it);
    } else {
      it->second.used = false;
      ++it;
    }
  }
}

}  // namespace bw::sdl
