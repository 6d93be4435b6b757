// SdlRenderer: draws the engine's drawing walk into an SDL renderer: the surfaces it paints
// itself, the SVG pictures, texts, bars, switches, input fields and the 3D model. It holds no game
// rule: what it draws, and where, is what the walk lists.
#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include <SDL.h>

#include "engine/DrawList.h"
#include "sdl/AssetFolder.h"
#include "sdl/ModelPainter.h"
#include "sdl/Painter.h"
#include "sdl/PictureCache.h"
#include "sdl/TextCache.h"
#include "sdl/Viewport.h"

namespace bw {
class ILog;
class GameObject;
}  // namespace bw

namespace bw::sdl {

class SdlRenderer {
 public:
  SdlRenderer(SDL_Renderer* renderer, AssetFolder assets, ILog& log);

  // The output's size in pixels and the logical screen's height; the screen is fitted into it.
  void SetOutputSize(int pixelWidth, int pixelHeight, float screenHeight);
  const Viewport& viewport() const { return viewport_; }
  // Draws one frame of `items`; `pressed` is the object the pointer holds, drawn pressed.
  void Draw(const std::vector<DrawItem>& items, const GameObject* pressed);
  // Shows what Draw drew.
  void Present();
  // The frame drawn and not yet presented, as a PNG file.
  bool SavePng(const std::string& path, std::string* error) const;

  PictureCache& pictures() { return pictures_; }
  TextCache& texts() { return texts_; }

  // The smallest type size, in logical pixels, that the game's layouts give a text at any window
  // size (12: 8.7 CSS px on the narrowest phone, 390 wide). The layout test holds every text of
  // every scene to it; below it the renderer still shrinks a text rather than let it run out of
  // its box, down to about 8.5.
  static constexpr float kReadableTextSize = 12;
  // A text item laid out as it is drawn in `box` (pixels): its lines and where each line's top
  // left corner goes, `padding` taken off the box's left and right.
  struct TextPlacement {
    const TextBlock* block = nullptr;
    std::vector<SDL_FPoint> corners;
  };
  TextPlacement PlaceText(const DrawItem& d, PixelRect box, float padding);

 private:
  void DrawImage(const DrawItem& d, const PixelRect& r, bool dim, bool pressed);
  void DrawPicture(const std::string& name, const PixelRect& r, SDL_Color tint);
  // Returns the right edge of its last line, in pixels (the box's left edge when nothing shows).
  float DrawText(const DrawItem& d, PixelRect r, SDL_Color colour, float padding);
  void DrawSlider(const DrawItem& d, const PixelRect& r, bool dim);
  void DrawToggle(const DrawItem& d, const PixelRect& r);
  void DrawField(const DrawItem& d, const PixelRect& r);
  void DrawGraph(const DrawItem& d, const PixelRect& r);

  SDL_Renderer* renderer_;
  AssetFolder assets_;
  Viewport viewport_;
  Painter painter_;
  PictureCache pictures_;
  TextCache texts_;
  ModelPainter models_;
  std::unordered_set<const GameObject*> greyed_, captioned_;
  int framesSinceSweep_ = 0;
};

}  // namespace bw::sdl
