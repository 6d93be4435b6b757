// Text layout and text textures.
#include "sdl/TextCache.h"

#include <algorithm>
#include <sstream>

#include "engine/services/Log.h"

namespace bw::sdl {

// Turns texts into white line textures sized to a pixel box and keeps them for reuse between
// frames. Get returns a kept block or has Layout make one, which settles on a size and line breaks
// through Wrap and Measure and then renders each line; all of them draw on one table of opened
// fonts. Sweep frees the blocks not asked for since the previous sweep, Clear frees them all. A
// returned block holds until either of them removes it.
TextCache::TextCache(SDL_Renderer* renderer, const AssetFolder& assets, ILog& log)
    : renderer_(renderer), assets_(assets), log_(log) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    log_.Error(std::string("the font library could not start (") + TTF_GetError() + "); texts are not drawn");
    fontFound_ = false;
  }
}

TextCache::~TextCache() {
  // The renderer must still exist here, since SDL_DestroyRenderer frees its own textures.
  Clear();
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
}

void TextCache::Clear() {
  for (auto& [key, entry] : blocks_)
    for (TextLine& l : entry.block.lines)
      if (l.texture) SDL_DestroyTexture(l.texture);
  blocks_.clear();
}

TTF_Font* TextCache::Font(int size, bool bold) {
  if (!fontFound_) return nullptr;
  const auto key = std::make_pair(size, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* font = nullptr;
  // The 1 hands the stream to SDL_ttf, which closes it even when opening fails.
  if (SDL_RWops* rw = assets_.OpenFont(bold)) font = TTF_OpenFontRW(rw, 1, size);
  if (!font) {
    // One failure at any size turns texts off for good, so the error is logged once and not every
    // frame.
    fontFound_ = false;
    log_.Error("no font found (DejaVu Sans, from the package fonts-dejavu-core); texts are not drawn");
  }
  fonts_.emplace(key, font);
  return font;
}

int TextCache::Measure(const std::string& text, int size, bool bold) {
  TTF_Font* font = Font(size, bold);
  int w = 0, h = 0;
  if (font && !text.empty()) TTF_SizeUTF8(font, text.c_str(), &w, &h);
  return w;
}

std::vector<std::string> TextCache::Wrap(const std::string& text, int width, int size, bool bold) {
  std::vector<std::string> lines;
  std::istringstream paragraphs(text);
  std::string paragraph;
  while (std::getline(paragraphs, paragraph)) {
    std::istringstream words(paragraph);
    std::string word, line;
    bool any = false;
    while (words >> word) {
      any = true;
      const std::string longer = line.empty() ? word : line + ' ' + word;
      // A word wider than the box still gets a line of its own; Layout sees the excess width and
      // shrinks the type.
      if (!line.empty() && Measure(longer, size, bold) > width) {
        lines.push_back(line);
        line = word;
      } else {
        line = longer;
      }
    }
    // A blank paragraph keeps its place as an empty line.
    if (any) lines.push_back(line);
    else lines.emplace_back();
  }
  if (lines.empty()) lines.emplace_back();
  return lines;
}

TextBlock TextCache::Layout(const std::string& text, int width, int height, int maxSize, int minSize, bool bold) {
  TextBlock block;
  int size = std::max(minSize, maxSize);
  std::vector<std::string> lines;
  // One line a little smaller reads better than a broken one: a single-line text that needs no
  // more than a quarter off its size keeps its line.
  if (text.find('\n') == std::string::npos) {
    const int widest = Measure(text, size, bold);
    if (widest > width && widest > 0) {
      // At size 20, a text 120 wide in a box of 100 gives 16, above the limit of 15. Widths don't
      // scale exactly with size, so the result is measured again.
      const int oneLine = size * width / widest;
      if (oneLine >= size * 3 / 4 && oneLine >= minSize && Measure(text, oneLine, bold) <= width) size = oneLine;
    }
  }
  // Every line, at its full line height, inside the box.
  for (;; size = std::max(minSize, size * 9 / 10)) {
    TTF_Font* font = Font(size, bold);
    if (!font) return block;
    lines = Wrap(text, width, size, bold);
    const int skip = TTF_FontLineSkip(font);
    int widest = 0;
    for (const std::string& l : lines) widest = std::max(widest, Measure(l, size, bold));
    const bool fits = static_cast<int>(lines.size()) * skip <= height && widest <= width;
    // At minSize the layout is accepted even if it overflows, which also ends the loop.
    if (fits || size <= minSize) {
      block.lineSkip = skip;
      break;
    }
  }
  // A text broken into lines that would stand on one line at nearly the same size (a button's
  // caption) keeps its one line.
  if (lines.size() > 1 && text.find('\n') == std::string::npos) {
    // For example, a 140 wide text at size 20 in a box of 100 would need 14 and is refused above,
    // but once the loop has shrunk it to 16 the limit is 13 and 14 passes.
    const int widest = Measure(text, size, bold);
    int oneLine = widest > width ? size * width / widest : size;
    while (oneLine > minSize && Measure(text, oneLine, bold) > width) --oneLine;
    TTF_Font* font = Font(oneLine, bold);
    if (font && oneLine >= size * 17 / 20 && oneLine >= minSize && Measure(text, oneLine, bold) <= width &&
        TTF_FontLineSkip(font) <= height) {
      size = oneLine;
      lines = {text};
      block.lineSkip = TTF_FontLineSkip(font);
    }
  }
  block.fontSize = size;
  TTF_Font* font = Font(size, bold);
  for (const std::string& l : lines) {
    TextLine line;
    if (!l.empty()) {
      // White takes on whatever colour modulation the texture is drawn with, so the key needs no
      // colour.
      if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, l.c_str(), SDL_Color{255, 255, 255, 255})) {
        line.texture = SDL_CreateTextureFromSurface(renderer_, s);
        line.width = s->w;
        line.height = s->h;
        SDL_FreeSurface(s);
        if (line.texture) SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
      }
    }
    block.lines.push_back(line);
  }
  return block;
}

const TextBlock& TextCache::Get(const std::string& text, int width, int height, int maxSize, int minSize, bool bold) {
  std::string key = text;
  key += '\x1f' + std::to_string(width) + 'x' + std::to_string(height) + ':' + std::to_string(maxSize) +
         (bold ? "b" : "r");
  if (auto it = blocks_.find(key); it != blocks_.end()) {
    it->second.used = true;
    return it->second.block;
  }
  const Uint64 started = SDL_GetPerformanceCounter();
  Entry entry{Layout(text, width, height, maxSize, minSize, bold), true};
  layoutMs_ += 1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - started) /
               static_cast<double>(SDL_GetPerformanceFrequency());
  ++laidOut_;
  return blocks_.emplace(std::move(key), std::move(entry)).first->second.block;
}

// Each sweep clears the marks that Get sets again.
void TextCache::Sweep() {
  for (auto it = blocks_.begin(); it != blocks_.end();) {
    if (!it->second.used) {
      for (TextLine& l : it->second.block.lines)
        if (l.texture) SDL_DestroyTexture(l.texture);
      it = blocks_.erase(it);
    } else {
      it->second.used = false;
      ++it;
    }
  }
}

}  // namespace bw::sdl
