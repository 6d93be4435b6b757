// Painter: the shapes the renderer paints itself, in pixels: rounded rectangles (filled, or with a
// border), circles and triangle lists, all through SDL's triangle geometry so that every renderer,
// the software one included, draws them alike.
#pragma once

#include <vector>

#include <SDL.h>

#include "sdl/Viewport.h"

namespace bw::sdl {

class Painter {
 public:
  explicit Painter(SDL_Renderer* renderer) : renderer_(renderer) {}

  // Edges land on whole pixels, rounded from `r`; neighbours that share an edge share its pixel.
  void Fill(const PixelRect& r, SDL_Color colour, float radius = 0);
  // A rounded rectangle with a border of `width` pixels in `border` round a `fill` inside.
  void Framed(const PixelRect& r, SDL_Color fill, SDL_Color border, float width, float radius);
  void Circle(float cx, float cy, float radius, SDL_Color colour);
  void Triangles(const std::vector<SDL_Vertex>& vertices);

 private:
  SDL_Renderer* renderer_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace bw::sdl
