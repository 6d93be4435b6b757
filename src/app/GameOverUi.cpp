// The game-over panel's part of the game scene: the player's numbers, the three ways back (an
// advertisement, a revival charge, the start over); the panel slides in from below the screen
// and out again.
#include <algorithm>
#include <string>

#include "app/Confirm.h"
#include "app/Scenes.h"
#include "app/ScreenLayout.h"
#include "base/SaturatingMath.h"
#include "base/StoredKeys.h"
#include "core/GameLogic.h"
#include "persistence/SavesGame.h"
#include "screens/AnimUI.h"
#include "screens/GameOverBah.h"

namespace bw::app {

namespace {
// What starting over gives up: the money above the start purse and the atoms above its one, and
// nothing once the save controller's resets are used up (then only the revival steps remain).
struct GivenUp {
  std::int64_t money = 0, atoms = 0;
};

GivenUp WhatStartingOverGivesUp(const Engine& engine) {
  const GameLogic* g = GameLogic::gl(engine);
  const SavesGame* saves = SavesGame::saveh(engine);
  if (g == nullptr || saves == nullptr || !saves->CanReset()) return {};
  return {std::max<std::int64_t>(0, SubSat(g->many, SavesGame::kResetMoney)),
          std::max<std::int64_t>(0, SubSat(g->atommany, SavesGame::kResetAtoms))};
}

std::string StartOverWords(const Engine& engine) {
  const GivenUp lost = WhatStartingOverGivesUp(engine);
  std::string words;
  if (lost.money > 0) words += Line(engine, "confirmStartOverMoney", std::to_string(lost.money)) + "\n";
  if (lost.atoms > 0) words += Line(engine, "confirmStartOverAtoms", std::to_string(lost.atoms)) + "\n";
  return words + "\n" + Line(engine, "confirmStartOverKept");
}
}  // namespace

// The player's start over asks first when it gives money or atoms up; with no more than the
// start purse it goes at once, as the operation (and the runner's call of it) always does. An
// answer that comes after the panel has gone (an advertisement's reward revived meanwhile)
// starts nothing over.
void AskToStartOver(GameOverBah& gameOver) {
  Engine& engine = gameOver.engine();
  const GivenUp lost = WhatStartingOverGivesUp(engine);
  if (lost.money == 0 && lost.atoms == 0) {
    gameOver.ResumeNotMany();
    return;
  }
  AskFirst(engine, {"confirmStartOverTitle", "startOver", [&engine] { return StartOverWords(engine); }, [&gameOver] {
             if (gameOver.engine().settings().GetInt(keys::kGameOver) == 1) gameOver.ResumeNotMany();
           }});
}

GameOverBah& BuildGameOver(GameLogic& reactor) {
  GameObject& panel = *reactor.panelGameOver;
  // Out of sight just below the screen's bottom edge.
  const ScreenLayout l = ScreenLayout::Of(panel.engine());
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
  // The caption keeps left of the count of charges at the button's right end, over the price:
  // what the revival takes of the money and of the atoms, each beside its currency's icon.
  GameObject& chargeObject = charge.gameObject();
  Text& chargeCaption = Caption(charge, "reviveCharge");
  RectTransform& captionPlace = chargeCaption.gameObject().rect;
  captionPlace.offsetX = -28;
  captionPlace.width = 360 - 2 * kCaptionInset - 56;
  captionPlace.offsetY = -13;
  captionPlace.height = 26;
  const Color priceColour = Color::FromBytes(255, 214, 190, 255);
  Icon(chargeObject, "priceMoneyIcon", -148, 14, 18, "icon_money");
  gameOver.priceMany = &Label(chargeObject, "priceMoney", -78, 14, 112, 24);
  Icon(chargeObject, "priceAtomsIcon", 2, 14, 18, "icon_atoms");
  gameOver.priceAtoms = &Label(chargeObject, "priceAtoms", 64, 14, 96, 24);
  for (Text* price : {gameOver.priceMany, gameOver.priceAtoms}) {
    price->align = TextAlign::Left;
    price->color = priceColour;
  }
  gameOver.buttonHp = &chargeObject;
  gameOver.hpt = &Label(chargeObject, "charges", 144, 0, 48, 40);
  gameOver.hpt->bold = true;
  Button& startOver = ButtonAt(panel, "startOver", 0, l.Mix(200, 202), 360, l.Touch(56), "button", [&gameOver] { AskToStartOver(gameOver); });
  Caption(startOver, "startOver");
  gameOver.textPropuskReklam = &startOver.gameObject();
  return gameOver;
}

}  // namespace bw::app
