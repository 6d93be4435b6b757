// The window, its renderer and the redraw test.
#include "sdl/GameScreen.h"

#include <SDL_image.h>

#include <algorithm>
#include <string_view>

#include "sdl/ScreenChange.h"

namespace bw::sdl {

// Opens the game's window and renderer, fits the logical screen into it, hands events to the input
// mapping and redraws when the picture would differ. Open either returns a complete GameScreen,
// which then owns the SDL handles, or undoes what it had started. Resized brings output size,
// logical height and pointer scale together and marks the frame dirty. Draw and Screenshot collect
// the scene into items_, paint it and swap it into drawn_, the list the next Draw compares with.
void FitWindowSize(int* width, int* height, int usableWidth, int usableHeight) {
  // The two sides are cut separately, so the proportions may change: 540 by 960 on a usable 1920
  // by 700 becomes 540 by 700. The minimum wins over a tiny display: a usable height of 400 still
  // gives 480.
  if (usableWidth > 0) *width = std::min(*width, std::max(usableWidth, kMinimumWidth));
  if (usableHeight > 0) *height = std::min(*height, std::max(usableHeight, kMinimumHeight));
  *width = std::max(*width, kMinimumWidth);
  *height = std::max(*height, kMinimumHeight);
}

std::unique_ptr<GameScreen> GameScreen::Open(const ScreenOptions& options, ILog& log, std::string* error) {
#if defined(__linux__) && !defined(__ANDROID__)
  // A desktop without a display server: said before SDL tries its drivers one by one, each
  // complaining on its own line.
  auto set = [](const char* name) {
    // A variable that is set but empty counts as not set.
    const char* v = SDL_getenv(name);
    return v != nullptr && *v != '\0';
  };
  if (!set("SDL_VIDEODRIVER") && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
    if (error) *error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return nullptr;
  }
#endif
  // SDL counts these starts, so each failure below this one gives its start back with
  // SDL_QuitSubSystem; a window that opens leaves that to the destructor.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  // With no display SDL falls back to a driver that draws nowhere; only a run that asked for one
  // by name (the tests' "dummy") may play there.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  const std::string_view name = driver ? driver : "";
  if ((name == "offscreen" || name == "dummy" || name == "evdev") && (asked == nullptr || *asked == '\0')) {
    if (error) *error = "no display: SDL found only its \"" + std::string(name) + "\" driver";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // SDL reads this hint when a texture is created, so it has to be set before any is made; "1"
  // asks for linear filtering.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // The software renderer writes the window's own framebuffer: no GL library is loaded for it,
  // which keeps the program small in memory.
  if (options.software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  Uint32 flags = options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  int width = options.width, height = options.height;
  SDL_Rect usable{};
  // When SDL cannot tell the usable area, the size asked for stands.
  if (options.fitDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0) FitWindowSize(&width, &height, usable.w, usable.h);
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, flags);
  if (!window) {
    if (error) *error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_Renderer* renderer = nullptr;
  // Without a working accelerated renderer the software one takes over, so a missing graphics
  // driver does not stop the game.
  if (!options.software) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    if (error) *error = SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // An icon that cannot be loaded is passed over. SDL keeps its own copy, so the surface can be
  // freed at once.
  if (!options.iconPath.empty())
    if (SDL_Surface* icon = IMG_Load(options.iconPath.c_str())) {
      SDL_SetWindowIcon(window, icon);
      SDL_FreeSurface(icon);
    }
  if (options.minimumSize) SDL_SetWindowMinimumSize(window, kMinimumWidth, kMinimumHeight);
  // The constructor is private, out of std::make_unique's reach, hence the plain new.
  return std::unique_ptr<GameScreen>(new GameScreen(window, renderer, options.assetsDir, log));
}

GameScreen::GameScreen(SDL_Window* window, SDL_Renderer* renderer, const std::string& assetsDir, ILog& log)
    : window_(window), sdlRenderer_(renderer), renderer_(std::make_unique<SdlRenderer>(renderer, AssetFolder(assetsDir), log)) {
  Resized();
  // The callback holds the window handle and not the screen. The new size comes back as a window
  // event, which leads Handle to Resized.
  input_.onFullScreen = [window] {
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  };
}

GameScreen::~GameScreen() {
  renderer_.reset();  // its textures belong to the SDL renderer
  SDL_DestroyRenderer(sdlRenderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The renderer works in pixels, the mouse in window units, and on a dense display they differ:
// 1080 pixels across a window 540 wide give a scale of 2. A width of 0 falls back to 1.
void GameScreen::Resized() {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(sdlRenderer_, &pw, &ph);
  SDL_GetWindowSize(window_, &ww, &wh);
  renderer_->SetOutputSize(pw, ph, screenHeight_);
  input_.SetScale(renderer_->viewport(), ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f);
  dirty_ = true;
}

void GameScreen::WindowSize(int* width, int* height) const { SDL_GetWindowSize(window_, width, height); }

bool GameScreen::Handle(const SDL_Event& event, Engine& engine) {
  if (event.type == SDL_WINDOWEVENT) {
    if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED) Resized();
    if (event.window.event == SDL_WINDOWEVENT_EXPOSED) dirty_ = true;
    return input_.Handle(event, engine);  // the mouse leaving the window
  }
  // The textures may have lost their contents, so both caches are emptied and the dirty mark makes
  // the next Draw paint even an unchanged scene.
  if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
    renderer_->pictures().Clear();
    renderer_->texts().Clear();
    dirty_ = true;
    return false;
  }
  return input_.Handle(event, engine);
}

bool GameScreen::Draw(Engine& engine, bool force) {
  // This comes before the comparison because it marks the frame dirty: a new logical height moves
  // everything even when the list is the same.
  if (engine.ScreenHeight() != screenHeight_) LogicalScreenChanged(engine);
  CollectDrawList(engine.SceneRoot(), items_);
  const GameObject* pressed = engine.input().IsPressed() ? engine.input().PressedObject() : nullptr;
  // A skipped frame leaves drawn_ alone, so the comparison is with what is on the screen and not
  // with the last list collected.
  if (!force && !dirty_ && pressed == drawnPressed_ && DrawsTheSame(drawn_, items_)) return false;
  renderer_->Draw(items_, pressed);
  drawnPressed_ = pressed;
  renderer_->Present();
  std::swap(items_, drawn_);
  dirty_ = false;
  ++framesDrawn_;
  return true;
}

bool GameScreen::Screenshot(Engine& engine, const std::string& path, std::string* error) {
  if (engine.ScreenHeight() != screenHeight_) LogicalScreenChanged(engine);
  CollectDrawList(engine.SceneRoot(), items_);
  renderer_->Draw(items_, nullptr);
  // The picture is read before Present, after which SDL no longer vouches for the back buffer's
  // contents.
  const bool ok = renderer_->SavePng(path, error);
  renderer_->Present();
  std::swap(items_, drawn_);
  dirty_ = false;
  return ok;
}

}  // namespace bw::sdl
