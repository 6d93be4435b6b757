// The game in a browser page: the browser's services, the scenes started through app::Boot, the
// desktop's screen (sdl::GameScreen) on the page's canvas, and a frame loop driven by the page's
// animation frames that draws only when the picture changed.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <string>

#include "ads/SimulatedAdNetwork.h"
#include "app/Boot.h"
#include "engine/Engine.h"
#include "platform/web/BrowserData.h"
#include "platform/web/ConsoleLog.h"
#include "platform/web/WebNotificationScheduler.h"
#include "persistence/SavesGame.h"
#include "platform/web/WebServices.h"
#include "reminders/DesktopNotificationScheduler.h"
#include "planner/PlannerUi.h"
#include "sdl/GameScreen.h"
#include "sdl/SdlClipboard.h"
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
  std::unique_ptr<sdl::GameScreen> screen;  // declared before the engine, so it outlives it
  std::unique_ptr<Engine> engine;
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

bool DrawsInSoftware(const sdl::GameScreen& screen) {
  SDL_RendererInfo info{};
  SDL_Renderer* renderer = SDL_GetRenderer(screen.window());
  return !renderer || SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The page's style sizes the canvas to the screen; the resizable window follows it, and the
// logical screen is fitted into it with borders where the shapes differ. It draws through WebGL
// at the screen's own pixels. SDL's software renderer can only fill a canvas of one pixel a
// window unit, so where the browser has no WebGL the canvas is drawn at that size and the
// browser scales it up.
std::unique_ptr<sdl::GameScreen> OpenScreen(ILog& log, std::string* why) {
  sdl::ScreenOptions options;
  options.assetsDir = platform::kWebAssetsDir;
  options.iconPath = "";  // the page's icons are in its manifest
  options.minimumSize = false;
  options.software = false;
  std::unique_ptr<sdl::GameScreen> screen = sdl::GameScreen::Open(options, log, why);
  if (!screen || !DrawsInSoftware(*screen)) return screen;
  log.Info("this browser has no WebGL; the game is drawn in software at the page's resolution");
  screen.reset();
  options.software = true;
  options.highDpi = false;
  return sdl::GameScreen::Open(options, log, why);
}

void Loop() {
  WebGame& g = *game;
  const double nowMs = emscripten_get_now();
  const double elapsed = nowMs - g.lastMs;
  g.lastMs = nowMs;

  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) ++g.counts.presses;
    g.screen->Handle(event, *g.engine);
  }

  g.engine->Frame(static_cast<TimeUnits>(elapsed * static_cast<double>(kUnitsPerSecond) / 1000.0));
  ++g.counts.frames;
  // Typed text reaches the game only while a field has the focus, as on the desktop.
  const bool typing = g.engine->input().Focused() != nullptr;
  if (typing && !SDL_IsTextInputActive()) SDL_StartTextInput();
  if (!typing && SDL_IsTextInputActive()) SDL_StopTextInput();

  const double drawStart = emscripten_get_now();
  if (!g.screen->Draw(*g.engine)) return;
  g.counts.drawMs += emscripten_get_now() - drawStart;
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
    bw_page_message("anotherTab");  // "Brumewick is open in another tab. ...", in the browser's language
    return 0;
  }

  game = std::make_unique<WebGame>();
  WebGame& g = *game;
  g.log = log;
  std::string why;
  g.screen = OpenScreen(*log, &why);
  if (!g.screen) {
    log->Error("no canvas to draw in: " + why);
    bw_page_message("noCanvas");  // "This browser cannot show the game."
    game.reset();
    return 1;
  }
  bw_page_mark("brumewick-window");

  Services services = platform::WebServices(platform::WebSeed(), log);
  // A save that is there but cannot be read is not a broken one: the game does not start on it,
  // so nothing resets the progress or writes over it.
  if (const std::optional<std::string> problem = SavesGame::ReadProblem(*services.storage)) {
    log->Error("the save file could not be read (" + *problem + "); nothing was started on it");
    bw_page_message("Brumewick cannot read its saved game, so it has not started: it leaves the save as it is. "
                    "Reload to try again.");
    game.reset();
    return 1;
  }
  services.ads = std::make_shared<SimulatedAdNetwork>(log);
  services.notifications = Reminders(services.storage, log);
  services.clipboard = std::make_shared<sdl::SdlClipboard>();
  g.engine = std::make_unique<Engine>(std::move(services));
  app::Boot(*g.engine, planner::WithPlanner());
  bw_page_mark("brumewick-booted");

  g.lastMs = emscripten_get_now();
  emscripten_set_main_loop(Loop, 0, 0);
  return 0;
}
