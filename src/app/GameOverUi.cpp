// The game-over panel's part of the game scene: the player's numbers, the three ways back (an
// advertisement, a revival charge, the start over); the panel slides in from below the screen
// and out again.
#include "app/ScreenLayout.h"
#include "app/Scenes.h"
#include "core/GameLogic.h"
#include "screens/AnimUI.h"
#include "screens/GameOverBah.h"

namespace bw::app {

GameOverBah& BuildGameOver(GameLogic& reactor) {
  GameObject& panel = *reactor.panelGameOver;
  // Out of sight just below the screen's bottom edge.
  const ScreenLayout l = ScreenLayout::Now();
  panel.AddComponent<AnimUI>().yMax = l.height / 2 + panel.rect.height / 2;
  GameOverBah& gameOver = panel.AddComponent<GameOverBah>();
  LocalLabel(panel, "title", 0, -225, 420, 48, "gameOverTitle");
  LocalLabel(panel, "text", 0, -185, 420, 30, "gameOverText");
  LocalLabel(panel, "moneyTitle", -150, -140, 120, 30, "money");
  LocalLabel(panel, "atomsTitle", -150, -105, 120, 30, "atoms");
  gameOver.many = &Label(panel, "moneyPlain", 10, -140, 180, 30);
  gameOver.elite = &Label(panel, "atomsPlain", 10, -105, 180, 30);
  // The advertisement's control: the advertising controller binds it when it is built.
  Caption(ButtonAt(panel, "reviveAd", 0, l.Mix(60, 50), 360, l.Touch(56), "button_buy", nullptr), "reviveAd");
  Button& charge = ButtonAt(panel, "revive", 0, l.Mix(130, 126), 360, l.Touch(56), "button", [&gameOver] { gameOver.MinHp(); });
  // The caption keeps left of the count of charges at the button's right end.
  Text& chargeCaption = Caption(charge, "reviveCharge");
  chargeCaption.gameObject().rect.offsetX = -28;
  chargeCaption.gameObject().rect.width = 360 - 2 * kCaptionInset - 56;
  gameOver.buttonHp = &charge.gameObject();
  gameOver.hpt = &Label(charge.gameObject(), "charges", 144, 0, 48, 40);
  gameOver.hpt->bold = true;
  Button& startOver = ButtonAt(panel, "startOver", 0, l.Mix(200, 202), 360, l.Touch(56), "button", [&gameOver] { gameOver.ResumeNotMany(); });
  Caption(startOver, "startOver");
  gameOver.textPropuskReklam = &startOver.gameObject();
  return gameOver;
}

}  // namespace bw::app
