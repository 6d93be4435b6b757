// One item button of the cell shop: its display, affordability, selection and presses.
#include "economy/ShopCels.h"

#include "base/SaturatingMath.h"
#include "core/CelsCatalog.h"
#include "core/GameLogic.h"
#include "economy/ShopLogic.h"

namespace bw {

// Keeps one shop button in step with the reactor. Affordability is worked out at start and again
// on each OnCheckPriseMany event, while the mark is compared with the reactor's selected id every
// frame. The subscription made here captures this component, so OnDestroy must remove it under the
// same key, or the event would call into a destroyed button.
void ShopCels::Start() {
  if (gameLogic == nullptr) gameLogic = GameLogic::gl;
  if (coinText) coinText->SetText(prises);
  if (panIm) panIm->picture = sp;
  if (face && id == CelsCatalog::kEmpty && !dangerFace.empty()) face->picture = dangerFace;
  ButtonPrise();
  if (GameLogic* g = GameLogic::gl) g->OnCheckPriseMany.Add({this, 0}, [this] { ButtonPrise(); });
}

void ShopCels::Update() {
  const GameLogic* g = gameLogic ? gameLogic : GameLogic::gl;
  const bool selected = g != nullptr && g->idCelsShop == id;
  if (mark && mark->activeSelf() != selected) mark->SetActive(selected);
}

void ShopCels::OnDestroy() {
  if (GameLogic* g = GameLogic::gl) g->OnCheckPriseMany.Remove({this, 0});
}

Button* ShopCels::FindButton() {
  if (button_ == nullptr) button_ = gameObject().GetComponent<Button>();
  return button_;
}

// The first fuel cell stays selectable with any money: the free restart cell needs it.
void ShopCels::ButtonPrise() {
  Button* button = FindButton();
  const GameLogic* g = gameLogic ? gameLogic : GameLogic::gl;
  if (button == nullptr || g == nullptr) return;
  // Subtracting one turns the strict comparison into "price at most money": a price of 100 is
  // enabled at 100 and greyed out at 99.
  button->interactable = SubSat(prise, 1) < g->many || id == CelsCatalog::kCheapestFuel;
}

void ShopCels::Select(GameLogic& g, std::int32_t id) {
  g.idCelsShop = id;
  g.ShopPriseMany();
}

void ShopCels::TapButt() {
  // The button's own reactor comes first, the current one is the fallback.
  if (GameLogic* g = gameLogic ? gameLogic : GameLogic::gl) Select(*g, id);
}

void ShopCels::TapButtInfo() {
  if (ShopLogic::shlog) ShopLogic::shlog->onDown(id);
}

void ShopCels::UPTapButtInfo() {
  if (ShopLogic::shlog) ShopLogic::shlog->onUp();
}

}  // namespace bw
