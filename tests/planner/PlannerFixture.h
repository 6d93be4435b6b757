// PlannerFixture: the game scene with the planner in it, as the front ends build it, and the
// busy grid's save.
#pragma once

#include "planner/Planner.h"
#include "planner/PlannerUi.h"
#include "support/Files.h"
#include "support/GameFixture.h"

namespace bw::testing {

// The grid of bench/data/busy_grid: fuel cells of every size but Dolorium beside vents,
// distributors and both kinds of exchanger, repeating over the whole grid; a temperature limit
// high enough that it never melts down.
inline Item BusyGrid() {
  Item it;
  it.many = 1'000'000'000;
  it.maxen = 1'000'000'000'000;
  it.atom = 1;
  it.tempReactor = 1000;
  it.lvlUpdateElite = {2'000'000'000, 0, 10, 5, 0};
  const int pattern[3][9] = {{1, 16, 2, 21, 3, 17, 34, 22, 4}, {21, 5, 18, 38, 6, 23, 7, 19, 8}, {16, 35, 22, 9, 39, 21, 10, 16, 12}};
  for (int i = 0; i < 14; ++i)
    for (int j = 0; j < 9; ++j) it.qMap[static_cast<std::size_t>(i * 9 + j)] = pattern[i % 3][j];
  return it;
}

// A first start's record with the given cells; 10 money, 100 capacity, 1 atom.
inline Item Cells(std::initializer_list<std::tuple<int, int, std::int32_t>> cells, std::int64_t money = 10) {
  Item it;
  it.many = money;
  it.maxen = 100;
  it.atom = 1;
  it.lvlUpdateElite = {1, 0, 10, 0, 0};
  for (auto [i, j, id] : cells) it.qMap[static_cast<std::size_t>(i * 9 + j)] = id;
  return it;
}

class PlannerFixture : public GameFixture {
 protected:
  void StartWithPlanner(const std::optional<Item>& save = std::nullopt, planner::PlannerOptions options = {}) {
    if (save) Storage().files()[SavePath()] = ItemCodec::Write(*save);
    app::RegisterScenes(engine, planner::WithPlanner(options));
    engine.LoadScene("Game");
    engine.Frame();
  }
  planner::Planner& planner() { return *engine.SceneRoot().GetComponentInChildren<planner::Planner>(); }
  // Frames until the reactor has run `n` more ticks.
  void RunTicks(std::int64_t n) {
    const std::int64_t target = gl().RunningCycles() + n;
    for (int f = 0; gl().RunningCycles() < target && f < 1'000'000; ++f) engine.Frame();
  }
  MemoryClipboard& Clipboard() { return dynamic_cast<MemoryClipboard&>(*engine.services().clipboard); }
};

}  // namespace bw::testing
