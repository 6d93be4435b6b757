// TEMPORARY: the drawing walk as boxes, pictures and texts.
#include "standin/StandInRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdint>

namespace bw::web::standin {

namespace {
// Paints a list of items in order, later ones over earlier ones. Draw picks the shapes by widget
// kind, takes images from Picture and sends texts through DrawText to TextTexture. Both lookups
// keep their textures between frames, and the colour is applied at each copy, so one texture
// serves every tint.
constexpr int kFontSize = 22;
constexpr std::size_t kMaxTexts = 512;

SDL_FRect Box(const Rect& r) { return {r.left(), r.top(), r.width, r.height}; }

// Adding 0.5 rounds to the nearest step: 0.5 becomes 128, and 1.0 gives 255.5, cut to 255.
Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// A steady colour per picture name, so that different pictures can be told apart as boxes.
SDL_Color NameColor(const std::string& name, const Color& tint) {
  // FNV-1a over the name's bytes; the unsigned product wraps, so a name gets the same colour in
  // every run.
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  // Each channel lies between 0.25 and 0.75 (255 / 510 = 0.5) before the tint, so no box starts
  // out black or white.
  const float r = 0.25f + static_cast<float>(h & 0xff) / 510.0f;
  const float g = 0.25f + static_cast<float>((h >> 8) & 0xff) / 510.0f;
  const float b = 0.25f + static_cast<float>((h >> 16) & 0xff) / 510.0f;
  return {Byte(r * tint.r), Byte(g * tint.g), Byte(b * tint.b), Byte(tint.a)};
}

void Fill(SDL_Renderer* r, const SDL_FRect& box, SDL_Color c) {
  SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
  SDL_RenderFillRectF(r, &box);
}

void Outline(SDL_Renderer* r, const SDL_FRect& box, SDL_Color c) {
  SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
  SDL_RenderDrawRectF(r, &box);
}
}  // namespace

StandInRenderer::StandInRenderer(SDL_Renderer* renderer, std::string assetsDir, const std::string& fontPath, ILog& log)
    : renderer_(renderer), assetsDir_(std::move(assetsDir)), log_(log) {
  if (TTF_Init() != 0) {
    log_.Error(std::string("the fonts could not be set up: ") + TTF_GetError());
    return;
  }
  font_ = TTF_OpenFont(fontPath.c_str(), kFontSize);
  if (font_ == nullptr) log_.Error("the font " + fontPath + " could not be opened (" + TTF_GetError() + "); no texts are drawn");
  // SDL ignores the alpha of fills and outlines unless blending is on.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// The textures belong to renderer_, which is not owned here and must still exist when this runs.
StandInRenderer::~StandInRenderer() {
  for (auto& [name, texture] : pictures_)
    if (texture) SDL_DestroyTexture(texture);
  // No null check is needed: TextTexture stores an entry only once its texture exists.
  for (auto& [text, entry] : texts_) SDL_DestroyTexture(entry.texture);
  if (font_) TTF_CloseFont(font_);
  TTF_Quit();
}

SDL_Texture* StandInRenderer::Picture(const std::string& name) {
  auto found = pictures_.find(name);
  if (found != pictures_.end()) return found->second;
  SDL_Texture* texture = nullptr;
  const std::string path = assetsDir_ + "/images/" + name + ".svg";
  if (SDL_Surface* surface = IMG_Load(path.c_str())) {
    texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
  }
  // A failed load is stored as nullptr too, so a missing file is not looked for again in every
  // frame.
  pictures_.emplace(name, texture);
  return texture;
}

SDL_Texture* StandInRenderer::TextTexture(const std::string& text, int* w, int* h) {
  auto found = texts_.find(text);
  if (found == texts_.end()) {
    // A full cache is emptied at once, which ends every texture handed out before; callers must
    // use the result before asking for another text.
    if (texts_.size() >= kMaxTexts) {
      for (auto& [t, entry] : texts_) SDL_DestroyTexture(entry.texture);
      texts_.clear();
    }
    // Rendered in white, because the colour mod multiplies: white takes on exactly the colour
    // asked for.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font_, text.c_str(), SDL_Color{255, 255, 255, 255});
    // Failures are not kept, so the text is tried again at its next draw; w and h stay unset.
    if (surface == nullptr) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    const TextEntry entry{texture, surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (texture == nullptr) return nullptr;
    found = texts_.emplace(text, entry).first;
  }
  *w = found->second.w;
  *h = found->second.h;
  return found->second.texture;
}

void StandInRenderer::DrawText(const std::string& text, const SDL_FRect& box, SDL_Color color) {
  // This keeps a null font from reaching TextTexture.
  if (font_ == nullptr || text.empty()) return;
  int w = 0, h = 0;
  SDL_Texture* texture = TextTexture(text, &w, &h);
  if (texture == nullptr) return;
  // As large as the font, smaller when the box is too small for it; centred.
  const float scale = std::min({1.0f, box.w / static_cast<float>(w), box.h / static_cast<float>(h)});
  // A 200 x 30 text in a 100 x 40 box gets scale 0.5 and is drawn 100 x 15, 12.5 below the top.
  const SDL_FRect at{box.x + (box.w - static_cast<float>(w) * scale) / 2, box.y + (box.h - static_cast<float>(h) * scale) / 2,
                     static_cast<float>(w) * scale, static_cast<float>(h) * scale};
  // The mods stay on the shared texture, so they are set before every copy, or the last user's
  // colour would show.
  SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture, color.a);
  SDL_RenderCopyF(renderer_, texture, nullptr, &at);
}

void StandInRenderer::Draw(const std::vector<DrawItem>& items) {
  SDL_SetRenderDrawColor(renderer_, 18, 22, 30, 255);
  SDL_RenderClear(renderer_);
  for (const DrawItem& item : items) {
    const SDL_FRect box = Box(item.rect);
    switch (item.kind) {
      case WidgetKind::Image:
        if (SDL_Texture* texture = Picture(item.picture)) {
          SDL_SetTextureColorMod(texture, Byte(item.color.r), Byte(item.color.g), Byte(item.color.b));
          SDL_SetTextureAlphaMod(texture, Byte(item.color.a));
          SDL_RenderCopyF(renderer_, texture, nullptr, &box);
        } else if (!item.picture.empty()) {
          // A picture that did not load still shows as a box in its own colour; an item with no
          // picture name is a plain fill.
          Fill(renderer_, box, NameColor(item.picture, item.color));
        } else {
          Fill(renderer_, box, {Byte(item.color.r), Byte(item.color.g), Byte(item.color.b), Byte(item.color.a)});
        }
        break;
      case WidgetKind::Text:
        DrawText(item.text, box, {235, 238, 245, 255});
        break;
      case WidgetKind::Slider: {
        Fill(renderer_, box, {40, 44, 56, 255});
        SDL_FRect filled = box;
        // The bar grows from the left edge; the clamp keeps a fill of 1.5 inside the box.
        filled.w = box.w * std::clamp(item.fill, 0.0f, 1.0f);
        Fill(renderer_, filled, {90, 200, 120, 255});
        break;
      }
      case WidgetKind::Button:
        Outline(renderer_, box, item.interactable ? SDL_Color{220, 220, 240, 200} : SDL_Color{110, 110, 120, 160});
        break;
      case WidgetKind::Toggle: {
        Outline(renderer_, box, {220, 220, 240, 220});
        const float side = std::min(box.w, box.h) - 12;
        // In a 100 x 40 box the side is 28 and the mark sits at 66, 6, which leaves 6 free at the
        // right, top and bottom.
        const SDL_FRect mark{box.x + box.w - side - 6, box.y + (box.h - side) / 2, side, side};
        Fill(renderer_, mark, item.isOn ? SDL_Color{90, 200, 120, 255} : SDL_Color{70, 70, 80, 255});
        break;
      }
      case WidgetKind::InputField:
        Fill(renderer_, box, {250, 250, 252, 255});
        Outline(renderer_, box, item.focused ? SDL_Color{80, 160, 255, 255} : SDL_Color{120, 120, 130, 255});
        DrawText(item.text, box, {20, 20, 28, 255});
        break;
      case WidgetKind::Model:
        Fill(renderer_, box, {30, 60, 70, 255});
        break;
    }
  }
}

}  // namespace bw::web::standin
