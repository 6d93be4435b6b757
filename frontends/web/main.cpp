// The game in a browser page: the browser's services, the scenes started through app::Boot, the
// desktop's screen (sdl::GameScreen) on the page's canvas, and a frame loop that draws only when
// the picture changed and rests while nothing does (web::FramePacer).
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <memory>
#include <string>

#include "ads/SimulatedAdNetwork.h"
#include "app/Boot.h"
#include "app/Navigation.h"
#include "base/StoredKeys.h"
#include "engine/Engine.h"
#include "persistence/SavesGame.h"
#include "planner/ForecastWorker.h"
#include "planner/PlannerUi.h"
#include "platform/web/BrowserData.h"
#include "platform/web/ConsoleLog.h"
#include "platform/web/WebNotificationScheduler.h"
#include "platform/web/WebServices.h"
#include "reminders/DesktopNotificationScheduler.h"
#include "sdl/GameScreen.h"
#include "sdl/SdlClipboard.h"
#include "web/FramePacer.h"
#include "web/GameState.h"

namespace {

using namespace bw;

// clang-format off
EM_JS(void, bw_page_message, (const char* text), { Module.brumewickPage.message(UTF8ToString(text)); });
EM_JS(void, bw_page_first_frame, (), { Module.brumewickPage.firstFrame(); });
EM_JS(void, bw_page_mark, (const char* name), { performance.mark(UTF8ToString(name)); });
// The page's shape for the logical screen, as height over width (Page.js: a phone's upright shape
// even when it is held sideways at the start).
EM_JS(double, bw_page_shape, (), { return Module.brumewickPage.shape(); });
// The page's side of the loop: a wake at the next animation frame, or after the milliseconds
// the last wake asked to rest; input and a change of size wake it at once; a hidden tab does not
// wake at all until it shows again.
EM_JS(void, bw_loop_start, (), {
  var timer = 0, frame = 0;
  var slices = new MessageChannel();
  slices.port1.onmessage = function() { _brumewick_slice(); };
  function run() {
    timer = 0;
    frame = 0;
    var rest = _brumewick_frame();
    if (document.hidden) return;
    if (rest > 0) timer = setTimeout(run, rest);
    else frame = requestAnimationFrame(run);
    // A forecast waiting for slices gets one in a task of its own, right after the frame's.
    if (_brumewick_slices_waiting()) slices.port2.postMessage(0);
  }
  function wake() {
    if (frame || document.hidden) return;
    if (timer) clearTimeout(timer);
    timer = 0;
    frame = requestAnimationFrame(run);
  }
  ["pointerdown", "pointermove", "pointerup", "pointercancel", "mousedown", "mousemove", "mouseup", "touchstart",
   "touchmove", "touchend", "touchcancel", "wheel", "keydown", "keyup", "input", "paste", "compositionend", "resize",
   "focus", "blur", "popstate"].forEach(function(type) { window.addEventListener(type, wake, {capture : true, passive : true}); });
  document.addEventListener("visibilitychange", function() {
    if (!document.hidden) return wake();
    if (timer) clearTimeout(timer);
    timer = 0;
  });
  frame = requestAnimationFrame(run);
});
// clang-format on

struct WebGame {
  std::shared_ptr<ILog> log;
  std::unique_ptr<sdl::GameScreen> screen;  // declared before the engine, so it outlives it
  std::unique_ptr<Engine> engine;
  web::FramePacer pacer;
  TimeUnits ahead = 0;  // game time the page's tests asked to run ahead of the clock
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

// The input that came since the last wake, to the game.
void HandEvents(WebGame& g) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) ++g.counts.presses;
    g.screen->Handle(event, *g.engine);
  }
}

// The picture, when it changed. True when something was drawn or the pointer is held.
bool Look(WebGame& g) {
  // Typed text reaches the game only while a field has the focus, as on the desktop.
  const bool typing = g.engine->input().Focused() != nullptr;
  if (typing && !SDL_IsTextInputActive()) SDL_StartTextInput();
  if (!typing && SDL_IsTextInputActive()) SDL_StopTextInput();

  const double drawStart = emscripten_get_now();
  const bool drew = g.screen->Draw(*g.engine);
  const double drawEnd = emscripten_get_now();
  g.counts.lookMs += drawEnd - drawStart;
  if (drew) {
    g.counts.drawMs += drawEnd - drawStart;
    if (g.counts.draws++ == 0) bw_page_first_frame();
  }
  return drew || g.engine->input().IsPressed();
}

// Game time run ahead for a test, in frames of 1/60 s, for at most this long a wake.
constexpr double kAheadBudgetMs = 8;

}  // namespace

// One wake of the loop: the frames the game's time owes, drawn once. Returns how long the loop may
// rest before the next wake (0: the next animation frame).
extern "C" EMSCRIPTEN_KEEPALIVE double brumewick_frame() {
  if (!game) return 0;
  WebGame& g = *game;
  const double start = emscripten_get_now();
  const web::FrameCounts before = g.counts;
  const planner::ForecastWorker::SliceStats slicesBefore = planner::ForecastWorker::SliceStatsHere();
  sdl::PictureCache& pictures = g.screen->renderer().pictures();
  sdl::TextCache& texts = g.screen->renderer().texts();
  const double pictureMsBefore = pictures.RasterMs(), textMsBefore = texts.LayoutMs();
  const std::uint64_t picturesBefore = pictures.Rasterised(), textsBefore = texts.LaidOut();
  ++g.counts.wakes;
  const web::FramePacer::Due due = g.pacer.Wake(start);
  // Time run ahead waits for every forecast it asks for, so that an hour of it has the forecasts
  // an hour of play has.
  if (g.ahead > 0) {
    while (g.ahead > 0 && !planner::ForecastWorker::SlicesWaitingHere() && emscripten_get_now() - start < kAheadBudgetMs) {
      HandEvents(g);
      g.engine->Frame(kFixedFrame);
      ++g.counts.frames;
      g.ahead -= kFixedFrame;
    }
  }
  bool changed = false;
  if (due.frames > 0) {
    // The input that came since the last wake goes to the first frame, as on the desktop; the
    // picture is looked at once, after the last.
    HandEvents(g);
    const double framesStart = emscripten_get_now();
    for (int k = 0; k < due.frames; ++k) g.engine->Frame(due.duration);
    g.counts.frames += static_cast<std::uint64_t>(due.frames);
    g.counts.frameMs += emscripten_get_now() - framesStart;
    changed = Look(g);
  }
  // A forecast in slices and time run ahead need every wake the page gives.
  const bool busy = changed || g.ahead > 0 || planner::ForecastWorker::SlicesWaitingHere();
  const double rest = g.pacer.Ran(due, busy);
  const planner::ForecastWorker::SliceStats slices = planner::ForecastWorker::SliceStatsHere();
  const double took = emscripten_get_now() - start;
  g.counts.wakeMs += took;
  g.counts.mostPicturesInAWake = std::max(g.counts.mostPicturesInAWake, pictures.Rasterised() - picturesBefore);
  g.counts.longestPicturesMs = std::max(g.counts.longestPicturesMs, pictures.RasterMs() - pictureMsBefore);
  if (took > g.counts.longestWake.ms) {
    g.counts.longestWake = {took,
                            due.frames,
                            slices.totalMs - slicesBefore.totalMs,
                            g.counts.frameMs - before.frameMs,
                            g.counts.lookMs - before.lookMs,
                            pictures.RasterMs() - pictureMsBefore,
                            texts.LayoutMs() - textMsBefore,
                            pictures.Rasterised() - picturesBefore,
                            texts.LaidOut() - textsBefore};
  }
  if (rest > 0) ++g.counts.restingWakes;
  return rest;
}

// A slice of the forecast in progress, in a task of its own between two wakes.
extern "C" EMSCRIPTEN_KEEPALIVE void brumewick_slice() {
  if (!game) return;
  planner::ForecastWorker::RunSlicesHere();
  const planner::ForecastWorker::SliceStats slices = planner::ForecastWorker::SliceStatsHere();
  game->counts.slices = slices.slices;
  game->counts.forecasts = slices.forecasts;
  game->counts.longestSliceMs = slices.longestMs;
  game->counts.sliceMs = slices.totalMs;
  game->counts.longestStartSliceMs = slices.longestStartMs;
  game->counts.longestEndSliceMs = slices.longestEndMs;
}

extern "C" EMSCRIPTEN_KEEPALIVE int brumewick_slices_waiting() { return planner::ForecastWorker::SlicesWaitingHere() ? 1 : 0; }

// The page's tests: the longest wake, and the most pictures in one, counted from now on.
extern "C" EMSCRIPTEN_KEEPALIVE void brumewick_forget_longest_wake() {
  if (!game) return;
  game->counts.longestWake = {};
  game->counts.mostPicturesInAWake = 0;
  game->counts.longestPicturesMs = 0;
}

// The page's tests: run the game this many seconds ahead of the clock, a little in every wake.
extern "C" EMSCRIPTEN_KEEPALIVE void brumewick_run_ahead(double seconds) {
  if (game && seconds > 0) game->ahead += SecondsToUnits(seconds);
}

// The state the page's tests read (Module.brumewickState()): JSON, valid until the next call.
// The back gesture (Page.js, on the history's popstate): closes the top panel as Escape does.
// 1 when it closed one, 0 on the bare game (the page then lets the gesture leave).
extern "C" EMSCRIPTEN_KEEPALIVE int brumewick_back() { return game && app::CloseTopPanel(*game->engine) ? 1 : 0; }

// What the reminders' card asks about, cheaply, once a second (Reminders.js): 1 in the game scene,
// + 2 while the reminders are on (the stored "puhGameR" 0), + 4 while the game-over panel is up
// (the stored "GameOver" 1).
extern "C" EMSCRIPTEN_KEEPALIVE int brumewick_reminder_flags() {
  if (!game || game->engine->CurrentScene() != "Game") return 0;
  const ISettings& stored = game->engine->settings();
  return 1 | (stored.GetInt(keys::kPuhGameR) == 0 ? 2 : 0) | (stored.GetInt(keys::kGameOver) == 1 ? 4 : 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* brumewick_state() {
  static std::string text;
  if (game == nullptr) {
    text = "{\"scene\":\"\"}";
    return text.c_str();
  }
  const auto* web = dynamic_cast<const platform::WebNotificationScheduler*>(game->engine->services().notifications.get());
  const auto* kept = web ? dynamic_cast<const DesktopNotificationScheduler*>(&web->kept()) : nullptr;
  text = web::GameStateJson(*game->engine, game->counts, kept);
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
  // The logical screen takes the page's shape at the start; a later change of size letterboxes.
  g.engine->SetScreenHeight(ScreenHeightForAspect(1, bw_page_shape()));
  g.screen->LogicalScreenChanged(*g.engine);
  app::Boot(*g.engine, planner::WithPlanner());
  bw_page_mark("brumewick-booted");
  planner::ForecastWorker::SliceApartHere(true);  // the loop gives the forecasts tasks of their own

  g.pacer = web::FramePacer(emscripten_get_now());
  bw_loop_start();
  return 0;
}
