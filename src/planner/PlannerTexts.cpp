// The planner's words.
#include "planner/PlannerTexts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/GridSize.h"
#include "base/SaturatingMath.h"
#include "core/CelsBlock.h"
#include "core/CelsCatalog.h"
#include "core/FixValue.h"
#include "core/GameLogic.h"

namespace bw::planner {

// Turns forecast figures and slot state into text a player reads. The Describe functions gather
// numbers, format them with the small helpers, fetch a translated pattern through `tr` and let
// Fill put the values in. Nothing is kept between calls, so each result depends on the arguments
// and the objects they refer to. Ticks and seconds are treated as one unit: a tick difference goes
// straight to DurationText or ClockText.
std::string Fill(std::string_view pattern, const std::vector<std::string>& values) {
  std::string out;
  for (std::size_t at = 0; at < pattern.size();) {
    if (pattern[at] == '{' && at + 2 < pattern.size() && pattern[at + 2] == '}' && pattern[at + 1] >= '0' &&
        pattern[at + 1] <= '9') {
      const std::size_t k = static_cast<std::size_t>(pattern[at + 1] - '0');
      // A placeholder without a value stays in the text as written: with two values, "{2}" is
      // copied through. Indexes are a single digit, so a pattern can address ten values at most.
      if (k < values.size()) {
        out += values[k];
        // Steps over the three characters of "{k}". The inserted value is not scanned again, so
        // braces inside it stay literal.
        at += 3;
        continue;
      }
    }
    out += pattern[at++];
  }
  return out;
}

// Shows at most two units and drops the rest without rounding: 3725 gives 1 hour 2 minutes, the 5
// seconds lost. A zero second unit is left out, and negative input reads as 0 seconds.
std::string DurationText(std::int64_t seconds, const Lookup& tr) {
  if (seconds < 0) seconds = 0;
  const std::int64_t h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
  auto part = [&tr](std::int64_t n, std::string_view unit) { return std::to_string(n) + " " + tr(unit); };
  if (h > 0) return m > 0 ? part(h, "timeHours") + " " + part(m, "timeMinutes") : part(h, "timeHours");
  if (m > 0) return s > 0 ? part(m, "timeMinutes") + " " + part(s, "timeSeconds") : part(m, "timeMinutes");
  return part(s, "timeSeconds");
}

std::string ClockText(std::int64_t seconds) {
  if (seconds < 0) seconds = 0;
  char buf[32];
  const long long h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
  if (h > 0)
    std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", h, m, s);
  else
    std::snprintf(buf, sizeof buf, "%lld:%02lld", m, s);
  return buf;
}

std::string Short(std::int64_t value, const NumberFormat& nf) {
  std::string out;
  FixValue::AppendSuffix(out, value, nf);
  return out;
}

std::string PerMinuteText(double perMinute, const NumberFormat& nf) {
  std::string out = perMinute < 0 ? "" : "+";
  FixValue::AppendSuffixValue(out, static_cast<float>(perMinute), nf);
  return out;
}

ForecastWords DescribeForecast(const ForecastResult& r, std::int64_t elapsed, ForecastState state, const Lookup& tr,
                               const NumberFormat& nf) {
  ForecastWords w;
  // Forecast ticks count from the forecast's start, so the time passed since is taken off: tick
  // 300 with 48 elapsed leaves 252, "4:12" in the summary. A tick already passed goes negative,
  // which both time helpers show as zero.
  auto left = [elapsed](std::int64_t tick) { return tick - elapsed; };
  const std::string perMinute = PerMinuteText(r.moneyPerMinute, nf);
  if (r.meltdownTick) {
    w.meltdown = true;
    w.summary = Fill(tr("planShortMeltdown"), {ClockText(left(*r.meltdownTick))});
    w.lines[0] = Fill(tr("planMeltdown"), {DurationText(left(*r.meltdownTick), tr)});
  } else {
    w.summary = Fill(tr("planShortStable"), {perMinute});
    w.lines[0] = Fill(tr("planStable"), {perMinute});
  }
  w.lines[1] = Fill(tr("planAtEnd"), {Short(r.many, nf), Short(r.energy, nf), Short(r.maxEnergy, nf), Short(r.atommany, nf)});
  // The hottest still to come: a peak the game has already gone through is no longer ahead.
  std::int64_t hottest = r.maxTemp;
  // `path` is indexed by tick. With nothing elapsed, or past the path's end, the overall peak
  // stands.
  if (elapsed > 0 && static_cast<std::size_t>(elapsed) < r.path.size()) {
    // Restarts from the current tick's value; keeping `maxTemp` here would let a past peak win.
    // For temperatures 10, 90, 40, 60 and 2 elapsed, the result is 60.
    hottest = r.path[static_cast<std::size_t>(elapsed)].tempReactor;
    for (std::size_t k = static_cast<std::size_t>(elapsed); k < r.path.size(); ++k) hottest = std::max(hottest, r.path[k].tempReactor);
  }
  w.lines[2] = Fill(tr("planHull"), {Short(hottest, nf), Short(r.maxtempReactor, nf), Short(r.tempReactor, nf)});
  w.lines[3] = r.firstSpentTick ? Fill(tr("planSpent"), {DurationText(left(*r.firstSpentTick), tr)}) : tr("planNoSpent");
  w.lines[4] = r.storeFullTick ? Fill(tr("planStoreFull"), {DurationText(left(*r.storeFullTick), tr), Short(r.energyLost, nf)})
                               : tr("planStoreOk");
  // When it was counted: from now, or so many running ticks ago.
  if (state == ForecastState::Working)
    w.lines[5] = tr("planWorking");
  else if (elapsed <= 0)
    w.lines[5] = tr(state == ForecastState::Paused ? "planPaused" : "planRunning");
  else
    w.lines[5] = Fill(tr(state == ForecastState::Paused ? "planPausedAgo" : "planRunningAgo"), {DurationText(elapsed, tr)});
  return w;
}

std::string DescribeSlot(const CelsBlock& cell, const GameLogic& g, const Lookup& tr) {
  const std::int32_t id = cell.id;
  std::string name;
  // The order matters: the two special ids are matched before the test for negative ones, and an
  // id without a name key falls back to its number, such as "#57".
  if (id == CelsCatalog::kEmpty) name = tr("slotEmpty");
  else if (id == CelsCatalog::kAtomCell) name = tr("slotAtom");
  else if (id < 0) name = tr("slotSpent");
  else if (std::string_view key = CelsCatalog::NameKey(id); !key.empty()) name = tr(key);
  else name = "#" + std::to_string(id);
  if (CelsCatalog::IsFuel(id)) name += " x" + std::to_string(cell.combo);
  // Grid indexes start at 0 but are shown from 1: i 0, j 4 reads as 1 and 5.
  std::string out = name + "\n" + Fill(tr("readPlace"), {std::to_string(cell.i + 1), std::to_string(cell.j + 1)});

  out += "\n";
  if (CelsCatalog::IsHeatHolding(id))
    out += Fill(tr("readHeat"), {std::to_string(cell.hp), std::to_string(cell.jhladhp)});
  else
    out += tr("readNoHeat");

  CelsParams row;
  const bool hasRow = CelsCatalog::GridParams(id, row);
  // For fuel, `hp` is shown as wear against the catalogue row's `hp`; without a row there is no
  // limit to show, so the line is omitted.
  if (CelsCatalog::IsFuel(id) && hasRow)
    out += "\n" + Fill(tr("readWear"), {std::to_string(cell.hp), std::to_string(row.hp)});

  out += "\n";
  switch (CelsCatalog::StepOf(id)) {
    case TickStep::Fuel: {
      // The boost of the neighbours below, above, right and left, as the tick adds it up.
      std::int64_t m = 1;
      for (int k = 0; k < 4; ++k) {
        const int ni = cell.i + kNeighbourRowStep[k], nj = cell.j + kNeighbourColumnStep[k];
        // Edge cells have fewer neighbours; the check must precede the indexing, since a -1 cast
        // to size_t becomes a huge index.
        if (GameLogic::InGrid(ni, nj))
          if (const CelsBlock* n = g.poolCelsBlock[static_cast<std::size_t>(ni)][static_cast<std::size_t>(nj)])
            m += n->combo;
      }
      // Energy and heat share the multiplier: neighbours with combo 2 and 1 make m 4, so an
      // `energi` of 10 shows as 40.
      out += Fill(tr("readFuelTick"), {std::to_string(MulSat(cell.energi, m)), std::to_string(MulSat(cell.temp, m))});
      break;
    }
    case TickStep::Vent: out += Fill(tr("readVentTick"), {std::to_string(cell.temp)}); break;
    case TickStep::Distributor: out += Fill(tr("readDistributorTick"), {std::to_string(cell.temp)}); break;
    // Both exchanger directions share one text, so the readout gives the amount but not which way
    // it flows.
    case TickStep::HullToCell:
    case TickStep::CellToHull: out += Fill(tr("readExchangerTick"), {std::to_string(cell.temp)}); break;
    case TickStep::None: out += tr("readNoTick"); break;
  }
  return out;
}

}  // namespace bw::planner
