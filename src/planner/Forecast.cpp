// Running the game ahead on a private copy.
#include "planner/Forecast.h"

#include <algorithm>
#include <exception>

#include "app/Boot.h"
#include "base/NumberFormat.h"
#include "core/GameLogic.h"
#include "core/StoredKeys.h"
#include "economy/ShopLogic.h"
#include "economy/UpdateElite.h"
#include "engine/Engine.h"
#include "engine/services/RecordingNotificationScheduler.h"
#include "persistence/ItemCodec.h"
#include "localisation/LoadLocalizahen.h"
#include "persistence/SavesGame.h"
#include "screens/GameOverBah.h"

namespace bw::planner {

namespace {

// The copy's log: the game's diagnostics of a run nobody sees go nowhere.
class SilentLog : public ILog {
 public:
  void Info(std::string_view) override {}
  void Error(std::string_view) override {}
};

Services PrivateServices(const ForecastStart& start) {
  Services s;
  s.log = std::make_shared<SilentLog>();
  auto storage = std::make_shared<MemoryStorage>();
  if (start.saveText) storage->files()[storage->DataPath(SavesGame::kFileName)] = *start.saveText;
  if (start.assets)
    for (const auto& [name, text] : *start.assets) storage->files()[storage->AssetPath(name)] = text;
  s.storage = storage;
  auto settings = std::make_shared<MemorySettings>();
  for (const auto& [key, value] : start.settings) {
    if (const auto* i = std::get_if<std::int32_t>(&value))
      settings->SetInt(key, *i);
    else
      settings->SetString(key, std::get<std::string>(value));
  }
  s.settings = settings;
  s.random = start.random ? std::shared_ptr<RandomSource>(start.random->Clone()) : std::make_shared<RandomSource>(start.seed);
  s.clock = std::make_shared<FixedClock>(start.now);
  s.locale = std::make_shared<FixedLocale>(start.systemLanguage, start.numberLocale);
  s.web = std::make_shared<RecordingWebOpener>();
  s.notifications = std::make_shared<RecordingNotificationScheduler>();
  s.ads = std::make_shared<ScriptedAdNetwork>(s.log);
  s.clipboard = std::make_shared<NullClipboard>();
  return s;
}

ForecastPoint PointOf(const GameLogic& g) { return {g.many, g.energy, g.tempReactor}; }

// The copy's scene publishes its controllers and sets the number format for the thread it runs
// on; a game scene of the same thread gets its own back afterwards.
class ThreadsGameKept {
 public:
  ThreadsGameKept()
      : gl_(GameLogic::gl), shlog_(ShopLogic::shlog), ue_(UpdateElite::ue), saveh_(SavesGame::saveh),
        gob_(GameOverBah::gob), language_(LoadLocalizahen::loadLocalizahen), format_(NumberFormat::Current()) {}
  ThreadsGameKept(const ThreadsGameKept&) = delete;
  ThreadsGameKept& operator=(const ThreadsGameKept&) = delete;
  ~ThreadsGameKept() {
    GameLogic::gl = gl_;
    ShopLogic::shlog = shlog_;
    UpdateElite::ue = ue_;
    SavesGame::saveh = saveh_;
    GameOverBah::gob = gob_;
    LoadLocalizahen::loadLocalizahen = language_;
    NumberFormat::SetCurrent(format_);
  }

 private:
  GameLogic* gl_;
  ShopLogic* shlog_;
  UpdateElite* ue_;
  SavesGame* saveh_;
  GameOverBah* gob_;
  LoadLocalizahen* language_;
  NumberFormat format_;
};

}  // namespace

ForecastResult RunForecast(const ForecastStart& start, std::int64_t ticks, const std::atomic<bool>* cancel,
                           bool keepPath) {
  ForecastResult r;
  const ThreadsGameKept kept;
  try {
    // The scene starts as the game starts it: built, then its first frame (every start hook).
    Engine engine(PrivateServices(start));
    app::Boot(engine, "Game");
    engine.Frame();
    GameLogic* g = GameLogic::gl;
    if (g == nullptr) {
      r.error = "the game scene did not start";
      return r;
    }
    if (start.live) {
      if (UpdateElite* list = UpdateElite::ue) list->lvlupdate = start.live->levels;
      g->maxtempReactor = start.live->maxtempReactor;
      g->timeTemp = start.live->timeTemp;
    }
    g->PlayGame();
    r.start = PointOf(*g);
    r.maxTemp = g->tempReactor;
    if (keepPath) {
      r.path.reserve(static_cast<std::size_t>(std::clamp<std::int64_t>(ticks, 0, kDefaultHorizon)) + 1);
      r.path.push_back(r.start);
    }
    const std::int64_t first = g->CompletedCycles();
    // One frame at each wake of a routine: the frames between only move the bars.
    while (GameLogic::gl == g && g->CompletedCycles() - first < ticks) {
      if (cancel && cancel->load(std::memory_order_relaxed)) return r;
      const std::int64_t before = g->CompletedCycles();
      if (!engine.FastForward()) break;
      if (g->CompletedCycles() == before) continue;
      const std::int64_t tick = g->CompletedCycles() - first;
      if (!r.firstSpentTick && g->stats.cellsWornOut > 0) r.firstSpentTick = tick;
      if (keepPath) r.path.push_back(PointOf(*g));
    }
    if (GameLogic::gl != g) {
      r.error = "the game scene ended";
      return r;
    }
    r.ticks = g->CompletedCycles() - first;
    r.many = g->many;
    r.atommany = g->atommany;
    r.energy = g->energy;
    r.maxEnergy = g->maxEnergy;
    r.tempReactor = g->tempReactor;
    r.maxtempReactor = g->maxtempReactor;
    r.maxTemp = std::max(r.maxTemp, g->stats.peakTemperature);
    if (g->stats.firstMeltdownCycle >= 0) r.meltdownTick = g->stats.firstMeltdownCycle - first;
    if (g->stats.firstOverflowCycle >= 0) r.storeFullTick = g->stats.firstOverflowCycle - first;
    r.energyLost = g->stats.energyOverflow;
    r.moneyPerMinute = r.ticks > 0 ? static_cast<double>(r.many - r.start.many) * 60.0 / static_cast<double>(r.ticks) : 0;
    r.complete = r.ticks == ticks;
    if (!r.complete) r.error = "the tick routine stopped";
  } catch (const std::exception& e) {
    r.error = e.what();
  }
  return r;
}

ForecastStart CaptureForecastStart(Engine& live, std::shared_ptr<const std::map<std::string, std::string>> assets) {
  ForecastStart s;
  if (SavesGame* saves = SavesGame::saveh; saves && saves->gather) {
    Item item = saves->item;  // keeps what the record carries that no owner sets
    saves->gather(item);
    s.saveText = ItemCodec::Write(item);
  }
  if (const auto* stored = dynamic_cast<const MemorySettings*>(&live.settings())) {
    for (const auto& [key, value] : stored->values()) s.settings.emplace(key, value);
  } else {
    for (const char* key : {keys::kGameOver, keys::kNpaGame, keys::kStartNpa, keys::kPuhGameR})
      if (live.settings().HasKey(key)) s.settings.emplace(key, live.settings().GetInt(key));
    for (const char* key : {keys::kTimePuhUv1, keys::kLanguage})
      if (live.settings().HasKey(key)) s.settings.emplace(key, live.settings().GetString(key));
  }
  s.seed = live.random().seed();
  s.random = live.random().Clone();
  if (const ILocale* locale = live.services().locale.get()) {
    s.systemLanguage = locale->SystemLanguage();
    s.numberLocale = locale->NumberLocale();
  }
  if (const IClock* clock = live.services().clock.get()) s.now = clock->LocalNow();
  s.assets = std::move(assets);
  if (const GameLogic* g = GameLogic::gl) {
    ForecastStart::Live extra;
    if (const UpdateElite* list = UpdateElite::ue) extra.levels = list->lvlupdate;
    extra.maxtempReactor = g->maxtempReactor;
    extra.timeTemp = g->timeTemp;
    s.live = extra;
  }
  return s;
}

}  // namespace bw::planner
