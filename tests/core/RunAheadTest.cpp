// RunAhead: frame by frame or from one routine's wake to the next, the same ticks give the same
// figures; the figures count from the run's start; a scene that ends during the run ends it with
// the figures of the last step it was there for.
#include "core/RunAhead.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/Scenes.h"
#include "engine/Engine.h"
#include "persistence/ItemCodec.h"
#include "persistence/SavesGame.h"
#include "planner/PlannerFixture.h"
#include "support/ShippedAssets.h"

namespace bw {
namespace {

// The game scene started from `save` and resumed, on an engine of its own.
std::unique_ptr<Engine> Resumed(const Item& save) {
  // Each call builds a fresh engine with the same argument 11, so two runs of one save begin alike
  // and differ only in how they are paced.
  auto engine = std::make_unique<Engine>(Services::ForTests(11));
  auto& storage = dynamic_cast<MemoryStorage&>(engine->storage());
  testing::CopyShippedAssets(storage);
  // The save has to be in storage before the scene loads, because the scene starts from that file.
  storage.files()[storage.DataPath(SavesGame::kFileName)] = ItemCodec::Write(save);
  app::RegisterScenes(*engine);
  engine->LoadScene("Game");
  // LoadScene only asks for the change, which happens at the end of a frame. Without this frame
  // there would be no reactor yet for the next line to resume.
  engine->Frame();
  GameLogic::gl(*engine)->PlayGame();
  return engine;
}

RunAheadFigures RunFor(const Item& save, std::int64_t ticks, RunAhead::Pace pace) {
  std::unique_ptr<Engine> engine = Resumed(save);
  RunAhead run(*engine, *GameLogic::gl(*engine), ticks, pace);
  // Step returns the ticks completed in that step, which can be none, so their sum has to match
  // the run's own count.
  std::int64_t ticked = 0;
  while (!run.Done()) ticked += run.Step();
  EXPECT_EQ(ticked, run.TicksDone());
  EXPECT_FALSE(run.SceneEnded());
  const RunAheadFigures f = run.Figures();
  // The figures must also agree with the live reactor, not just with the other pace.
  EXPECT_EQ(f.many, GameLogic::gl(*engine)->many);
  EXPECT_EQ(f.energy, GameLogic::gl(*engine)->energy);
  return f;
}

// Fields are compared one at a time so that a failure names the figure that drifted. The tick of
// an event that happened in neither run is empty on both sides and compares equal.
void ExpectSame(const RunAheadFigures& a, const RunAheadFigures& b) {
  EXPECT_EQ(a.ticks, b.ticks);
  EXPECT_EQ(a.many, b.many);
  EXPECT_EQ(a.atommany, b.atommany);
  EXPECT_EQ(a.energy, b.energy);
  EXPECT_EQ(a.tempReactor, b.tempReactor);
  EXPECT_EQ(a.energyMade, b.energyMade);
  EXPECT_EQ(a.moneyFromSales, b.moneyFromSales);
  EXPECT_EQ(a.heatIntoHull, b.heatIntoHull);
  EXPECT_EQ(a.cellsWornOut, b.cellsWornOut);
  EXPECT_EQ(a.energyLost, b.energyLost);
  EXPECT_EQ(a.peakTemperature, b.peakTemperature);
  EXPECT_EQ(a.meltdownTick, b.meltdownTick);
  EXPECT_EQ(a.storeFullTick, b.storeFullTick);
  EXPECT_EQ(a.firstSpentTick, b.firstSpentTick);
}

TEST(RunAhead, FrameByFrameAndWakeByWakeGiveTheSameFigures) {
  struct Case {
    const char* name;
    Item save;
    std::int64_t ticks;
  };
  const Case cases[] = {
      {"a uranium single wears out", testing::Cells({{6, 4, 1}}), 40},
      {"the store fills", testing::Cells({{6, 4, 3}}), 30},
      {"it melts down", testing::Cells({{6, 4, 4}, {6, 5, 1}}), 20},
      {"no ticks", testing::Cells({{6, 4, 1}}), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RunAheadFigures frames = RunFor(c.save, c.ticks, RunAhead::Pace::EveryFrame);
    const RunAheadFigures wakes = RunFor(c.save, c.ticks, RunAhead::Pace::RoutineWakes);
    ExpectSame(frames, wakes);
    EXPECT_EQ(frames.ticks, c.ticks);
  }
  // Two runs that both missed an event would agree as well, so wear and meltdown are checked here
  // to have really taken place.
  const RunAheadFigures worn = RunFor(testing::Cells({{6, 4, 1}}), 40, RunAhead::Pace::RoutineWakes);
  ASSERT_TRUE(worn.firstSpentTick);
  EXPECT_EQ(worn.cellsWornOut, 1);
  const RunAheadFigures melt = RunFor(testing::Cells({{6, 4, 4}, {6, 5, 1}}), 20, RunAhead::Pace::RoutineWakes);
  ASSERT_TRUE(melt.meltdownTick);
  EXPECT_GE(*melt.meltdownTick, 1);
}

// The reactor's stats keep growing over the life of the scene. A second run on the same scene must
// therefore start its figures at zero, and the two runs' energy together must give the total in
// the stats.
TEST(RunAhead, CountsFromItsOwnStart) {
  std::unique_ptr<Engine> engine = Resumed(testing::Cells({{6, 4, 1}}));
  GameLogic& g = *GameLogic::gl(*engine);
  RunAhead first(*engine, g, 30, RunAhead::Pace::RoutineWakes);
  while (!first.Done()) first.Step();
  const std::int64_t madeBefore = first.Figures().energyMade;
  ASSERT_GT(madeBefore, 0);
  RunAhead second(*engine, g, 5, RunAhead::Pace::RoutineWakes);
  EXPECT_EQ(second.Figures().ticks, 0);
  EXPECT_EQ(second.Figures().energyMade, 0);
  while (!second.Done()) second.Step();
  EXPECT_EQ(second.Figures().ticks, 5);
  EXPECT_EQ(g.stats.energyMade, madeBefore + second.Figures().energyMade);
}

TEST(RunAhead, ASceneThatEndsEndsTheRunWithTheFiguresOfItsLastStep) {
  std::unique_ptr<Engine> engine = Resumed(testing::Cells({{6, 4, 1}}));
  RunAhead run(*engine, *GameLogic::gl(*engine), 100, RunAhead::Pace::EveryFrame);
  // These steps only need to bring the run past its first tick while leaving it short of 100, so
  // that the scene ends in mid-run.
  for (int f = 0; f < 200; ++f) run.Step();
  const RunAheadFigures before = run.Figures();
  ASSERT_GT(before.ticks, 0);
  engine->LoadScene("Home");  // at the end of the next frame: the reactor goes with its scene
  // The reactor is destroyed during this step, so from here on the run can answer only from
  // figures it has kept itself.
  run.Step();
  EXPECT_TRUE(run.SceneEnded());
  EXPECT_TRUE(run.Done());
  EXPECT_EQ(run.Step(), 0);
  EXPECT_EQ(run.Figures().ticks, run.TicksDone());
  // The last frame may still complete a tick before the scene goes, hence a difference of up to
  // one.
  EXPECT_LE(run.Figures().ticks - before.ticks, 1);
}

}  // namespace
}  // namespace bw
