// The forecast: the game run ahead on a private copy is exactly what the game then does, from
// a save or from a game in full swing; what it reports of a meltdown, a spent fuel cell and a
// full store; and its worker thread.
#include "planner/Forecast.h"

#include <gtest/gtest.h>

#include <thread>

#include "base/NumberFormat.h"
#include "planner/ForecastWorker.h"
#include "planner/PlannerFixture.h"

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

TEST(ForecastWorker, StopsTheForecastInProgressWhenItGoes) {
  auto worker = std::make_unique<ForecastWorker>(1'000'000'000'000);
  worker->Request(FromSave(BusyGrid()));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  worker.reset();  // hangs here if the run does not stop
  SUCCEED();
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
  GameLogic* mine = GameLogic::gl;
  ASSERT_NE(mine, nullptr);
  ASSERT_EQ(NumberFormat::Current().decimalSeparator, ",");
  ForecastResult r;
  std::thread other([&r] { r = RunForecast(FromSave(BusyGrid()), 100); });
  other.join();
  EXPECT_TRUE(r.complete);
  EXPECT_EQ(GameLogic::gl, mine);
  EXPECT_EQ(NumberFormat::Current().decimalSeparator, ",");
}

}  // namespace
}  // namespace bw::planner
