// An upgrade row: its price, the multiplier, the purchase and its texts.
#include "economy/ButtUpdate.h"

#include <limits>
#include <string>

#include "base/SaturatingMath.h"
#include "core/FixValue.h"
#include "core/GameLogic.h"
#include "economy/Multiplier.h"
#include "economy/UpdateElite.h"

namespace bw {

void ButtUpdate::Start() {
  if (!ready_) Setup();
}

// A row pressed before its first frame (by a script, never by a player) is set up first.
void ButtUpdate::Setup() {
  ready_ = true;
  PriseIzm();
  UpdateText();
}

// One press costs the base price once more than the levels it buys; the level does not matter.
void ButtUpdate::PriseIzm() { addpriseizm = MulSat(addPrise, std::int64_t{coef} + 1); }

void ButtUpdate::ShowAdded() {
  if (textEnergiAdd == nullptr) return;
  const std::int64_t per = id >= 0 && id < static_cast<std::int32_t>(znah.size()) ? znah[static_cast<std::size_t>(id)] : 0;
  textEnergiAdd->SetText("th " + std::to_string(per * coef));
}

void ButtUpdate::TapButt() {
  if (!ready_) Setup();
  coef = NextMultiplier(coef);
  ShowAdded();
  PriseIzm();
  UpdateText();
}

void ButtUpdate::AddButer() {
  if (!ready_) Setup();
  GameLogic* g = GameLogic::gl(engine());
  if (g == nullptr || g->atommany < addpriseizm) return;
  // Levels past the counter's range cannot be had: the press is refused as if unaffordable.
  if (!RaiseLevel(lvl, coef)) return;
  g->atommany = SubSat(g->atommany, addpriseizm);
  ShowAdded();
  PriseIzm();
  if (UpdateElite* list = UpdateElite::ue(engine()); list && id >= 0 && id < static_cast<std::int32_t>(list->lvlupdate.size()))
    list->lvlupdate[static_cast<std::size_t>(id)] = lvl;
  UpdateText();
  engine().RequestSave();
  g->UpdateText();
  g->TempReactorUpdate();
}

void ButtUpdate::UpdateText() {
  const NumberFormat& nf = engine().numberFormat();
  if (textCoef) textCoef->SetText("x" + std::to_string(coef));
  if (textAdd) {
    std::string price;
    FixValue::AppendSuffix(price, addpriseizm, nf);
    textAdd->SetText(std::move(price));
  }
  if (textEnergiAvailable) {
    std::string level;
    switch (static_cast<UpgradeRow>(id)) {
      case UpgradeRow::TempLimit:
        level = "t ";
        FixValue::AppendSuffix(level, TempLimit(lvl), nf);
        break;
      case UpgradeRow::RevivalCharges:
        level = "hp ";
        FixValue::AppendSuffix(level, lvl, nf);
        break;
      case UpgradeRow::AtomChance:
        FixValue::AppendSuffix(level, lvl, nf);
        level += " %";
        break;
      default:
        level = "ch ";
        FixValue::AppendSuffix(level, lvl, nf);
        break;
    }
    textEnergiAvailable->SetText(std::move(level));
  }
  ShowAdded();
}

}  // namespace bw
