// ButtUpdate: one row of the upgrade list: its level, its price in atoms and its purchase
// multiplier (1, 5 or 10 levels a press), with the four texts that show them.
#pragma once

#include <array>
#include <cstdint>

#include "core/Upgrades.h"
#include "engine/Engine.h"
#include "engine/widgets/Text.h"

namespace bw {

class ButtUpdate : public Component {
 public:
  // Scene-supplied.
  Text* textCoef = nullptr;
  Text* textAdd = nullptr;
  Text* textEnergiAdd = nullptr;
  Text* textEnergiAvailable = nullptr;

  // Set by the list at its start.
  std::int32_t id = 0;
  std::int32_t lvl = 0;
  std::int32_t coef = 1;
  std::int64_t addPrise = 0;
  std::int64_t addpriseizm = 0;
  // What one level of each row adds, as the row's text shows it.
  std::array<std::int32_t, kUpgradeRows> znah{static_cast<std::int32_t>(kDegreesPerLimitLevel), 1, 10, 1, 0};

  void TapButt();
  void AddButer();
  void UpdateText();

 protected:
  void Start() override;

 private:
  void Setup();
  void PriseIzm();
  void ShowAdded();
  bool ready_ = false;  // the price has been computed once
};

}  // namespace bw
