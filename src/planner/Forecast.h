// Forecast: what the reactor will do if the player resumes it now and leaves it alone, found by
// running the game itself ahead on a private copy: the real game scene on an engine of its own,
// with every service in memory (no file, no stored setting, no log line, no advertisement of the
// player's is touched), from a copy of the game as it stands. Given the same draws, the forecast
// is exactly what the game then does. It runs on any thread, whole or a piece at a time
// (ForecastRun); the copy is taken on the game's. The copy's scene publishes its controllers in
// its own engine's context and shows numbers in its own engine's format, so a game scene of the
// same thread keeps its own throughout.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/RunAhead.h"
#include "core/Upgrades.h"
#include "engine/RectTransform.h"
#include "engine/services/Clock.h"
#include "engine/services/Random.h"
#include "engine/services/Settings.h"

namespace bw {
class Engine;
class GameLogic;
}

namespace bw::planner {

inline constexpr std::int64_t kDefaultHorizon = 3600;  // an hour of ticks

// Everything a forecast starts from, copied: it shares nothing that the game goes on changing.
struct ForecastStart {
  std::optional<std::string> saveText;  // the save file as the scene reads it; none: a first start
  std::map<std::string, MemorySettings::Value, std::less<>> settings;  // the stored settings
  std::uint64_t seed = 1;  // the draws, when `random` is not given
  std::shared_ptr<const RandomSource> random;  // the game's draws where they stand (copied again for each run)
  std::string systemLanguage = "en", numberLocale = "en_US";
  LocalDateTime now;
  float screenHeight = kDefaultScreenHeight;  // the player's logical screen, so that the scene is laid out alike
  // Asset files by their name under the assets folder (the language file, the configuration).
  std::shared_ptr<const std::map<std::string, std::string>> assets;
  // What a running game holds beyond its save, taken over once the copy's scene has started.
  struct Live {
    UpgradeLevels levels{};
    std::int64_t maxtempReactor = 0;
    std::int32_t timeTemp = 0;  // running ticks left until the hull cools by one degree
  };
  std::optional<Live> live;
};

// The reactor's numbers after a tick.
struct ForecastPoint {
  std::int64_t many = 0, energy = 0, tempReactor = 0;
  friend bool operator==(const ForecastPoint&, const ForecastPoint&) = default;
};

struct ForecastResult : ReactorStanding {  // at the end
  bool complete = false;  // false: stopped before its end, or could not run (`error` says why)
  std::string error;
  std::int64_t ticks = 0;  // ticks run, counted from the resume
  ForecastPoint start;     // as the copy's scene loaded the game
  std::int64_t maxTemp = 0;  // the hottest the hull gets, the start included
  // Ticks (1 for the first after the resume) in which these first happen; none within the horizon.
  std::optional<std::int64_t> meltdownTick, firstSpentTick, storeFullTick;
  std::int64_t energyLost = 0;  // made beyond a full store
  double moneyPerMinute = 0;    // the money gained over the horizon, per 60 ticks
  // path[k]: the numbers after tick k, path[0] the start; kept when asked for.
  std::vector<ForecastPoint> path;
};

// Runs `ticks` ticks of the game from `start`. `cancel`, when it becomes true, stops the run
// between two frames (the result is then not complete).
ForecastResult RunForecast(const ForecastStart& start, std::int64_t ticks, const std::atomic<bool>* cancel = nullptr,
                           bool keepPath = false);

// The same forecast run a piece at a time, between the frames of a game scene of the same
// thread. The copy's scene lives on an engine of its own, whose context and number format are
// its alone, so the two scenes never meet and the result is the one RunForecast gives, however
// it was cut.
class ForecastRun {
 public:
  ForecastRun(ForecastStart start, std::int64_t ticks, bool keepPath = false);
  ForecastRun(const ForecastRun&) = delete;
  ForecastRun& operator=(const ForecastRun&) = delete;
  ~ForecastRun();  // takes down the copy's scene, if it still stands

  // Runs one piece (building the copy's scene, its first frame, or one frame after), then more while
  // `goOn()` says so, until the run ends. True once it has ended (then `result()` holds it); the
  // copy's scene is gone by then.
  bool Advance(const std::function<bool()>& goOn);
  bool Done() const { return stage_ == Stage::Done; }
  // Whether the copy's scene has run its first frame.
  bool Started() const { return stage_ == Stage::Ticks || stage_ == Stage::Done; }
  ForecastResult& result() { return result_; }

 private:
  enum class Stage { Build, Boot, Ticks, Done };
  void Build();
  void Boot();
  void Step();
  void Finish();
  void Discard();

  ForecastStart start_;
  std::int64_t ticks_;
  bool keepPath_;
  Stage stage_ = Stage::Build;
  std::unique_ptr<Engine> engine_;
  GameLogic* game_ = nullptr;
  std::unique_ptr<RunAhead> run_;  // the ticks, once the copy's scene has started
  ForecastResult result_;
};

// Builds the copy's game scene from `start` on this thread as a forecast does, runs its first
// frame and hands its reactor to `use` (paused, nothing of it resumed); the copy is gone
// afterwards. False, with `error` set, when the copy's scene did not start or `use` threw.
bool UseCopy(const ForecastStart& start, const std::function<void(GameLogic&)>& use, std::string* error = nullptr);

// A copy of the game running on `live`'s game scene, for a forecast: the save record as a save
// would gather it, the stored settings, the draws, the language and number format, the live values
// a save does not hold. Call it on the game's thread. `assets` go along as they are.
ForecastStart CaptureForecastStart(Engine& live, std::shared_ptr<const std::map<std::string, std::string>> assets);

}  // namespace bw::planner
