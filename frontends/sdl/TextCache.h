// TextCache: texts laid out to fit their rectangles and kept as textures. A text takes the size its
// rectangle's height gives, breaks at blanks into more lines where the height holds them, and
// shrinks until it fits, so that a label never runs out of its box in either language.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "sdl/AssetFolder.h"

namespace bw {
class ILog;
}

namespace bw::sdl {

struct TextLine {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
};

struct TextBlock {
  std::vector<TextLine> lines;
  int lineSkip = 0;
  int fontSize = 0;
};

class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, const AssetFolder& assets, ILog& log);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  bool HasFont() const { return fontFound_; }
  // `text` laid out in a box of width × height pixels; the largest size is `maxSize` pixels.
  const TextBlock& Get(const std::string& text, int width, int height, int maxSize, int minSize, bool bold);
  // The lines `text` breaks into at `size` pixels in `width` pixels.
  std::vector<std::string> Wrap(const std::string& text, int width, int size, bool bold);
  int Measure(const std::string& text, int size, bool bold);
  void Sweep();
  void Clear();
  // The time spent laying out and rendering texts so far, in milliseconds, and how many.
  double LayoutMs() const { return layoutMs_; }
  std::uint64_t LaidOut() const { return laidOut_; }

 private:
  struct Entry {
    TextBlock block;
    bool used = true;
  };
  TTF_Font* Font(int size, bool bold);
  TextBlock Layout(const std::string& text, int width, int height, int maxSize, int minSize, bool bold);

  SDL_Renderer* renderer_;
  const AssetFolder& assets_;
  ILog& log_;
  bool fontFound_ = true;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::unordered_map<std::string, Entry> blocks_;
  double layoutMs_ = 0;
  std::uint64_t laidOut_ = 0;
};

}  // namespace bw::sdl
