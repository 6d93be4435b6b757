// Loading and saving the player's progress, and the reset.
#include "persistence/SavesGame.h"

#include "core/CelsBlock.h"
#include "core/GameLogic.h"
#include "economy/ShopLogic.h"
#include "economy/UpdateElite.h"
#include "persistence/ItemCodec.h"

namespace bw {

void SavesGame::Awake() {
  saveh = this;
  Load();
}

void SavesGame::OnDestroy() {
  if (saveh == this) saveh = nullptr;
}

std::string SavesGame::FilePath() const { return engine().storage().DataPath(kFileName); }

void SavesGame::Save() {
  GameLogic* g = GameLogic::gl;
  if (g != nullptr) {
    for (int row = 0; row < GameLogic::kRows; ++row)
      for (int column = 0; column < GameLogic::kColumns; ++column) {
        const std::size_t k = static_cast<std::size_t>(row * GameLogic::kColumns + column);
        item.qMap[k] = g->celsMap[row][column];
        // Before the reactor has built its views there is no live value: 0.
        const CelsBlock* cell = g->poolCelsBlock[row][column];
        item.hpMap[k] = cell ? cell->Hp() : 0;
      }
  }
  if (ShopLogic* shop = ShopLogic::shlog)
    for (int i = 0; i < 5; ++i) item.lvlBater[static_cast<std::size_t>(i)] = shop->GetLvlBater(i);
  if (g != nullptr) {
    item.many = g->many;
    item.maxen = g->maxEnergy;
    item.enrgi = g->energy;
    item.atom = g->atommany;
    item.tempReactor = g->tempReactor;
  }
  if (UpdateElite* list = UpdateElite::ue) item.lvlUpdateElite = list->lvlupdate;

  ItemCodec::Write(item, buffer_);
  const WriteResult r = engine().storage().WriteTextAtomic(FilePath(), buffer_);
  // A failed write keeps the old file; the game goes on and the next save tries again. One log
  // line per run of failures, not one a second.
  if (!r.ok) {
    if (failedSaves_ == 0) engine().log().Error("the game could not be saved to " + FilePath() + ": " + r.error);
    ++failedSaves_;
    if (totalFailedSaves_++ == 0) firstSaveFailure_ = r.error;
  } else {
    if (failedSaves_ > 0) engine().log().Info("saving works again after " + std::to_string(failedSaves_) + " failed saves");
    failedSaves_ = 0;
  }
}

// `what` says what was wrong with the file: "was broken", "could not be read".
void SavesGame::KeepBrokenFileAside(const std::string& what, const std::string& why) {
  IStorage& storage = engine().storage();
  const std::string path = FilePath();
  std::string aside = path + ".broken";
  for (int n = 1; storage.Exists(aside); ++n) aside = path + ".broken." + std::to_string(n);
  if (storage.Rename(path, aside))
    engine().log().Error("the save file " + what + " (" + why + "); it is kept as " + aside);
  else
    engine().log().Error("the save file " + what + " (" + why + ") and could not be kept aside");
}

// Every reading rule and every correction of a loaded save lives here.
void SavesGame::Load() {
  IStorage& storage = engine().storage();
  std::string error;
  ReadStatus status = ReadStatus::Read;
  std::optional<std::string> text = storage.ReadText(FilePath(), &error, &status);
  std::optional<Item> read;
  if (text) read = ItemCodec::Read(*text, &error);
  if (read) {
    item = *read;
  } else {
    if (storage.Exists(FilePath()))
      KeepBrokenFileAside(status == ReadStatus::Unreadable ? "could not be read" : "was broken", error);
    NullSave();
    engine().log().Info("nullll");
  }

  GameLogic* g = GameLogic::gl;
  for (int row = 0; row < GameLogic::kRows; ++row)
    for (int column = 0; column < GameLogic::kColumns; ++column) {
      const std::size_t k = static_cast<std::size_t>(row * GameLogic::kColumns + column);
      std::int32_t id = item.qMap[k];
      // An id that no cell has would index past the pictures: the slot loads empty.
      if (id < -4 || id > 41) {
        engine().log().Error("slot " + std::to_string(row) + "," + std::to_string(column) + " held the unknown cell id " +
                             std::to_string(id) + "; it loads empty");
        id = 0;
      }
      if (g) g->SetcelsMap(row, column, id);
      hp[row][column] = id < 1 ? 0 : item.hpMap[k];
    }
  if (ShopLogic* shop = ShopLogic::shlog)
    for (int i = 0; i < 5; ++i) shop->LvlBater(i, item.lvlBater[static_cast<std::size_t>(i)]);
  if (g) {
    g->many = item.many;
    g->atommany = item.atom;
    g->maxEnergy = item.maxen;
    g->energy = item.enrgi;
  }
  lvlup = item.lvlUpdateElite;
  if (lvlup[0] <= 0) lvlup[0] = 1;
  if (lvlup[2] <= 3) lvlup[2] = 10;
  if (g) g->tempReactor = item.tempReactor;
}

void SavesGame::NullSave() {
  if (p < 1) return;
  --p;
  if (GameLogic* g = GameLogic::gl) {
    g->many = 10;
    g->maxEnergy = 100;
    g->energy = 0;
    g->atommany = 1;
    g->tempReactor = 0;
  }
  Save();
  Load();
}

}  // namespace bw
