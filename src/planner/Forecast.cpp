// Running the game ahead on a private copy.
#include "planner/Forecast.h"

#include <algorithm>
#include <exception>

#include "app/Boot.h"
#include "app/Guide.h"
#include "base/StoredKeys.h"
#include "core/GameLogic.h"
#include "core/RunAhead.h"
#include "economy/UpdateElite.h"
#include "engine/Engine.h"
#include "engine/services/RecordingNotificationScheduler.h"
#include "persistence/ItemCodec.h"
#include "persistence/SavesGame.h"

namespace bw::planner {

namespace {

// The copy's log: the game's diagnostics of a run nobody sees go nowhere.
class SilentLog : public ILog {
 public:
  void Info(std::string_view) override {}
  void Error(std::string_view) override {}
};

// Builds the whole set of services afresh on each call, so two copies made from the same start
// share no storage, settings or draws.
Services PrivateServices(const ForecastStart& start) {
  Services s;
  s.log = std::make_shared<SilentLog>();
  auto storage = std::make_shared<MemoryStorage>();
  // With no save text the file is left out altogether rather than stored empty, so the copy finds
  // no save, as on a first start.
  if (start.saveText) storage->files()[storage->DataPath(SavesGame::kFileName)] = *start.saveText;
  if (start.assets)
    for (const auto& [name, text] : *start.assets) storage->files()[storage->AssetPath(name)] = text;
  s.storage = storage;
  auto settings = std::make_shared<MemorySettings>();
  // The stored type decides the setter: an integer goes in as an integer, the rest as strings, so
  // the copy's game can read each key with the getter that fits it.
  for (const auto& [key, value] : start.settings) {
    if (const auto* i = std::get_if<std::int32_t>(&value))
      settings->SetInt(key, *i);
    else
      settings->SetString(key, std::get<std::string>(value));
  }
  // A run nobody watches has nobody to guide: its first-run guide is over from the start.
  settings->SetInt(keys::kGuideSteps, app::Guide::kAllDone);
  s.settings = settings;
  // The draws come from a fresh clone, so `start.random` stays where it stands and one start can
  // serve several runs. The seed counts only when there is no source to clone.
  s.random = start.random ? std::shared_ptr<RandomSource>(start.random->Clone()) : std::make_shared<RandomSource>(start.seed);
  s.clock = std::make_shared<FixedClock>(start.now);
  s.locale = std::make_shared<FixedLocale>(start.systemLanguage, start.numberLocale);
  s.web = std::make_shared<RecordingWebOpener>();
  s.notifications = std::make_shared<RecordingNotificationScheduler>();
  s.ads = std::make_shared<ScriptedAdNetwork>(s.log);
  s.clipboard = std::make_shared<NullClipboard>();
  return s;
}

// The copy's engine, its screen as tall as the player's, before its scene is built.
std::unique_ptr<Engine> PrivateEngine(const ForecastStart& start) {
  auto engine = std::make_unique<Engine>(PrivateServices(start));
  engine->SetScreenHeight(start.screenHeight);
  return engine;
}

// What the running game held beyond its save, into the copy's started scene.
void TakeOverLive(const ForecastStart& start, GameLogic& g) {
  // Both callers run the copy's first frame before this, because the controllers must exist to be
  // found and a start hook running later could set these values again. Without `live` the copy
  // keeps what its scene loaded.
  if (!start.live) return;
  if (UpdateElite* list = UpdateElite::ue(g.engine())) list->lvlupdate = start.live->levels;
  g.maxtempReactor = start.live->maxtempReactor;
  g.timeTemp = start.live->timeTemp;
}

ForecastPoint PointOf(const GameLogic& g) { return {g.many, g.energy, g.tempReactor}; }

}  // namespace

ForecastRun::ForecastRun(ForecastStart start, std::int64_t ticks, bool keepPath)
    : start_(std::move(start)), ticks_(ticks), keepPath_(keepPath) {}

ForecastRun::~ForecastRun() { Discard(); }

// Works through the stages in order: Build, Boot, then one Step per piece. The loop tests at its
// end, so a call on an unfinished run makes at least one piece of progress even when `goOn`
// refuses at once, and `goOn` is not asked again once the run has ended.
bool ForecastRun::Advance(const std::function<bool()>& goOn) {
  if (Done()) return true;
  try {
    do {
      if (stage_ == Stage::Build)
        Build();
      else if (stage_ == Stage::Boot)
        Boot();
      else
        Step();
    } while (!Done() && goOn());
  } catch (const std::exception& e) {
    // An exception ends the run for good. What was gathered before it, such as the start and the
    // path, stays in the result beside the error.
    result_.error = e.what();
    result_.complete = false;
    stage_ = Stage::Done;
  }
  // The scene goes in the same call that ends the run, after a failure too. `result_` is a member
  // of its own and outlives the engine.
  if (Done()) Discard();
  return Done();
}

// The order matters: `run_` was built on the engine and the game, so it goes first, and the engine
// goes last. A second call finds null pointers and does nothing, which the destructor relies on
// after a finished run.
void ForecastRun::Discard() {
  run_.reset();
  game_ = nullptr;
  engine_.reset();
}

// The scene starts as the game starts it: built (one piece), then its first frame (every start
// hook; the next).
void ForecastRun::Build() {
  engine_ = PrivateEngine(start_);
  app::Boot(*engine_, "Game");
  stage_ = Stage::Boot;
}

void ForecastRun::Boot() {
  engine_->Frame();
  game_ = GameLogic::gl(*engine_);
  // Without a controller there is nothing to tick, so the run ends here with `complete` still
  // false.
  if (game_ == nullptr) {
    result_.error = "the game scene did not start";
    stage_ = Stage::Done;
    return;
  }
  // The live values go in before the resume, so the first tick already works with them. The start
  // point is read after the resume and before any tick.
  TakeOverLive(start_, *game_);
  game_->PlayGame();
  result_.start = PointOf(*game_);
  // The maximum begins with the starting temperature, which Finish then compares with the peak of
  // the ticks.
  result_.maxTemp = game_->tempReactor;
  if (keepPath_) {
    // One place more than the ticks, for the start. The clamp bounds only the memory taken in
    // advance: 100 ticks reserve 101 points, 10000 reserve 3601 and the vector grows past that by
    // itself, and a negative number reserves 1.
    result_.path.reserve(static_cast<std::size_t>(std::clamp<std::int64_t>(ticks_, 0, kDefaultHorizon)) + 1);
    result_.path.push_back(result_.start);
  }
  run_ = std::make_unique<RunAhead>(*engine_, *game_, ticks_, RunAhead::Pace::RoutineWakes);
  stage_ = Stage::Ticks;
  // With no ticks asked for, the run ends within this piece and Step is not called.
  if (ticks_ <= 0) Finish();
}

// One frame at each wake of a routine: the frames between only move the bars.
void ForecastRun::Step() {
  const std::int64_t ticked = run_->Step();
  // This is tested before `game_` is read again below. Finish is skipped, so the tick count and
  // the closing figures keep their defaults.
  if (run_->SceneEnded()) {
    result_.error = "the game scene ended";
    stage_ = Stage::Done;
    return;
  }
  // A frame in which no tick ran adds no point, since a repeated one would shift the later entries
  // of the path away from their tick numbers.
  if (ticked > 0 && keepPath_) result_.path.push_back(PointOf(*game_));
  if (run_->Done()) Finish();
}

void ForecastRun::Finish() {
  const RunAheadFigures& f = run_->Figures();
  ForecastResult& r = result_;
  r.ticks = f.ticks;
  // Copies just the standing part that the figures share with the result. It has to come before
  // the money rate, which reads `many` from it.
  static_cast<ReactorStanding&>(r) = f;
  r.maxTemp = std::max(r.maxTemp, f.peakTemperature);
  r.meltdownTick = f.meltdownTick;
  r.firstSpentTick = f.firstSpentTick;
  r.storeFullTick = f.storeFullTick;
  r.energyLost = f.energyLost;
  // For example, money going from 100 to 700 in 120 ticks gives 600 * 60 / 120 = 300 per minute.
  // With no ticks run the rate is 0 instead of a division by zero.
  r.moneyPerMinute = r.ticks > 0 ? static_cast<double>(r.many - r.start.many) * 60.0 / static_cast<double>(r.ticks) : 0;
  // A run that stopped early keeps its figures but is not complete: 1200 ticks of 3600 asked for
  // leave `complete` false and set the error.
  r.complete = r.ticks == ticks_;
  if (!r.complete) r.error = "the tick routine stopped";
  stage_ = Stage::Done;
}

ForecastResult RunForecast(const ForecastStart& start, std::int64_t ticks, const std::atomic<bool>* cancel,
                           bool keepPath) {
  ForecastRun run(start, ticks, keepPath);
  // A null `cancel` lets the run go to its end. Relaxed order is enough because the flag carries
  // no other data with it.
  const auto goOn = [cancel] { return !(cancel && cancel->load(std::memory_order_relaxed)); };
  // A cancel before the first frame still lets the scene start, as between any two frames.
  run.Advance(goOn);
  // Moved out while `run` still lives; its destructor then takes down a scene that a cancel left
  // standing.
  ForecastResult r = std::move(run.result());
  // A cancelled run has an empty `error`, which tells it apart from one that failed.
  if (!run.Done()) r.ticks = 0;  // stopped before its end: not complete
  return r;
}

// The controller given to `use` lives only until the engine is reset below, so `use` must not keep
// a pointer or reference to it.
bool UseCopy(const ForecastStart& start, const std::function<void(GameLogic&)>& use, std::string* error) {
  std::unique_ptr<Engine> engine;
  std::string why;
  try {
    engine = PrivateEngine(start);
    app::Boot(*engine, "Game");
    engine->Frame();
    if (GameLogic* g = GameLogic::gl(*engine)) {
      TakeOverLive(start, *g);
      use(*g);
    } else {
      why = "the game scene did not start";
    }
  } catch (const std::exception& e) {
    why = e.what();
  }
  // The reset comes after the try block, so the copy is taken down whether `use` returned or
  // threw; the reason was copied into `why` before that.
  engine.reset();
  if (!why.empty() && error) *error = why;
  return why.empty();
}

ForecastStart CaptureForecastStart(Engine& live, std::shared_ptr<const std::map<std::string, std::string>> assets) {
  ForecastStart s;
  // Without a save controller or its `gather` hook the save text stays unset, and the copy begins
  // as a first start.
  if (SavesGame* saves = SavesGame::saveh(live); saves && saves->gather) {
    Item item = saves->item;  // keeps what the record carries that no owner sets
    saves->gather(item);
    s.saveText = ItemCodec::Write(item);
  }
  // In-memory settings can be listed and are copied whole. For other kinds the keys are asked for
  // by name, so a further setting that is to reach the copy must be added to the list of its type
  // below.
  if (const auto* stored = dynamic_cast<const MemorySettings*>(&live.settings())) {
    for (const auto& [key, value] : stored->values()) s.settings.emplace(key, value);
  } else {
    // A key that is not stored is left out, so the copy also sees it as absent rather than as a
    // default value.
    for (const char* key : {keys::kGameOver, keys::kNpaGame, keys::kStartNpa, keys::kPuhGameR})
      if (live.settings().HasKey(key)) s.settings.emplace(key, live.settings().GetInt(key));
    for (const char* key : {keys::kTimePuhUv1, keys::kLanguage})
      if (live.settings().HasKey(key)) s.settings.emplace(key, live.settings().GetString(key));
  }
  s.seed = live.random().seed();
  // Cloned at the moment of capture, so draws the running game makes afterwards do not move the
  // forecast's.
  s.random = live.random().Clone();
  // Without a locale service the defaults of ForecastStart stand, "en" and "en_US".
  if (const ILocale* locale = live.services().locale.get()) {
    s.systemLanguage = locale->SystemLanguage();
    s.numberLocale = locale->NumberLocale();
  }
  if (const IClock* clock = live.services().clock.get()) s.now = clock->LocalNow();
  s.screenHeight = live.ScreenHeight();
  s.assets = std::move(assets);
  // With no game scene running, `live` stays empty and TakeOverLive changes nothing.
  if (const GameLogic* g = GameLogic::gl(live)) {
    ForecastStart::Live extra;
    if (const UpdateElite* list = UpdateElite::ue(live)) extra.levels = list->lvlupdate;
    extra.maxtempReactor = g->maxtempReactor;
    extra.timeTemp = g->timeTemp;
    s.live = extra;
  }
  return s;
}

}  // namespace bw::planner
