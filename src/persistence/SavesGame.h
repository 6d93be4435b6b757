// SavesGame: the save controller. It loads the save file when it is created and hands each value
// to its owner; every change of the game calls Save, which gathers them and replaces the file.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/Engine.h"
#include "persistence/Item.h"

namespace bw {

class SavesGame : public Component {
 public:
  static inline SavesGame* saveh = nullptr;
  static constexpr const char* kFileName = "DataH.json";

  std::array<std::int32_t, 5> lvlup{};
  std::array<std::array<std::int64_t, 9>, 14> hp{};
  std::int32_t p = 10;  // resets this controller may still make
  Item item;

  void Save();
  void Load();
  void NullSave();

  std::string FilePath() const;
  // How many saves failed in a row (0 while writing works).
  int FailedSaves() const { return failedSaves_; }
  // How many saves failed since this controller was made, and why the first of them did.
  std::int64_t TotalFailedSaves() const { return totalFailedSaves_; }
  const std::string& FirstSaveFailure() const { return firstSaveFailure_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void KeepBrokenFileAside(const std::string& what, const std::string& why);
  std::string buffer_;
  int failedSaves_ = 0;
  std::int64_t totalFailedSaves_ = 0;
  std::string firstSaveFailure_;
};

}  // namespace bw
