// UpdateElite: the upgrade list. It owns the live levels of the five atom-priced upgrades that
// the rest of the game reads: 0 temperature limit, 1 revival charges, 2 atom-cell chance,
// 3 auto-sale rate, 4 none.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/Upgrades.h"
#include "engine/Engine.h"

namespace bw {

class UpdateElite : public Component {
 public:
  // The upgrade list of `engine`'s game scene, or null (published as GameLogic::gl is).
  static UpdateElite* ue(const Engine& engine) { return engine.context().Find<UpdateElite>(); }

  // Scene-supplied.
  std::vector<GameObject*> buttShop;            // the rows, in row order (at most 5)
  const UpgradeLevels* loadedLevels = nullptr;  // the levels as last loaded, copied at the start

  std::array<std::int32_t, kUpgradeRows> prise{20, 100, 25, 5, 0};
  UpgradeLevels lvlupdate{};

  void Updatelist();
  // Sets a live level from outside the list (a revival spends a charge): the row's own level and
  // its texts follow, so that its next purchase builds on the new level, not the old one.
  void SetLevel(UpgradeRow row, std::int32_t level);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace bw
