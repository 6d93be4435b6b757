// Shapes as triangle fans.
#include "sdl/Painter.h"

#include <algorithm>
#include <cmath>

namespace bw::sdl {

namespace {

constexpr int kCornerSteps = 5;
constexpr float kHalfPi = 1.5707963f;

}  // namespace

// The edges are rounded to whole pixels once, before the shape is cut into pieces: pieces that
// rounded their own edges apart would leave a column between them unpainted, or painted twice,
// at a scale that is not a whole number (a thin line inside the face).
void Painter::Fill(const PixelRect& area, SDL_Color colour, float radius) {
  if (area.w <= 0 || area.h <= 0 || colour.a == 0) return;
  const float left = std::round(area.x), top = std::round(area.y);
  const PixelRect r{left, top, std::round(area.x + area.w) - left, std::round(area.y + area.h) - top};
  if (r.w <= 0 || r.h <= 0) return;
  radius = std::floor(std::clamp(radius, 0.0f, std::min(r.w, r.h) / 2));
  // An opaque colour is written, not blended: the software renderer does that many times faster.
  SDL_SetRenderDrawBlendMode(renderer_, colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
  if (radius < 1.5f) {
    const SDL_FRect f{r.x, r.y, r.w, r.h};
    SDL_RenderFillRectF(renderer_, &f);
    return;
  }
  // Three rectangles that do not overlap (so a translucent colour blends once everywhere) and a
  // quarter disc in each corner.
  const SDL_FRect bands[3] = {{r.x + radius, r.y, r.w - 2 * radius, r.h},
                              {r.x, r.y + radius, radius, r.h - 2 * radius},
                              {r.x + r.w - radius, r.y + radius, radius, r.h - 2 * radius}};
  SDL_RenderFillRectsF(renderer_, bands, 3);
  vertices_.clear();
  indices_.clear();
  const float cx[4] = {r.x + r.w - radius, r.x + radius, r.x + radius, r.x + r.w - radius};
  const float cy[4] = {r.y + r.h - radius, r.y + r.h - radius, r.y + radius, r.y + radius};
  for (int corner = 0; corner < 4; ++corner) {
    const int centre = static_cast<int>(vertices_.size());
    vertices_.push_back({{cx[corner], cy[corner]}, colour, {0, 0}});
    for (int s = 0; s <= kCornerSteps; ++s) {
      const float a = (static_cast<float>(corner) + static_cast<float>(s) / kCornerSteps) * kHalfPi;
      vertices_.push_back({{cx[corner] + radius * std::cos(a), cy[corner] + radius * std::sin(a)}, colour, {0, 0}});
      if (s > 0) {
        indices_.push_back(centre);
        indices_.push_back(centre + s);
        indices_.push_back(centre + s + 1);
      }
    }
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
