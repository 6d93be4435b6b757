// TEMPORARY: draws the drawing walk plainly (coloured boxes, the pictures that load, the texts),
// so that the web build can be played and tested end to end before the shared SDL renderer is
// there. main.cpp calls Draw with the frame's walk; the shared renderer replaces this folder.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "engine/services/Log.h"

namespace bw::web::standin {

class StandInRenderer {
 public:
  // `fontPath` is a TrueType font; without it texts are left out (said once in the log).
  StandInRenderer(SDL_Renderer* renderer, std::string assetsDir, const std::string& fontPath, ILog& log);
  ~StandInRenderer();
  StandInRenderer(const StandInRenderer&) = delete;
  StandInRenderer& operator=(const StandInRenderer&) = delete;

  // Clears the screen and draws the items in order; the caller presents.
  void Draw(const std::vector<DrawItem>& items);

 private:
  SDL_Texture* Picture(const std::string& name);
  SDL_Texture* TextTexture(const std::string& text, int* w, int* h);
  void DrawText(const std::string& text, const SDL_FRect& box, SDL_Color color);

  SDL_Renderer* renderer_;
  std::string assetsDir_;
  ILog& log_;
  TTF_Font* font_ = nullptr;
  std::map<std::string, SDL_Texture*> pictures_;  // nullptr: the picture is not there
  struct TextEntry {
    SDL_Texture* texture;
    int w, h;
  };
  std::map<std::string, TextEntry> texts_;
};

}  // namespace bw::web::standin
