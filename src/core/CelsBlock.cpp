// One slot of the reactor grid: its refresh, wear, heat, bursting and taps.
#include "core/CelsBlock.h"

#include <cmath>

#include "base/SaturatingMath.h"
#include "core/CelsCatalog.h"
#include "core/GameLogic.h"

namespace bw {

namespace {
// A worn-out fuel cell's two rolls for an atom cell: each a whole number drawn from `low` up to
// but not including `end`, which gives the atom cell when it comes out below the atom-chance
// level. The first roll is made only up to the level kFirstRollHighestLevel.
struct AtomRoll {
  std::int32_t low, end;
};
constexpr AtomRoll kFirstAtomRoll{-10, 100};
constexpr AtomRoll kSecondAtomRoll{-20, 1000};
constexpr std::int32_t kFirstRollHighestLevel = 89;

// The free restart cell: a tap with this much money or less looks for it, and the money it
// leaves is never below kRestartFloor.
constexpr std::int64_t kBrokeAtMost = 9;
constexpr std::int64_t kRestartFloor = -5;
}  // namespace

std::int64_t CelsBlock::Price(std::int32_t typeId) const {
  if (prices && typeId >= 0 && typeId < CelsCatalog::kTypeCount) return (*prices)[static_cast<std::size_t>(typeId)];
  return CelsCatalog::Price(typeId);
}

void CelsBlock::Start() {
  UpImage();
  if (hp1 != 0) {
    hp = hp1;
    hp1 = 0;
    BarMayMove();
  }
}

void CelsBlock::Save() { engine().RequestSave(); }

void CelsBlock::BarMayMove() {
  if (GameLogic* g = GameLogic::gl) g->WearBarMayMove(i, j, this);
}

void CelsBlock::UpImage() {
  barAtRest_ = false;
  hp = 0;
  jhladhp = 0;
  combo = 0;
  temp = 0;
  tempCels = 0;
  energi = 0;
  CelsParams row;
  if (CelsCatalog::GridParams(id, row)) row.CopyTo(*this);
  BarMayMove();
  auto show = [this](const std::string& picture) {
    if (panIm) panIm->picture = picture;
  };
  switch (id) {
    case CelsCatalog::kEmpty: show(imNull); return;
    case CelsCatalog::kSpent1: show(im1Null); return;
    case CelsCatalog::kSpent2: show(im2Null); return;
    case CelsCatalog::kSpent4: show(im3Null); return;
    case CelsCatalog::kAtomCell: show(eliteAtom); return;
    default: break;
  }
  if (CelsCatalog::IsCellType(id)) {
    show(pictures ? (*pictures)[static_cast<std::size_t>(id)] : std::string{});
    if (slHp) slHp->SetMaxValue(static_cast<float>(CelsCatalog::IsFuel(id) ? hp : jhladhp));
  }
}

void CelsBlock::DieBlock() {
  hp = 0;
  id = 0;
  if (slHp) slHp->SetValue(0);
  barAtRest_ = false;
  UpImage();
}

void CelsBlock::IzmHP(std::int32_t amount) {
  const std::int64_t was = hp;
  hp = SubSat(hp, amount);
  if (hp != was) BarMayMove();
  if (hp > 0) return;
  if (!CelsCatalog::IsFuel(id)) return;
  hp = 0;
  // Worn out: spent, or with the upgraded chance an atom pickup. The second roll is made even
  // when the first already gave an atom.
  const std::int32_t chance = upgradeLevels ? Level(*upgradeLevels, UpgradeRow::AtomChance) : 0;
  RandomStream& dice = engine().random().Stream(RandomSource::kCells);
  if (chance <= kFirstRollHighestLevel && dice.Range(kFirstAtomRoll.low, kFirstAtomRoll.end) < chance)
    id = CelsCatalog::kAtomCell;
  if (dice.Range(kSecondAtomRoll.low, kSecondAtomRoll.end) < chance)
    id = CelsCatalog::kAtomCell;
  else if (CelsCatalog::IsFuel(id))
    id = CelsCatalog::SpentState(id);
  UpImage();
  if (GameLogic* g = GameLogic::gl) {
    g->SetcelsMap(i, j, id);
    ++g->stats.cellsWornOut;
    if (id == CelsCatalog::kAtomCell) ++g->stats.atomCellsFound;
  }
  Save();
}

void CelsBlock::MinHp() {
  const std::int64_t was = hp;
  hp = std::max<std::int64_t>(0, SubSat(hp, temp));
  if (hp != was) BarMayMove();
}

void CelsBlock::MinHpRasp(const Decimal& amount) {
  const std::int64_t was = hp;
  hp = std::max<std::int64_t>(0, SubSat(hp, amount.RoundToInt64()));
  if (hp != was) BarMayMove();
}

void CelsBlock::IzmTemp(const Decimal& amount) {
  // A cell holding more than its capacity bursts at the next transfer, whatever the amount.
  if (hp > jhladhp) {
    const std::int64_t capacity = jhladhp;
    hp = 0;
    DieBlock();
    UpImage();
    GameLogic* g = GameLogic::gl;
    if (g) {
      g->SetcelsMap(i, j, id);
      g->BahOhlad(capacity);
    }
    Save();
    return;
  }
  const std::int64_t was = hp;
  hp = AddSat(hp, amount.RoundToInt64());
  if (hp != was) BarMayMove();
}

std::int64_t CelsBlock::Refund() const {
  const float m = slHp ? slHp->maxValue() : 0.0f;
  const float h = static_cast<float>(hp);
  const float share = CelsCatalog::IsFuel(id) ? 100.0f / (m / h) : 100.0f / (m / (m - h));
  if (!std::isfinite(share)) return 0;
  try {
    const Decimal q = Decimal::FromFloat(share);
    return ((Decimal::FromInt64(Price(id)) / Decimal::FromInt64(100)) * q).ToInt64();
  } catch (const DecimalError&) {
    return 0;
  }
}

void CelsBlock::Refresh() {
  UpImage();
  if (GameLogic* g = GameLogic::gl) {
    g->UpdateText();
    g->SetcelsMap(i, j, id);
  }
  Save();
}

void CelsBlock::TapCels() {
  GameLogic* g = GameLogic::gl;
  if (g == nullptr) return;
  const std::int32_t selected = g->idCelsShop;
  if (selected < 0 || selected >= CelsCatalog::kTypeCount) {
    engine().log().Error("a tap with no valid shop item selected (" + std::to_string(selected) + ") was ignored");
    return;
  }
  const std::int64_t price = Price(selected);
  if (g->many <= kBrokeAtMost) AddPervNotMany();
  if (id == CelsCatalog::kAtomCell) g->atommany = AddSat(g->atommany, 1);
  if (id <= 0 && g->many >= price) {
    hp = 0;
    id = selected;
    g->many = SubSat(g->many, price);
    Refresh();
  } else if (id > 0 && g->many >= price) {
    // Only a slot that already held a cell is a replacement: a cell just placed on an empty
    // slot is not charged a second time.
    const std::int64_t refund = Refund();
    hp = 0;
    g->many = SubSat(g->many, price);
    if (refund >= 1) g->many = AddSat(g->many, refund);
    id = selected;
    Refresh();
  }
  if (price == 0) {
    hp = 0;
    id = 0;
    Refresh();
  }
  g->ShopPriseMany();
}

// A broke player with no working cell gets the cheapest fuel cell, going at most 5 into debt.
void CelsBlock::AddPervNotMany() {
  GameLogic* g = GameLogic::gl;
  for (const auto& row : g->celsMap)
    for (std::int32_t cell : row)
      if (cell >= 1) return;
  if (g->idCelsShop != CelsCatalog::kCheapestFuel) return;
  id = CelsCatalog::kCheapestFuel;
  g->many = SubSat(g->many, Price(CelsCatalog::kCheapestFuel));
  if (g->many < kRestartFloor) g->many = kRestartFloor;
  Refresh();
}

}  // namespace bw
