// The reactor's tick: the routine that runs once a second (the pass over the slots, the
// automatic sale, the hull's cooling) and each slot's step of the pass.
#include "core/GameLogic.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "base/SaturatingMath.h"
#include "core/CelsBlock.h"
#include "core/CelsCatalog.h"

namespace bw {

namespace {
// A decimal total that lands in a 64-bit field, truncated toward zero and stopped at the ends
// of the range.
std::int64_t TruncateSat(const Decimal& d) {
  try {
    return d.ToInt64();
  } catch (const DecimalError&) {
    return d.IsNegative() ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
  }
}
}  // namespace

Routine GameLogic::CalkulateCels() {
  timeTemp = kCoolingPeriod - 1;
  co_await Wait(1.0);
  for (;;) {
    if (!pause) {
      CelsUpdate();
      // Automatic sale at the upgraded rate; a store below the rate is lost rather than sold.
      const std::int64_t rate = upgradeLevels ? Level(*upgradeLevels, UpgradeRow::AutoSale) : 0;
      if (energy >= rate) {
        energy = SubSat(energy, rate);
        many = AddSat(many, rate);
        stats.moneyFromSales = AddSat(stats.moneyFromSales, rate);
      } else if (energy >= 1 && rate >= 1) {
        energy = 0;
      }
      // The hull cools by one degree every fifth running tick.
      if (timeTemp > 0) {
        --timeTemp;
      } else {
        tempReactor = SubSat(tempReactor, 1);
        timeTemp = kCoolingPeriod - 1;
        if (tempReactor < 0) tempReactor = 0;
      }
      Save();
      ++runningCycles_;
    }
    ShowRunState();
    ++cycles_;
    co_await Wait(1.0);
  }
}

void GameLogic::ShowRunState() {
  if (buttPausImage_) buttPausImage_->color = pause ? mycolor : kClear;
  if (buttOneTicImage_) buttOneTicImage_->color = pause ? kClear : mycolor;
}

void GameLogic::CelsUpdate() {
  for (int i = 0; i < kRows; ++i)
    for (int j = 0; j < kColumns; ++j) {
      CelsBlock* s = poolCelsBlock[i][j];
      const TickStep step = s != nullptr && tempReactor < maxtempReactor ? CelsCatalog::StepOf(celsMap[i][j]) : TickStep::None;
      switch (step) {
        case TickStep::Fuel: FuelStep(i, j, *s); break;
        case TickStep::Vent: s->MinHp(); break;  // a vent sheds its heat
        case TickStep::Distributor: DistributorStep(i, j); break;
        case TickStep::HullToCell: HullToCellStep(i, j, *s); break;
        case TickStep::CellToHull: CellToHullStep(i, j, *s); break;
        case TickStep::None: break;
      }
      // A slot that ran no step changed nothing since the end of the slot before it, and the end
      // of a slot done twice does nothing more than once: only the first slot needs it then.
      if (step != TickStep::None || (i == 0 && j == 0)) EndOfSlot();
    }
  // The displays show the numbers as the last slot left them. Nothing reads a label or a limit
  // bar while the pass runs, so one refresh at its end shows what one after every slot would.
  UpdateText();
}

void GameLogic::EndOfSlot() {
  if (tempReactor < 0) tempReactor = 0;
  stats.peakTemperature = std::max(stats.peakTemperature, tempReactor);
  if (energy > maxEnergy) {
    stats.energyOverflow = AddSat(stats.energyOverflow, SubSat(energy, maxEnergy));
    if (stats.firstOverflowCycle < 0) stats.firstOverflowCycle = cycles_ + 1;
    energy = maxEnergy;
  }
  if (tempReactor > maxtempReactor) BahReact();
}

template <class F>
bool GameLogic::Guarded(F&& step) {
  try {
    step();
    return true;
  } catch (const std::exception& e) {
    // A neighbour that cannot take part (a capacity of 0, an amount past the range) is skipped.
    if (!reportedFailure_) {
      engine().log().Error(std::string("a heat transfer was skipped: ") + e.what());
      reportedFailure_ = true;
    }
    return false;
  }
}

void GameLogic::FuelStep(int i, int j, CelsBlock& s) {
  std::int64_t m = 1;
  for (int k = 0; k < 4; ++k)
    if (InGrid(i + kNeighbourRowStep[k], j + kNeighbourColumnStep[k])) m += poolCelsBlock[i + kNeighbourRowStep[k]][j + kNeighbourColumnStep[k]]->combo;
  s.tempCels = MulSat(s.temp, m);
  const std::int64_t made = MulSat(s.energi, m);
  energy = AddSat(energy, made);
  stats.energyMade = AddSat(stats.energyMade, made);
  s.IzmHP(1);  // a cell that wears out here hands out no heat this tick
  const std::int32_t n = CalcOhlad(i, j);
  const std::int64_t heat = MulSat(s.temp, m);
  Decimal q;
  if (n != 0) q = Decimal::FromInt64(heat) / Decimal::FromInt64(n);
  if (q.IsZero()) {
    tempReactor = AddSat(tempReactor, heat);
    stats.heatIntoHull = AddSat(stats.heatIntoHull, heat);
    return;
  }
  const std::array<bool, 4> flags = rotate;
  for (int k = 0; k < 4; ++k)
    if (flags[k]) Guarded([&] { poolCelsBlock[i + kNeighbourRowStep[k]][j + kNeighbourColumnStep[k]]->IzmTemp(q); });
}

void GameLogic::DistributorStep(int i, int j) {
  CalcOhlad(i, j);
  const std::array<bool, 4> flags = rotate;
  for (int k = 0; k < 4; ++k)
    if (flags[k]) Guarded([&] { CalcOhladZnah(i + kNeighbourRowStep[k], j + kNeighbourColumnStep[k], i, j); });
}

void GameLogic::HullToCellStep(int i, int j, CelsBlock& s) {
  const std::int32_t n = CalcOhlad(i, j);
  if (n == 0) return;
  const Decimal q = Decimal::FromInt64(s.temp) / Decimal::FromInt64(n);
  if (tempReactor < 1) return;
  const std::array<bool, 4> flags = rotate;
  bool moved = false;
  for (int k = 0; k < 4; ++k)
    if (flags[k] && Guarded([&] { poolCelsBlock[i + kNeighbourRowStep[k]][j + kNeighbourColumnStep[k]]->IzmTemp(q); })) moved = true;
  // The hull pays the whole amount once, even when it held less.
  if (moved) tempReactor = SubSat(tempReactor, s.temp);
}

void GameLogic::CellToHullStep(int i, int j, CelsBlock& s) {
  const std::int32_t n = CalcOhlad(i, j);
  Decimal q;
  if (n != 0) q = Decimal::FromInt64(s.temp) / Decimal::FromInt64(n);
  Decimal total;
  const std::array<bool, 4> flags = rotate;
  for (int k = 0; k < 4; ++k) {
    if (!flags[k]) continue;
    CelsBlock& nb = *poolCelsBlock[i + kNeighbourRowStep[k]][j + kNeighbourColumnStep[k]];
    Guarded([&] {
      if (Decimal::FromInt64(nb.hp) > q) {
        total = total + q;
        nb.IzmTemp(-q);
      } else {
        const Decimal held = Decimal::FromInt64(nb.hp);
        total = total + held;
        nb.IzmTemp(-held);
      }
    });
    // The neighbours above, right and left give the share a second time, uncounted.
    if (k > 0) Guarded([&] { nb.IzmTemp(-q); });
  }
  const std::int64_t gained = TruncateSat(total);
  tempReactor = AddSat(tempReactor, gained);
  stats.heatIntoHull = AddSat(stats.heatIntoHull, gained);
}

}  // namespace bw
