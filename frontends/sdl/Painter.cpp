// Shapes as triangle fans.
#include "sdl/Painter.h"

#include <algorithm>
#include <cmath>

namespace bw::sdl {

namespace {

constexpr int kCornerSteps = 5;
constexpr float kHalfPi = 1.5707963f;

}  // namespace

void Painter::Fill(const PixelRect& r, SDL_Color colour, float radius) {
  if (r.w <= 0 || r.h <= 0 || colour.a == 0) return;
  radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) / 2);
  if (radius < 1.0f) {
    const SDL_FRect f{r.x, r.y, r.w, r.h};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderFillRectF(renderer_, &f);
    return;
  }
  // A fan round the centre through the four corners' arcs.
  vertices_.clear();
  indices_.clear();
  vertices_.push_back({{r.x + r.w / 2, r.y + r.h / 2}, colour, {0, 0}});
  const float cx[4] = {r.x + r.w - radius, r.x + radius, r.x + radius, r.x + r.w - radius};
  const float cy[4] = {r.y + r.h - radius, r.y + r.h - radius, r.y + radius, r.y + radius};
  for (int corner = 0; corner < 4; ++corner)
    for (int s = 0; s <= kCornerSteps; ++s) {
      const float a = (static_cast<float>(corner) + static_cast<float>(s) / kCornerSteps) * kHalfPi;
      vertices_.push_back({{cx[corner] + radius * std::cos(a), cy[corner] + radius * std::sin(a)}, colour, {0, 0}});
    }
  const int rim = static_cast<int>(vertices_.size()) - 1;
  for (int k = 0; k < rim; ++k) {
    indices_.push_back(0);
    indices_.push_back(1 + k);
    indices_.push_back(1 + (k + 1) % rim);
  }
  SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
}

void Painter::Framed(const PixelRect& r, SDL_Color fill, SDL_Color border, float width, float radius) {
  Fill(r, border, radius);
  Fill({r.x + width, r.y + width, r.w - 2 * width, r.h - 2 * width}, fill, std::max(0.0f, radius - width));
}

void Painter::Circle(float cx, float cy, float radius, SDL_Color colour) {
  Fill({cx - radius, cy - radius, 2 * radius, 2 * radius}, colour, radius);
}

void Painter::Triangles(const std::vector<SDL_Vertex>& vertices) {
  if (vertices.empty()) return;
  SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

}  // namespace bw::sdl
