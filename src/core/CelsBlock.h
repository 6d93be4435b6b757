// CelsBlock: one slot of the reactor grid. It shows its cell's picture and wear bar, holds the
// slot's live values, does what the tick asks of it (wear, heat in and out, bursting) and places,
// replaces and removes cells when the player taps it.
#pragma once

#include <cstdint>
#include <string>

#include "base/Decimal.h"
#include "core/CelsCatalog.h"
#include "core/GameLogic.h"
#include "core/Upgrades.h"
#include "engine/Engine.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Slider.h"

namespace bw {

class CelsBlock : public Component {
 public:

  // What the frame loop reads of every slot comes first, side by side.
  std::int64_t hp = 0;  // fuel cell: wear left; heat-holding cell: heat held

 private:
  bool barAtRest_ = false;
  float barRestTarget_ = 0;

 public:
  Slider* slHp = nullptr;  // scene-supplied: the wear bar

  // State.
  std::int32_t i = 0;
  std::int32_t j = 0;
  std::int64_t jhladhp = 0;
  std::int64_t hp1 = 0;
  std::int32_t id = 0;
  std::int32_t combo = 0;
  std::int64_t temp = 0;
  std::int64_t energi = 0;
  std::int64_t tempCels = 0;

  // Scene-supplied.
  std::string imNull = "cell_empty";
  std::string im1Null = "cell_spent1";
  std::string im2Null = "cell_spent2";
  std::string im3Null = "cell_spent4";
  std::string eliteAtom = "cell_atom";
  Image* panIm = nullptr;
  const CelsCatalog::PriceTable* prices = nullptr;      // the shop's; the catalogue's when unset
  const CelsCatalog::PictureTable* pictures = nullptr;  // picture of each cell type id
  const UpgradeLevels* upgradeLevels = nullptr;         // the upgrade list's live levels

  std::int64_t Hp() const { return hp; }
  void Hp(std::int64_t v) {
    hp = v;
    BarMayMove();
  }

  void UpImage();
  void DieBlock();
  void IzmHP(std::int32_t amount);
  void MinHp();
  void MinHpRasp(const Decimal& amount);
  void IzmTemp(const Decimal& amount);
  void TapCels();

  // Empty, holding nothing, its bar at 0: what DieBlock leaves.
  bool IsEmptied() const { return id == 0 && hp == 0 && (slHp == nullptr || slHp->value() == 0.0f); }

  // The wear bar moves a quarter of the way to the slot's value; once a frame. A bar that no
  // longer moves is left alone until the value changes. False when the bar is at rest: then
  // nothing changes it until the slot does. Every change of `hp` here tells the reactor the bar
  // may move again (BarMayMove): the frame loop visits only such bars, so code outside the slot
  // that sets `hp` directly does it right after UpImage, as a loaded save does.
  bool MoveWearBar() {
    const float target = static_cast<float>(hp);
    if (barAtRest_ && target == barRestTarget_) return false;
    if (slHp == nullptr) return false;
    const float before = slHp->value();
    slHp->SetValue(before + (target - before) * GameLogic::kBarEasing);
    barAtRest_ = slHp->value() == before;
    barRestTarget_ = target;
    return !barAtRest_;
  }

  // What replacing this cell now would pay back.
  std::int64_t Refund() const;
  std::int64_t Price(std::int32_t typeId) const;

 protected:
  void Start() override;

 private:
  void AddPervNotMany();
  void Refresh();
  void Save();
  void BarMayMove();
};

}  // namespace bw
