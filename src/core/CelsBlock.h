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
  std::int32_t i = 0;  // grid row, 0-13, set by the reactor when it builds the slot
  std::int32_t j = 0;  // grid column, 0-8
  std::int64_t jhladhp = 0;  // heat capacity of a vent or heat distributor; 0 for other cells
  std::int64_t hp1 = 0;  // `hp` as the save held it, taken over at the first frame (0 keeps the new cell's)
  std::int32_t id = 0;   // the cell type in the slot (0 empty, -1..-3 spent, -4 atom cell)
  // The catalogue's values of `id`, refreshed by UpImage: see CelsParams.
  std::int32_t combo = 0;
  std::int64_t temp = 0;
  std::int64_t energi = 0;
  std::int64_t tempCels = 0;  // the heat this fuel cell made in the last tick; nothing reads it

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

  // The slot's hit points: a fuel cell's wear left, a vent's or distributor's heat held.
  std::int64_t Hp() const { return hp; }
  void Hp(std::int64_t v) {
    hp = v;
    BarMayMove();
  }

  // Refreshes the slot from its id: clears `hp` and the heat made, takes the catalogue's values,
  // shows the type's picture and sets the wear bar's maximum (a fuel cell's full wear, a
  // heat-holding cell's capacity). Every change of `id` ends here, so the cell starts afresh.
  void UpImage();
  // Empties the slot at once, its bar included. The caller writes the grid and saves.
  void DieBlock();
  // Wears a fuel cell by `amount` (the tick's one a tick). A worn-out one turns into its spent
  // state, or, by the atom-cell chance, into an atom cell; the grid is written and the game saved.
  void IzmHP(std::int32_t amount);
  // A vent sheds its `temp` of heat, not below 0.
  void MinHp();
  // Heat leaves a heat distributor: `amount`, rounded half to even, not below 0.
  void MinHpRasp(const Decimal& amount);
  // Heat arrives (or, negative, leaves): `amount` rounded half to even is added, with no bound.
  // A cell that already holds more than its capacity bursts instead: the slot empties, the hull
  // takes the capacity's heat (a meltdown past the limit) and the game is saved.
  void IzmTemp(const Decimal& amount);
  // The player taps the slot: places the shop's selected item when the money covers its price,
  // replacing the cell there for a refund; the demolish tool empties it whatever the money; an
  // atom cell gives an atom; a broke player with no working cell gets the free restart cell.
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

  // What replacing this cell now would pay back: a fuel cell's price in proportion to the wear
  // it has left, a vent's or distributor's to its free capacity, nothing for other cells.
  std::int64_t Refund() const;
  // The price of a cell type: the shop's table, the catalogue's without one.
  std::int64_t Price(std::int32_t typeId) const;

 protected:
  void Start() override;

 private:
  // The free restart cell: with no working cell on the grid and the cheapest fuel cell selected,
  // the slot gets one, the money going down by its price, to no less than -5.
  void AddPervNotMany();
  // After a tap's change: UpImage, the reactor's displays, the grid's id, a save.
  void Refresh();
  void Save();
  // Tells the reactor this slot's bar may move again (see MoveWearBar).
  void BarMayMove();
};

}  // namespace bw
