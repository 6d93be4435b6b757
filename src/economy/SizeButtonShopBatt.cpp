// A battery button: its derived values, the multiplier, the purchase and its five texts.
#include "economy/SizeButtonShopBatt.h"

#include <limits>

#include "base/SaturatingMath.h"
#include "core/FixValue.h"
#include "core/GameLogic.h"
#include "economy/Multiplier.h"
#include "economy/ShopLogic.h"

namespace bw {

namespace {
void ShowSuffix(Text* text, const char* prefix, std::int64_t v, const NumberFormat& nf) {
  if (text == nullptr) return;
  std::string s = prefix;
  FixValue::AppendSuffix(s, v, nf);
  text->SetText(std::move(s));
}
}  // namespace

void SizeButtonShopBatt::Start() {
  if (!ready_) Setup();
}

// A button pressed before its first frame (by a script, never by a player) is set up first.
void SizeButtonShopBatt::Setup() {
  ready_ = true;
  energiIzm = MulSat(energi, coef);
  AddPriseIzm();
  SellPrise();
  if (panIm) panIm->picture = imBat;
  UpdateText();
}

void SizeButtonShopBatt::AddPriseIzm() {
  // A battery level costs the same at every level; out of battery mode a purchase costs half of
  // price × multiplier × level, dearer with every level owned.
  if (celsBatter)
    addpriseizm = MulSat(addPrise, coef);
  else
    addpriseizm = MulSat(MulSat(addPrise, coef), lvl) / 2;
}

// Never more than the levels owned: at most one purchase's worth.
void SizeButtonShopBatt::SellPrise() {
  sellPrise = lvl < coef ? MulSat(addPrise, lvl) : MulSat(addPrise, coef);
}

void SizeButtonShopBatt::TapButt() {
  if (!ready_) Setup();
  coef = NextMultiplier(coef);
  SellPrise();
  AddPriseIzm();
  energiIzm = MulSat(energi, coef);
  UpdateText();
}

void SizeButtonShopBatt::AddButer() {
  if (!ready_) Setup();
  GameLogic* g = GameLogic::gl(engine());
  if (g == nullptr || g->many < addpriseizm) return;
  // Levels past the counter's range cannot be had: the purchase is refused as if unaffordable.
  if (!RaiseLevel(lvl, coef)) return;
  g->many = SubSat(g->many, addpriseizm);
  if (celsBatter) {
    if (ShopLogic* shop = ShopLogic::shlog(engine())) shop->LvlBater(id, lvl);
    g->maxEnergy = AddSat(g->maxEnergy, energiIzm);
  }
  SellPrise();
  if (!celsBatter) AddPriseIzm();
  UpdateText();
  engine().RequestSave();
  g->UpdateText();
  g->TempReactorUpdate();
}

void SizeButtonShopBatt::UpdateText() {
  if (textCoef) textCoef->SetText("x" + std::to_string(coef));
  const NumberFormat& nf = engine().numberFormat();
  ShowSuffix(textAdd, "", addpriseizm, nf);
  ShowSuffix(textSell, "", sellPrise, nf);
  ShowSuffix(textEnergiAdd, "ch ", energiIzm, nf);
  ShowSuffix(textEnergiAvailable, "LvL ", lvl, nf);
}

}  // namespace bw
