// Running the reactor's scene ahead by ticks.
#include "core/RunAhead.h"

#include "base/SaturatingMath.h"
#include "engine/Engine.h"

namespace bw {

// Steps the engine until the reactor has completed the requested ticks, measuring its work as
// differences from the cycle count and statistics captured here. Callers repeat Step until Done;
// each step that still finds its reactor in place refreshes the figures through Gather. Gathering
// once at construction means a run of zero ticks still reports where the reactor stands.
RunAhead::RunAhead(Engine& engine, GameLogic& reactor, std::int64_t ticks, Pace pace)
    : engine_(engine),
      reactor_(reactor),
      ticks_(ticks),
      pace_(pace),
      firstCycle_(reactor.CompletedCycles()),
      startStats_(reactor.stats) {
  Gather();
}

std::int64_t RunAhead::Step() {
  // Judged by the engine's reactor and not remembered from before: the scene may have ended.
  if (Done()) return 0;
  if (GameLogic::gl(engine_) != &reactor_) {
    ended_ = true;
    return 0;
  }
  if (pace_ == Pace::EveryFrame)
    engine_.Frame();
  else if (!engine_.FastForward())
    stalled_ = true;
  // The frame just run may have ended the scene, so this check comes before reactor_ is read
  // again; the figures stay as the previous step left them.
  if (GameLogic::gl(engine_) != &reactor_) {
    ended_ = true;
    return 0;
  }
  const std::int64_t before = ticksDone_;
  ticksDone_ = reactor_.CompletedCycles() - firstCycle_;
  const std::int64_t completed = ticksDone_ - before;
  if (completed > 0 && !figures_.firstSpentTick && reactor_.stats.cellsWornOut > startStats_.cellsWornOut)
    figures_.firstSpentTick = ticksDone_;
  Gather();
  return completed;
}

void RunAhead::Gather() {
  const GameLogic& g = reactor_;
  const GameLogic::Stats& s = g.stats;
  RunAheadFigures& f = figures_;
  f.ticks = ticksDone_;
  // Assigns the base part alone, so firstSpentTick, which Step sets, survives.
  static_cast<ReactorStanding&>(f) = ReactorStanding::Of(g);
  f.energyMade = SubSat(s.energyMade, startStats_.energyMade);
  f.moneyFromSales = SubSat(s.moneyFromSales, startStats_.moneyFromSales);
  f.heatIntoHull = SubSat(s.heatIntoHull, startStats_.heatIntoHull);
  f.cellsWornOut = s.cellsWornOut - startStats_.cellsWornOut;
  f.atomCellsFound = s.atomCellsFound - startStats_.atomCellsFound;
  f.energyLost = SubSat(s.energyOverflow, startStats_.energyOverflow);
  f.peakTemperature = s.peakTemperature;
  auto tickOf = [this](std::int64_t cycle) -> std::optional<std::int64_t> {
    // With firstCycle_ at 40, cycle 43 is tick 3.
    if (cycle <= firstCycle_) return std::nullopt;  // none, or before the run
    return cycle - firstCycle_;
  };
  f.meltdownTick = tickOf(s.firstMeltdownCycle);
  f.storeFullTick = tickOf(s.firstOverflowCycle);
}

}  // namespace bw
