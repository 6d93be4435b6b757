// The game-over panel's part of the game scene: the player's numbers, the revival with a charge
// and the start over; the panel slides in from below the screen and out again.
#include "app/Scenes.h"
#include "core/GameLogic.h"
#include "screens/AnimUI.h"
#include "screens/GameOverBah.h"

namespace bw::app {

GameOverBah& BuildGameOver(GameLogic& reactor) {
  GameObject& panel = *reactor.panelGameOver;
  // Out of sight just below the screen's bottom edge.
  panel.AddComponent<AnimUI>().yMax = kScreenHeight / 2 + panel.rect.height / 2;
  GameOverBah& gameOver = panel.AddComponent<GameOverBah>();
  gameOver.many = &Label(panel, "moneyPlain", 0, -180, 400, 36);
  gameOver.elite = &Label(panel, "atomsPlain", 0, -140, 400, 36);
  Button& charge = ButtonAt(panel, "revive", 0, 80, 300, 56, "button", [&gameOver] { gameOver.MinHp(); });
  gameOver.buttonHp = &charge.gameObject();
  gameOver.hpt = &Label(charge.gameObject(), "charges", 110, 0, 60, 40);
  gameOver.textPropuskReklam =
      &ButtonAt(panel, "startOver", 0, 160, 300, 56, "button", [&gameOver] { gameOver.ResumeNotMany(); }).gameObject();
  return gameOver;
}

}  // namespace bw::app
