// ShopLogic: the cell shop's controller. It builds the shop pages and the battery page, keeps
// the price table, the battery table and the battery levels, fills the info panel and counts
// the frames of a press-and-hold.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/CelsCatalog.h"
#include "engine/Engine.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace bw {

class ShopLogic : public Component {
 public:
  // One per thread, as GameLogic::gl.
  static inline thread_local ShopLogic* shlog = nullptr;
  // A held button opens the info panel on its 61st frame.
  static constexpr std::int32_t kHoldFrames = 61;

  // Scene-supplied.
  CelsCatalog::PictureTable imReact{};  // picture of each cell type id
  Template buttShopPrefab;                // an item button (carries a ShopCels)
  Template baterShopPrefab;               // a battery button (carries a SizeButtonShopBatt)
  GameObject* parentButt = nullptr;
  GameObject* parentbaterShop = nullptr;
  GameObject* panInfo = nullptr;
  Image* spInfo = nullptr;
  Text* tValueCels = nullptr;
  Text* tTypCels = nullptr;  // these three show the text of a key in the player's language
  Text* tInfoCels = nullptr;
  Text* tInfotext = nullptr;
  // How a text shows the text of a key; without one it shows the key itself.
  std::function<void(Text&, std::string_view key)> showKey;

  // State.
  std::array<GameObject*, CelsCatalog::kTypeCount> buttShop{};
  CelsCatalog::PriceTable prise{};
  std::array<std::int64_t, CelsCatalog::kBatteryCount> buterEnergi{};
  std::array<std::int32_t, CelsCatalog::kBatteryCount> lvlBater{};
  std::int32_t idd = 0;
  std::int32_t prisetime = 0;
  bool pressed = false;
  std::int64_t combo = 0, energi = 0, hp = 0, temp = 0, jhladhp = 0;

  ShopLogic();

  void AddCelsShop(int t);
  void AddCelsShopButer();
  void ClosePCelsShop();
  void InfoCelsShop(int id);
  void onDown(int id);
  void onUp();
  std::int64_t Prise(int i) const;  // i must be a type id 0-41
  std::int32_t GetLvlBater(int i) const;
  void LvlBater(int i, std::int32_t value);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowKey(Text* text, std::string_view key) const;
  void ClearButtons();
  void AddItemButton(int k);
  void AddBatteryButton(int k);
  // Lists a new button under its id; a button still listed there is destroyed first, so no
  // button is ever left on the panel without an entry that clears it.
  void Keep(int k, GameObject& button);
};

}  // namespace bw
