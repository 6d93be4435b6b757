// ShopCels: one item button of the cell shop. It shows its price and picture, greys itself out
// while the money does not cover the price, selects its item when tapped and reports presses to
// the shop for the press-and-hold. Its mark shows while its item is the selected one, whatever
// selected it (its tap, a script's call, a revival's free cell).
#pragma once

#include <cstdint>
#include <string>

#include "engine/Engine.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace bw {

class GameLogic;

class ShopCels : public Component {
 public:
  // Scene-supplied (the template).
  Text* coinText = nullptr;
  Image* panIm = nullptr;
  Image* face = nullptr;  // the button's face: the demolish tool's shows `dangerFace`
  GameObject* mark = nullptr;  // shown while this item is the reactor's selected one
  std::string dangerFace;

  // Set by the shop.
  std::int32_t id = 0;
  std::int64_t prise = 0;
  std::string prises = "0";
  std::string sp;
  GameLogic* gameLogic = nullptr;  // the reactor; taken from GameLogic::gl at creation when unset

  void ButtonPrise();
  void TapButt();
  void TapButtInfo();
  void UPTapButtInfo();

  // What a tap on the item's button does, for callers that have no button of it at hand.
  static void Select(GameLogic& g, std::int32_t id);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Button* FindButton();
  Button* button_ = nullptr;
};

}  // namespace bw
