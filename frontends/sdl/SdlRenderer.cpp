// Drawing the walk.
#include "sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

#include <SDL_image.h>

#include "engine/GameObject.h"
#include "engine/widgets/Graph.h"
#include "sdl/Style.h"

namespace bw::sdl {

namespace {

constexpr int kSweepEvery = 240;  // drawn frames between two clear-outs of unused textures

// What a grid slot's picture turns into by itself while the reactor runs (a cell worn out, burst,
// an atom cell): rasterised ahead, in frames that draw no new picture, at the sizes the cells'
// pictures show at. Drawing them all in the frame the first cells wear out takes a phone's main
// thread well over a frame.
constexpr const char* kCellPicturePrefix = "cell_";
const char* const kSlotStandIns[] = {"cell_empty", "cell_spent1", "cell_spent2", "cell_spent4", "cell_atom"};

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(const Color& c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// `c` multiplied by a tint, as a tinted picture shows.
SDL_Color Tinted(SDL_Color c, SDL_Color tint) {
  return {static_cast<Uint8>(c.r * tint.r / 255), static_cast<Uint8>(c.g * tint.g / 255),
          static_cast<Uint8>(c.b * tint.b / 255), static_cast<Uint8>(c.a * tint.a / 255)};
}

SDL_Color Dimmed(SDL_Color c) {
  const int grey = (c.r + c.g + c.b) / 3;
  return {static_cast<Uint8>((c.r + grey) / 4), static_cast<Uint8>((c.g + grey) / 4),
          static_cast<Uint8>((c.b + grey) / 4), static_cast<Uint8>(c.a * 3 / 4)};
}

bool IsWhite(SDL_Color c) { return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255; }

PixelRect Inset(const PixelRect& r, float by) { return {r.x + by, r.y + by, r.w - 2 * by, r.h - 2 * by}; }

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, AssetFolder assets, ILog& log)
    : renderer_(renderer),
      assets_(std::move(assets)),
      painter_(renderer),
      pictures_(renderer, assets_, log),
      texts_(renderer, assets_, log) {
  pictures_.SetStandIns(kCellPicturePrefix, {std::begin(kSlotStandIns), std::end(kSlotStandIns)});
}

void SdlRenderer::SetOutputSize(int pixelWidth, int pixelHeight, float screenHeight) {
  const Viewport next = Viewport::Fit(pixelWidth, pixelHeight, screenHeight);
  if (next.scale != viewport_.scale) {
    pictures_.Clear();
    texts_.Clear();
  }
  viewport_ = next;
}

void SdlRenderer::Draw(const std::vector<DrawItem>& items, const GameObject* pressed) {
  // The border round the logical screen, when the window's shape leaves one, then the screen.
  const bool bordered = viewport_.offsetX >= 0.5f || viewport_.offsetY >= 0.5f;
  const SDL_Color back = bordered ? colours::kBorder : colours::kScreen;
  SDL_SetRenderDrawColor(renderer_, back.r, back.g, back.b, 255);
  SDL_RenderClear(renderer_);
  if (bordered) painter_.Fill(viewport_.ToPixels(LogicalScreenRect(viewport_.screenHeight)), colours::kScreen);

  // A button that does not take taps greys out its face and what is written on it.
  // A glyph button with a caption keeps its glyph at its left end (or, not wide, its top), leaving
  // the rest to the text.
  greyed_.clear();
  captioned_.clear();
  for (const DrawItem& d : items) {
    if (d.kind == WidgetKind::Button && !d.interactable) greyed_.insert(d.object);
    if (d.kind == WidgetKind::Text && d.object && d.object->parent()) captioned_.insert(d.object->parent());
  }
  auto greyed = [this](const GameObject* o) {
    return greyed_.contains(o) || (o && o->parent() && greyed_.contains(o->parent()));
  };

  const std::uint64_t rasterisedBefore = pictures_.Rasterised();
  const float s = viewport_.scale;
  for (const DrawItem& d : items) {
    const PixelRect r = viewport_.ToPixels(d.rect);
    if (r.w <= 0 || r.h <= 0) continue;
    const bool dim = greyed(d.object);
    switch (d.kind) {
      case WidgetKind::Image: DrawImage(d, r, dim, pressed && d.object == pressed); break;
      case WidgetKind::Text: {
        SDL_Color c = ToSdl(d.color);
        if (dim) c = Dimmed(c);
        DrawText(d, r, c, 2 * s);
        break;
      }
      case WidgetKind::Slider: DrawSlider(d, r, dim); break;
      case WidgetKind::Toggle: DrawToggle(d, r); break;
      case WidgetKind::InputField: DrawField(d, r); break;
      case WidgetKind::Model: models_.Paint(renderer_, d.picture, r, d.subject, d.eye, d.eyeAngles); break;
      case WidgetKind::Graph: DrawGraph(d, r); break;
      case WidgetKind::Button: break;  // its face is its image; greying is done above
    }
  }
  // One picture ahead of its need, in a frame that drew none for the first time.
  if (pictures_.Rasterised() == rasterisedBefore) pictures_.WarmOne();
  if (++framesSinceSweep_ >= kSweepEvery) {
    framesSinceSweep_ = 0;
    pictures_.Sweep();
    texts_.Sweep();
  }
}

void SdlRenderer::DrawImage(const DrawItem& d, const PixelRect& r, bool dim, bool pressed) {
  const float s = viewport_.scale;
  const SDL_Color tint = ToSdl(d.color);
  if (d.picture.empty()) {  // a plain coloured area
    painter_.Fill(r, dim ? Dimmed(tint) : tint);
    return;
  }
  if (const Surface* face = SurfaceFor(d.picture)) {
    SDL_Color fill = face->fill, border = face->border;
    // A glyph button's tint marks a state (the run controls): it lies over the face. A plain
    // surface's tint colours it.
    if (!face->glyph) {
      fill = Tinted(fill, tint);
      border = Tinted(border, tint);
    }
    if (dim) {
      fill = Dimmed(fill);
      border = Dimmed(border);
    }
    painter_.Framed(r, fill, border, face->borderWidth * s, face->radius * s);
    if (face->glyph && !IsWhite(tint) && tint.a > 0) painter_.Fill(r, tint, face->radius * s);
    if (face->glyph) {
      const float side = std::min(r.w, r.h);
      const bool captioned = captioned_.contains(d.object);
      const bool beside = captioned && r.w > 1.3f * r.h;
      // A captioned glyph button that is not wide (a shop tab) keeps its glyph above the caption.
      const float above = side * 0.58f;
      const PixelRect g = beside      ? PixelRect{r.x + side * 0.1f, r.y + side * 0.25f, side * 0.5f, side * 0.5f}
                          : captioned ? PixelRect{r.x + (r.w - above) / 2, r.y + side * 0.06f, above, above}
                                      : Inset(r, side * 0.18f);
      DrawPicture(d.picture, g, dim ? SDL_Color{150, 150, 150, 160} : SDL_Color{255, 255, 255, 255});
    }
    if (pressed) painter_.Fill(r, colours::kPressed, face->radius * s);
    return;
  }
  if (tint.a == 0) return;
  DrawPicture(d.picture, r, dim ? Dimmed(tint) : tint);
  if (pressed) painter_.Fill(r, colours::kPressed, 6 * s);
}

void SdlRenderer::DrawPicture(const std::string& name, const PixelRect& r, SDL_Color tint) {
  const int w = static_cast<int>(std::lround(r.w)), h = static_cast<int>(std::lround(r.h));
  const Picture p = pictures_.Get(name, w, h);
  if (!p.texture) {
    painter_.Framed(r, Tinted(colours::kMissing, tint), colours::kTrackEdge, 1, 4 * viewport_.scale);
    return;
  }
  SDL_SetTextureColorMod(p.texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(p.texture, tint.a);
  const SDL_FRect dst{r.x + (r.w - static_cast<float>(p.width)) / 2, r.y + (r.h - static_cast<float>(p.height)) / 2,
                      static_cast<float>(p.width), static_cast<float>(p.height)};
  SDL_RenderCopyF(renderer_, p.texture, nullptr, &dst);
}

SdlRenderer::TextPlacement SdlRenderer::PlaceText(const DrawItem& d, PixelRect r, float padding) {
  const float s = viewport_.scale;
  r = {r.x + padding, r.y, r.w - 2 * padding, r.h};
  TextPlacement placed;
  if (d.text.empty() || r.w <= 0) return placed;
  float largest = std::clamp(r.h * 0.62f, 8 * s, 30 * s);
  if (d.textSize > 0) largest = std::min(largest, d.textSize * s);
  const int maxSize = static_cast<int>(largest);
  const int minSize = static_cast<int>(std::max(7.0f, 8.5f * s));
  const TextBlock& block = texts_.Get(d.text, static_cast<int>(r.w), static_cast<int>(r.h), maxSize, minSize, d.bold);
  placed.block = &block;
  const float total = static_cast<float>(block.lineSkip) * static_cast<float>(block.lines.size());
  float y = r.y + (r.h - total) / 2;
  for (const TextLine& line : block.lines) {
    float x = r.x + (r.w - static_cast<float>(line.width)) / 2;
    if (d.align == TextAlign::Left) x = r.x;
    if (d.align == TextAlign::Right) x = r.x + r.w - static_cast<float>(line.width);
    placed.corners.push_back({std::round(x), std::round(y)});
    y += static_cast<float>(block.lineSkip);
  }
  return placed;
}

float SdlRenderer::DrawText(const DrawItem& d, PixelRect r, SDL_Color colour, float padding) {
  float end = r.x + padding;
  if (colour.a == 0) return end;
  const TextPlacement placed = PlaceText(d, r, padding);
  if (placed.block == nullptr) return end;
  for (std::size_t k = 0; k < placed.block->lines.size(); ++k) {
    const TextLine& line = placed.block->lines[k];
    const SDL_FPoint at = placed.corners[k];
    if (line.texture) {
      const SDL_FRect dst{at.x, at.y, static_cast<float>(line.width), static_cast<float>(line.height)};
      SDL_SetTextureColorMod(line.texture, colour.r, colour.g, colour.b);
      SDL_SetTextureAlphaMod(line.texture, colour.a);
      SDL_RenderCopyF(renderer_, line.texture, nullptr, &dst);
    }
    end = at.x + static_cast<float>(line.width);
  }
  return end;
}

void SdlRenderer::DrawSlider(const DrawItem& d, const PixelRect& r, bool dim) {
  const float fill = std::clamp(d.fill, 0.0f, 1.0f);
  SDL_Color c = ToSdl(d.color);
  if (dim) c = Dimmed(c);
  // A thin bar (the wear of a slot, 126 of them) is two plain rectangles, and nothing at all when
  // it is empty: 126 empty tracks would only stripe the grid.
  if (d.rect.height < 8) {
    if (fill <= 0) return;
    painter_.Fill(r, colours::kTrack);
    painter_.Fill({r.x, r.y, r.w * fill, r.h}, c);
    return;
  }
  const float radius = std::min(r.h / 2, 6 * viewport_.scale);
  const float inset = std::max(1.0f, viewport_.scale * 0.75f);
  painter_.Framed(r, colours::kTrack, colours::kTrackEdge, inset, radius);
  if (fill <= 0) return;
  PixelRect f = Inset(r, inset);
  f.w *= fill;
  painter_.Fill(f, c, std::max(0.0f, radius - inset));
}

void SdlRenderer::DrawToggle(const DrawItem& d, const PixelRect& r) {
  // A switch at the right end of its rectangle: a track and a knob.
  const float h = std::min(r.h, 30 * viewport_.scale);
  const float w = h * 1.8f;
  const PixelRect track{r.x + r.w - w, r.y + (r.h - h) / 2, w, h};
  painter_.Fill(track, d.isOn ? colours::kSwitchOn : colours::kSwitchOff, h / 2);
  const float knob = h / 2 - 3 * viewport_.scale;
  painter_.Circle(d.isOn ? track.x + w - h / 2 : track.x + h / 2, track.y + h / 2, knob, colours::kKnob);
}

void SdlRenderer::DrawField(const DrawItem& d, const PixelRect& r) {
  const float s = viewport_.scale;
  painter_.Framed(r, colours::kField, d.focused ? colours::kFieldFocus : colours::kFieldEdge, (d.focused ? 2.5f : 1.5f) * s,
                  8 * s);
  DrawItem text = d;
  text.align = TextAlign::Left;
  const PixelRect inner{r.x + 10 * s, r.y, r.w - 20 * s, r.h};
  const float end = DrawText(text, inner, colours::kFieldText, 0);
  // The caret after the last character typed.
  if (d.focused) painter_.Fill({end + 2 * s, r.y + r.h * 0.22f, 2 * s, r.h * 0.56f}, colours::kFieldFocus);
}

void SdlRenderer::Present() { SDL_RenderPresent(renderer_); }

void SdlRenderer::DrawGraph(const DrawItem& d, const PixelRect& r) {
  if (d.graph == nullptr) return;
  const Graph& g = *d.graph;
  const float s = viewport_.scale;
  painter_.Fill(r, ToSdl(g.background), 6 * s);
  const Rect plot = g.PlotRect(d.rect);
  const SDL_Color axis = ToSdl(g.axisColor);
  SDL_Color faint = axis;
  faint.a = static_cast<Uint8>(faint.a / 4);
  auto label = [&](const std::string& text, const Rect& box, TextAlign align) {
    DrawItem t;
    t.text = text;
    t.align = align;
    t.textSize = g.labelSize;
    DrawText(t, viewport_.ToPixels(box), axis, 0);
  };
  for (const Graph::AxisLabel& l : g.yLabels) {
    const float y = g.PointOnScreen(d.rect, {g.xMin, l.at}).y;
    painter_.Fill(viewport_.ToPixels({plot.x, y, plot.width, 1}), faint);
    const float w = g.marginLeft - 5;
    label(l.text, {plot.left() - 3 - w / 2, y, w, g.labelSize * 1.6f}, TextAlign::Right);
  }
  for (const Graph::AxisLabel& l : g.xLabels) {
    const float x = g.PointOnScreen(d.rect, {l.at, g.yMin}).x;
    label(l.text, {x, plot.bottom() + 2 + g.labelSize * 0.8f, 60, g.labelSize * 1.6f}, TextAlign::Centre);
  }
  painter_.Fill(viewport_.ToPixels({plot.left(), plot.y, 1, plot.height}), axis);
  painter_.Fill(viewport_.ToPixels({plot.x, plot.bottom(), plot.width, 1}), axis);
  // Each line as thin quads, 1.5 units wide.
  const float half = 0.75f * s;
  for (const Graph::Series& series : g.series) {
    if (series.points.size() < 2) continue;
    const SDL_Color c = ToSdl(series.color);
    std::vector<SDL_Vertex> quads;
    quads.reserve(series.points.size() * 6);
    for (std::size_t k = 1; k < series.points.size(); ++k) {
      const Graph::Point a = g.PointOnScreen(d.rect, series.points[k - 1]), b = g.PointOnScreen(d.rect, series.points[k]);
      const float ax = viewport_.PixelX(a.x), ay = viewport_.PixelY(a.y), bx = viewport_.PixelX(b.x), by = viewport_.PixelY(b.y);
      const float dx = bx - ax, dy = by - ay, len = std::sqrt(dx * dx + dy * dy);
      if (!(len > 0)) continue;
      const float nx = -dy / len * half, ny = dx / len * half;
      const SDL_Vertex v[4] = {{{ax + nx, ay + ny}, c, {0, 0}}, {{ax - nx, ay - ny}, c, {0, 0}},
                               {{bx + nx, by + ny}, c, {0, 0}}, {{bx - nx, by - ny}, c, {0, 0}}};
      quads.insert(quads.end(), {v[0], v[1], v[2], v[1], v[3], v[2]});
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    painter_.Triangles(quads);
  }
}

bool SdlRenderer::SavePng(const std::string& path, std::string* error) const {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    if (error) *error = SDL_GetError();
    return false;
  }
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0;
  if (ok) ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok && error) *error = SDL_GetError();
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace bw::sdl
