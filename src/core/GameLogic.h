// GameLogic: the reactor. It owns the grid of cell type ids, money, atoms, energy and its
// capacity, the hull temperature and its limit and the run flags; it builds the 14 × 9 cell
// views, runs the one-second tick, moves heat, and melts the reactor down. One class, a file
// for each of its parts: GameLogic.cpp (state and displays), GameLogicTick.cpp (the tick and
// its pass), GameLogicHeat.cpp (heat exchange), GameLogicRunControl.cpp (run control and the
// meltdown).
#pragma once

#include <array>
#include <cstdint>

#include "base/Decimal.h"
#include "base/Event.h"
#include "base/GridSize.h"
#include "core/Upgrades.h"
#include "engine/Engine.h"
#include "engine/widgets/Color.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"

namespace bw {

class CelsBlock;

class GameLogic : public Component {
 public:
  static constexpr int kRows = kGridRows;
  static constexpr int kColumns = kGridColumns;
  using HpGrid = std::array<std::array<std::int64_t, kColumns>, kRows>;
  // The reactor of `engine`'s game scene, or null. It publishes itself in its engine's context
  // from its creation to its destruction, so another engine's scene (a forecast's private copy,
  // on this thread or another) is never seen here.
  static GameLogic* gl(const Engine& engine) { return engine.context().Find<GameLogic>(); }

  // The bars (energy, temperature, every slot's wear) move this share of the way to their
  // values each frame.
  static constexpr float kBarEasing = 0.25f;
  // The hull cools by one degree every this many running ticks.
  static constexpr std::int32_t kCoolingPeriod = 5;

  // Scene-supplied.
  Template celsBlock;  // one cell view (carries a CelsBlock)
  const UpgradeLevels* upgradeLevels = nullptr;  // the upgrade list's live levels
  const UpgradeLevels* loadedLevels = nullptr;   // the levels as last loaded (level 0 is read at the start)
  const HpGrid* loadedHp = nullptr;              // each slot's hit points as last loaded
  GameObject* panelMany = nullptr;
  GameObject* buttPaus = nullptr;
  GameObject* buttOneTic = nullptr;
  GameObject* checkPause = nullptr;
  GameObject* parentCels = nullptr;
  GameObject* panelGameOver = nullptr;
  Slider* slEnergy = nullptr;
  Slider* slTemp = nullptr;
  Text* textMany = nullptr;
  Text* textManyButt = nullptr;
  Text* textmanyadd = nullptr;
  Text* textManyst = nullptr;
  Text* textAtommany = nullptr;
  Text* textAtommany1 = nullptr;
  Text* textAtomst = nullptr;
  Text* textEnergy = nullptr;
  Text* textTempReaktor = nullptr;

  // State.
  std::array<std::array<CelsBlock*, kColumns>, kRows> poolCelsBlock{};
  Event OnCheckPriseMany;  // shop prices need re-checking
  std::int32_t idCelsShop = 0;
  bool pausetap = false;
  std::array<std::array<std::int32_t, kColumns>, kRows> celsMap{};
  std::int64_t many = 0;
  std::int64_t lastSale = 0;  // what the last manual sale brought, for the panel that shows it
  std::int64_t energy = 0;
  std::int64_t maxEnergy = 100;
  std::int64_t atommany = 0;
  std::int64_t tempReactor = 0;
  std::int64_t maxtempReactor = TempLimit(1);
  bool pause = true;
  Color mycolor = Color::FromBytes(255, 0, 0, 125);
  std::array<bool, 4> rotate{};  // below, above, right, left: a heat-holding neighbour
  std::int32_t paramSterg[2][1] = {{1}, {2}};
  std::int32_t pp = 0;
  std::int32_t timeTemp = kCoolingPeriod - 1;  // running ticks left until the hull cools by one degree

  static constexpr Color kClear = Color::FromBytes(255, 255, 255, 0);

  // The grid; a position outside 14 × 9 is the caller's error (std::out_of_range).
  std::int32_t GetcelsMap(int i, int j) const;
  void SetcelsMap(int i, int j, std::int32_t value);
  static bool InGrid(int i, int j) { return i >= 0 && i < kRows && j >= 0 && j < kColumns; }

  // Displays.
  void UpdateText();
  void ShopPriseMany();

  // Run control.
  // While the game-over panel is up (stored "GameOver" 1) nothing resumes the reactor: the
  // resuming operations and the resume half of PausePlayGame change nothing then.
  void PausePlayGame();
  void PlayGame();
  void PlayGame111();
  void PauseGame();
  bool GameOverShown() const;
  void TapUpdateCels();
  void TapPauseCheck();
  void UpdateEnergy();
  void TempReactorUpdate();
  void LoadHomeScene();

  // The tick and the heat.
  void CelsUpdate();
  std::int32_t CalcOhlad(int i, int j);
  void CalcOhladZnah(int i, int j, int ii, int jj);
  void BahOhlad(std::int64_t heat);
  void BahReact();

  // The slot at (i, j) changed its value or its bar: the frame loop moves that bar again until
  // it comes to rest. A cell that is not this reactor's slot there is not listed.
  void WearBarMayMove(int i, int j, const CelsBlock* cell) {
    if (!InGrid(i, j) || poolCelsBlock[i][j] != cell) return;
    const auto slot = static_cast<std::uint8_t>(i * kColumns + j);
    if (barListed_[slot]) return;
    barListed_[slot] = true;
    barsMoving_[barsMovingCount_++] = {poolCelsBlock[i][j], slot};
  }

  // Cycles of the tick routine so far (paused ones included): how a runner counts ticks.
  std::int64_t CompletedCycles() const { return cycles_; }
  // Of those, the ones in which the reactor ran (the pass, the sale, the cooling).
  std::int64_t RunningCycles() const { return runningCycles_; }

  // What the reactor did since the scene started, for the headless simulation's summary.
  struct Stats {
    std::int64_t energyMade = 0;
    std::int64_t moneyFromSales = 0;
    std::int64_t heatIntoHull = 0;
    std::int64_t peakTemperature = 0;
    std::int64_t firstMeltdownCycle = -1;  // the tick routine's cycle in which it happened
    std::int64_t cellsWornOut = 0;
    std::int64_t atomCellsFound = 0;
    std::int64_t energyOverflow = 0;      // energy made beyond a full store, and lost
    std::int64_t firstOverflowCycle = -1;  // the tick routine's cycle in which that first happened
  };
  Stats stats;
  // Values the labels show: those of the last UpdateText.
  struct Shown {
    std::int64_t many = 0, atommany = 0, energy = 0, maxEnergy = 0, tempReactor = 0, maxtempReactor = 0;
    friend bool operator==(const Shown&, const Shown&) = default;
  };
  const Shown& shown() const { return shown_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Routine CalkulateCels();
  Routine BahReactTime();
  Routine TimeActivPan();

  void FuelStep(int i, int j, CelsBlock& s);
  void DistributorStep(int i, int j);
  void HullToCellStep(int i, int j, CelsBlock& s);
  void CellToHullStep(int i, int j, CelsBlock& s);
  void EndOfSlot();
  void ShowRunState();
  void BindLabels();
  void Save();
  // Runs one neighbour's share of a step; a failure skips only that neighbour.
  template <class F>
  bool Guarded(F&& step);

  static constexpr double kMeltdownDelay = 0.5;
  // The slots whose wear bar may still move, each once: the only ones the frame loop visits.
  struct MovingBar {
    CelsBlock* cell;
    std::uint8_t slot;  // row * kColumns + column
  };
  std::array<bool, kRows * kColumns> barListed_{};
  std::array<MovingBar, kRows * kColumns> barsMoving_{};
  std::size_t barsMovingCount_ = 0;
  Shown shown_;
  bool shownOnce_ = false;
  TimeUnits pendingReset_ = -1;  // when the meltdown's delayed reset will run
  Image* buttPausImage_ = nullptr;
  Image* buttOneTicImage_ = nullptr;
  std::int64_t cycles_ = 0;
  std::int64_t runningCycles_ = 0;
  bool reportedFailure_ = false;
};

}  // namespace bw
