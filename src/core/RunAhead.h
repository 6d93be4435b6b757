// RunAhead: the reactor's scene run a number of ticks of its tick routine, and the figures of
// what the reactor did meanwhile. The one loop of every run that goes ahead by ticks: the
// script's {"ticks": N} (frame by frame, as a window shows it), the fast simulation and the
// forecast (from one routine's wake to the next, skipping the frames in which only the bars move).
#pragma once

#include <cstdint>
#include <optional>

#include "core/GameLogic.h"

namespace bw {

class Engine;

// Where the reactor stands: its purse, its store and its hull.
struct ReactorStanding {
  std::int64_t many = 0, atommany = 0, energy = 0, maxEnergy = 0, tempReactor = 0, maxtempReactor = 0;

  static ReactorStanding Of(const GameLogic& g) {
    return {g.many, g.atommany, g.energy, g.maxEnergy, g.tempReactor, g.maxtempReactor};
  }
};

// What the reactor did in the run, and where it stands at its end (or, should its scene end
// during the run, where it stood after the last step it was there for).
struct RunAheadFigures : ReactorStanding {
  std::int64_t ticks = 0;  // cycles of the tick routine since the start (paused ones included)
  // Over the run.
  std::int64_t energyMade = 0, moneyFromSales = 0, heatIntoHull = 0, cellsWornOut = 0, atomCellsFound = 0;
  std::int64_t energyLost = 0;       // made beyond a full store
  std::int64_t peakTemperature = 0;  // the hottest the hull was after a tick of the scene
  // Ticks (1 for the first of the run) in which these first happened; none in the run.
  std::optional<std::int64_t> meltdownTick, storeFullTick, firstSpentTick;
};

class RunAhead {
 public:
  enum class Pace {
    EveryFrame,    // one frame of 1/60 s a step
    RoutineWakes,  // a step jumps to the next routine's wake and runs one frame there
  };

  // Starts counting from where `reactor` (the reactor of `engine`'s scene) stands now.
  RunAhead(Engine& engine, GameLogic& reactor, std::int64_t ticks, Pace pace);

  // One step. Returns the ticks it completed (0 or 1 as a rule).
  std::int64_t Step();
  // The ticks are done, the scene has ended, or (RoutineWakes) no routine is waiting any more.
  bool Done() const { return ticksDone_ >= ticks_ || ended_ || stalled_; }
  bool SceneEnded() const { return ended_; }
  bool Stalled() const { return stalled_; }
  std::int64_t TicksDone() const { return ticksDone_; }
  const RunAheadFigures& Figures() const { return figures_; }

 private:
  void Gather();

  Engine& engine_;
  GameLogic& reactor_;
  std::int64_t ticks_;
  Pace pace_;
  std::int64_t firstCycle_;
  GameLogic::Stats startStats_;
  std::int64_t ticksDone_ = 0;
  bool ended_ = false, stalled_ = false;
  RunAheadFigures figures_;
};

}  // namespace bw
