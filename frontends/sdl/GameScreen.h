// GameScreen: the game's window and what draws into it: an SDL window (a canvas on the web), its
// renderer, the walk's renderer and the input mapping. It draws a frame only when the walk lists
// something a screen would show (DrawsTheSame), so that an idle game costs next to nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "sdl/SdlInput.h"
#include "sdl/SdlRenderer.h"

namespace bw::sdl {

struct ScreenOptions {
  std::string title = "Brumewick";
  int width = 540, height = 960;  // the window's size in window units
  bool resizable = true;
  bool minimumSize = true;  // the window keeps at least half the logical size; a page's canvas takes any
  bool software = true;  // the software renderer; false for the graphics card's, where there is one
  bool hidden = false;
  bool highDpi = true;  // the window's pixels at the screen's density; false for one pixel a window unit
  bool fitDisplay = false;  // a size larger than the display's usable area is cut down to it
  std::string assetsDir;
  std::string iconPath;  // a PNG for the window's icon; none when empty
};

// The window's smallest size, in window units, when ScreenOptions::minimumSize holds.
inline constexpr int kMinimumWidth = 270, kMinimumHeight = 480;

// A window size cut down to the usable area of a display (where that area is known, above 0),
// and never below the smallest window.
void FitWindowSize(int* width, int* height, int usableWidth, int usableHeight);

class GameScreen {
 public:
  // Starts SDL's video and the window; null with *error set when there is no display to open.
  static std::unique_ptr<GameScreen> Open(const ScreenOptions& options, ILog& log, std::string* error);
  ~GameScreen();
  GameScreen(const GameScreen&) = delete;
  GameScreen& operator=(const GameScreen&) = delete;

  SDL_Window* window() const { return window_; }
  SdlRenderer& renderer() { return *renderer_; }
  // The window's events for the game; true when it was input.
  bool Handle(const SDL_Event& event, Engine& engine);
  // Draws the scene when what it shows changed since the last frame drawn (or `force`); true
  // when it drew. A change too small to show waits until it adds up to one that does.
  bool Draw(Engine& engine, bool force = false);
  // Draws the scene now and writes it as a PNG.
  bool Screenshot(Engine& engine, const std::string& path, std::string* error);
  // The window's size in window units, for remembering it.
  void WindowSize(int* width, int* height) const;
  // Fits the engine's logical screen into the window again, after its height was set. Drawing an
  // engine whose height changed since does it too.
  void LogicalScreenChanged(const Engine& engine) {
    screenHeight_ = engine.ScreenHeight();
    Resized();
  }
  std::uint64_t FramesDrawn() const { return framesDrawn_; }

 private:
  GameScreen(SDL_Window* window, SDL_Renderer* renderer, const std::string& assetsDir, ILog& log);
  void Resized();

  SDL_Window* window_;
  SDL_Renderer* sdlRenderer_;
  std::unique_ptr<SdlRenderer> renderer_;
  SdlInput input_;
  std::vector<DrawItem> items_, drawn_;
  const GameObject* drawnPressed_ = nullptr;
  bool dirty_ = true;
  float screenHeight_ = kDefaultScreenHeight;  // the drawn engine's logical screen
  std::uint64_t framesDrawn_ = 0;
};

}  // namespace bw::sdl
