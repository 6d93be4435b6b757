// SVG pictures as textures.
#include "sdl/PictureCache.h"

#include <SDL_image.h>

#include "engine/services/Log.h"

namespace bw::sdl {

PictureCache::~PictureCache() { Clear(); }

void PictureCache::Clear() {
  for (auto& [key, entry] : textures_)
    if (entry.picture.texture) SDL_DestroyTexture(entry.picture.texture);
  textures_.clear();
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
  SDL_RWclose(rw);
  return surface;
}

Picture PictureCache::Get(const std::string& name, int width, int height) {
  if (name.empty() || width <= 0 || height <= 0 || missing_.contains(name)) return {};
  const std::string key = name + '@' + std::to_string(width) + 'x' + std::to_string(height);
  if (auto it = textures_.find(key); it != textures_.end()) {
    it->second.used = true;
    return it->second.picture;
  }
  Entry entry;
  if (SDL_Surface* surface = Load(name, width, height)) {
    entry.picture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    entry.picture.width = surface->w;
    entry.picture.height = surface->h;
    SDL_FreeSurface(surface);
  }
  if (!entry.picture.texture) {
    missing_.insert(name);
    log_.Error("the picture images/" + name + ".svg could not be drawn (" + SDL_GetError() + "); a plain shade stands in");
    return {};
  }
  SDL_SetTextureBlendMode(entry.picture.texture, SDL_BLENDMODE_BLEND);
  return textures_.emplace(key, entry).first->second.picture;
}

void PictureCache::Sweep() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (!it->second.used) {
      if (it->second.picture.texture) SDL_DestroyTexture(it->second.picture.texture);
      it = textures_.erase(it);
    } else {
      it->second.used = false;
      ++it;
    }
  }
}

}  // namespace bw::sdl
