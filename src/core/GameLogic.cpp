// The reactor's state and displays: the grid, the labels and bars, the start from the loaded
// levels. The tick lives in GameLogicTick.cpp, the heat exchange in GameLogicHeat.cpp, run
// control and the meltdown in GameLogicRunControl.cpp.
#include "core/GameLogic.h"

#include <stdexcept>
#include <string>

#include "base/StoredKeys.h"
#include "core/CelsBlock.h"
#include "core/CelsCatalog.h"
#include "core/FixValue.h"

namespace bw {

namespace {
float AsFloat(std::int64_t v) { return static_cast<float>(v); }
}  // namespace

void GameLogic::Awake() {
  engine().context().Publish(*this);
  if (buttPaus) buttPausImage_ = buttPaus->GetComponent<Image>();
  if (buttOneTic) buttOneTicImage_ = buttOneTic->GetComponent<Image>();
  BindLabels();
}

void GameLogic::OnDestroy() {
  engine().context().Withdraw(*this);
}

std::int32_t GameLogic::GetcelsMap(int i, int j) const {
  if (!InGrid(i, j)) throw std::out_of_range("grid position " + std::to_string(i) + "," + std::to_string(j));
  return celsMap[i][j];
}

void GameLogic::SetcelsMap(int i, int j, std::int32_t value) {
  if (!InGrid(i, j)) throw std::out_of_range("grid position " + std::to_string(i) + "," + std::to_string(j));
  celsMap[i][j] = value;
}

// The labels render from the numbers of the last UpdateText, and only when someone reads them:
// the tick refreshes the displays after every slot, far more often than anyone looks.
void GameLogic::BindLabels() {
  const NumberFormat* nf = &engine().numberFormat();  // the engine's, as long as it stands
  auto bind = [](Text* t, Text::Source s) {
    if (t) t->SetSource(std::move(s));
  };
  auto money = [this, nf](std::string& out) { FixValue::AppendSuffix(out, shown_.many, *nf); };
  auto atoms = [this, nf](std::string& out) { FixValue::AppendSuffix(out, shown_.atommany, *nf); };
  bind(textManyst, money);
  bind(textAtomst, atoms);
  bind(textAtommany1, atoms);
  bind(textAtommany, atoms);
  bind(textmanyadd, money);
  bind(textManyButt, money);
  bind(textMany, money);
  bind(textEnergy, [this, nf](std::string& out) {
    FixValue::AppendSuffix(out, shown_.energy, *nf);
    out += " / ";
    FixValue::AppendSuffix(out, shown_.maxEnergy, *nf);
  });
  bind(textTempReaktor, [this, nf](std::string& out) {
    FixValue::AppendSuffix(out, shown_.tempReactor, *nf);
    out += " / ";
    FixValue::AppendSuffix(out, shown_.maxtempReactor, *nf);
  });
}

void GameLogic::UpdateText() {
  const Shown now{many, atommany, energy, maxEnergy, tempReactor, maxtempReactor};
  // The pass refreshes after every slot; when no number changed, nothing on screen would.
  if (shownOnce_ && now == shown_) return;
  const bool limitsChanged = !shownOnce_ || now.maxEnergy != shown_.maxEnergy || now.maxtempReactor != shown_.maxtempReactor;
  shown_ = now;
  shownOnce_ = true;
  for (Text* t : {textManyst, textAtomst, textAtommany1, textAtommany, textmanyadd, textManyButt, textMany, textEnergy,
                  textTempReaktor})
    if (t) t->Invalidate();
  if (!limitsChanged) return;
  if (slTemp) slTemp->SetMaxValue(AsFloat(maxtempReactor));
  if (slEnergy) slEnergy->SetMaxValue(AsFloat(maxEnergy));
}

void GameLogic::ShopPriseMany() {
  if (OnCheckPriseMany.HasSubscribers()) OnCheckPriseMany.Raise();
}

// The loaded levels come corrected from the save's reader: the limit level is at least 1.
void GameLogic::Start() {
  const std::int32_t level = loadedLevels ? Level(*loadedLevels, UpgradeRow::TempLimit) : 1;
  maxtempReactor = TempLimit(level);
  UpdateText();
  GameObject* parent = parentCels ? parentCels : &gameObject();
  for (int i = 0; i < kRows; ++i)
    for (int j = 0; j < kColumns; ++j) {
      GameObject& view = engine().Instantiate(celsBlock, *parent, "cell");
      CelsBlock* cell = view.GetComponentInChildren<CelsBlock>();
      if (cell == nullptr) throw std::logic_error("the cell view template carries no CelsBlock");
      poolCelsBlock[i][j] = cell;
      cell->reactor = this;
      cell->i = i;
      cell->j = j;
      cell->hp1 = loadedHp ? (*loadedHp)[i][j] : 0;
      cell->id = celsMap[i][j];
      WearBarMayMove(i, j, cell);  // a new bar has never been moved
    }
  UpdateText();
  StartRoutine(CalkulateCels());
  if (engine().settings().GetInt(keys::kGameOver) == 1 && panelGameOver) panelGameOver->SetActive(true);
}

// The bars move a quarter of the way to their values each frame. The slots' wear bars move
// here too, in one loop rather than 126 separate frame hooks, and only those that may still
// move: a bar at rest stays so until its slot lists it again. Each bar moves on its own, so the
// order of the list does not matter.
void GameLogic::Update() {
  if (slEnergy && slTemp && slEnergy != slTemp) {
    // Two bars apart: both values are read before either is set, so neither waits on the other.
    const float e = slEnergy->value(), t = slTemp->value();
    const float nextE = e + (AsFloat(energy) - e) * kBarEasing, nextT = t + (AsFloat(tempReactor) - t) * kBarEasing;
    slEnergy->SetValue(nextE);
    slTemp->SetValue(nextT);
  } else {
    if (slEnergy) slEnergy->SetValue(slEnergy->value() + (AsFloat(energy) - slEnergy->value()) * kBarEasing);
    if (slTemp) slTemp->SetValue(slTemp->value() + (AsFloat(tempReactor) - slTemp->value()) * kBarEasing);
  }
  for (std::size_t k = 0; k < barsMovingCount_;) {
    if (barsMoving_[k].cell->MoveWearBar()) {
      ++k;
    } else {
      barListed_[barsMoving_[k].slot] = false;
      barsMoving_[k] = barsMoving_[--barsMovingCount_];
    }
  }
}

void GameLogic::Save() { engine().RequestSave(); }

}  // namespace bw
