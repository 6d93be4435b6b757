// The settings panel.
#include "screens/Settings.h"

#include "base/StoredKeys.h"
#include "core/CelsBlock.h"
#include "core/GameLogic.h"
#include "screens/PrivacyPage.h"

namespace bw {

void Settings::Awake() {
  if (tPuh) tPuh->SetIsOnWithoutNotify(engine().settings().GetInt(keys::kPuhGameR) == 0);
}

// Reminders already scheduled stay; the choice counts from the reminders' next start.
void Settings::PuhActiv() {
  ISettings& stored = engine().settings();
  const bool turnOn = stored.GetInt(keys::kPuhGameR) != 0;
  stored.SetInt(keys::kPuhGameR, turnOn ? 0 : 1);
  if (tPuh) tPuh->SetIsOnWithoutNotify(turnOn);
  if (remindersChanged) remindersChanged();
}

// Progress made since the last save survives the trip to the consent screen.
void Settings::AdSettings() {
  engine().RequestSave();
  engine().settings().SetInt(keys::kStartNpa, 0);
  engine().settings().SetInt(keys::kNpaGame, 1);
  engine().LoadScene("LoadAd");
}

// Whatever the reset did (its allowance may be used up), the grid is cleared, and what the
// player now sees is written at once: the reset's own save still held the grid, and a game
// quit right after would load it again.
void Settings::NullSave() {
  if (resetProgress) resetProgress();
  GameLogic* g = GameLogic::gl(engine());
  if (g == nullptr) return;
  for (int i = 0; i < GameLogic::kRows; ++i)
    for (int j = 0; j < GameLogic::kColumns; ++j) {
      g->SetcelsMap(i, j, 0);
      if (CelsBlock* cell = g->poolCelsBlock[i][j]) cell->DieBlock();
    }
  engine().RequestSave();
}

void Settings::ShowPrivatePolice() { PrivacyPage::ShowPrivacy(engine(), privacyUrl, privacyPage); }

}  // namespace bw
