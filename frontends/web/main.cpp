// The game in a browser page: the browser's services, the scenes started through app::Boot, and
// a frame loop driven by the page's animation frames that draws only when the picture changed.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ads/SimulatedAdNetwork.h"
#include "app/Boot.h"
#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "platform/web/BrowserData.h"
#include "platform/web/ConsoleLog.h"
#include "platform/web/WebNotificationScheduler.h"
#include "platform/web/WebServices.h"
#include "reminders/DesktopNotificationScheduler.h"
#include "standin/StandInInput.h"
#include "standin/StandInRenderer.h"
#include "web/DrawSignature.h"
#include "web/GameState.h"

namespace {

using namespace bw;

// clang-format off
EM_JS(void, bw_page_message, (const char* text), { Module.brumewickPage.message(UTF8ToString(text)); });
EM_JS(void, bw_page_first_frame, (), { Module.brumewickPage.firstFrame(); });
EM_JS(void, bw_page_mark, (const char* name), { performance.mark(UTF8ToString(name)); });
// clang-format on

struct WebGame {
  std::shared_ptr<ILog> log;
  std::unique_ptr<Engine> engine;
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<web::standin::StandInRenderer> renderer;
  web::standin::StandInInput input;
  std::vector<DrawItem> items;
  std::uint64_t drawn = 0;  // the signature of the picture on screen
  bool mustDraw = true;
  double lastMs = 0;
  web::FrameCounts counts;
};

std::unique_ptr<WebGame> game;

// The reminders are kept in the data folder as on the desktop, and handed to the service worker.
std::shared_ptr<INotificationScheduler> Reminders(const std::shared_ptr<IStorage>& storage, const std::shared_ptr<ILog>& log) {
  auto* kept = new DesktopNotificationScheduler(*storage, *log);
  std::shared_ptr<INotificationScheduler> owned(kept, [storage, log](INotificationScheduler* p) { delete p; });
  return std::make_shared<platform::WebNotificationScheduler>(std::move(owned));
}

void Loop() {
  WebGame& g = *game;
  const double nowMs = emscripten_get_now();
  const double elapsed = nowMs - g.lastMs;
  g.lastMs = nowMs;

  SDL_Event event;
  while (SDL_PollEvent(&event))
    if (g.input.Handle(event, g.engine->input())) g.mustDraw = true;

  g.engine->Frame(static_cast<TimeUnits>(elapsed * static_cast<double>(kUnitsPerSecond) / 1000.0));
  ++g.counts.frames;

  CollectDrawList(g.engine->SceneRoot(), g.items);
  const std::uint64_t signature = web::DrawSignature(g.items);
  if (!g.mustDraw && signature == g.drawn) return;
  g.renderer->Draw(g.items);
  SDL_RenderPresent(g.sdl);
  g.drawn = signature;
  g.mustDraw = false;
  if (g.counts.draws++ == 0) bw_page_first_frame();
}

}  // namespace

// The state the page's tests read (Module.brumewickState()): JSON, valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* brumewick_state() {
  static std::string text;
  text = game ? web::GameStateJson(*game->engine, game->counts) : std::string("{\"scene\":\"\"}");
  return text.c_str();
}

int main() {
  bw_page_mark("brumewick-main");
  auto log = std::make_shared<platform::ConsoleLog>();
  if (platform::BrowserData::TabLock() == platform::BrowserData::Lock::InUse) {
    // Two tabs on one site are two copies on one data folder: this one reads and writes nothing.
    log->Info("the game is open in another tab; this tab stays out of its data");
    bw_page_message("Brumewick is open in another tab. Close this one, or close the other and reload.");
    return 0;
  }

  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    log->Error(std::string("SDL could not start: ") + SDL_GetError());
    bw_page_message("This browser cannot show the game.");
    return 1;
  }
  game = std::make_unique<WebGame>();
  WebGame& g = *game;
  g.log = log;
  // The page's style sizes the canvas to the screen; a resizable window follows it.
  g.window = SDL_CreateWindow("Brumewick", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 270, 480,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  // WebGL where the browser has it, else the canvas's own drawing.
  if (g.window) g.sdl = SDL_CreateRenderer(g.window, -1, SDL_RENDERER_ACCELERATED);
  if (g.window && !g.sdl) g.sdl = SDL_CreateRenderer(g.window, -1, SDL_RENDERER_SOFTWARE);
  if (!g.sdl) {
    log->Error(std::string("no window to draw in: ") + SDL_GetError());
    bw_page_message("This browser cannot show the game.");
    return 1;
  }
  SDL_RenderSetLogicalSize(g.sdl, 540, 960);

  Services services = platform::WebServices(platform::WebSeed(), log);
  services.ads = std::make_shared<SimulatedAdNetwork>(log);
  services.notifications = Reminders(services.storage, log);
  const std::string font = services.storage->AssetPath("fonts/DejaVuSans.ttf");
  g.renderer = std::make_unique<web::standin::StandInRenderer>(g.sdl, services.storage->AssetsDir(), font, *log);
  g.engine = std::make_unique<Engine>(std::move(services));
  bw_page_mark("brumewick-window");
  app::Boot(*g.engine);
  bw_page_mark("brumewick-booted");

  g.lastMs = emscripten_get_now();
  emscripten_set_main_loop(Loop, 0, 0);
  return 0;
}
