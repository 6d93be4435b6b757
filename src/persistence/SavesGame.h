// SavesGame: the save controller. It reads the save file when it is created and hands the record
// to the scene, which gives each value to its owner; every change of the game asks for a save,
// which gathers the values through the scene and replaces the file. It knows the file and the
// record only: which component owns which value is the scene's business.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/GridSize.h"
#include "engine/Engine.h"
#include "engine/services/Storage.h"
#include "persistence/Item.h"

namespace bw {

class SavesGame : public Component {
 public:
  // One per thread, as GameLogic::gl.
  static inline thread_local SavesGame* saveh = nullptr;
  static constexpr const char* kFileName = "DataH.json";
  // How many resets one controller may make: a file that keeps failing cannot make the reset
  // call itself without end.
  static constexpr std::int32_t kResetAllowance = 10;
  // What the reset gives: the money and atoms a new game starts with.
  static constexpr std::int64_t kResetMoney = 10, kResetAtoms = 1;
  // Whether a reset would still change anything (its allowance is not used up).
  bool CanReset() const { return p >= 1; }
  // What the load makes of the upgrade levels it reads: a temperature-limit level below this is
  // raised to it, and an atom-cell chance of kAtomChanceRaisedFrom or less becomes kAtomChanceRaisedTo.
  static constexpr std::int32_t kLowestTempLimitLevel = 1;
  static constexpr std::int32_t kAtomChanceRaisedFrom = 3;
  static constexpr std::int32_t kAtomChanceRaisedTo = 10;

  // Scene-supplied: the live values into the record (money, the grid, the levels, ...), and the
  // loaded record out to the owners. The scene may correct the record as it hands it out (an id
  // no cell has); the slots' hit points follow the ids as they stand afterwards.
  std::function<void(Item&)> gather;
  std::function<void(Item&)> handOut;
  // Scene-supplied: a run of failed saves has begun (once per run, so that the player is told
  // once), and saving works again after one.
  std::function<void()> savesFailing;
  std::function<void()> savingAgain;

  std::array<std::int32_t, Item::kUpgrades> lvlup{};
  std::array<std::array<std::int64_t, kGridColumns>, kGridRows> hp{};
  std::int32_t p = kResetAllowance;  // resets this controller may still make
  Item item;

  void Save();
  void Load();
  void NullSave();

  // What a save would write now, for an export.
  std::string CurrentText();
  // Replaces the save file with `text` when the game's own reader takes it (written as the game
  // writes it, the file it replaces kept as DataH.json.before-import); after that no save of this
  // controller writes the file, so that the caller can load the game scene on it anew. False,
  // with the reason, when the text is not a save or cannot be written; nothing is changed then.
  bool Import(std::string_view text, std::string* error);

  // Corrects in the record what a file can hold but the game never writes: a negative capacity
  // (100, the start's), a negative energy, temperature or battery level (0), energy above the
  // capacity (the capacity). One line for each correction made, to be logged.
  static std::vector<std::string> CorrectRecord(Item& item);

  std::string FilePath() const;
  // Why the save file in `storage` is there but cannot be read (a permission, an I/O error, a
  // folder in its place); nothing when it reads, is missing or is merely broken. A front end asks
  // before it starts the game, which does not run on such a file.
  static std::optional<std::string> ReadProblem(const IStorage& storage);
  // The reason this controller's load found the file there and unreadable; empty when it did not.
  const std::string& Unreadable() const { return unreadable_; }
  // How many saves failed in a row (0 while writing works). A save the storage has still to keep
  // (a browser's database) counts once it has been kept, or failed to be.
  int FailedSaves() const { return failedSaves_; }
  std::size_t PendingSaves() const { return pending_.size(); }
  // How many saves failed since this controller was made, and why the first of them did.
  std::int64_t TotalFailedSaves() const { return totalFailedSaves_; }
  const std::string& FirstSaveFailure() const { return firstSaveFailure_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Write();  // the record as it stands, over the file
  void Stored(const StoredReport& report);
  void Failed(std::int64_t saves, const std::string& why);
  void Succeeded();
  void KeepBrokenFileAside(const std::string& what, const std::string& why, const std::optional<std::string>& text);
  std::string buffer_;
  int failedSaves_ = 0;
  std::int64_t totalFailedSaves_ = 0;
  std::string firstSaveFailure_;
  bool mustNotOverwrite_ = false;  // a file that must not be lost is still where the save goes
  std::string notWritten_;         // why, for the failed saves
  std::string unreadable_;
  bool imported_ = false;          // an import replaced the file: this scene's saves stop
  std::deque<std::uint64_t> pending_;  // the storage's numbers of saves it has still to keep
};

}  // namespace bw
