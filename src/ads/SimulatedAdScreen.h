// SimulatedAdScreen: the simulated network's hands in a scene. It answers the network's loads
// after their delay in the game's time, and shows its full-screen advertisements as an overlay of
// the engine's widgets under the scene's root, over everything else: a tip card, a countdown and
// then a close control. The overlay goes when it is closed or when the scene goes.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ads/SimulatedAdNetwork.h"
#include "engine/Engine.h"
#include "engine/widgets/Text.h"

namespace bw {

class SimulatedAdScreen : public Component {
 public:
  using TextLookup = std::function<std::string(std::string_view key)>;
  static constexpr float kWidth = kScreenWidth;  // the logical screen the overlay covers, as tall as the screen
  static constexpr std::array<std::string_view, 3> kTips = {"tipVents", "tipExchangers", "tipFullStore"};
  static constexpr std::string_view kTitleKey = "tipTitle";
  static constexpr std::string_view kCloseKey = "close";
  // Its text shows the seconds left in place of "{0}", or after it when it has no "{0}".
  static constexpr std::string_view kCountdownKey = "adCountdown";

  // Scene-supplied: the text of a key in the player's language. Without a language the key
  // itself shows.
  TextLookup text = [](std::string_view key) { return std::string(key); };

  // Writes every text on screen again from `text`: the language has changed.
  void Retext();

  // The advertisement on screen, or null.
  GameObject* overlay() const;
  // The banner strip along the bottom edge while a banner is loaded (320 × 50, the network's
  // standard size); it lets presses through to the game under it. Null before the first banner.
  GameObject* banner() const { return banner_; }
  static constexpr std::string_view kBannerKey = "tipBanner";

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  friend class SimulatedAdNetwork;
  class Overlay;

  void ScheduleLoad(AdNetworkBase::AdId id, double delay);
  void Open(AdNetworkBase::AdId id, int seconds);
  void Drop(AdNetworkBase::AdId id);  // the advertisement went: its overlay goes too
  void CloseTapped(Overlay& overlay);
  void OverlayGone(Overlay& overlay);
  void DestroyOverlay();
  std::string Lookup(std::string_view key) const;
  Routine LoadAfter(AdNetworkBase::AdId id, double delay);

  std::shared_ptr<SimulatedAdNetwork> network_;
  Overlay* overlay_ = nullptr;
  GameObject* banner_ = nullptr;
  Text* bannerText_ = nullptr;
  std::size_t nextTip_ = 0;
};

}  // namespace bw
