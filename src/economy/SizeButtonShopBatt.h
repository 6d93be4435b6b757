// SizeButtonShopBatt: one button of the battery page. It buys levels of one battery kind, 1, 5
// or 10 at a time, and each purchase raises the reactor's energy capacity. Out of battery mode
// it sells levels of its own at a price that grows with the level.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Engine.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace bw {

class SizeButtonShopBatt : public Component {
 public:
  // Scene-supplied (the template).
  Text* textCoef = nullptr;
  Text* textAdd = nullptr;
  Text* textSell = nullptr;
  Text* textEnergiAdd = nullptr;
  Text* textEnergiAvailable = nullptr;
  Image* panIm = nullptr;

  // Set by the shop (battery mode) or the scene.
  std::string imBat;
  std::int32_t id = 0;
  std::int32_t lvl = 0;
  std::int32_t coef = 1;
  std::int64_t addPrise = 0;
  std::int64_t sellPrise = 0;
  std::int64_t energi = 0;
  std::int64_t energiIzm = 0;
  std::int64_t addpriseizm = 0;
  bool celsBatter = true;

  void TapButt();
  void AddButer();
  void SellPrise();

 protected:
  void Start() override;

 private:
  void Setup();
  void AddPriseIzm();
  void UpdateText();
  bool ready_ = false;  // the first computation has been made
};

}  // namespace bw
