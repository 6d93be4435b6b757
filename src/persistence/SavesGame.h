// SavesGame: the save controller. It reads the save file when it is created and hands the record
// to the scene, which gives each value to its owner; every change of the game asks for a save,
// which gathers the values through the scene and replaces the file. It knows the file and the
// record only: which component owns which value is the scene's business.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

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

  // Scene-supplied: the live values into the record (money, the grid, the levels, ...), and the
  // loaded record out to the owners. The scene may correct the record as it hands it out (an id
  // no cell has); the slots' hit points follow the ids as they stand afterwards.
  std::function<void(Item&)> gather;
  std::function<void(Item&)> handOut;

  std::array<std::int32_t, 5> lvlup{};
  std::array<std::array<std::int64_t, kGridColumns>, kGridRows> hp{};
  std::int32_t p = kResetAllowance;  // resets this controller may still make
  Item item;

  void Save();
  void Load();
  void NullSave();

  std::string FilePath() const;
  // Why the save file in `storage` is there but cannot be read (a permission, an I/O error, a
  // folder in its place); nothing when it reads, is missing or is merely broken. A front end asks
  // before it starts the game, which does not run on such a file.
  static std::optional<std::string> ReadProblem(const IStorage& storage);
  // The reason this controller's load found the file there and unreadable; empty when it did not.
  const std::string& Unreadable() const { return unreadable_; }
  // How many saves failed in a row (0 while writing works).
  int FailedSaves() const { return failedSaves_; }
  // How many saves failed since this controller was made, and why the first of them did.
  std::int64_t TotalFailedSaves() const { return totalFailedSaves_; }
  const std::string& FirstSaveFailure() const { return firstSaveFailure_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Write();  // the record as it stands, over the file
  void KeepBrokenFileAside(const std::string& what, const std::string& why, const std::optional<std::string>& text);
  std::string buffer_;
  int failedSaves_ = 0;
  std::int64_t totalFailedSaves_ = 0;
  std::string firstSaveFailure_;
  bool mustNotOverwrite_ = false;  // a file that must not be lost is still where the save goes
  std::string notWritten_;         // why, for the failed saves
  std::string unreadable_;
};

}  // namespace bw
