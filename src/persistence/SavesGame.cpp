// Loading and saving the player's progress, and the reset.
#include "persistence/SavesGame.h"

#include "persistence/ItemCodec.h"

namespace bw {

namespace {
// What a reset leaves the player: 10 money, an empty store of capacity 100, one atom and a cold
// hull. The grid and the levels stay as their owners hold them.
void GiveResetPurse(Item& item) {
  item.many = 10;
  item.maxen = 100;
  item.enrgi = 0;
  item.atom = 1;
  item.tempReactor = 0;
}
}  // namespace

void SavesGame::Awake() {
  saveh = this;
  Load();
}

void SavesGame::OnDestroy() {
  if (saveh == this) saveh = nullptr;
}

std::string SavesGame::FilePath() const { return engine().storage().DataPath(kFileName); }

std::optional<std::string> SavesGame::ReadProblem(const IStorage& storage) {
  std::string error;
  ReadStatus status = ReadStatus::Read;
  if (storage.ReadText(storage.DataPath(kFileName), &error, &status) || status != ReadStatus::Unreadable)
    return std::nullopt;
  return error;
}

void SavesGame::Save() {
  if (gather) gather(item);
  Write();
}

void SavesGame::Write() {
  ItemCodec::Write(item, buffer_);
  const WriteResult r = mustNotOverwrite_ ? WriteResult{false, notWritten_}
                                          : engine().storage().WriteTextAtomic(FilePath(), buffer_);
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

// `what` says what was wrong with the file ("was broken"). The file moves to
// a free ".broken" name; where it cannot move, a copy of what could be read is kept there. When
// neither works the file is never written over in this run, so nothing of it is lost.
void SavesGame::KeepBrokenFileAside(const std::string& what, const std::string& why,
                                    const std::optional<std::string>& text) {
  IStorage& storage = engine().storage();
  const std::string path = FilePath();
  std::string aside = path + ".broken";
  for (int n = 1; storage.Exists(aside); ++n) aside = path + ".broken." + std::to_string(n);
  if (storage.Rename(path, aside) || (text && storage.WriteTextAtomic(aside, *text).ok)) {
    engine().log().Error("the save file " + what + " (" + why + "); it is kept as " + aside);
    return;
  }
  mustNotOverwrite_ = true;
  notWritten_ = "the old save file could not be kept aside and is not written over";
  engine().log().Error("the save file " + what + " (" + why +
                       ") and could not be kept aside; the game will not write over it in this run");
}

// Every reading rule and every correction of a loaded save lives here, and in the scene's
// hand-out for what only the scene can judge (which cell ids exist).
void SavesGame::Load() {
  IStorage& storage = engine().storage();
  std::string error;
  ReadStatus status = ReadStatus::Read;
  std::optional<std::string> text = storage.ReadText(FilePath(), &error, &status);
  std::optional<Item> read;
  if (text) read = ItemCodec::Read(*text, &error);
  if (read) {
    item = *read;
  } else if (status == ReadStatus::Unreadable) {
    // Not a broken document: the progress may be whole behind a permission or a failing disk. It
    // stays where it is, nothing resets it and nothing is written over it in this run; the scene
    // plays on in memory from a first start's purse. Front ends do not start the game on such a
    // file (ReadProblem); this is for one that turns unreadable after their look.
    if (unreadable_.empty())
      engine().log().Error("the save file " + FilePath() + " could not be read (" + error +
                           "); it is left as it is and not written over in this run");
    unreadable_ = error;
    mustNotOverwrite_ = true;
    notWritten_ = "the save file could not be read (" + error + ") and is not written over";
    if (gather) gather(item);
    GiveResetPurse(item);
  } else {
    if (storage.Exists(FilePath())) KeepBrokenFileAside("was broken", error, text);
    NullSave();
    engine().log().Info("nullll");
  }

  if (handOut) handOut(item);
  // An empty slot, a spent cell or an atom pickup holds no hit points.
  for (int row = 0; row < kGridRows; ++row)
    for (int column = 0; column < kGridColumns; ++column) {
      const std::size_t k = static_cast<std::size_t>(row * kGridColumns + column);
      hp[row][column] = item.qMap[k] < 1 ? 0 : item.hpMap[k];
    }
  // The limit level is at least 1; an atom chance of 3 or less is raised to 10.
  lvlup = item.lvlUpdateElite;
  if (lvlup[0] <= 0) lvlup[0] = 1;
  if (lvlup[2] <= 3) lvlup[2] = 10;
}

// The reset: the purse replaces money, energy, atoms and heat, everything else is saved as its
// owners hold it, and the file is read back.
void SavesGame::NullSave() {
  if (p < 1) return;
  --p;
  if (gather) gather(item);
  GiveResetPurse(item);
  Write();
  Load();
}

}  // namespace bw
