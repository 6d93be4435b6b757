// The reactor: its state and displays, the tick and its pass, the heat exchange, run control
// and the meltdown.
#include "core/GameLogic.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "base/SaturatingMath.h"
#include "core/CelsBlock.h"
#include "core/CelsCatalog.h"
#include "core/FixValue.h"
#include "core/StoredKeys.h"

namespace bw {

namespace {
// Neighbours are always visited below, above, right, left.
constexpr int kDi[4] = {1, -1, 0, 0};
constexpr int kDj[4] = {0, 0, 1, -1};

float AsFloat(std::int64_t v) { return static_cast<float>(v); }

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

// ---- state and displays ----------------------------------------------------------------------

void GameLogic::Awake() {
  gl = this;
  if (buttPaus) buttPausImage_ = buttPaus->GetComponent<Image>();
  if (buttOneTic) buttOneTicImage_ = buttOneTic->GetComponent<Image>();
  BindLabels();
}

void GameLogic::OnDestroy() {
  if (gl == this) gl = nullptr;
}

std::int32_t GameLogic::GetcelsMap(int i, int j) const {
  if (!InGrid(i, j)) throw std::out_of_range("grid position " + std::to_string(i) + "," + std::to_string(j));
  return celsMap[i][j];
}

void GameLogic::SetcelsMap(int i, int j, std::int32_t value) {
  if (!InGrid(i, j)) throw std::out_of_range("grid position " + std::to_string(i) + "," + std::to_string(j));
  celsMap[i][j] = value;
}

// The labels render from the numbers of the last UpdateText, and only when someone reads them:
// the tick refreshes the displays after every slot, far more often than anyone looks.
void GameLogic::BindLabels() {
  auto bind = [](Text* t, Text::Source s) {
    if (t) t->SetSource(std::move(s));
  };
  auto money = [this](std::string& out) { FixValue::AppendSuffix(out, shown_.many); };
  auto atoms = [this](std::string& out) { FixValue::AppendSuffix(out, shown_.atommany); };
  bind(textManyst, money);
  bind(textAtomst, atoms);
  bind(textAtommany1, atoms);
  bind(textAtommany, atoms);
  bind(textmanyadd, money);
  bind(textManyButt, money);
  bind(textMany, money);
  bind(textEnergy, [this](std::string& out) {
    FixValue::AppendSuffix(out, shown_.energy);
    out += " / ";
    FixValue::AppendSuffix(out, shown_.maxEnergy);
  });
  bind(textTempReaktor, [this](std::string& out) {
    FixValue::AppendSuffix(out, shown_.tempReactor);
    out += " / ";
    FixValue::AppendSuffix(out, shown_.maxtempReactor);
  });
}

void GameLogic::UpdateText() {
  const Shown now{many, atommany, energy, maxEnergy, tempReactor, maxtempReactor};
  // The pass refreshes after every slot; when no number changed, nothing on screen would.
  if (shownOnce_ && now == shown_) return;
  const bool limitsChanged = !shownOnce_ || now.maxEnergy != shown_.maxEnergy || now.maxtempReactor != shown_.maxtempReactor;
  shown_ = now;
  shownOnce_ = true;
  for (Text* t : {textManyst, textAtomst, textAtommany1, textAtommany, textmanyadd, textManyButt, textMany, textEnergy,
                  textTempReaktor})
    if (t) t->Invalidate();
  if (!limitsChanged) return;
  if (slTemp) slTemp->SetMaxValue(AsFloat(maxtempReactor));
  if (slEnergy) slEnergy->SetMaxValue(AsFloat(maxEnergy));
}

void GameLogic::ShopPriseMany() {
  if (OnCheckPriseMany.HasSubscribers()) OnCheckPriseMany.Raise();
}

// The loaded levels come corrected from the save's reader: the limit level is at least 1.
void GameLogic::Start() {
  const std::int32_t level = loadedLevels ? Level(*loadedLevels, UpgradeRow::TempLimit) : 1;
  maxtempReactor = TempLimit(level);
  UpdateText();
  GameObject* parent = parentCels ? parentCels : &gameObject();
  for (int i = 0; i < kRows; ++i)
    for (int j = 0; j < kColumns; ++j) {
      GameObject& view = engine().Instantiate(celsBlock, *parent, "cell");
      CelsBlock* cell = view.GetComponentInChildren<CelsBlock>();
      if (cell == nullptr) throw std::logic_error("the cell view template carries no CelsBlock");
      poolCelsBlock[i][j] = cell;
      cell->i = i;
      cell->j = j;
      cell->hp1 = loadedHp ? (*loadedHp)[i][j] : 0;
      cell->id = celsMap[i][j];
      WearBarMayMove(i, j, cell);  // a new bar has never been moved
    }
  UpdateText();
  StartRoutine(CalkulateCels());
  if (engine().settings().GetInt(keys::kGameOver) == 1 && panelGameOver) panelGameOver->SetActive(true);
}

// The bars move a quarter of the way to their values each frame. The slots' wear bars move
// here too, in one loop rather than 126 separate frame hooks, and only those that may still
// move: a bar at rest stays so until its slot lists it again. Each bar moves on its own, so the
// order of the list does not matter.
void GameLogic::Update() {
  if (slEnergy && slTemp && slEnergy != slTemp) {
    // Two bars apart: both values are read before either is set, so neither waits on the other.
    const float e = slEnergy->value(), t = slTemp->value();
    const float nextE = e + (AsFloat(energy) - e) * kBarEasing, nextT = t + (AsFloat(tempReactor) - t) * kBarEasing;
    slEnergy->SetValue(nextE);
    slTemp->SetValue(nextT);
  } else {
    if (slEnergy) slEnergy->SetValue(slEnergy->value() + (AsFloat(energy) - slEnergy->value()) * kBarEasing);
    if (slTemp) slTemp->SetValue(slTemp->value() + (AsFloat(tempReactor) - slTemp->value()) * kBarEasing);
  }
  for (std::size_t k = 0; k < barsMovingCount_;) {
    if (barsMoving_[k].cell->MoveWearBar()) {
      ++k;
    } else {
      barListed_[barsMoving_[k].slot] = false;
      barsMoving_[k] = barsMoving_[--barsMovingCount_];
    }
  }
}

void GameLogic::Save() { engine().RequestSave(); }

// ---- the tick ----------------------------------------------------------------------------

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
    if (InGrid(i + kDi[k], j + kDj[k])) m += poolCelsBlock[i + kDi[k]][j + kDj[k]]->combo;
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
    if (flags[k]) Guarded([&] { poolCelsBlock[i + kDi[k]][j + kDj[k]]->IzmTemp(q); });
}

void GameLogic::DistributorStep(int i, int j) {
  CalcOhlad(i, j);
  const std::array<bool, 4> flags = rotate;
  for (int k = 0; k < 4; ++k)
    if (flags[k]) Guarded([&] { CalcOhladZnah(i + kDi[k], j + kDj[k], i, j); });
}

void GameLogic::HullToCellStep(int i, int j, CelsBlock& s) {
  const std::int32_t n = CalcOhlad(i, j);
  if (n == 0) return;
  const Decimal q = Decimal::FromInt64(s.temp) / Decimal::FromInt64(n);
  if (tempReactor < 1) return;
  const std::array<bool, 4> flags = rotate;
  bool moved = false;
  for (int k = 0; k < 4; ++k)
    if (flags[k] && Guarded([&] { poolCelsBlock[i + kDi[k]][j + kDj[k]]->IzmTemp(q); })) moved = true;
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
    CelsBlock& nb = *poolCelsBlock[i + kDi[k]][j + kDj[k]];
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

// ---- heat exchange ----------------------------------------------------------------------------

std::int32_t GameLogic::CalcOhlad(int i, int j) {
  std::int32_t count = 0;
  for (int k = 0; k < 4; ++k) {
    const int ni = i + kDi[k], nj = j + kDj[k];
    rotate[k] = InGrid(ni, nj) && CelsCatalog::IsHeatHolding(celsMap[ni][nj]);
    if (rotate[k]) ++count;
  }
  return count;
}

namespace {
// What the distributor transfer comes to, decided from whole numbers when they are small enough
// that the decimal ratios' rounding (28 digits) cannot change the answer: the ratios of values
// below 2^40 that differ at all differ by far more than that.
enum class Transfer { Nothing, Cap, Decimals };
__extension__ using Int128 = __int128;

Transfer QuickTransfer(const CelsBlock& n, const CelsBlock& d) {
  constexpr std::int64_t kSmall = std::int64_t{1} << 40;
  auto small = [](std::int64_t v) { return v > -kSmall && v < kSmall; };
  if (d.jhladhp <= 0 || n.jhladhp <= 0 || !small(d.hp) || !small(n.hp) || !small(d.jhladhp) ||
      !small(n.jhladhp) || !small(d.temp) || d.temp < 0)
    return Transfer::Decimals;
  // rD > rN  ⇔  d.hp · n.cap > n.hp · d.cap (both capacities positive).
  const Int128 lead = static_cast<Int128>(d.hp) * n.jhladhp - static_cast<Int128>(n.hp) * d.jhladhp;
  if (lead <= 0) return Transfer::Nothing;
  // q = (rD − rN) · n.cap = lead / d.cap; well past the distributor's rate, the rate it is.
  if (lead > static_cast<Int128>(d.temp + 1) * d.jhladhp) return Transfer::Cap;
  return Transfer::Decimals;
}
}  // namespace

void GameLogic::CalcOhladZnah(int i, int j, int ii, int jj) {
  CelsBlock& n = *poolCelsBlock.at(i).at(j);
  CelsBlock& d = *poolCelsBlock.at(ii).at(jj);
  switch (QuickTransfer(n, d)) {
    case Transfer::Nothing: return;
    case Transfer::Cap: {
      const Decimal most = Decimal::FromInt64(d.temp);
      n.IzmTemp(most);
      d.MinHpRasp(most);
      return;
    }
    case Transfer::Decimals: break;
  }
  const Decimal rD = Decimal::FromInt64(d.hp) / Decimal::FromInt64(d.jhladhp);
  const Decimal rN = Decimal::FromInt64(n.hp) / Decimal::FromInt64(n.jhladhp);
  if (!(rD > rN)) return;
  // Enough to lift the neighbour to the distributor's fill, before the distributor's loss.
  Decimal q = (rD - rN) * Decimal::FromInt64(n.jhladhp);
  const Decimal most = Decimal::FromInt64(d.temp);
  if (q > most) q = most;
  n.IzmTemp(q);
  d.MinHpRasp(q);
}

void GameLogic::BahOhlad(std::int64_t heat) {
  tempReactor = AddSat(tempReactor, heat);
  stats.heatIntoHull = AddSat(stats.heatIntoHull, heat);
  if (tempReactor > maxtempReactor) BahReact();
}

// ---- run control and the meltdown ---------------------------------------------------------

bool GameLogic::GameOverShown() const { return engine().settings().GetInt(keys::kGameOver) == 1; }

void GameLogic::PausePlayGame() {
  const bool wasPaused = pause;
  if (wasPaused && GameOverShown()) return;
  pause = !pause;
  if (!wasPaused) {
    pp = 0;
    if (buttPausImage_) buttPausImage_->color = mycolor;
    if (buttOneTicImage_) buttOneTicImage_->color = kClear;
    pp += 1;
  } else {
    // Once this button has paused the reactor, each resume with it flips the pause lock.
    if (pp >= 1)
      pausetap = !pausetap;
    else
      pp = 0;
    if (buttPausImage_) buttPausImage_->color = kClear;
    if (buttOneTicImage_) buttOneTicImage_->color = mycolor;
  }
  if (checkPause) checkPause->SetActive(pausetap);
}

void GameLogic::PlayGame() {
  if (!GameOverShown()) pause = false;
}

void GameLogic::PlayGame111() {
  if (!pausetap && !GameOverShown()) pause = false;
}

void GameLogic::PauseGame() { pause = true; }

void GameLogic::TapUpdateCels() {
  if (pause) CelsUpdate();
}

void GameLogic::TapPauseCheck() { TapUpdateCels(); }

void GameLogic::UpdateEnergy() {
  const std::int64_t before = many;
  many = AddSat(many, energy);
  lastSale = many - before;
  energy = 0;
  UpdateText();
  StartRoutine(TimeActivPan());
  Save();
}

Routine GameLogic::TimeActivPan() {
  if (panelMany) panelMany->SetActive(true);
  co_await Wait(2.0);
  if (panelMany) panelMany->SetActive(false);
}

void GameLogic::TempReactorUpdate() {
  const std::int32_t level = upgradeLevels ? Level(*upgradeLevels, UpgradeRow::TempLimit) : 1;
  maxtempReactor = TempLimit(level);
  UpdateText();
}

void GameLogic::LoadHomeScene() { engine().LoadScene("Home"); }

void GameLogic::BahReact() {
  if (stats.firstMeltdownCycle < 0) stats.firstMeltdownCycle = cycles_ + 1;
  for (int i = 0; i < kRows; ++i)
    for (int j = 0; j < kColumns; ++j) {
      celsMap[i][j] = 0;
      CelsBlock* cell = poolCelsBlock[i][j];
      // Emptying a slot that is already empty changes nothing; a meltdown repeated at every
      // remaining slot of a pass would otherwise empty the whole grid once per slot.
      if (cell && !cell->IsEmptied()) cell->DieBlock();
    }
  // The repeats within one moment schedule the same reset for the same moment; one does it.
  const TimeUnits wake = engine().Now() + SecondsToUnits(kMeltdownDelay);
  if (pendingReset_ == wake) return;
  pendingReset_ = wake;
  StartRoutine(BahReactTime());
}

Routine GameLogic::BahReactTime() {
  co_await Wait(kMeltdownDelay);
  pendingReset_ = -1;
  tempReactor = 0;
  energy = 0;
  UpdateText();
  Save();
  // Shown anew, even while it is still sliding away after a revival a moment ago: switched on
  // again as it is, the pending switch-off would hide it with the game over stored.
  if (panelGameOver) {
    if (panelGameOver->activeSelf()) panelGameOver->SetActive(false);
    panelGameOver->SetActive(true);
  }
  engine().settings().SetInt(keys::kGameOver, 1);
}

}  // namespace bw
