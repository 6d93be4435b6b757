// The game-over panel and the revivals.
#include "screens/GameOverBah.h"

#include <string>

#include "base/Decimal.h"
#include "base/SaturatingMath.h"
#include "base/StoredKeys.h"
#include "core/GameLogic.h"
#include "economy/UpdateElite.h"
#include "screens/AnimUI.h"

namespace bw {

namespace {
std::int32_t Charges(const Engine& engine) {
  const UpdateElite* list = UpdateElite::ue(engine);
  return list ? Level(list->lvlupdate, UpgradeRow::RevivalCharges) : 0;
}

void Show(Text* text, std::int64_t v) {
  if (text) text->SetText(std::to_string(v));
}
}  // namespace

void GameOverBah::Awake() { engine().context().Publish(*this); }

void GameOverBah::OnDestroy() { engine().context().Withdraw(*this); }

void GameOverBah::OnEnable() { Fill(); }

// A game closed on this panel opens on it again, shown by the reactor's start before the upgrade
// list has copied the loaded levels: the charges it showed then were not yet the player's.
void GameOverBah::Start() { ShowCharges(); }

void GameOverBah::ShowCharges() {
  const std::int32_t charges = Charges(engine());
  Show(hpt, charges);
  if (buttonHp) buttonHp->SetActive(charges >= 1);
}

// Each showing: the numbers as plain integers, the charge control only with a charge to spend,
// the start-over control held back. Leaving the panel ends the wait with it.
void GameOverBah::Fill() {
  if (GameLogic* g = GameLogic::gl(engine())) {
    Show(many, g->many);
    Show(elite, g->atommany);
    if (priceMany) priceMany->SetText(PriceText(g->many, HalfMoney(g->many)));
    if (priceAtoms) priceAtoms->SetText(PriceText(g->atommany, KeptAtoms(g->atommany)));
  }
  ShowCharges();
  if (textPropuskReklam) textPropuskReklam->SetActive(false);
  StartRoutine(ShowStartOver());
  engine().log().Info("start");
}

Routine GameOverBah::ShowStartOver() {
  co_await Wait(kStartOverDelay);
  if (textPropuskReklam) textPropuskReklam->SetActive(true);
}

std::int64_t GameOverBah::HalfMoney(std::int64_t money) {
  return (Decimal::FromInt64(money) / Decimal::FromInt64(2)).RoundToInt64();
}

std::int64_t GameOverBah::KeptAtoms(std::int64_t atoms) {
  return (Decimal::FromInt64(atoms) * Decimal::FromInt64(15) / Decimal::FromInt64(100)).RoundToInt64();
}

// Half of a value and 85 % of one never pass the 64-bit range.
std::string GameOverBah::PriceText(std::int64_t before, std::int64_t after) {
  const std::int64_t lost = SubSat(before, after);
  if (lost == 0) return "0";
  if (lost > 0) return "−" + std::to_string(lost);
  return "+" + std::to_string(SubSat(0, lost));
}

// The charge control is hidden without a charge; a call that reaches here all the same (a
// script) spends nothing it does not have and revives no one.
void GameOverBah::MinHp() {
  GameLogic* g = GameLogic::gl(engine());
  const std::int32_t charges = Charges(engine());
  if (g == nullptr || charges < 1) return;
  g->many = HalfMoney(g->many);
  g->atommany = KeptAtoms(g->atommany);
  UpdateElite::ue(engine())->SetLevel(UpgradeRow::RevivalCharges, charges - 1);
  Bah();
  engine().RequestSave();
}

// With the save controller's resets used up, only the common steps remain.
void GameOverBah::ResumeNotMany() {
  if (resetProgress) resetProgress();
  Bah();
}

void GameOverBah::LoadAdVideo() { ClosePanel(); }

void GameOverBah::Bah() {
  if (GameLogic* g = GameLogic::gl(engine())) {
    g->maxEnergy = kRevivedCapacity;
    g->TempReactorUpdate();
  }
  ClosePanel();
  engine().settings().SetInt(keys::kGameOver, 0);
}

void GameOverBah::ClosePanel() {
  if (AnimUI* slide = gameObject().GetComponent<AnimUI>())
    slide->ClosePan();
  else
    gameObject().SetActive(false);
}

}  // namespace bw
