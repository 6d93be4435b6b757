// Viewport: where the logical screen (540 wide, as tall as the engine it draws says) sits in the
// window's pixels.
// The screen keeps its shape: it is scaled to the largest size that fits and centred, the rest
// left as a border. Text and pictures are rasterised at the scaled size, so a high-DPI window
// stays sharp.
#pragma once

#include <algorithm>

#include "engine/RectTransform.h"

namespace bw::sdl {

struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;  // top-left corner and size, in pixels
};

struct Viewport {
  int pixelWidth = static_cast<int>(kScreenWidth), pixelHeight = static_cast<int>(kDefaultScreenHeight);
  float screenHeight = kDefaultScreenHeight;  // the logical screen's
  float scale = 1, offsetX = 0, offsetY = 0;

  // `screenHeight` is the drawn engine's (Engine::ScreenHeight), already in its range.
  static Viewport Fit(int pixelWidth, int pixelHeight, float screenHeight) {
    Viewport v;
    v.screenHeight = screenHeight;
    v.pixelWidth = std::max(1, pixelWidth);
    v.pixelHeight = std::max(1, pixelHeight);
    v.scale = std::min(static_cast<float>(v.pixelWidth) / kScreenWidth, static_cast<float>(v.pixelHeight) / screenHeight);
    v.offsetX = (static_cast<float>(v.pixelWidth) - kScreenWidth * v.scale) / 2;
    v.offsetY = (static_cast<float>(v.pixelHeight) - screenHeight * v.scale) / 2;
    return v;
  }

  PixelRect ToPixels(const Rect& r) const {
    return {offsetX + r.left() * scale, offsetY + r.top() * scale, r.width * scale, r.height * scale};
  }
  float PixelX(float logicalX) const { return offsetX + logicalX * scale; }
  float PixelY(float logicalY) const { return offsetY + logicalY * scale; }
  float LogicalX(float pixelX) const { return (pixelX - offsetX) / scale; }
  float LogicalY(float pixelY) const { return (pixelY - offsetY) / scale; }
};

}  // namespace bw::sdl
