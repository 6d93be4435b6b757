// The reactor's run control (pause and its lock, one tick, resuming, the sale) and the
// meltdown with the reset that follows it.
#include "core/GameLogic.h"

#include "base/SaturatingMath.h"
#include "base/StoredKeys.h"
#include "core/CelsBlock.h"

namespace bw {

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
