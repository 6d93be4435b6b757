// The forecast: the game run ahead on a private copy is exactly what the game then does, from
// a save or from a game in full swing; what it reports of a meltdown, a spent fuel cell and a
// full store; the same forecast cut into pieces between the frames of a game on the same thread,
// or whole on it, leaving that game its own controllers and number format; and its worker, on a
// thread or in slices.
#include "planner/Forecast.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <future>
#include <thread>
#include <vector>

#include "base/NumberFormat.h"
#include "localisation/LoadLocalizahen.h"
#include "planner/ForecastWorker.h"
#include "planner/PlannerFixture.h"
#include "screens/GameOverBah.h"

namespace bw::planner {
namespace {

using bw::testing::BusyGrid;
using bw::testing::CaseName;
using bw::testing::Cells;

ForecastStart FromSave(const Item& save, std::uint64_t seed = 7) {
  ForecastStart s;
  s.saveText = ItemCodec::Write(save);
  s.seed = seed;
  return s;
}

struct Known {
  std::string name;
  Item save;
  std::int64_t ticks;
  std::int64_t energy, tempReactor;
  std::optional<std::int64_t> meltdownTick, firstSpentTick, storeFullTick;
  std::int64_t energyLost;
};

class ForecastOfKnownLayouts : public ::testing::TestWithParam<Known> {};

// Worked out by hand from the rules: a uranium single makes 1 energy and 1 heat a tick for 14
// ticks and 1 energy in its 15th, the hull cooling in ticks 5, 10 and 15; a plutonium single's
// 150 heat a tick passes the limit of 1100 in its 8th tick (1049 + 150), and its 150 energy a
// tick overflows the store of 100 from the first; a uranium quad's 12 energy a tick fills the
// store in its 9th tick (8 lost) and loses 12 in each of the 6 ticks left of its life.
TEST_P(ForecastOfKnownLayouts, ReportsWhatTheRulesMake) {
  const Known& k = GetParam();
  const ForecastResult r = RunForecast(FromSave(k.save), k.ticks);
  ASSERT_TRUE(r.complete) << r.error;
  EXPECT_EQ(r.ticks, k.ticks);
  EXPECT_EQ(r.energy, k.energy);
  EXPECT_EQ(r.tempReactor, k.tempReactor);
  EXPECT_EQ(r.meltdownTick, k.meltdownTick);
  EXPECT_EQ(r.firstSpentTick, k.firstSpentTick);
  EXPECT_EQ(r.storeFullTick, k.storeFullTick);
  EXPECT_EQ(r.energyLost, k.energyLost);
  EXPECT_EQ(r.start.many, k.save.many);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ForecastOfKnownLayouts,
    ::testing::Values(Known{"loneUraniumSingle", Cells({{6, 4, 1}}), 15, 15, 11, std::nullopt, 15, std::nullopt, 0},
                      Known{"plutoniumMeltsDown", Cells({{6, 4, 4}}), 8, 100, 1199, 8, std::nullopt, 1, 50 + 7 * 150},
                      Known{"quadFillsTheStore", Cells({{6, 4, 3}}), 20, 100, 36 * 14 - 4, std::nullopt, 15, 9, 80}),
    CaseName<Known>);

// Everything a forecast reports, the path included.
void ExpectSameResult(const ForecastResult& a, const ForecastResult& b) {
  EXPECT_EQ(a.complete, b.complete);
  EXPECT_EQ(a.error, b.error);
  EXPECT_EQ(a.ticks, b.ticks);
  EXPECT_EQ(a.start, b.start);
  EXPECT_EQ((std::array{a.many, a.atommany, a.energy, a.maxEnergy, a.tempReactor, a.maxtempReactor, a.maxTemp, a.energyLost}),
            (std::array{b.many, b.atommany, b.energy, b.maxEnergy, b.tempReactor, b.maxtempReactor, b.maxTemp, b.energyLost}));
  EXPECT_EQ(a.meltdownTick, b.meltdownTick);
  EXPECT_EQ(a.firstSpentTick, b.firstSpentTick);
  EXPECT_EQ(a.storeFullTick, b.storeFullTick);
  EXPECT_EQ(a.moneyPerMinute, b.moneyPerMinute);
  EXPECT_EQ(a.path, b.path);
}

// A player's game scene on this thread, in Russian (so that its number format is not the one a
// new engine starts with: the money, 1500, shows as "1,5K"), from a save of its own.
struct PlayersGame {
  Engine engine{[] {
    Services s = Services::ForTests();
    s.locale = std::make_shared<FixedLocale>("ru", "ru_RU");
    return s;
  }()};
  PlayersGame() {
    bw::testing::CopyShippedAssets(dynamic_cast<MemoryStorage&>(engine.storage()));
    engine.storage().WriteTextAtomic(engine.storage().DataPath(SavesGame::kFileName), ItemCodec::Write(Cells({{0, 0, 2}}, 1500)));
    app::RegisterScenes(engine);
    engine.LoadScene("Game");
    engine.Frame();
    GameLogic::gl(engine)->PlayGame();
  }
};

// What the player's game reaches through its engine: every shared controller, the number
// format, and the money as its label draws it now (anew, from the reactor's numbers).
struct PlayersShared {
  GameLogic* gl = nullptr;
  ShopLogic* shlog = nullptr;
  UpdateElite* ue = nullptr;
  SavesGame* saveh = nullptr;
  GameOverBah* gob = nullptr;
  LoadLocalizahen* language = nullptr;
  NumberFormat format;
  std::string moneyShown;

  static PlayersShared Of(Engine& e) {
    PlayersShared s{GameLogic::gl(e), ShopLogic::shlog(e), UpdateElite::ue(e), SavesGame::saveh(e), GameOverBah::gob(e),
                    LoadLocalizahen::loadLocalizahen(e), e.numberFormat(), {}};
    if (s.gl && s.gl->textMany) {
      s.gl->textMany->Invalidate();
      s.moneyShown = s.gl->textMany->text();
    }
    return s;
  }
  friend bool operator==(const PlayersShared&, const PlayersShared&) = default;
};

// The player's game as it stands before a forecast beside it: its controllers there (the
// game-over panel's wakes with the panel, hidden here), in Russian.
PlayersShared CheckedPlayersShared(Engine& e) {
  const PlayersShared s = PlayersShared::Of(e);
  EXPECT_TRUE(s.gl && s.shlog && s.ue && s.saveh && s.language);
  EXPECT_EQ(s.format.decimalSeparator, ",");
  EXPECT_EQ(s.moneyShown, "1,5K");
  return s;
}

struct Sliced {
  std::string name;
  std::function<ForecastStart()> start;
  std::int64_t ticks;
};

class SlicedForecast : public ::testing::TestWithParam<Sliced> {};

// One frame of the copy at a time, a frame of the player's game between any two: the same
// result as the whole run on a thread of its own, and after every piece the player's scene has
// its controllers and number format back.
TEST_P(SlicedForecast, IsTheWholeRunAndLeavesThePlayersGameItsControllers) {
  const Sliced& c = GetParam();
  const ForecastStart start = c.start();
  ForecastResult whole;
  std::thread([&] { whole = RunForecast(start, c.ticks, nullptr, true); }).join();

  std::int64_t frames = 0;
  std::optional<PlayersGame> player(std::in_place);
  const PlayersShared players = CheckedPlayersShared(player->engine);
  ForecastRun run(start, c.ticks, true);
  int pieces = 0;
  while (!run.Advance([] { return false; })) {
    ++pieces;
    ASSERT_EQ(PlayersShared::Of(player->engine), players) << "after piece " << pieces;
    player->engine.Frame();
    ++frames;
  }
  EXPECT_EQ(PlayersShared::Of(player->engine), players) << "after the last piece";
  EXPECT_GE(pieces, c.ticks) << "a piece is at most one frame";
  ExpectSameResult(run.result(), whole);
  EXPECT_TRUE(run.result().complete) << run.result().error;

  // The player's game went as it goes with no forecast beside it.
  const auto numbers = [](const Engine& e) {
    const GameLogic& g = *GameLogic::gl(e);
    return std::array{g.many, g.energy, g.tempReactor, g.CompletedCycles(), std::int64_t{g.celsMap[0][0]}};
  };
  const auto mine = numbers(player->engine);
  player.reset();
  PlayersGame alone;
  alone.engine.RunFrames(frames);
  EXPECT_EQ(mine, numbers(alone.engine));
}

// The copy of the busy grid in full swing (wear, heat, draws made), taken on a thread of its own.
ForecastStart RunningBusyGrid() {
  ForecastStart start;
  std::thread([&start] {
    Engine engine(Services::ForTests());
    engine.storage().WriteTextAtomic(engine.storage().DataPath(SavesGame::kFileName), ItemCodec::Write(BusyGrid()));
    app::RegisterScenes(engine);
    engine.LoadScene("Game");
    engine.Frame();
    GameLogic::gl(engine)->PlayGame();
    engine.RunFrames(23 * 60 + 17);
    start = CaptureForecastStart(engine, nullptr);
  }).join();
  return start;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, SlicedForecast,
    ::testing::Values(Sliced{"busyGridHour", [] { return FromSave(BusyGrid(), 3); }, kDefaultHorizon},
                      Sliced{"loneUraniumSingle", [] { return FromSave(Cells({{6, 4, 1}})); }, 15},
                      Sliced{"plutoniumMeltsDown", [] { return FromSave(Cells({{6, 4, 4}})); }, 30},
                      Sliced{"quadFillsTheStore", [] { return FromSave(Cells({{6, 4, 3}})); }, 20},
                      Sliced{"firstStart", [] { return ForecastStart{}; }, 10},
                      Sliced{"runningBusyGrid", RunningBusyGrid, 400}),
    CaseName<Sliced>);

TEST(Forecast, TheHourAheadComesOutTheSameEveryTimeAndAMeltdownShowsInTheHottestHull) {
  const ForecastStart start = FromSave(BusyGrid(), 3);
  const ForecastResult a = RunForecast(start, 600, nullptr, true), b = RunForecast(start, 600, nullptr, true);
  ASSERT_TRUE(a.complete && b.complete);
  EXPECT_EQ(a.path, b.path);
  EXPECT_EQ(a.path.size(), 601u);
  EXPECT_EQ(a.path.front().tempReactor, 1000);
  EXPECT_EQ(a.path.back(), (ForecastPoint{a.many, a.energy, a.tempReactor}));
  EXPECT_EQ(a.moneyPerMinute, 5 * 60.0);  // the auto-sale at rate 5, every tick

  const ForecastResult melt = RunForecast(FromSave(Cells({{6, 4, 4}})), 30);
  ASSERT_TRUE(melt.complete);
  EXPECT_EQ(melt.maxTemp, 1199);
  EXPECT_EQ(melt.maxtempReactor, 1100);
  EXPECT_EQ(melt.tempReactor, 0) << "the delayed reset came";
}

TEST(Forecast, StopsBetweenTwoFramesWhenCancelled) {
  std::atomic<bool> cancel{true};
  const ForecastResult r = RunForecast(FromSave(BusyGrid()), 3600, &cancel);
  EXPECT_FALSE(r.complete);
  EXPECT_EQ(r.ticks, 0);
}

// The copy of a game in full swing (wear, heat, draws already made, the cooling's count half way)
// goes, tick after tick, the way the game itself then goes.
class ForecastOfARunningGame : public bw::testing::PlannerFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(ForecastOfARunningGame, IsThePathTheGameThenTakesTickByTick) {
  const bool paused = GetParam();
  StartGame(BusyGrid());
  gl().PlayGame();
  RunTicks(23);  // uranium worn out (atom draws made), the cooling 2 ticks from its next degree
  engine.RunFrames(17);
  if (paused) {
    gl().PauseGame();
    engine.RunFrames(100);
  }
  const ForecastStart start = CaptureForecastStart(engine, nullptr);
  ASSERT_TRUE(start.live);
  EXPECT_NE(start.live->timeTemp, GameLogic::kCoolingPeriod - 1);
  const ForecastResult r = RunForecast(start, 400, nullptr, true);
  ASSERT_TRUE(r.complete) << r.error;
  ASSERT_EQ(r.path.size(), 401u);
  EXPECT_GT(r.firstSpentTick.value_or(0), 0);  // plutonium, 37 ticks on

  if (paused) {
    engine.RunFrames(45);  // the player waits a little before resuming
    gl().PlayGame();
  }
  EXPECT_EQ(r.path[0], (ForecastPoint{gl().many, gl().energy, gl().tempReactor}));
  for (std::size_t k = 1; k < r.path.size(); ++k) {
    RunTicks(1);
    ASSERT_EQ(r.path[k], (ForecastPoint{gl().many, gl().energy, gl().tempReactor})) << "tick " << k;
  }
  EXPECT_EQ(r.atommany, gl().atommany);
  EXPECT_EQ(r.maxEnergy, gl().maxEnergy);
}

INSTANTIATE_TEST_SUITE_P(Moments, ForecastOfARunningGame, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "paused" : "running"; });

TEST(ForecastWorker, GivesTheNewestResultAndWaitsForEveryRequest) {
  ForecastWorker worker(50);
  EXPECT_FALSE(worker.Take());
  const std::uint64_t first = worker.Request(FromSave(Cells({{6, 4, 1}})));
  const std::uint64_t second = worker.Request(FromSave(Cells({{6, 4, 3}})));
  EXPECT_EQ(first, 1u);
  EXPECT_EQ(second, 2u);
  worker.WaitIdle();
  std::optional<ForecastWorker::Finished> done = worker.Take();
  ASSERT_TRUE(done);
  EXPECT_EQ(done->request, 2u) << "the request waiting was replaced by the newer one, or ran first";
  EXPECT_TRUE(done->result.complete);
  EXPECT_EQ(done->result.storeFullTick, 9);
  EXPECT_FALSE(worker.Take());
}

// Without a thread: the forecast moves on only when the game takes, a slice at a time, the
// waiting request replaced by a newer one as on a thread; the game's loop is told to stay awake
// meanwhile; WaitIdle runs everything to its end.
TEST(ForecastWorker, InSlicesGivesTheSameAnswersBetweenTheGamesFrames) {
  PlayersGame player;
  const PlayersShared players = CheckedPlayersShared(player.engine);
  ForecastWorker worker(kDefaultHorizon, true, true);
  EXPECT_FALSE(ForecastWorker::SlicesWaitingHere());
  const ForecastStart busy = FromSave(BusyGrid(), 3);
  const std::uint64_t first = worker.Request(busy);
  worker.Request(FromSave(Cells({{6, 4, 1}})));
  const std::uint64_t third = worker.Request(FromSave(Cells({{6, 4, 3}})));
  EXPECT_TRUE(ForecastWorker::SlicesWaitingHere());
  const ForecastWorker::SliceStats before = ForecastWorker::SliceStatsHere();
  std::vector<std::uint64_t> answered;
  std::optional<ForecastResult> hour;
  for (int frame = 0; ForecastWorker::SlicesWaitingHere() && frame < 1'000'000; ++frame) {
    if (std::optional<ForecastWorker::Finished> done = worker.Take()) {
      answered.push_back(done->request);
      if (done->request == first) hour = std::move(done->result);
    }
    ASSERT_EQ(PlayersShared::Of(player.engine), players) << "frame " << frame;
    player.engine.Frame();
  }
  if (std::optional<ForecastWorker::Finished> done = worker.Take()) answered.push_back(done->request);
  EXPECT_EQ(answered, (std::vector<std::uint64_t>{first, third}));
  ASSERT_TRUE(hour);
  ExpectSameResult(*hour, RunForecast(busy, kDefaultHorizon, nullptr, true));
  const ForecastWorker::SliceStats after = ForecastWorker::SliceStatsHere();
  EXPECT_GT(after.slices, before.slices + 1) << "the hour took more than one slice";

  worker.Request(FromSave(Cells({{6, 4, 3}})));
  worker.WaitIdle();
  EXPECT_FALSE(ForecastWorker::SlicesWaitingHere());
  std::optional<ForecastWorker::Finished> done = worker.Take();
  ASSERT_TRUE(done);
  EXPECT_EQ(done->result.storeFullTick, 9);
  EXPECT_EQ(PlayersShared::Of(player.engine), players);
}

// A loop that gives the slices tasks of their own, as the page's does: Take only picks up,
// RunSlicesHere runs; the player's frames between the slices find the player's own controllers
// and number format.
TEST(ForecastWorker, InSlicesApartFromTheFramesRunsOnlyWhenTheLoopSaysSo) {
  PlayersGame player;
  const PlayersShared players = CheckedPlayersShared(player.engine);
  ForecastWorker worker(15, true, true);
  ForecastWorker::SliceApartHere(true);
  worker.Request(FromSave(Cells({{6, 4, 1}})));
  for (int k = 0; k < 3; ++k) {
    std::this_thread::sleep_for(ForecastWorker::kSliceGap);
    EXPECT_FALSE(worker.Take());
  }
  const std::uint64_t slices = ForecastWorker::SliceStatsHere().slices;
  EXPECT_TRUE(ForecastWorker::SlicesWaitingHere());
  std::optional<ForecastWorker::Finished> done;
  for (int k = 0; k < 1000 && !done; ++k) {
    std::this_thread::sleep_for(ForecastWorker::kSliceGap);
    ForecastWorker::RunSlicesHere();
    EXPECT_EQ(PlayersShared::Of(player.engine), players) << "after slice " << k;
    player.engine.Frame();
    done = worker.Take();
  }
  ForecastWorker::SliceApartHere(false);
  ASSERT_TRUE(done);
  EXPECT_EQ(done->result.firstSpentTick, 15);
  EXPECT_GT(ForecastWorker::SliceStatsHere().slices, slices);
  EXPECT_EQ(PlayersShared::Of(player.engine), players);
}

TEST(ForecastWorker, InSlicesTakesTheCopysSceneDownWhenItGoes) {
  PlayersGame player;
  const PlayersShared players = CheckedPlayersShared(player.engine);
  {
    ForecastWorker worker(1'000'000'000'000, true, true);
    worker.Request(FromSave(BusyGrid()));
    for (int k = 0; k < 3; ++k) {
      std::this_thread::sleep_for(ForecastWorker::kSliceGap);
      EXPECT_FALSE(worker.Take());
    }
    EXPECT_TRUE(ForecastWorker::SlicesWaitingHere());
  }
  EXPECT_FALSE(ForecastWorker::SlicesWaitingHere());
  EXPECT_EQ(PlayersShared::Of(player.engine), players);
  player.engine.RunFrames(120);  // the player's game goes on with its own scene
  EXPECT_EQ(PlayersShared::Of(player.engine), players);
}

// A forecast of a trillion ticks, which no run could finish, is under way on the worker's thread
// when the worker goes: going stops it between two frames and joins the thread. That it returns
// at all shows the run stopped early; the bound only turns a hang into a failure.
TEST(ForecastWorker, StopsTheForecastInProgressWhenItGoes) {
  auto worker = std::make_unique<ForecastWorker>(1'000'000'000'000);
  worker->Request(FromSave(BusyGrid()));
  const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!worker->InProgress() && std::chrono::steady_clock::now() < bound) std::this_thread::yield();
  ASSERT_TRUE(worker->InProgress()) << "the thread never took the request up";
  EXPECT_FALSE(worker->Take()) << "a result of a run that cannot end";
  std::future<void> gone = std::async(std::launch::async, [&worker] { worker.reset(); });
  ASSERT_EQ(gone.wait_for(std::chrono::seconds(60)), std::future_status::ready)
      << "the worker is still waiting for its forecast to end";
}

// A forecast runs a whole game scene of its own on its thread; the game's scene on this thread
// keeps its controllers and its number format.
TEST(Forecast, OnAnotherThreadLeavesThisThreadsGameAlone) {
  Services services = Services::ForTests();
  services.locale = std::make_shared<FixedLocale>("ru", "ru_RU");
  Engine engine(std::move(services));
  app::RegisterScenes(engine);
  engine.LoadScene("Game");
  engine.Frame();
  GameLogic* mine = GameLogic::gl(engine);
  ASSERT_NE(mine, nullptr);
  ASSERT_EQ(engine.numberFormat().decimalSeparator, ",");
  ForecastResult r;
  std::thread other([&r] { r = RunForecast(FromSave(BusyGrid()), 100); });
  other.join();
  EXPECT_TRUE(r.complete);
  EXPECT_EQ(GameLogic::gl(engine), mine);
  EXPECT_EQ(engine.numberFormat().decimalSeparator, ",");
}

// Whole on the game's own thread too (as a runner may run one, and as the paste's question looks
// through UseCopy): the copy's scene comes and goes on an engine of its own, showing its numbers
// in its own format; the player's game reaches its own controllers and shows its numbers in its
// own format before, while and after, and what it saves afterwards is its own game.
TEST(Forecast, WholeOnTheGamesOwnThreadLeavesThePlayersGameAlone) {
  PlayersGame player;
  const PlayersShared players = CheckedPlayersShared(player.engine);
  const ForecastResult r = RunForecast(FromSave(BusyGrid(), 3), 100);
  EXPECT_TRUE(r.complete) << r.error;
  EXPECT_EQ(PlayersShared::Of(player.engine), players) << "after a whole forecast";

  bool used = false;
  EXPECT_TRUE(UseCopy(FromSave(Cells({{6, 4, 1}}, 2500)), [&](GameLogic& copy) {
    used = true;
    EXPECT_NE(&copy, players.gl);
    EXPECT_EQ(PlayersShared::Of(player.engine), players) << "while the copy stands";
    copy.textMany->Invalidate();
    EXPECT_EQ(copy.textMany->text(), "2.5K") << "the copy shows its numbers in its own format";
  }));
  EXPECT_TRUE(used);
  EXPECT_EQ(PlayersShared::Of(player.engine), players) << "after the copy has gone";

  player.engine.RunFrames(120);
  EXPECT_EQ(PlayersShared::Of(player.engine), players);
  player.engine.RequestSave();
  const std::optional<std::string> text = player.engine.storage().ReadText(player.engine.storage().DataPath(SavesGame::kFileName));
  ASSERT_TRUE(text);
  const std::optional<Item> saved = ItemCodec::Read(*text);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->qMap[0], 2) << "the player's grid";
  EXPECT_EQ(saved->qMap[6 * 9 + 4], 0) << "not the copy's";
  EXPECT_EQ(saved->many, players.gl->many);
}

// The copy's scene is laid out on a screen as tall as the player's: a slot of the copy's grid
// sits where the player's does, and the player's screen keeps its height.
TEST(Forecast, TheCopyLaysOutOnThePlayersScreen) {
  PlayersGame player;
  player.engine.SetScreenHeight(1200);
  player.engine.LoadScene("Game");
  player.engine.Frame();
  const ForecastStart start = CaptureForecastStart(player.engine, nullptr);
  EXPECT_EQ(start.screenHeight, 1200);
  const GameLogic& mine = *GameLogic::gl(player.engine);
  const Rect slot = ScreenRect(mine.poolCelsBlock[13][8]->gameObject());
  bool used = false;
  EXPECT_TRUE(UseCopy(start, [&](GameLogic& copy) {
    used = true;
    EXPECT_EQ(copy.engine().ScreenHeight(), 1200);
    EXPECT_EQ(ScreenRect(copy.poolCelsBlock[13][8]->gameObject()), slot);
  }));
  EXPECT_TRUE(used);
  EXPECT_TRUE(UseCopy(ForecastStart{}, [](GameLogic& copy) { EXPECT_EQ(copy.engine().ScreenHeight(), kDefaultScreenHeight); }));
  EXPECT_EQ(player.engine.ScreenHeight(), 1200);
}

}  // namespace
}  // namespace bw::planner
