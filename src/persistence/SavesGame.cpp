// Loading and saving the player's progress, and the reset.
#include "persistence/SavesGame.h"

#include "persistence/ItemCodec.h"

namespace bw {

namespace {
// What a reset leaves the player: 10 money, an empty store of capacity 100, one atom and a cold
// hull. The grid and the levels stay as their owners hold them.
constexpr std::int64_t kStartCapacity = 100;

void GiveResetPurse(Item& item) {
  item.many = SavesGame::kResetMoney;
  item.maxen = kStartCapacity;
  item.enrgi = 0;
  item.atom = SavesGame::kResetAtoms;
  item.tempReactor = 0;
}
}  // namespace

void SavesGame::Awake() {
  saveh = this;
  engine().storage().SetStoredListener(this, [this](const StoredReport& r) { Stored(r); });
  Load();
}

void SavesGame::OnDestroy() {
  engine().storage().ClearStoredListener(this);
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
  if (imported_) return;
  ItemCodec::Write(item, buffer_);
  const WriteResult r = mustNotOverwrite_ ? WriteResult{false, notWritten_}
                                          : engine().storage().WriteTextAtomic(FilePath(), buffer_);
  // A failed write keeps the old file; the game goes on and the next save tries again. A write
  // the storage has still to keep counts when it says how it went.
  if (!r.ok)
    Failed(1, r.error);
  else if (r.pending != 0)
    pending_.push_back(r.pending);
  else
    Succeeded();
}

// Every save numbered up to the report's number went the report's way.
void SavesGame::Stored(const StoredReport& report) {
  std::int64_t saves = 0;
  for (; !pending_.empty() && pending_.front() <= report.upTo; pending_.pop_front()) ++saves;
  if (saves == 0) return;
  if (report.ok)
    Succeeded();
  else
    Failed(saves, report.error);
}

// One log line and one word to the player per run of failures, not one a second.
void SavesGame::Failed(std::int64_t saves, const std::string& why) {
  const bool first = failedSaves_ == 0;
  if (first) engine().log().Error("the game could not be saved to " + FilePath() + ": " + why);
  failedSaves_ += static_cast<int>(saves);
  if (totalFailedSaves_ == 0) firstSaveFailure_ = why;
  totalFailedSaves_ += saves;
  if (first && savesFailing) savesFailing();
}

void SavesGame::Succeeded() {
  if (failedSaves_ == 0) return;
  engine().log().Info("saving works again after " + std::to_string(failedSaves_) + " failed saves");
  failedSaves_ = 0;
  if (savingAgain) savingAgain();
}

std::string SavesGame::CurrentText() {
  if (gather) gather(item);
  return ItemCodec::Write(item);
}

bool SavesGame::Import(std::string_view text, std::string* error) {
  std::string why;
  const std::optional<Item> read = ItemCodec::Read(text, &why);
  if (!read) {
    if (error) *error = "not a save: " + why;
    return false;
  }
  if (mustNotOverwrite_ || imported_) {
    if (error) *error = mustNotOverwrite_ ? notWritten_ : "a save was imported already";
    return false;
  }
  IStorage& storage = engine().storage();
  if (storage.Exists(FilePath())) {
    const std::optional<std::string> current = storage.ReadText(FilePath(), &why);
    const WriteResult kept = current ? storage.WriteTextAtomic(FilePath() + ".before-import", *current)
                                     : WriteResult{false, why};
    if (!kept.ok) {
      if (error) *error = "the save in place could not be kept aside (" + kept.error + ")";
      return false;
    }
  }
  const WriteResult r = storage.WriteTextAtomic(FilePath(), ItemCodec::Write(*read));
  if (!r.ok) {
    if (error) *error = r.error;
    return false;
  }
  imported_ = true;
  engine().log().Info("a save was imported into " + FilePath() + "; the one it replaced is kept as " + FilePath() +
                      ".before-import");
  return true;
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

std::vector<std::string> SavesGame::CorrectRecord(Item& item) {
  std::vector<std::string> notes;
  auto correct = [&notes](auto& value, auto to, const std::string& what) {
    notes.push_back("the save's " + what + " " + std::to_string(value) + " cannot be; it loads as " + std::to_string(to));
    value = to;
  };
  for (std::size_t i = 0; i < item.lvlBater.size(); ++i)
    if (item.lvlBater[i] < 0) correct(item.lvlBater[i], 0, "battery level " + std::to_string(i));
  if (item.maxen < 0) correct(item.maxen, kStartCapacity, "energy capacity");
  if (item.enrgi < 0) correct(item.enrgi, std::int64_t{0}, "energy");
  if (item.enrgi > item.maxen) correct(item.enrgi, item.maxen, "energy (above the capacity)");
  if (item.tempReactor < 0) correct(item.tempReactor, std::int64_t{0}, "temperature");
  return notes;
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
    for (const std::string& note : CorrectRecord(item)) engine().log().Error(note);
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
    const bool there = storage.Exists(FilePath());
    if (there) KeepBrokenFileAside("was broken", error, text);
    NullSave();
    engine().log().Info("nullll");
    if (!there) engine().log().Info("no save file yet (" + FilePath() + "): a new game starts");
  }

  if (handOut) handOut(item);
  // An empty slot, a spent cell or an atom pickup holds no hit points.
  for (int row = 0; row < kGridRows; ++row)
    for (int column = 0; column < kGridColumns; ++column) {
      const std::size_t k = static_cast<std::size_t>(row * kGridColumns + column);
      hp[row][column] = item.qMap[k] < 1 ? 0 : item.hpMap[k];
    }
  // The limit level is at least 1; an atom chance of 3 or less is raised to 10; no level is
  // below 0.
  lvlup = item.lvlUpdateElite;
  std::int32_t& limitLevel = lvlup[Item::kTempLimitUpgrade];
  std::int32_t& atomChance = lvlup[Item::kAtomChanceUpgrade];
  if (limitLevel < kLowestTempLimitLevel) limitLevel = kLowestTempLimitLevel;
  if (atomChance <= kAtomChanceRaisedFrom) atomChance = kAtomChanceRaisedTo;
  for (std::size_t i = 0; i < lvlup.size(); ++i)
    if (lvlup[i] < 0) {
      engine().log().Error("the save's upgrade level " + std::to_string(i) + " " + std::to_string(lvlup[i]) +
                           " cannot be; it loads as 0");
      lvlup[i] = 0;
    }
}

// The reset: the purse replaces money, energy, atoms and heat, everything else is saved as its
// owners hold it, and the file is read back.
void SavesGame::NullSave() {
  if (!CanReset()) return;
  --p;
  if (gather) gather(item);
  GiveResetPurse(item);
  Write();
  Load();
}

}  // namespace bw
